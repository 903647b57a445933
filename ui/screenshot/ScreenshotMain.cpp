// Draws the main window into a PNG without a display, so that anyone can look at it:
//   morwick-screenshot OUT.png [--sample] [--panel sr|idc|case] [--about ABOUT.png]
//                      [--menus FOLDER]
// Run it with QT_QPA_PLATFORM=offscreen (tools/screenshot does).

#include "ui/AboutForm.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/MainForm.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <cstdint>
#include <cstdio>

namespace {

struct TSampleRow {
    const char32_t* Name;
    const char32_t* OriginalName;
    std::uint64_t Size;
    const char32_t* Report;
    TStateImage State;
};

constexpr const char32_t* SampleFolder = U"/home/ann/Music/Band/";
constexpr TSampleRow SampleRows[] = {
    {U"01 Intro.mp3", U"01 intro.mp3", 3254112, U"Changed name", TStateImage::Done},
    {U"02 Long Way Home.mp3", U"02 long way home.mp3", 5010442, U"Changed case", TStateImage::Done},
    {U"03 Rain.mp3", U"03 Rain.mp3", 4181003, U"0 replace(s) made", TStateImage::Unchanged},
    {U"cover.jpg", U"cover.jpg", 88120, U"", TStateImage::None},
    {U"notes.txt", U"notes.txt", 1204, U"File allready exists", TStateImage::Failed},
    {U"Track 06.mp3", U"track06.mp3", 6402881, U"Renamed successfully", TStateImage::Done},
};

// Fills the window's list with a few entries, as an add and a few operations would, and
// selects the second.
void FillSample(TMainForm& window) {
    TFileList& list = window.List();
    for (const auto& sample : SampleRows) {
        const int index = list.Count();
        list.AddEntry(TText(SampleFolder) + sample.OriginalName, 0, sample.Size);
        list.SetName(index, sample.Name);
        list.SetReport(index, sample.Report, sample.State);
    }
    list.UpdateFileCount();
    list.SetSelected(1, true);
}

// Shows the named panel as a user would have it set up; false for an unknown name.
bool ShowPanel(TMainForm& window, const QString& name) {
    TOperationPanels& panels = window.Panels();
    if (name == QLatin1String("sr")) {
        panels.cpSR->chWildcards->click();
        panels.cpSR->chVariables->click();
        panels.cpSR->edSearchWhat->setEditText(QStringLiteral("&{n} *{t}"));
        panels.cpSR->edReplaceWith->setEditText(QStringLiteral("{n} - {t}"));
        window.Action(acSearchWin)->trigger();
    } else if (name == QLatin1String("idc")) {
        panels.cpID->edTextToInsert->setEditText(QStringLiteral("~artist - "));
        panels.cpID->chParamsID->click();
        window.Action(acIDWin)->trigger();
    } else if (name == QLatin1String("case")) {
        panels.cpCase->rbCase[4]->click();
        window.Action(acCaseWin)->trigger();
    } else {
        return false;
    }
    return true;
}

bool Save(QWidget& widget, const QString& path) {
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
        std::fprintf(stderr, "usage: morwick-screenshot OUT.png [--sample] [--panel sr|idc|case] "
                             "[--about ABOUT.png] [--menus FOLDER]\n");
        return 2;
    }
    TMainForm window;
    TAboutForm about(&window);
    window.SetAboutForm(&about);
    const auto valueOf = [&](const char* option) {
        const qsizetype at = arguments.indexOf(QString::fromLatin1(option));
        return at > 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    };
    if (arguments.contains(QStringLiteral("--sample"))) {
        FillSample(window);
    }
    if (arguments.contains(QStringLiteral("--panel")) && !ShowPanel(window, valueOf("--panel"))) {
        std::fprintf(stderr, "morwick-screenshot: --panel takes sr, idc or case\n");
        return 2;
    }
    window.show();
    // The selection refresh (10 ms after a change) fills the name editor and the status line.
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    bool ok = Save(window, arguments.first());

    if (const QString menuFolder = valueOf("--menus"); !menuFolder.isEmpty()) {
        QDir().mkpath(menuFolder);
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            if (menu->isEmpty()) {
                continue;
            }
            menu->popup(QPoint(0, 0));
            QApplication::processEvents();
            const QString name = menu->objectName();
            ok = Save(*menu, QDir(menuFolder).filePath(name + QStringLiteral(".png"))) && ok;
            menu->hide();
        }
    }
    if (const QString aboutPath = valueOf("--about"); !aboutPath.isEmpty()) {
        // Through the command, as the user opens it; taken while it is shown.
        QTimer::singleShot(0, &about, [&] {
            ok = Save(about, aboutPath) && ok;
            about.accept();
        });
        window.Action(acAbout)->trigger();
    }
    return ok ? 0 : 1;
}
