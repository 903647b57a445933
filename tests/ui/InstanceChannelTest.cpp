// One window per user takes the paths of later starts: a second `morwick PATH...` hands its
// paths (made absolute in its own folder) to the window that listens and ends; a socket left by a
// window that crashed is taken over; a message of another form is not taken. `morwick --help` and
// `--version` answer without a display.

#include "ui/InstanceChannel.h"

#include "Version.h"
#include "support/WindowTestKit.h"
#include "ui/PathAdder.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::ui;

class InstanceChannelTest : public QObject {
    Q_OBJECT

    // The user's runtime folder for this test: none of a real window's sockets.
    std::unique_ptr<QTemporaryDir> m_runtime;

    static QProcessEnvironment environment(const QString& runtime, const QString& platform) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        return env;
    }
    // Runs the window program to its end, the event loop going on meanwhile (this process may
    // be the window it talks to).
    struct Run {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    Run runMorwick(const QStringList& arguments, const QString& folder, const QString& platform) {
        QProcess process;
        process.setProcessEnvironment(environment(m_runtime->path(), platform));
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral(MORWICK_WINDOW_PATH), arguments);
        Run run;
        [&] {
            QVERIFY(process.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 60000);
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        }();
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

private slots:
    void init() {
        m_runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(m_runtime->isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    }
    void cleanup() { m_runtime.reset(); }

    void theSocketIsTheUsersOwn();
    void aSecondStartHandsItsPathsToTheFirst();
    void aStartWithoutPathsBringsTheWindowForward();
    void aStaleSocketIsTakenOver();
    void withoutAWindowNothingIsHandedOver();
    void aMessageOfAnotherFormIsNotTaken_data();
    void aMessageOfAnotherFormIsNotTaken();
    void helpAndVersionNeedNoDisplay();
};

void InstanceChannelTest::theSocketIsTheUsersOwn() {
    QCOMPARE(instanceSocketName(),
             m_runtime->path() + QStringLiteral("/zelbos-morwick-%1").arg(::getuid()));
    InstanceServer server;
    QCOMPARE(server.start(instanceSocketName(), {}), InstanceServer::Start::Listening);
    QVERIFY(server.isListening());
    // Only the user may connect.
    const QFileInfo socket(instanceSocketName());
    QVERIFY(socket.exists());
    QCOMPARE(socket.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                     QFileDevice::ReadGroup | QFileDevice::WriteGroup),
             QFileDevice::Permissions());
}

void InstanceChannelTest::aSecondStartHandsItsPathsToTheFirst() {
    WindowUnderTest ui;
    QVERIFY(ui.show());
    TempTree tree;
    tree.make(QStringLiteral("b.mp3"));
    tree.make(QStringLiteral("a.mp3"));
    tree.make(QStringLiteral("tree/c.mp3"));
    // The first start, as main() wires it.
    InstanceServer server;
    QCOMPARE(server.start(instanceSocketName(), {}), InstanceServer::Start::Listening);
    connect(&server, &InstanceServer::pathsReceived, ui.window.get(),
            [&](const QList<QByteArray>& paths) { ui.window->pathAdder().addPaths(paths); });

    // Two "Open With" in a row, started in the tree's folder with relative paths.
    const Run first = runMorwick({"b.mp3", "tree"}, tree.path(), QStringLiteral("offscreen"));
    QCOMPARE(first.exitCode, 0);
    const Run second = runMorwick({"a.mp3"}, tree.path(), QStringLiteral("offscreen"));
    QCOMPARE(second.exitCode, 0);
    QTRY_VERIFY(!ui.window->running() && !ui.window->pathAdder().waiting());
    QTRY_VERIFY(ui.find<QWidget>("ThreadPanel")->isHidden());
    QStringList paths;
    for (int i = 0; i < ui.window->list().count(); ++i) {
        paths.append(toQString(ui.window->list().entryOriginalPath(i)));
    }
    QCOMPARE(paths, QStringList({tree.filePath("b.mp3"), tree.filePath("tree/c.mp3"),
                                 tree.filePath("a.mp3")}));
    // No second window stayed: both starts ended on their own (runMorwick waited for that).
    QVERIFY(server.isListening());
}

