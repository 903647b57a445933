// The history files as a crash, another program or a user may leave them: random bytes, NULs,
// UTF-8 cut off or invalid, CR and LF in any mix, 100,000 lines, one line of 10 MB. The window
// starts with every line an entry, the newest shown, and its close writes every entry back as
// its own bytes, each line ended by CR LF. The files are made here.

#include "platform/TextLines.h"
#include "support/TestFiles.h"
#include "support/WindowTestKit.h"
#include "ui/FieldEditorWindow.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::text;
using namespace morwick::ui;

namespace {

// Line ends, NULs, 0xFF and UTF-8 lead and continuation bytes.
constexpr char Special[] = {'\0', '\xFF', '\r', '\n', '\xC3', '\xED', '\xF4', '\x80'};

QByteArray manyLines(int count) {
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "*" + QByteArray::number(i) + "?.mp3\r\n";
    return lines;
}

std::vector<std::string> linesOf(const QByteArray& bytes) {
    return platform::splitLines(std::string_view(bytes.constData(), bytes.size()));
}

constexpr const char* fields[] = {"edSearchWhat", "edReplaceWith", "edTextToInsert"};

} // namespace

class BadHistoryFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshHome> m_home;
    TestDialogs m_dialogs;

    QString historyFile(const char* field) const {
        return QDir(m_home->path()).filePath(QString::fromLatin1(field) + QStringLiteral(".rec"));
    }

private slots:
    void init() {
        m_home = std::make_unique<FreshHome>();
        m_dialogs = TestDialogs();
    }
    void cleanup() { m_home.reset(); }

    void everyLineIsAnEntryAndComesBack_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("random bytes") << junk(1, 16 * KiB, Special);
        QTest::newRow("NULs") << QByteArray("\0\r\n\0\0\r\na\0b\r\n\0", 13);
        QTest::newRow("cut in a UTF-8 sequence") << QByteArray("caf\xC3\xA9\r\ncaf\xC3");
        QTest::newRow("invalid UTF-8")
            << QByteArray("\xC0\xAF\r\n\xED\xB2\x80\r\n\xF4\x90\x80\x80\r\n\xF8\x88\x80\x80\x80"
                          "\r\n\x80\xBF\r\n\xFF\xFE\r\n");
        QTest::newRow("CR and LF mixed") << QByteArray("a\rb\nc\r\nd\n\re\r\r\nf");
        QTest::newRow("100,000 lines") << manyLines(100'000);
        QTest::newRow("one line of 10 MB")
            << "first\r\n" + QByteArray(10 * MiB, 'y') + "\r\nlast\r\n";
        // Longer than a line edit holds unless told otherwise: shown whole.
        QTest::newRow("a first line of 1 MB") << QByteArray(MiB, 'z') + "\r\nnext\r\n";
    }

    // The same contents in all three files. Each field lists every line as an entry, decoded
    // as names are (a byte that is no valid UTF-8 keeps its value), the first shown; the close
    // writes each entry's bytes back with CR LF after every line: the very same file when it
    // had CR LF after every line. Showing the panel with such a list does not hang.
    void everyLineIsAnEntryAndComesBack() {
        QFETCH(QByteArray, contents);
        for (const char* field : fields)
            writeAll(historyFile(field), contents);
        const std::vector<std::string> lines = linesOf(contents);
        {
            auto window = startWindow(m_dialogs);
            for (const char* name : fields) {
                auto* field = window->findChild<QComboBox*>(QString::fromLatin1(name));
                QCOMPARE(field->count(), static_cast<int>(lines.size()));
                for (int i = 0; i < field->count(); ++i) {
                    if (field->itemText(i) !=
                        toQString(fromUtf8(lines[static_cast<std::size_t>(i)])))
                        QFAIL(qPrintable(QStringLiteral("%1, entry %2").arg(name).arg(i)));
                }
                if (!lines.empty()) {
                    QCOMPARE(field->currentIndex(), 0);
                    QVERIFY(field->currentText() == field->itemText(0));
                }
            }
            QElapsedTimer shown;
            shown.start();
            window->panels().showOperationPanel(window->panels().searchReplace);
            QCoreApplication::processEvents();
            qInfo("the panel shown after %lld ms", static_cast<long long>(shown.elapsed()));
            QVERIFY(window->close());
        }
        QVERIFY(m_dialogs.errors.isEmpty());
        const QByteArray written = QByteArray::fromStdString(platform::joinLinesCrLf(lines));
        for (const char* field : fields)
            QVERIFY2(readAll(historyFile(field)) == written, field);
    }

    // A text accepted in the field editor, longer than a line edit holds unless told otherwise,
    // reaches the field whole.
    void aLongTextFromTheEditorIsHeldWhole() {
        auto window = startWindow(m_dialogs);
        FieldEditorWindow editor(window.get());
        window->setFieldEditorWindow(&editor);
        SearchReplacePanel* sr = window->panels().searchReplace;
        window->panels().showOperationPanel(sr);
        const QString line(100'000, QLatin1Char('x'));
        QTimer::singleShot(0, &editor, [&] {
            editor.memo->setPlainText(line + QLatin1Char('\n') + line);
            editor.onAccept();
        });
        QTest::mouseClick(sr->searchWhatEditorButton, Qt::LeftButton);
        QVERIFY(sr->searchWhatEdit->currentText() == line + QStringLiteral("\r\n") + line);
        QVERIFY(window->close());
    }
};

QTEST_MAIN(BadHistoryFilesTest)
#include "BadHistoryFilesTest.moc"
