#include "ui/WindowOptions.h"

#include "ui/OperationCommands.h"
#include "ui/OperationPanels.h"
#include "ui/QtText.h"

#include <QMainWindow>
#include <QRect>
#include <QTableView>
#include <QWidget>
#include <algorithm>

namespace morwick::ui {

namespace {

WindowState stateOf(const QMainWindow& window) {
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized) {
        return WindowState::Minimised;
    }
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return WindowState::Maximised;
    }
    return WindowState::Normal;
}

} // namespace

void applyWindowOptions(const Options& options, const OptionControls& controls) {
    controls.commands->setBrowseFolder(toQString(options.browseForFolderDialog));
    controls.commands->setOpenDialogFolder(toQString(options.openDialog));
    controls.panels->applyOptions(options);
    for (int column = 0; column < 4; ++column) {
        controls.listView->setColumnWidth(column,
                                          options.columns[static_cast<std::size_t>(column)]);
    }
    QMainWindow& window = *controls.window;
    switch (static_cast<WindowState>(options.windowState)) {
    case WindowState::Minimised:
        window.setWindowState(Qt::WindowMinimized);
        return;
    case WindowState::Maximised:
        window.setWindowState(Qt::WindowMaximized);
        return;
    default:
        break;
    }
    if (options.bounds) {
        // The stored size is the frame's; the frame the window has now (none before it is
        // first shown) comes off it.
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        window.resize(options.bounds->width - (frame.width() - client.width()),
                      options.bounds->height - (frame.height() - client.height()));
        window.move(options.bounds->left, options.bounds->top);
    }
}

WindowBounds usableBounds(const WindowBounds& stored, const QRect& desktop) {
    return {std::clamp(stored.width, 0, std::max(desktop.width(), 0)),
            std::clamp(stored.height, 0, std::max(desktop.height(), 0)),
            std::clamp(stored.left, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
            std::clamp(stored.top, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)};
}

Options windowOptionsNow(const OptionControls& controls) {
    Options options;
    options.browseForFolderDialog = toText(controls.commands->browseFolder());
    options.openDialog = toText(controls.commands->openDialogFolderToKeep());
    controls.panels->storeOptions(options);
    for (int column = 0; column < 4; ++column) {
        options.columns[static_cast<std::size_t>(column)] = controls.listView->columnWidth(column);
    }
    const QMainWindow& window = *controls.window;
    options.windowState = static_cast<int>(stateOf(window));
    if (options.windowState == static_cast<int>(WindowState::Normal)) {
        const QRect frame = window.frameGeometry();
        options.bounds = WindowBounds{frame.width(), frame.height(), frame.x(), frame.y()};
    }
    return options;
}

} // namespace morwick::ui
