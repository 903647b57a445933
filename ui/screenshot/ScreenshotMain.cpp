// Draws the main window into a PNG without a display, so that anyone can look at it:
//   morwick-screenshot OUT.png [--sample] [--about ABOUT.png] [--menus FOLDER]
// Run it with QT_QPA_PLATFORM=offscreen (tools/screenshot does).

#include "ui/AboutForm.h"
#include "ui/MainForm.h"
#include "ui/StateImages.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <cstdio>

namespace {

struct TSampleRow {
    const char* Name;
    const char* OriginalName;
    const char* Folder;
    const char* Size;
    const char* Report;
    int State;
};

constexpr TSampleRow SampleRows[] = {
    {"01 Intro.mp3", "01 intro.mp3", "/home/ann/Music/Band/", "3,254,112", "Changed name", 0},
    {"02 Long Way Home.mp3", "02 long way home.mp3", "/home/ann/Music/Band/", "5,010,442",
     "Changed case", 0},
    {"03 Rain.mp3", "03 Rain.mp3", "/home/ann/Music/Band/", "4,181,003", "0 replace(s) made", 1},
    {"cover.jpg", "cover.jpg", "/home/ann/Music/Band/", "88,120", "", -1},
    {"notes.txt", "notes.txt", "/home/ann/Music/Band/", "1,204", "File allready exists", 2},
    {"Track 06.mp3", "track06.mp3", "/home/ann/Music/Band/", "6,402,881", "Renamed successfully",
     0},
};

// Fills the list with a few entries, where the list still takes rows directly.
void FillSample(TMainForm& window) {
    auto* view = window.findChild<QTableView*>(QStringLiteral("ListView"));
    auto* model = view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
    if (!model) {
        std::fprintf(stderr, "morwick-screenshot: the list takes no sample rows\n");
        return;
    }
    for (const auto& sample : SampleRows) {
        QList<QStandardItem*> row;
        for (const char* text :
             {sample.Name, sample.OriginalName, sample.Folder, sample.Size, sample.Report}) {
            row.append(new QStandardItem(QString::fromUtf8(text)));
        }
        row[0]->setIcon(StateImage(sample.State));
        model->appendRow(row);
    }
    view->selectRow(1);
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
        std::fprintf(stderr, "usage: morwick-screenshot OUT.png [--sample] [--about ABOUT.png] "
                             "[--menus FOLDER]\n");
        return 2;
    }
    TMainForm window;
    TAboutForm about(&window);
    window.SetAboutForm(&about);
    if (arguments.contains(QStringLiteral("--sample"))) {
        FillSample(window);
    }
    window.show();
    QApplication::processEvents();
    bool ok = Save(window, arguments.first());

    const auto valueOf = [&](const char* option) {
        const qsizetype at = arguments.indexOf(QString::fromLatin1(option));
        return at > 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    };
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
