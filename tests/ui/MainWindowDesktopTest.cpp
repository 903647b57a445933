// What the desktop hands the window: paths from the command line (a file as "Add file(s)...", a
// folder as "Add folder tree...", through the add worker and its progress line), a text/uri-list
// dropped on the list, and the icon theme the standard commands take their pictures from.

#include "operations/Worker.h"
#include "support/TestFiles.h"
#include "support/WindowTestKit.h"
#include "text/Text.h"
#include "ui/MainActions.h"
#include "ui/PathAdder.h"
#include "ui/StartOptions.h"
#include "ui/UriList.h"

#include <QDialog>
#include <QDropEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <semaphore>
#include <thread>

using namespace morwick;
using namespace morwick::ui;

namespace {

QByteArray bytes(const QString& path) {
    return QFile::encodeName(path);
}

} // namespace

class MainWindowDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;
    std::unique_ptr<TempTree> m_tree;

    QTableView* listView() const { return m_ui->find<QTableView>("ListView"); }
    QString notice() const { return m_ui->find<QLineEdit>("edItemInfo")->text(); }
    // Until every waiting add has run and its end steps are done.
    void waitForTheAdds() {
        QTRY_VERIFY(!m_ui->window->running() && !m_ui->window->pathAdder().waiting());
        QTRY_VERIFY(m_ui->find<QWidget>("ThreadPanel")->isHidden());
    }
    // Each entry as "<folder relative to the tree><original name>".
    QStringList listed() const {
        QStringList entries;
        const QString root = m_tree->path() + QLatin1Char('/');
        for (int i = 0; i < m_ui->window->list().count(); ++i) {
            QString path = toQString(m_ui->window->list().entryOriginalPath(i));
            entries.append(path.startsWith(root) ? path.mid(root.size()) : path);
        }
        return withTreesSorted(entries);
    }
    // A folder tree's walk takes the files in the order the file system lists them: the entries
    // of one tree, one after another, are compared in name order.
    static QStringList withTreesSorted(QStringList entries) {
        const auto treeOf = [](const QString& entry) {
            return entry.section(QLatin1Char('/'), 0, 0);
        };
        for (qsizetype start = 0; start < entries.size();) {
            qsizetype end = start + 1;
            while (entries[start].contains(QLatin1Char('/')) && end < entries.size() &&
                   treeOf(entries[end]) == treeOf(entries[start])) {
                ++end;
            }
            std::sort(entries.begin() + start, entries.begin() + end);
            start = end;
        }
        return entries;
    }
    // A drag of data onto the list's middle, then its drop; whether each was taken.
    std::pair<bool, bool> dragAndDrop(const QMimeData& data) {
        QWidget* viewport = listView()->viewport();
        const QPoint middle = viewport->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent drop(middle, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        // A file manager is told to copy: its files stay where they are.
        if (drop.isAccepted()) {
            [&] { QCOMPARE(drop.dropAction(), Qt::CopyAction); }();
        }
        return {enter.isAccepted(), drop.isAccepted()};
    }
    static QMimeData* uriList(const QByteArray& list) {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(UriListType), list);
        return data;
    }

private slots:
    void init() {
        m_ui = std::make_unique<WindowUnderTest>();
        m_tree = std::make_unique<TempTree>();
        QVERIFY(m_ui->show());
    }
    void cleanup() {
        m_ui.reset();
        m_tree.reset();
    }

    void startOptions_data();
    void startOptions();
    void uriLists_data();
    void uriLists();
    void commandLinePathsAreAddedInTheirOrder();
    void pathsWaitForTheRunningAddAndADropIsRefused();
    void stoppingTheRunDropsTheWaitingPaths();
    void pathsWaitForAModalWindowToClose();
    void aDroppedUriListIsAdded();
    void aDropWithoutFilesIsNotTaken();
    void aDroppedNameKeepsItsBytes();
    void standardCommandsTakeTheThemesIconsFirst();
};

