#include "ui/WindowOptions.h"

#include "ui/OperationCommands.h"
#include "ui/OperationPanels.h"
#include "ui/QtText.h"

#include <QMainWindow>
#include <QRect>
#include <QTableView>
#include <QWidget>
#include <algorithm>

namespace {

TWindowState StateOf(const QMainWindow& window) {
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized) {
        return TWindowState::Minimised;
    }
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return TWindowState::Maximised;
    }
    return TWindowState::Normal;
}

} // namespace

void ApplyWindowOptions(const TOptions& options, const TOptionControls& controls) {
    controls.Commands->SetBrowseFolder(ToQString(options.BrowseForFolderDialog));
    controls.Commands->SetOpenDialogFolder(ToQString(options.OpenDialog));
    controls.Panels->ApplyOptions(options);
    for (int column = 0; column < 4; ++column) {
        controls.ListView->setColumnWidth(column,
                                          options.Columns[static_cast<std::size_t>(column)]);
    }
    QMainWindow& window = *controls.Window;
    switch (static_cast<TWindowState>(options.WindowState)) {
    case TWindowState::Minimised:
        window.setWindowState(Qt::WindowMinimized);
        return;
    case TWindowState::Maximised:
        window.setWindowState(Qt::WindowMaximized);
        return;
    default:
        break;
    }
    if (options.Bounds) {
        // The stored size is the frame's; the frame the window has now (none before it is
        // first shown) comes off it.
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        window.resize(options.Bounds->Width - (frame.width() - client.width()),
                      options.Bounds->Height - (frame.height() - client.height()));
        window.move(options.Bounds->Left, options.Bounds->Top);
    }
}

TWindowBounds UsableBounds(const TWindowBounds& stored, const QRect& desktop) {
    return {std::clamp(stored.Width, 0, std::max(desktop.width(), 0)),
            std::clamp(stored.Height, 0, std::max(desktop.height(), 0)),
            std::clamp(stored.Left, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
            std::clamp(stored.Top, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)};
}

TOptions WindowOptionsNow(const TOptionControls& controls) {
    TOptions options;
    options.BrowseForFolderDialog = ToText(controls.Commands->BrowseFolder());
    options.OpenDialog = ToText(controls.Commands->OpenDialogFolderToKeep());
    controls.Panels->StoreOptions(options);
    for (int column = 0; column < 4; ++column) {
        options.Columns[static_cast<std::size_t>(column)] = controls.ListView->columnWidth(column);
    }
    const QMainWindow& window = *controls.Window;
    options.WindowState = static_cast<int>(StateOf(window));
    if (options.WindowState == static_cast<int>(TWindowState::Normal)) {
        const QRect frame = window.frameGeometry();
        options.Bounds = TWindowBounds{frame.width(), frame.height(), frame.x(), frame.y()};
    }
    return options;
}
