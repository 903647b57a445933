// "Options.ini" as a crash, another program or a user may leave it: random bytes, a file cut
// off mid-line, a million lines, values that are no numbers or out of range, sections and keys
// twice over. The window starts with the usual rules (a missing or broken value reads as 0,
// false or empty), its size and place stay usable, and its close keeps every line it does not
// own. The files are made here.

#include "platform/IniFile.h"
#include "platform/TextLines.h"
#include "support/TestFiles.h"
#include "support/WindowTestKit.h"
#include "ui/Settings.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <algorithm>
#include <climits>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::ui;

namespace {

// Line ends, NULs, 0xFF and what an INI line is made of.
constexpr char Special[] = {'\0', '\xFF', '\r', '\n', '[', ']', '=', ';'};

QByteArray millionLines() {
    QByteArray lines = "[Junk]\r\n";
    for (int i = 0; i < 1'000'000; ++i)
        lines += "junk" + QByteArray::number(i) + "=value\r\n";
    return lines;
}

// The lines of bytes, as the option file's reader splits them.
QList<QByteArray> lines(const QByteArray& bytes) {
    QList<QByteArray> theLines;
    for (const std::string& line : platform::splitLines(bytes.toStdString()))
        theLines.append(QByteArray::fromStdString(line));
    return theLines;
}

constexpr const char* TickBoxes[] = {
    "chMatchCase",   "chWholeWords", "chParamsSR", "chVariables", "chWildcards", "chSelOnlySR",
    "chSelOnlyCase", "chSelOnlyID",  "chBorder1",  "chBorder2",   "chParamsID",
};

} // namespace

class BadOptionsFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshHome> m_home;
    TestDialogs m_dialogs;

    QString optionsFile() const {
        return QDir(m_home->path()).filePath(QStringLiteral("Options.ini"));
    }

    static QTableView* list(MainWindow& window) {
        return window.findChild<QTableView*>(QStringLiteral("ListView"));
    }
    std::string stored(const char* section, const char* key) const {
        platform::IniFile ini;
        if (!ini.load(QFile::encodeName(optionsFile()).toStdString()))
            return "(unreadable)";
        return ini.hasKey(section, key) ? ini.readString(section, key, "") : "(missing)";
    }