void MainWindowDesktopTest::startOptions_data() {
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QList<QByteArray>>("paths");
    QTest::addColumn<QString>("flags"); // h help, v version, n new window
    QTest::addColumn<QString>("error");
    using List = QList<QByteArray>;
    QTest::newRow("none") << List{} << List{} << ""
                          << "";
    QTest::newRow("relative and absolute, in order")
        << List{"b.mp3", "/music/a", "sub/c.mp3"}
        << List{"/home/ann/b.mp3", "/music/a", "/home/ann/sub/c.mp3"} << ""
        << "";
    QTest::newRow("written plainly")
        << List{".", "./x.mp3", "././y", "../bob/z", "a//b/./c/", "/../../etc/..//tmp", "/"}
        << List{"/home/ann",
                "/home/ann/x.mp3",
                "/home/ann/y",
                "/home/bob/z",
                "/home/ann/a/b/c",
                "/tmp",
                "/"}
        << ""
        << "";
    QTest::newRow("help") << List{"--help"} << List{} << "h"
                          << "";
    QTest::newRow("short help and version") << List{"-h", "--version"} << List{} << "hv"
                                            << "";
    QTest::newRow("new window with a path")
        << List{"--new-window", "a"} << List{"/home/ann/a"} << "n"
        << "";
    QTest::newRow("after -- every argument is a path")
        << List{"--", "--help", "-x"} << List{"/home/ann/--help", "/home/ann/-x"} << ""
        << "";
    QTest::newRow("a lone dash is a name") << List{"-"} << List{"/home/ann/-"} << ""
                                           << "";
    QTest::newRow("unknown option") << List{"a", "--bogus", "-q"} << List{"/home/ann/a"} << ""
                                    << "unknown option: --bogus";
    QTest::newRow("an empty argument names nothing") << List{""} << List{} << ""
                                                     << "";
    QTest::newRow("bytes that are no UTF-8 stay")
        << List{"caf\xe9.mp3"} << List{"/home/ann/caf\xe9.mp3"} << ""
        << "";
}

void MainWindowDesktopTest::startOptions() {
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QList<QByteArray>, paths);
    QFETCH(QString, flags);
    QFETCH(QString, error);
    const StartOptions options = parseStartOptions(arguments, "/home/ann");
    QCOMPARE(options.paths, paths);
    QCOMPARE(options.help, flags.contains(QLatin1Char('h')));
    QCOMPARE(options.version, flags.contains(QLatin1Char('v')));
    QCOMPARE(options.newWindow, flags.contains(QLatin1Char('n')));
    QCOMPARE(options.error, error);
    // Only help and version are answered without a window, and "--" ends the options.
    QCOMPARE(asksForTextOnly(arguments), options.help || options.version);
}

void MainWindowDesktopTest::uriLists_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QList<QByteArray>>("paths");
    using List = QList<QByteArray>;
    QTest::newRow("two lines, CR LF")
        << QByteArray("file:///a/b.mp3\r\nfile:///c/\r\n") << List{"/a/b.mp3", "/c/"};
    QTest::newRow("no line break at the end, LF only")
        << QByteArray("file:///a\nfile:///b") << List{"/a", "/b"};
    QTest::newRow("escapes decoded to bytes")
        << QByteArray("file:///m/My%20Song%2523%3F.mp3\r\nfile:///m/caf%E9\r\n")
        << List{"/m/My Song%23?.mp3", "/m/caf\xe9"};
    QTest::newRow("localhost and an empty host")
        << QByteArray("file://localhost/x\r\nFILE:///y\r\n") << List{"/x", "/y"};
    QTest::newRow("comments, other hosts and schemes passed over")
        << QByteArray("# from a file manager\r\nfile://server/share/z\r\nhttps://a.example/"
                      "f.mp3\r\nsmb://nas/f\r\nfile:relative\r\nfile:///kept\r\n\r\n")
        << List{"/kept"};
    QTest::newRow("fragment and query are no part of the name")
        << QByteArray("file:///a/b.mp3#t=10\r\nfile:///c?x=1\r\n") << List{"/a/b.mp3", "/c"};
    QTest::newRow("an escaped NUL names no file") << QByteArray("file:///a%00b\r\n") << List{};
    QTest::newRow("empty") << QByteArray() << List{};
}

void MainWindowDesktopTest::uriLists() {
    QFETCH(QByteArray, list);
    QFETCH(QList<QByteArray>, paths);
    QCOMPARE(localPathsOfUriList(list), paths);
}

void MainWindowDesktopTest::commandLinePathsAreAddedInTheirOrder() {
    m_tree->make(QStringLiteral("b.mp3"));
    m_tree->make(QStringLiteral("a.mp3"));
    m_tree->make(QStringLiteral("tree/top.mp3"));
    m_tree->make(QStringLiteral("tree/sub/deep.mp3"));
    m_tree->make(QStringLiteral("c.mp3"));
    // As `morwick b.mp3 a.mp3 tree gone.mp3 c.mp3 a.mp3` started in the tree's folder.
    const StartOptions options = parseStartOptions(
        {"b.mp3", "a.mp3", "tree", "gone.mp3", "c.mp3", "a.mp3"}, bytes(m_tree->path()));
    m_ui->window->pathAdder().addPaths(options.paths);
    waitForTheAdds();
    // The files before the folder as one "Add file(s)...", the folder as "Add folder tree...",
    // what is not there passed over, a file listed already not listed again.
    QCOMPARE(listed(),
             QStringList({"b.mp3", "a.mp3", "tree/sub/deep.mp3", "tree/top.mp3", "c.mp3"}));
    QCOMPARE(m_ui->find<QLineEdit>("edStatusInfo")->text(), QStringLiteral("5 files"));
    QVERIFY(m_ui->window->action(action::AddFiles)->isEnabled());
}

