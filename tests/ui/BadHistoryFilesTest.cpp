// The history files as a crash, another program or a user may leave them: random bytes, NULs,
// UTF-8 cut off or invalid, CR and LF in any mix, 100,000 lines, one line of 10 MB. The window
// starts with every line an entry, the newest shown, and its close writes every entry back as
// its own bytes, each line ended by CR LF. The files are made here.

#include "platform/TextLines.h"
#include "support/TestFiles.h"
#include "support/WindowTestKit.h"
#include "ui/EditForm.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Line ends, NULs, 0xFF and UTF-8 lead and continuation bytes.
constexpr char Special[] = {'\0', '\xFF', '\r', '\n', '\xC3', '\xED', '\xF4', '\x80'};

QByteArray ManyLines(int count) {
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "*" + QByteArray::number(i) + "?.mp3\r\n";
    return lines;
}

std::vector<std::string> LinesOf(const QByteArray& bytes) {
    return platform::SplitLines(std::string_view(bytes.constData(), bytes.size()));
}

constexpr const char* Fields[] = {"edSearchWhat", "edReplaceWith", "edTextToInsert"};

} // namespace

class BadHistoryFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFreshHome> home;
    TTestDialogs dialogs;

    QString HistoryFile(const char* field) const {
        return QDir(home->Path()).filePath(QString::fromLatin1(field) + QStringLiteral(".rec"));
    }

private slots:
    void init() {
        home = std::make_unique<TFreshHome>();
        dialogs = TTestDialogs();
    }
    void cleanup() { home.reset(); }

    void everyLineIsAnEntryAndComesBack_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("random bytes") << Junk(1, 16 * 1024, Special);
        QTest::newRow("NULs") << QByteArray("\0\r\n\0\0\r\na\0b\r\n\0", 13);
        QTest::newRow("cut in a UTF-8 sequence") << QByteArray("caf\xC3\xA9\r\ncaf\xC3");
        QTest::newRow("invalid UTF-8")
            << QByteArray("\xC0\xAF\r\n\xED\xB2\x80\r\n\xF4\x90\x80\x80\r\n\xF8\x88\x80\x80\x80"
                          "\r\n\x80\xBF\r\n\xFF\xFE\r\n");
        QTest::newRow("CR and LF mixed") << QByteArray("a\rb\nc\r\nd\n\re\r\r\nf");
        QTest::newRow("100,000 lines") << ManyLines(100'000);
        QTest::newRow("one line of 10 MB")
            << "first\r\n" + QByteArray(10 * 1024 * 1024, 'y') + "\r\nlast\r\n";
        // Longer than a line edit holds unless told otherwise: shown whole.
        QTest::newRow("a first line of 1 MB") << QByteArray(1024 * 1024, 'z') + "\r\nnext\r\n";
    }

    // The same contents in all three files. Each field lists every line as an entry, decoded
    // as names are (a byte that is no valid UTF-8 keeps its value), the first shown; the close
    // writes each entry's bytes back with CR LF after every line: the very same file when it
    // had CR LF after every line. Showing the panel with such a list does not hang.
    void everyLineIsAnEntryAndComesBack() {
        QFETCH(QByteArray, contents);
        for (const char* field : Fields)
            WriteAll(HistoryFile(field), contents);
        const std::vector<std::string> lines = LinesOf(contents);
        {
            auto window = StartWindow(dialogs);
            for (const char* name : Fields) {
                auto* field = window->findChild<QComboBox*>(QString::fromLatin1(name));
                QCOMPARE(field->count(), static_cast<int>(lines.size()));
                for (int i = 0; i < field->count(); ++i) {
                    if (field->itemText(i) !=
                        ToQString(FromUtf8(lines[static_cast<std::size_t>(i)])))
                        QFAIL(qPrintable(QStringLiteral("%1, entry %2").arg(name).arg(i)));
                }
                if (!lines.empty()) {
                    QCOMPARE(field->currentIndex(), 0);
                    QVERIFY(field->currentText() == field->itemText(0));
                }
            }
            QElapsedTimer shown;
            shown.start();
            window->Panels().ShowOperationPanel(window->Panels().cpSR);
            QCoreApplication::processEvents();
            qInfo("the panel shown after %lld ms", static_cast<long long>(shown.elapsed()));
            QVERIFY(window->close());
        }
        QVERIFY(dialogs.Errors.isEmpty());
        const QByteArray written = QByteArray::fromStdString(platform::JoinLinesCrLf(lines));
        for (const char* field : Fields)
            QVERIFY2(ReadAll(HistoryFile(field)) == written, field);
    }

    // A text accepted in the field editor, longer than a line edit holds unless told otherwise,
    // reaches the field whole.
    void aLongTextFromTheEditorIsHeldWhole() {
        auto window = StartWindow(dialogs);
        TEditForm editor(window.get());
        window->SetEditForm(&editor);
        TSearchReplacePanel* sr = window->Panels().cpSR;
        window->Panels().ShowOperationPanel(sr);
        const QString line(100'000, QLatin1Char('x'));
        QTimer::singleShot(0, &editor, [&] {
            editor.Memo->setPlainText(line + QLatin1Char('\n') + line);
            editor.tbAcceptClick();
        });
        QTest::mouseClick(sr->edSearchWhatExp, Qt::LeftButton);
        QVERIFY(sr->edSearchWhat->currentText() == line + QStringLiteral("\r\n") + line);
        QVERIFY(window->close());
    }
};

QTEST_MAIN(BadHistoryFilesTest)
#include "BadHistoryFilesTest.moc"
