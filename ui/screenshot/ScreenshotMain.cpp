// Draws the main window into a PNG without a display, so that anyone can look at it:
//   morwick-screenshot OUT.png [--sample] [--drop] [--panel sr|idc|case] [--about ABOUT.png]
//                      [--menus FOLDER]
// --drop drops a folder of songs from a file manager onto the list (a text/uri-list) and waits
// for its add.
// Run it with QT_QPA_PLATFORM=offscreen (tools/screenshot does).

#include "ui/AboutWindow.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/MainWindow.h"
#include "ui/OperationPanels.h"
#include "ui/PathAdder.h"
#include "ui/SearchReplacePanel.h"
#include "ui/UriList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <cstdio>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::ui;

namespace {

struct SampleRow {
    const char32_t* name;
    const char32_t* originalName;
    std::uint64_t size;
    const char32_t* report;
    StateImage state;
};

constexpr const char32_t* SampleFolder = U"/home/ann/Music/Band/";
constexpr SampleRow SampleRows[] = {
    {U"01 Intro.mp3", U"01 intro.mp3", 3254112, U"Changed name", StateImage::Done},
    {U"02 Long Way Home.mp3", U"02 long way home.mp3", 5010442, U"Changed case", StateImage::Done},
    {U"03 Rain.mp3", U"03 Rain.mp3", 4181003, U"0 replace(s) made", StateImage::Unchanged},
    {U"cover.jpg", U"cover.jpg", 88120, U"", StateImage::None},
    {U"notes.txt", U"notes.txt", 1204, U"File allready exists", StateImage::Failed},
    {U"Track 06.mp3", U"track06.mp3", 6402881, U"Renamed successfully", StateImage::Done},
};

// Fills the window's list with a few entries, as an add and a few operations would, and
// selects the second.
void fillSample(MainWindow& window) {
    FileList& list = window.list();
    for (const auto& sample : SampleRows) {
        const int index = list.count();
        list.addEntry(Text(SampleFolder) + sample.originalName, 0, sample.size);
        list.setName(index, sample.name);
        list.setReport(index, sample.report, sample.state);
    }
    list.updateFileCount();
    list.setSelected(1, true);
}

// Shows the named panel as a user would have it set up; false for an unknown name.
bool showPanel(MainWindow& window, const QString& name) {
    OperationPanels& panels = window.panels();
    if (name == QLatin1String("sr")) {
        panels.searchReplace->wildcardsBox->click();
        panels.searchReplace->variablesBox->click();
        panels.searchReplace->searchWhatEdit->setEditText(QStringLiteral("&{n} *{t}"));
        panels.searchReplace->replaceWithEdit->setEditText(QStringLiteral("{n} - {t}"));
        window.action(action::SearchPanel)->trigger();
    } else if (name == QLatin1String("idc")) {
        panels.insertDelete->textToInsertEdit->setEditText(QStringLiteral("~artist - "));
        panels.insertDelete->paramsBox->click();
        window.action(action::InsertDeletePanel)->trigger();
    } else if (name == QLatin1String("case")) {
        panels.changeCase->rbCase[4]->click();
        window.action(action::CasePanel)->trigger();
    } else {
        return false;
    }
    return true;
}

// A folder of songs as a file manager shows it, dropped on the list; true once it is listed.
bool dropSample(MainWindow& window, const QTemporaryDir& folder) {
    const QString band = folder.filePath(QStringLiteral("Music/Band"));
    QDir().mkpath(band + QStringLiteral("/Live"));
    for (const auto& sample : SampleRows) {
        QFile file(band + QLatin1Char('/') + QString::fromUcs4(sample.originalName));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QByteArray(static_cast<qsizetype>(sample.size / 1000), 'x')) < 0) {
            return false;
        }
    }
    if (QFile live(band + QStringLiteral("/Live/01 intro (live).mp3"));
        !live.open(QIODevice::WriteOnly)) {
        return false;
    }
    QMimeData data;
    data.setData(QString::fromLatin1(UriListType),
                 QUrl::fromLocalFile(band).toEncoded() + QByteArrayLiteral("\r\n"));
    QWidget* viewport = window.findChild<QTableView*>(QStringLiteral("ListView"))->viewport();
    const QPoint middle = viewport->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    while (window.running() || window.pathAdder().waiting()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // In the order a user would sort it: by folder, by name within each.
    window.session().sortBy(ListColumn::Name);
    window.session().sortBy(ListColumn::Folder);
    QApplication::processEvents();
    window.list().setSelected(1, true);
    return drop.isAccepted() && window.list().count() > 0;
}

bool save(QWidget& widget, const QString& path) {
    if (!widget.grab().save(path, "PNG")) {
        std::fprintf(stderr, "morwick-screenshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: morwick-screenshot OUT.png [--sample] [--drop] "
                             "[--panel sr|idc|case] [--about ABOUT.png] [--menus FOLDER]\n");
        return 2;
    }
    MainWindow window;
    AboutWindow about(&window);
    window.setAboutWindow(&about);
    const auto valueOf = [&](const char* option) {
        const qsizetype at = arguments.indexOf(QString::fromLatin1(option));
        return at > 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    };
    if (arguments.contains(QStringLiteral("--sample"))) {
        fillSample(window);
    }
    if (arguments.contains(QStringLiteral("--panel")) && !showPanel(window, valueOf("--panel"))) {
        std::fprintf(stderr, "morwick-screenshot: --panel takes sr, idc or case\n");
        return 2;
    }
    window.show();
    const QTemporaryDir dropped(QDir::tempPath() + QStringLiteral("/morwick-XXXXXX"));
    if (arguments.contains(QStringLiteral("--drop")) && !dropSample(window, dropped)) {
        std::fprintf(stderr, "morwick-screenshot: the dropped folder was not listed\n");
        return 1;
    }
    // The selection refresh (10 ms after a change) fills the name editor and the status line.
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    bool ok = save(window, arguments.first());

    if (const QString menuFolder = valueOf("--menus"); !menuFolder.isEmpty()) {
        QDir().mkpath(menuFolder);
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            if (menu->isEmpty()) {
                continue;
            }
            menu->popup(QPoint(0, 0));
            QApplication::processEvents();
            const QString name = menu->objectName();
            ok = save(*menu, QDir(menuFolder).filePath(name + QStringLiteral(".png"))) && ok;
            menu->hide();
        }
    }
    if (const QString aboutPath = valueOf("--about"); !aboutPath.isEmpty()) {
        // Through the command, as the user opens it; taken while it is shown.
        QTimer::singleShot(0, &about, [&] {
            ok = save(about, aboutPath) && ok;
            about.accept();
        });
        window.action(action::About)->trigger();
    }
    return ok ? 0 : 1;
}