void MainWindowDesktopTest::pathsWaitForTheRunningAddAndADropIsRefused() {
    m_tree->make(QStringLiteral("tree/one.mp3"));
    m_tree->make(QStringLiteral("tree/two.mp3"));
    m_tree->make(QStringLiteral("later.mp3"));
    m_tree->make(QStringLiteral("dropped.mp3"));
    // The first run waits at its first file until the test lets it go on.
    std::binary_semaphore reached{0};
    std::binary_semaphore goOn{0};
    bool held = false;
    m_ui->window->setWorkerSetup([&](operations::Worker& worker) {
        if (std::exchange(held, true)) {
            return;
        }
        worker.setBeforeEntry([&](int at) {
            if (at == 0) {
                reached.release();
                goOn.acquire();
            }
        });
    });
    m_ui->window->pathAdder().addPaths({bytes(m_tree->filePath(QStringLiteral("tree")))});
    reached.acquire();
    // The add runs as the add commands' runs do: the progress line, the add commands locked.
    QVERIFY(m_ui->window->running());
    QVERIFY(m_ui->find<QWidget>("ThreadPanel")->isVisible());
    QVERIFY(m_ui->find<QWidget>("BottomPanel")->isHidden());
    QVERIFY(!m_ui->window->action(action::AddFolderTree)->isEnabled());

    // A later start's paths wait their turn; a drop is refused, and the status line says why.
    m_ui->window->pathAdder().addPaths({bytes(m_tree->filePath(QStringLiteral("later.mp3")))});
    QVERIFY(m_ui->window->pathAdder().waiting());
    std::unique_ptr<QMimeData> data(
        uriList(QUrl::fromLocalFile(m_tree->filePath(QStringLiteral("dropped.mp3"))).toEncoded()));
    dragAndDrop(*data);
    QCOMPARE(notice(), QStringLiteral("Nothing was added: an operation is running"));

    goOn.release();
    waitForTheAdds();
    QCOMPARE(listed(), QStringList({"tree/one.mp3", "tree/two.mp3", "later.mp3"}));
}

void MainWindowDesktopTest::stoppingTheRunDropsTheWaitingPaths() {
    m_tree->make(QStringLiteral("first/one.mp3"));
    m_tree->make(QStringLiteral("second/two.mp3"));
    m_tree->make(QStringLiteral("three.mp3"));
    // The first run waits at its first file until it is asked to stop.
    std::binary_semaphore reached{0};
    bool held = false;
    m_ui->window->setWorkerSetup([&](operations::Worker& worker) {
        if (std::exchange(held, true)) {
            return;
        }
        worker.setBeforeEntry([&](int at) {
            if (at == 0) {
                reached.release();
                while (!worker.terminated()) {
                    std::this_thread::yield();
                }
            }
        });
    });
    m_ui->window->pathAdder().addPaths({bytes(m_tree->filePath(QStringLiteral("first"))),
                                        bytes(m_tree->filePath(QStringLiteral("second"))),
                                        bytes(m_tree->filePath(QStringLiteral("three.mp3")))});
    reached.acquire();
    QVERIFY(m_ui->window->pathAdder().waiting());
    QTest::mouseClick(m_ui->find<QPushButton>("btStopProcess"), Qt::LeftButton);
    waitForTheAdds();
    // Stopped before its first file: nothing of it, and nothing of the two that waited.
    QCOMPARE(listed(), QStringList());
    QVERIFY(m_ui->window->action(action::AddFiles)->isEnabled());
}

void MainWindowDesktopTest::pathsWaitForAModalWindowToClose() {
    m_tree->make(QStringLiteral("song.mp3"));
    // As a list command's question box, open in the middle of its entries.
    QDialog question(m_ui->window.get());
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    m_ui->window->pathAdder().addPaths({bytes(m_tree->filePath(QStringLiteral("song.mp3")))});
    QVERIFY(!m_ui->window->running());
    QVERIFY(m_ui->window->pathAdder().waiting());
    QCoreApplication::processEvents();
    QCOMPARE(m_ui->window->list().count(), 0);
    question.close();
    waitForTheAdds();
    QCOMPARE(listed(), QStringList({"song.mp3"}));
}