void InstanceChannelTest::aStartWithoutPathsBringsTheWindowForward() {
    InstanceServer server;
    QCOMPARE(server.start(instanceSocketName(), {}), InstanceServer::Start::Listening);
    QSignalSpy received(&server, &InstanceServer::pathsReceived);
    const Run run = runMorwick({}, QDir::tempPath(), QStringLiteral("offscreen"));
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().value<QList<QByteArray>>(), QList<QByteArray>());
}

void InstanceChannelTest::aStaleSocketIsTakenOver() {
    // A socket file with no one listening, as a window that crashed leaves it.
    const QByteArray name = QFile::encodeName(instanceSocketName());
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(static_cast<std::size_t>(name.size()) < sizeof(address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
    QVERIFY(QFileInfo::exists(instanceSocketName()));
    QCOMPARE(handPathsTo(instanceSocketName(), {"/a"}), Handoff::NoWindow);

    InstanceServer server;
    QCOMPARE(server.start(instanceSocketName(), {}), InstanceServer::Start::Listening);
    QSignalSpy received(&server, &InstanceServer::pathsReceived);
    const Run run =
        runMorwick({"--", "/x/one.mp3", "/x/two"}, QDir::tempPath(), QStringLiteral("offscreen"));
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().value<QList<QByteArray>>(),
             QList<QByteArray>({"/x/one.mp3", "/x/two"}));
}

void InstanceChannelTest::withoutAWindowNothingIsHandedOver() {
    QCOMPARE(handPathsTo(instanceSocketName(), {"/a"}), Handoff::NoWindow);
    // The lock that keeps two starts from deciding at once is gone with the decision.
    InstanceServer server;
    QCOMPARE(server.start(instanceSocketName(), {"/a"}), InstanceServer::Start::Listening);
    QVERIFY(!QFileInfo::exists(instanceSocketName() + QStringLiteral(".lock")));
}

void InstanceChannelTest::aMessageOfAnotherFormIsNotTaken_data() {
    QTest::addColumn<QByteArray>("message");
    const auto header = [](quint32 magic, quint32 form, quint32 count) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << magic << form << count;
        return bytes;
    };
    QTest::newRow("another protocol") << QByteArray("GET / HTTP/1.0\r\n\r\nfile:///etc/passwd\r\n");
    QTest::newRow("a later form") << header(0x4d72776b, 2, 1) + QByteArray(8, '\0');
    QTest::newRow("more paths than can be")
        << header(0x4d72776b, 1, 0xfffffff0) + QByteArray(8, 'x');
}

void InstanceChannelTest::aMessageOfAnotherFormIsNotTaken() {
    QFETCH(QByteArray, message);
    InstanceServer server;
    QCOMPARE(server.start(instanceSocketName(), {}), InstanceServer::Start::Listening);
    QSignalSpy received(&server, &InstanceServer::pathsReceived);
    QLocalSocket stranger;
    stranger.connectToServer(instanceSocketName());
    QVERIFY(stranger.waitForConnected(5000));
    stranger.write(message);
    stranger.flush();
    // The window closes the connection without an answer and adds nothing.
    QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(stranger.bytesAvailable(), 0);
    QCOMPARE(received.count(), 0);
}

void InstanceChannelTest::helpAndVersionNeedNoDisplay() {
    // With a display platform that cannot exist, a window could not even be begun.
    const QString noDisplay = QStringLiteral("no-such-platform");
    const Run help = runMorwick({"--help"}, QDir::tempPath(), noDisplay);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith("Usage: morwick [OPTIONS] [PATH...]\n"), help.out.constData());
    QVERIFY(help.out.contains("--new-window"));
    QCOMPARE(help.err, QByteArray());
    const Run version = runMorwick({"--version"}, QDir::tempPath(), noDisplay);
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("morwick (Zelbo's Morwick) " MORWICK_VERSION "\n"));
    // An unknown option is a usage error, before any window or hand-over.
    const Run usage = runMorwick({"--bogus"}, QDir::tempPath(), QStringLiteral("offscreen"));
    QCOMPARE(usage.exitCode, 2);
    QVERIFY2(usage.err.startsWith("morwick: unknown option: --bogus\n"), usage.err.constData());
    QCOMPARE(usage.out, QByteArray());
}

QTEST_MAIN(InstanceChannelTest)
#include "InstanceChannelTest.moc"
