// The field editor opening and inserting text files that are no proper text: random bytes with
// NULs and 0xFF, cut-off UTF-8, 20 MB, and things that are no regular file at all (a FIFO, a
// device, a folder) or cannot be read. Text comes in by the usual rules; what is not a file is
// refused with its message and never blocks. The files are made here.

#include "platform/TextLines.h"
#include "support/EditorTestKit.h"
#include "support/TestFiles.h"
#include "text/Text.h"
#include "ui/QtText.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::text;
using namespace morwick::ui;

namespace {

// NULs, 0xFF, line ends and UTF-8 lead and continuation bytes.
constexpr char Special[] = {'\0', '\xFF', '\r', '\n', '\xC3', '\xE2', '\xF0', '\x80'};

// Lines of plain text, as a long list of names would be, size bytes of them.
QByteArray manyLines(qsizetype size) {
    QByteArray lines;
    lines.reserve(size + 100);
    for (int i = 0; lines.size() < size; ++i)
        lines += "07 - Some Artist - Title number " + QByteArray::number(i) + ".mp3\r\n";
    return lines;
}

// What the text area is to hold for the file's bytes when inserted: its lines, decoded as
// every file's text is (an invalid byte keeps its value), each followed by a line break. The
// text area keeps every character but those that are paragraph breaks to it (U+2029, U+FDD0,
// U+FDD1), which become line breaks.
QString insertedLines(const QByteArray& bytes) {
    QString text;
    for (const std::string& line : platform::splitLines(bytes.toStdString()))
        text += toQString(fromUtf8(line)) + QLatin1Char('\n');
    for (const char16_t breaking : {u'\u2029', u'\uFDD0', u'\uFDD1'})
        text.replace(QChar(breaking), QLatin1Char('\n'));
    return text;
}

} // namespace

class FieldEditorWindowBadFilesTest : public QObject, EditorFixture {
    Q_OBJECT

    // One use with script run while the editor is shown; the editor is closed afterwards in
    // any case.
    QString use(const QString& start, const std::function<void()>& script) {
        QString text = start;
        QTimer::singleShot(0, m_form.get(), [this, script] {
            script();
            m_form->onAccept();
        });
        m_form->editFieldText(text, true, true);
        return text;
    }

private slots:
    void init() { makeEditor(); }
    void cleanup() { dropEditor(); }

    void filesOfAnyBytesOpenAndInsert_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("random bytes") << junk(1, 64 * KiB, Special);
        QTest::newRow("NULs") << QByteArray("a\0b\r\n\0\0\0\n\0", 10);
        QTest::newRow("0xFF and lone CRs") << QByteArray("\xFF\r\xFF\xFE\r\r\xFF");
        QTest::newRow("cut in a UTF-8 sequence") << QByteArray("caf\xC3\xA9\r\ncaf\xC3");
        QTest::newRow("cut in a 4-byte sequence") << QByteArray("\xF0\x9F\x8E");
        QTest::newRow("UTF-8 of a surrogate") << QByteArray("\xED\xB2\x80\n");
        QTest::newRow("a byte order mark") << QByteArray("\xEF\xBB\xBFtext\n");
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEt\0e\0x\0t\0\r\0\n\0", 12);
        QTest::newRow("no-break space, line separator") << QByteArray("a\xC2\xA0"
                                                                      "b\xE2\x80\xA8"
                                                                      "c\xE2\x80\xA9"
                                                                      "d\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("20 MB of lines") << manyLines(20 * MiB);
    }

    // Open gives the file's text, Insert appends its lines; accepting gives either back with CR
    // LF breaks, every byte that is no valid UTF-8 as the character that stands for it.
    void filesOfAnyBytesOpenAndInsert() {
        QFETCH(QByteArray, contents);
        const QString file = m_home->filePath(QStringLiteral("odd.txt"));
        writeAll(file, contents);
        m_dialogs.nextOpen = file;

        const QString lines = withCrLfBreaks(insertedLines(contents));
        // Open has no break after a last line that had none.
        const bool lastEnded =
            contents.isEmpty() || contents.endsWith('\n') || contents.endsWith('\r');

        const QString opened = use(QStringLiteral("gone"), [&] { m_form->onOpen(); });
        QVERIFY(m_boxes.errors.isEmpty());
        QVERIFY(opened == (lastEnded ? lines : lines.chopped(2)));

        const QString inserted = use(QStringLiteral("kept"), [&] { m_form->onInsertFile(); });
        QVERIFY(m_boxes.errors.isEmpty());
        QVERIFY(inserted == QStringLiteral("kept") + lines);
    }

    // The field's own text goes back as it came when accepted, and is saved as it is: a no-break
    // space stays one, a line separator stays in its line.
    void aFieldsTextComesBackUnchanged() {
        const QString field = QStringLiteral("a\u00A0b\u2028c\r\n\u00A0\r\n");
        const QString file = m_home->filePath(QStringLiteral("saved.txt"));
        m_dialogs.nextSave = file;
        QCOMPARE(use(field, [&] { m_form->onSaveAs(); }), field);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), field.toUtf8());
        QVERIFY(m_boxes.errors.isEmpty());
    }

    void whatIsNoFileIsRefusedWithoutBlocking_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("device") << QStringLiteral("device");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("missing") << QStringLiteral("missing");
    }

    // Open and Insert refuse it with a message naming it, and the text stays as it was. A FIFO
    // or a device is never read: should it be after all, a writer is let in and closed so that
    // the test fails instead of hanging.
    void whatIsNoFileIsRefusedWithoutBlocking() {
        QFETCH(QString, kind);
        QString path = m_home->filePath(kind);
        if (kind == QStringLiteral("fifo")) {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QStringLiteral("device")) {
            path = QStringLiteral("/dev/zero");
        } else if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(path));
        }
        m_dialogs.nextOpen = path;

        std::atomic<bool> done{false};
        std::thread watchdog([&] {
            for (int i = 0; i < 200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done && kind == QStringLiteral("fifo")) {
                const int writer =
                    ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            }
        });
        const QString text = use(QStringLiteral("kept"), [&] {
            m_form->onOpen();
            m_form->onInsertFile();
        });
        done = true;
        watchdog.join();

        QCOMPARE(text, QStringLiteral("kept"));
        const QString message = QStringLiteral("Cannot read the file \"%1\".").arg(path);
        QCOMPARE(m_boxes.errors, (QStringList{message, message}));
    }

    void aFileWithoutReadPermissionIsRefused() {
        if (geteuid() == 0)
            QSKIP("root reads every file");
        const QString file = m_home->filePath(QStringLiteral("secret.txt"));
        writeAll(file, "secret\n");
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        m_dialogs.nextOpen = file;
        const QString text = use(QStringLiteral("kept"), [&] { m_form->onOpen(); });
        QCOMPARE(text, QStringLiteral("kept"));
        QCOMPARE(m_boxes.errors,
                 QStringList{QStringLiteral("Cannot read the file \"%1\".").arg(file)});
    }
};

QTEST_MAIN(FieldEditorWindowBadFilesTest)
#include "FieldEditorWindowBadFilesTest.moc"
