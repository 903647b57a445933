// Adding folders the user may not read, for real: as root the test takes the file-system rights
// of user 65534 on its own thread (setfsuid) while it starts the add, so that the worker thread
// it starts has them too; folders of root's with mode 0700 are then refused. When the add ends,
// the status line tells how many folders could not be read, and its hint the first one's path
// and reason, until the next selection refresh.

#include "platform/FileSystem.h"
#include "support/WindowTestKit.h"

#include <QLineEdit>
#include <cerrno>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::ui;

namespace {

constexpr unsigned Nobody = 65534;

// The calling thread's file-system user and group, and those of the threads it starts
// meanwhile, are 65534's; the root's again at the end.
class FileSystemUserNobody {
public:
    FileSystemUserNobody() {
        setfsgid(Nobody);
        setfsuid(Nobody);
    }
    ~FileSystemUserNobody() {
        setfsuid(0);
        setfsgid(0);
    }
    FileSystemUserNobody(const FileSystemUserNobody&) = delete;
    FileSystemUserNobody& operator=(const FileSystemUserNobody&) = delete;
};

// Whether the folder is refused to 65534 (EACCES), tried as it.
bool refusedToNobody(const QString& folder) {
    const FileSystemUserNobody nobody;
    const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    if (fd >= 0) {
        close(fd);
        return false;
    }
    return error == EACCES;
}

} // namespace

class MainWindowUnreadFoldersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;
    std::unique_ptr<TempTree> m_tree;

    QLineEdit* itemInfo() const { return m_ui->find<QLineEdit>("edItemInfo"); }
    QString status() const { return m_ui->find<QLineEdit>("edStatusInfo")->text(); }

    // The tree open to everyone, but the folders named, which are root's alone; false (and the
    // test skipped) when they are not refused to 65534 after all.
    bool shutOnly(const QStringList& shut) {
        chmod(QFile::encodeName(m_tree->path()).constData(), 0755);
        for (const QString& folder : shut) {
            chmod(QFile::encodeName(m_tree->filePath(folder)).constData(), 0700);
            if (!refusedToNobody(m_tree->filePath(folder))) {
                return false;
            }
        }
        return true;
    }
    // Runs the command as 65534 and waits for its end steps.
    void addAsNobody(action::Id command, const QString& folder) {
        m_ui->dialogs.folder = folder;
        {
            const FileSystemUserNobody nobody;
            m_ui->window->action(command)->trigger();
        }
        QTRY_VERIFY(!m_ui->window->running());
        QTRY_VERIFY(m_ui->find<QWidget>("ThreadPanel")->isHidden());
        QCoreApplication::processEvents();
    }
    // The subfolders of a folder of the tree, in the file system's order.
    QStringList subfolders(const QString& relative) const {
        QStringList names;
        platform::listFolder(QFile::encodeName(m_tree->filePath(relative)).toStdString(),
                             [&](const platform::FolderItem& item) {
                                 if (item.isFolder) {
                                     names.append(QString::fromStdString(item.name));
                                 }
                                 return true;
                             });
        return names;
    }

private slots:
    void init() {
        if (geteuid() != 0) {
            QSKIP("not running as root, so the test cannot take the rights away");
        }
        m_ui = std::make_unique<WindowUnderTest>();
        m_tree = std::make_unique<TempTree>();
        QVERIFY(m_ui->show());
    }
    void cleanup() {
        m_ui.reset();
        m_tree.reset();
    }

    void theStatusLineTellsHowManyFoldersCouldNotBeRead();
    void aFolderGivenThatCannotBeReadIsTheOneTold();
    void anAddThatReadsEverythingTellsNothing();
};

void MainWindowUnreadFoldersTest::theStatusLineTellsHowManyFoldersCouldNotBeRead() {
    m_tree->make(QStringLiteral("a.txt"));
    m_tree->make(QStringLiteral("shut/s.txt"));
    m_tree->make(QStringLiteral("sub/also shut/t.txt"));
    m_tree->make(QStringLiteral("sub/ok/o.txt"));
    if (!shutOnly({QStringLiteral("shut"), QStringLiteral("sub/also shut")})) {
        QSKIP("folders of mode 0700 are not refused to user 65534 here");
    }
    const QString first = subfolders(QString()).first() == QStringLiteral("shut")
                              ? QStringLiteral("shut")
                              : QStringLiteral("sub/also shut");
    addAsNobody(action::AddFolderTree, m_tree->path());

    QStringList names = m_ui->names();
    names.sort();
    QCOMPARE(names, QStringList({"a.txt", "o.txt"}));
    QCOMPARE(status(), QStringLiteral("2 files"));
    QCOMPARE(itemInfo()->text(), QStringLiteral("2 folders could not be read"));
    QCOMPARE(itemInfo()->toolTip(), m_tree->filePath(first) + QStringLiteral(": ") +
                                        QString::fromLocal8Bit(strerror(EACCES)));
    QVERIFY(m_ui->dialogs.errors.isEmpty());

    // The next selection refresh shows the current entry's path again, without the hint.
    m_ui->clickRow(1);
    m_ui->settle();
    QCOMPARE(itemInfo()->text(), toQString(m_ui->window->list().entryOriginalPath(1)));
    QVERIFY(itemInfo()->toolTip().isEmpty());
}

void MainWindowUnreadFoldersTest::aFolderGivenThatCannotBeReadIsTheOneTold() {
    m_tree->make(QStringLiteral("shut/s.txt"));
    if (!shutOnly({QStringLiteral("shut")})) {
        QSKIP("folders of mode 0700 are not refused to user 65534 here");
    }
    for (const action::Id command : {action::AddFolder, action::AddFolderTree}) {
        addAsNobody(command, m_tree->filePath(QStringLiteral("shut")));
        QCOMPARE(m_ui->window->list().count(), 0);
        QCOMPARE(status(), QStringLiteral("No files"));
        QCOMPARE(itemInfo()->text(), QStringLiteral("1 folder could not be read"));
        QCOMPARE(itemInfo()->toolTip(), m_tree->filePath(QStringLiteral("shut")) +
                                            QStringLiteral(": ") +
                                            QString::fromLocal8Bit(strerror(EACCES)));
    }
}

void MainWindowUnreadFoldersTest::anAddThatReadsEverythingTellsNothing() {
    m_tree->make(QStringLiteral("shut/s.txt"));
    m_tree->make(QStringLiteral("open/o.txt"));
    if (!shutOnly({QStringLiteral("shut")})) {
        QSKIP("folders of mode 0700 are not refused to user 65534 here");
    }
    // Without its subfolders, the add of the tree's top never tries the shut one.
    addAsNobody(action::AddFolder, m_tree->path());
    QVERIFY(itemInfo()->toolTip().isEmpty());
    addAsNobody(action::AddFolder, m_tree->filePath(QStringLiteral("shut")));
    QCOMPARE(itemInfo()->text(), QStringLiteral("1 folder could not be read"));
    // The add after it reads all it enters: the status line is as ever, without a hint.
    addAsNobody(action::AddFolderTree, m_tree->filePath(QStringLiteral("open")));
    QCOMPARE(m_ui->names(), QStringList({"o.txt"}));
    QCOMPARE(status(), QStringLiteral("1 files"));
    // The current entry's path, as ever: none yet.
    QCOMPARE(m_ui->window->list().currentIndex(), -1);
    QVERIFY(itemInfo()->text().isEmpty());
    QVERIFY(itemInfo()->toolTip().isEmpty());
}

QTEST_MAIN(MainWindowUnreadFoldersTest)
#include "MainWindowUnreadFoldersTest.moc"