void MainWindowDesktopTest::aDroppedUriListIsAdded() {
    m_ui->addEntries({"listed.mp3"});
    m_tree->make(QStringLiteral("My Songs/01 #1 50% off.mp3"));
    m_tree->make(QStringLiteral("My Songs/cd2/02.mp3"));
    m_tree->make(QStringLiteral("cover.jpg"));
    // As a file manager writes it: encoded URLs, CR LF after each.
    QByteArray list;
    for (const char* name : {"cover.jpg", "My Songs"}) {
        list += QUrl::fromLocalFile(m_tree->filePath(QString::fromUtf8(name))).toEncoded() + "\r\n";
    }
    std::unique_ptr<QMimeData> data(uriList(list));
    QCOMPARE(dragAndDrop(*data), std::make_pair(true, true));
    waitForTheAdds();
    QCOMPARE(listed(), QStringList({"/nowhere/listed.mp3", "cover.jpg",
                                    "My Songs/01 #1 50% off.mp3", "My Songs/cd2/02.mp3"}));
    QCOMPARE(m_ui->find<QLineEdit>("edStatusInfo")->text(), QStringLiteral("4 files"));
}

void MainWindowDesktopTest::aDropWithoutFilesIsNotTaken() {
    QMimeData text;
    text.setText(QStringLiteral("/etc/passwd"));
    QCOMPARE(dragAndDrop(text), std::make_pair(false, false));
    std::unique_ptr<QMimeData> web(uriList("https://a.example/song.mp3\r\n"));
    QCOMPARE(dragAndDrop(*web), std::make_pair(false, false));
    QVERIFY(!m_ui->window->running());
    QCOMPARE(m_ui->window->list().count(), 0);
}

void MainWindowDesktopTest::aDroppedNameKeepsItsBytes() {
    const QByteArray name("caf\xe9 \xff.mp3");
    const QByteArray path = bytes(m_tree->path()) + '/' + name;
    {
        // Made from its bytes: Qt's own names would change them.
        FILE* made = std::fopen(path.constData(), "w");
        QVERIFY(made);
        std::fclose(made);
    }
    std::unique_ptr<QMimeData> data(uriList("file://" + path.toPercentEncoding("/") + "\r\n"));
    QCOMPARE(dragAndDrop(*data), std::make_pair(true, true));
    waitForTheAdds();
    QCOMPARE(m_ui->window->list().count(), 1);
    QCOMPARE(QByteArray::fromStdString(text::toUtf8(m_ui->window->list().originalName(0))), name);
    // The temporary folder goes by Qt's names, which cannot name this file.
    QCOMPARE(std::remove(path.constData()), 0);
}

void MainWindowDesktopTest::standardCommandsTakeTheThemesIconsFirst() {
    const struct {
        action::Id id;
        const char* themeName;
    } standard[] = {
        {action::AddFiles, "document-open"}, {action::Undo, "edit-undo"},
        {action::Cut, "edit-cut"},           {action::Copy, "edit-copy"},
        {action::Paste, "edit-paste"},       {action::Delete, "edit-delete"},
        {action::Help, "help-contents"},
    };
    // A theme with a picture for each of them, and a folder of no theme at all.
    QTemporaryDir themes;
    const QString folder = themes.filePath(QStringLiteral("test-theme/scalable"));
    QVERIFY(QDir().mkpath(folder));
    writeAll(themes.filePath(QStringLiteral("test-theme/index.theme")),
             "[Icon Theme]\nName=test-theme\nDirectories=scalable\n\n[scalable]\nSize=48\n"
             "Type=Scalable\nMinSize=8\nMaxSize=512\n");
    QFile logo(iconPath("logo"));
    QVERIFY(logo.open(QIODevice::ReadOnly));
    const QByteArray picture = logo.readAll();
    for (const auto& command : standard) {
        writeAll(folder + QLatin1Char('/') + QLatin1String(command.themeName) +
                     QStringLiteral(".svg"),
                 picture);
    }
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
    QIcon::setFallbackSearchPaths({});
    for (const bool withTheme : {true, false}) {
        QIcon::setThemeSearchPaths({withTheme ? themes.path() : themes.filePath("none")});
        QIcon::setThemeName(withTheme ? QStringLiteral("test-theme") : QStringLiteral("none"));
        MainWindow window;
        for (const auto& command : standard) {
            const QIcon icon = window.action(command.id)->icon();
            // The theme's picture where it has one, else our own: never none.
            QCOMPARE(icon.name(), withTheme ? QString::fromLatin1(command.themeName) : QString());
            QVERIFY2(!icon.pixmap(QSize(30, 30)).isNull(), command.themeName);
        }
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    QIcon::setFallbackSearchPaths(fallbackPaths);
}

QTEST_MAIN(MainWindowDesktopTest)
#include "MainWindowDesktopTest.moc"