private slots:
    void init() {
        m_home = std::make_unique<FreshHome>();
        m_dialogs = TestDialogs();
    }
    void cleanup() { m_home.reset(); }

    void junkStartsTheWindowAndStays_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("random bytes") << junk(1, 64 * KiB, Special);
        QTest::newRow("NULs") << QByteArray(4096, '\0');
        QTest::newRow("0xFF and lone CRs") << QByteArray("\xFF\r\xFF\xFF\r\r[\xFF]\r\xFF=\xFF\r");
        QTest::newRow("cut in a key")
            << QByteArray("[CheckBoxes]\r\nMatch\r\n[Window]\r\nWindowState=0\r\nWid");
        QTest::newRow("cut in a header") << QByteArray("; mine\r\n[Check");
        QTest::newRow("a million lines") << millionLines();
    }

    // None of these holds one of the window's keys: every value reads as missing, so the ticks
    // are off, the four columns 0 wide and the window as small as it allows; no error. At the
    // close, the old file comes first and whole, and the keys after it read back.
    void junkStartsTheWindowAndStays() {
        QFETCH(QByteArray, contents);
        writeAll(optionsFile(), contents);
        {
            auto theWindow = startWindow(m_dialogs);
            for (const char* name : TickBoxes)
                QVERIFY2(!theWindow->findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked(),
                         name);
            for (int column = 0; column < 4; ++column)
                QCOMPARE(list(*theWindow)->columnWidth(column), 0);
            QCOMPARE(theWindow->size(), theWindow->minimumSize());
            QVERIFY(theWindow->close());
        }
        QVERIFY(m_dialogs.errors.isEmpty());
        // Every line comes back in its order, the one cut off too.
        const QList<QByteArray> saved = lines(readAll(optionsFile()));
        qsizetype at = 0;
        for (const QByteArray& line : lines(contents)) {
            while (at < saved.size() && saved[at] != line)
                ++at;
            QVERIFY2(at < saved.size(), line.toPercentEncoding().constData());
            ++at;
        }
        QCOMPARE(stored("CheckBoxes", "MatchCase"), "0");
        QCOMPARE(stored("Columns", "Column2"), "0");
        QCOMPARE(stored("Window", "WindowState"), "0");
    }

    void numbersAreWholeNumbersOrZero_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("largest") << QByteArray("2147483647") << INT_MAX;
        QTest::newRow("smallest") << QByteArray("-2147483648") << INT_MIN;
        QTest::newRow("one past the largest") << QByteArray("2147483648") << 0;
        QTest::newRow("one past the smallest") << QByteArray("-2147483649") << 0;
        QTest::newRow("2^63") << QByteArray("9223372036854775808") << 0;
        QTest::newRow("2^64") << QByteArray("18446744073709551616") << 0;
        QTest::newRow("many digits") << QByteArray(400, '9') << 0;
        QTest::newRow("leading zeros") << QByteArray("0007") << 7;
        QTest::newRow("minus zero") << QByteArray("-0") << 0;
        QTest::newRow("tabs around") << QByteArray("\t12\t") << 12;
        QTest::newRow("fraction") << QByteArray("1.5") << 0;
        QTest::newRow("exponent") << QByteArray("1e3") << 0;
        QTest::newRow("hexadecimal") << QByteArray("0x10") << 0;
        QTest::newRow("two signs") << QByteArray("+-5") << 0;
        QTest::newRow("minus plus") << QByteArray("-+5") << 0;
        QTest::newRow("two minus signs") << QByteArray("--5") << 0;
        QTest::newRow("two numbers") << QByteArray("5 5") << 0;
        QTest::newRow("a sign alone") << QByteArray("+") << 0;
        QTest::newRow("a NUL after") << QByteArray("5\0", 2) << 0;
        QTest::newRow("a NUL before") << QByteArray("\0"
                                                    "5",
                                                    2)
                                      << 0;
        QTest::newRow("0xFF") << QByteArray("\xFF") << 0;
        QTest::newRow("Arabic digits") << QByteArray("\xD9\xA1\xD9\xA2") << 0;
        QTest::newRow("full-width digits") << QByteArray("\xEF\xBC\x91") << 0;
    }

    // Through the option file's reader: a flag is true exactly for a number other than 0.
    void numbersAreWholeNumbersOrZero() {
        QFETCH(QByteArray, value);
        QFETCH(int, number);
        writeAll(optionsFile(), "[Columns]\r\nColumn2=" + value + "\r\n[CheckBoxes]\r\nWildcards=" +
                                    value + "\r\n[RadioBoxes]\r\nCase4=" + value +
                                    "\r\n[Window]\r\n" + "WindowState=0\r\nLeft=" + value + "\r\n");
        Options options = defaultOptions();
        QCOMPARE(loadOptions(OptionsFileName, options), LoadOptionsResult::Loaded);
        QCOMPARE(options.columns[2], number);
        QCOMPARE(options.wildcards, number != 0);
        QCOMPARE(options.caseButton, number != 0 ? 4 : 0);
        QVERIFY(options.bounds);
        QCOMPARE(options.bounds->left, number);
    }

    void boundsOutOfRangeGiveAUsableWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("largest") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
        QTest::newRow("smallest") << INT_MIN << INT_MIN << INT_MIN << INT_MIN;
        QTest::newRow("negative") << -1 << -1 << -1 << -1;
        QTest::newRow("far away") << 100000 << 100000 << 50000 << -50000;
        QTest::newRow("the minimised place") << 700 << 500 << -32000 << -32000;
    }

    // The window starts whatever the stored bounds: no smaller than it allows, no larger than
    // the desktop (as a window system makes any window), at the stored place as far as a
    // coordinate reaches (no edge overflows); a close stores the bounds it has.
    void boundsOutOfRangeGiveAUsableWindow() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, left);
        QFETCH(int, top);
        writeAll(optionsFile(),
                 QStringLiteral("[Window]\r\nWindowState=0\r\nWidth=%1\r\nHeight=%2\r\n"
                                "Left=%3\r\nTop=%4\r\n")
                     .arg(width)
                     .arg(height)
                     .arg(left)
                     .arg(top)
                     .toLatin1());
        QRect frame;
        {
            auto theWindow = startWindow(m_dialogs);
            const QRect desktop = theWindow->screen()->virtualGeometry();
            frame = theWindow->frameGeometry();
            QVERIFY(theWindow->width() >= theWindow->minimumWidth());
            QVERIFY(theWindow->height() >= theWindow->minimumHeight());
            QVERIFY(frame.width() <= std::max(desktop.width(), theWindow->minimumWidth()));
            QVERIFY(frame.height() <= std::max(desktop.height(), theWindow->minimumHeight()));
            // Where the platform puts a frame at a place off the screen is its own affair.
            const int frameWidth = frame.width() - theWindow->width();
            QVERIFY(qAbs(frame.x() - std::clamp(left, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) <=
                    frameWidth);
            QVERIFY(qAbs(frame.y() - std::clamp(top, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) <=
                    frameWidth);
            QVERIFY(theWindow->close());
        }
        QVERIFY(m_dialogs.errors.isEmpty());
        QCOMPARE(stored("Window", "Width"), std::to_string(frame.width()));
        QCOMPARE(stored("Window", "Height"), std::to_string(frame.height()));
        QCOMPARE(stored("Window", "Left"), std::to_string(frame.x()));
        QCOMPARE(stored("Window", "Top"), std::to_string(frame.y()));
    }

    void columnWidthsOutOfRange_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("largest") << INT_MAX;
        QTest::newRow("smallest") << INT_MIN;
        QTest::newRow("negative") << -1;
        QTest::newRow("a million") << 1000000;
    }

    // A width the list's header can take is taken; one it cannot leaves the column as it
    // starts. A close stores the width the column has.
    void columnWidthsOutOfRange() {
        QFETCH(int, width);
        writeAll(
            optionsFile(),
            QStringLiteral("[Columns]\r\nColumn0=%1\r\nColumn1=%1\r\nColumn2=%1\r\nColumn3=%1\r\n")
                .arg(width)
                .toLatin1());
        const int starts[] = {140, 90, 110, 70};
        {
            auto window = startWindow(m_dialogs);
            const int largest = list(*window)->horizontalHeader()->maximumSectionSize();
            for (int column = 0; column < 4; ++column)
                QCOMPARE(list(*window)->columnWidth(column),
                         width >= 0 && width <= largest ? width : starts[column]);
            QVERIFY(window->close());
        }
        QCOMPARE(stored("Columns", "Column3"),
                 std::to_string(width >= 0 && width <= 1000000 ? width : 70));
    }

    // Of a section or key there twice, the first is read and written; the rest of the file,
    // the second section whole, stays as it was.
    void sectionsAndKeysTwice() {
        const QByteArray second = "[checkboxes]\r\nWholeWords=1\r\nMatchCase=1\r\n[COLUMNS]\r\n"
                                  "Column0=70\r\nColumn1=80\r\n";
        writeAll(optionsFile(),
                 "[CheckBoxes]\r\nMatchCase=0\r\nMatchCase=1\r\n[Columns]\r\nColumn0=50\r\n" +
                     second);
        {
            auto window = startWindow(m_dialogs);
            auto* matchCase = window->findChild<QCheckBox*>(QStringLiteral("chMatchCase"));
            QVERIFY(!matchCase->isChecked());
            QVERIFY(!window->findChild<QCheckBox*>(QStringLiteral("chWholeWords"))->isChecked());
            QCOMPARE(list(*window)->columnWidth(0), 50);
            QCOMPARE(list(*window)->columnWidth(1), 0);
            matchCase->setChecked(true);
            QVERIFY(window->close());
        }
        const QByteArray saved = readAll(optionsFile());
        QVERIFY(saved.startsWith("[CheckBoxes]\r\nMatchCase=1\r\nMatchCase=1\r\n"));
        QVERIFY(saved.contains("\r\n" + second));
        QCOMPARE(stored("CheckBoxes", "WholeWords"), "0");
        QCOMPARE(stored("Columns", "Column1"), "0");
        QVERIFY(m_dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(BadOptionsFileTest)
#include "BadOptionsFileTest.moc"
