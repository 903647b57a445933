// The main window on a real X display with a window manager (Xvfb and openbox, started here and
// ended at the end): the outer size it saves is the one it comes back with, restart after
// restart, though the frame is put on only after the window is shown; and Alt+F4, which the
// window manager turns into a close, saves the options as the close button does. Where Xvfb,
// openbox or xdotool is missing the program says so and is skipped (tools/install-deps installs
// them).

#include "platform/IniFile.h"
#include "support/WindowTestKit.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace morwick;
using namespace morwick::ui;

namespace {

// The exit code that ctest counts as skipped (SKIP_RETURN_CODE).
constexpr int Skipped = 77;

pid_t spawn(const std::vector<std::string>& arguments, int keepOpen = -1) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        // Quiet: the test's own output is what matters.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            if (keepOpen != STDOUT_FILENO) {
                dup2(null, STDOUT_FILENO);
            }
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

void end(pid_t& child) {
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        child = 0;
    }
}

// A display of its own: Xvfb on a free display number it picks itself, and openbox on it.
class Desktop {
public:
    Desktop() : m_folder(QDir::tempPath() + QStringLiteral("/morwick-desktop-XXXXXX")) {}
    ~Desktop() {
        end(m_windowManager);
        end(m_server);
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Empty when the desktop runs; else what is missing or went wrong.
    QString start() {
        for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                return QStringLiteral("%1 is not installed (tools/install-deps installs it)")
                    .arg(QString::fromLatin1(tool));
            }
        }
        if (!m_folder.isValid()) {
            return QStringLiteral("no temporary folder");
        }
        std::array<int, 2> pipeEnds{};
        if (pipe(pipeEnds.data()) != 0) {
            return QStringLiteral("no pipe");
        }
        // Xvfb writes the number of the display it took to that end of the pipe.
        m_server = spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                          "1280x1024x24", "-nolisten", "tcp"});
        close(pipeEnds[1]);
        std::string number;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(pipeEnds[0]);
        if (number.empty()) {
            return QStringLiteral("Xvfb did not start");
        }
        m_display = QStringLiteral(":") + QString::fromStdString(number);
        qputenv("DISPLAY", m_display.toLatin1());

        // openbox tells through a named pipe that it runs.
        const QString ready = m_folder.filePath(QStringLiteral("ready"));
        const QString config = m_folder.filePath(QStringLiteral("rc.xml"));
        QFile rc(config);
        if (!rc.open(QIODevice::WriteOnly) ||
            rc.write("<?xml version=\"1.0\"?>\n"
                     "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                     "  <focus><focusNew>yes</focusNew></focus>\n"
                     "  <keyboard><keybind key=\"A-F4\"><action name=\"Close\"/></keybind>"
                     "</keyboard>\n"
                     "</openbox_config>\n") < 0) {
            return QStringLiteral("cannot write the window manager's settings");
        }
        rc.close();
        if (mkfifo(QFile::encodeName(ready).constData(), 0600) != 0) {
            return QStringLiteral("no named pipe");
        }
        const int readyEnd = open(QFile::encodeName(ready).constData(), O_RDONLY | O_NONBLOCK);
        m_windowManager = spawn({"openbox", "--sm-disable", "--config-file", config.toStdString(),
                                 "--startup", "sh -c 'echo > \"" + ready.toStdString() + "\"'"});
        pollfd waitFor{readyEnd, POLLIN, 0};
        const int seen = poll(&waitFor, 1, 30000);
        close(readyEnd);
        if (seen != 1) {
            return QStringLiteral("openbox did not start");
        }
        return {};
    }

private:
    QTemporaryDir m_folder;
    QString m_display;
    pid_t m_server = 0;
    pid_t m_windowManager = 0;
};

std::string optionsValue(const QString& home, const char* key) {
    platform::IniFile ini;
    if (!ini.load(
            QFile::encodeName(QDir(home).filePath(QStringLiteral("Options.ini"))).toStdString())) {
        return "(unreadable)";
    }
    return ini.hasKey("Window", key) ? ini.readString("Window", key, "") : "(missing)";
}

// Where MORWICK_TEST_SHOTS names a folder, the screen around the window, frame included, goes
// there as NAME.png, to be looked at.
void shoot(const QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("MORWICK_TEST_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        const QRect frame = window.frameGeometry().adjusted(-10, -10, 10, 10);
        window.screen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

// The window has its frame from the window manager.
bool framed(const QWidget& window) {
    return window.frameGeometry().size() != window.geometry().size();
}

} // namespace

class MainWindowUnderWindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void theOuterSizeHoldsRestartAfterRestart();
    void altF4SavesLikeTheCloseButton();
};

// Four starts in one program folder: each comes back with the outer size the one before saved,
// the first one's.
void MainWindowUnderWindowManagerTest::theOuterSizeHoldsRestartAfterRestart() {
    FreshHome home;
    TestDialogs dialogs;
    QSize first;
    for (int start = 0; start < 4; ++start) {
        auto window = startWindow(dialogs);
        QTRY_VERIFY(framed(*window));
        if (start == 0) {
            first = window->frameGeometry().size();
            QCOMPARE(window->size(), QSize(677, 511));
        } else {
            QTRY_COMPARE(window->frameGeometry().size(), first);
            QCOMPARE(window->size(), QSize(677, 511));
        }
        QCoreApplication::processEvents();
        shoot(*window, QStringLiteral("desktop-start-%1").arg(start));
        QVERIFY(window->close());
        QCOMPARE(optionsValue(home.path(), "Width"), std::to_string(first.width()));
        QCOMPARE(optionsValue(home.path(), "Height"), std::to_string(first.height()));
    }
}

// Alt+F4 reaches the window manager, which closes the window as its close button does: the
// options and histories are written.
void MainWindowUnderWindowManagerTest::altF4SavesLikeTheCloseButton() {
    FreshHome home;
    TestDialogs dialogs;
    auto window = startWindow(dialogs);
    QTRY_VERIFY(framed(*window));
    window->resize(700, 540);
    QTRY_COMPARE(window->size(), QSize(700, 540));
    const QString options = home.filePath(QStringLiteral("Options.ini"));
    QVERIFY(!QFileInfo::exists(options));
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("key"), QStringLiteral("alt+F4")}),
             0);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(QFileInfo::exists(options));
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("edSearchWhat.rec"))));
    QCOMPARE(optionsValue(home.path(), "Width"), std::to_string(window->frameGeometry().width()));
    QCOMPARE(optionsValue(home.path(), "Height"), std::to_string(window->frameGeometry().height()));
}

int main(int argc, char* argv[]) {
    Desktop desktop;
    if (const QString missing = desktop.start(); !missing.isEmpty()) {
        std::printf("SKIP: the desktop tests need a display with a window manager: %s\n",
                    qPrintable(missing));
        return Skipped;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication application(argc, argv);
        MainWindowUnderWindowManagerTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "MainWindowUnderWindowManagerTest.moc"
