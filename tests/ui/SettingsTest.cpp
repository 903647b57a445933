#include "ui/Settings.h"

#include "support/TestFiles.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/SearchReplacePanel.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace morwick;
using namespace morwick::ui;

namespace {

// Every value away from its start value.
Options changed() {
    Options options = defaultOptions();
    options.browseForFolderDialog = U"/music/Folder with spaces/";
    options.openDialog = U"/home/someone/\u00E9t\u00E9";
    options.matchCase = true;
    options.searchReplaceParams = true;
    options.wildcards = true;
    options.selOnlyCase = true;
    options.border1 = true;
    options.insertDeleteParams = true;
    options.caseButton = 7;
    options.columns = {11, 22, 33, 44};
    options.windowState = 0;
    options.bounds = WindowBounds{700, 540, 12, 34};
    options.unicodeCase = true;
    options.counter = {-5, 10, 4, true};
    return options;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    QString path() const { return m_home->filePath(QStringLiteral("Options.ini")); }

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("MORWICK_HOME", m_home->path().toUtf8());
    }

    void cleanup() { m_home.reset(); }

    void aRoundTripGivesBackEveryValue() {
        const Options saved = changed();
        QVERIFY(saveOptions(OptionsFileName, saved));
        Options loaded = defaultOptions();
        QCOMPARE(loadOptions(OptionsFileName, loaded), LoadOptionsResult::Loaded);
        QVERIFY(loaded == saved);
    }

    void aNewFileHoldsTheKeysInTheOrderOfReading() {
        QVERIFY(saveOptions(OptionsFileName, changed()));
        const QString text = QString::fromUtf8(readAll(path()));
        QStringList names;
        for (const auto& match : QRegularExpression(QStringLiteral("^(\\[\\w+\\]|\\w+)"),
                                                    QRegularExpression::MultilineOption)
                                     .globalMatch(text))
            names << match.captured(1);
        const QStringList expected = {"[Dialogs]",    "BrowseForFolderDialog",
                                      "OpenDialog",   "[CheckBoxes]",
                                      "MatchCase",    "WholeWords",
                                      "ParamsSR",     "Variables",
                                      "Wildcards",    "SelOnlySR",
                                      "SelOnlyCase",  "SelOnlyID",
                                      "Border1",      "Border2",
                                      "ParamsID",     "UnicodeCase",
                                      "[RadioBoxes]", "Case1",
                                      "Case2",        "Case3",
                                      "Case4",        "Case5",
                                      "Case6",        "Case7",
                                      "Case8",        "[Columns]",
                                      "Column0",      "Column1",
                                      "Column2",      "Column3",
                                      "[Window]",     "WindowState",
                                      "Width",        "Height",
                                      "Left",         "Top",
                                      "[Counter]",    "Start",
                                      "Step",         "Width",
                                      "PerFolder"};
        QCOMPARE(names, expected);
        QVERIFY(text.contains(QStringLiteral("Case7=1\n")));
        QVERIFY(text.contains(QStringLiteral("Case6=0\n")));
        QVERIFY(text.contains(QStringLiteral("MatchCase=1\n")));
        QVERIFY(text.contains(QStringLiteral("WholeWords=0\n")));
    }

    void aMissingFileReadsNothing() {
        Options options = changed();
        QCOMPARE(loadOptions(OptionsFileName, options), LoadOptionsResult::Missing);
        QVERIFY(options == changed());
        const Options first = defaultOptions();
        QCOMPARE(first.columns, (std::array<int, 4>{140, 90, 110, 70}));
        QCOMPARE(first.caseButton, 0);
        QVERIFY(!first.bounds);
        QVERIFY(!first.browseForFolderDialog.empty());
    }

    void missingKeysReadAsFalseZeroOrEmpty() {
        writeAll(path(), "[Window]\r\nWindowState=0\r\n");
        Options options = changed();
        QCOMPARE(loadOptions(OptionsFileName, options), LoadOptionsResult::Loaded);
        QVERIFY(options.browseForFolderDialog.empty());
        QVERIFY(options.openDialog.empty());
        QVERIFY(!options.matchCase && !options.searchReplaceParams && !options.wildcards &&
                !options.insertDeleteParams);
        QCOMPARE(options.columns, (std::array<int, 4>{0, 0, 0, 0}));
        QVERIFY(options.bounds == (WindowBounds{0, 0, 0, 0}));
        // No true case flag: the button chosen before stays.
        QCOMPARE(options.caseButton, 7);
    }

    void valuesAreReadAsWholeNumbers_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << QByteArray("250") << 250;
        QTest::newRow("negative") << QByteArray("-8") << -8;
        QTest::newRow("plus") << QByteArray("+8") << 8;
        QTest::newRow("blanks") << QByteArray("  42  ") << 42;
        QTest::newRow("trailing letters") << QByteArray("12px") << 0;
        QTest::newRow("word") << QByteArray("wide") << 0;
        QTest::newRow("empty") << QByteArray("") << 0;
        QTest::newRow("too large") << QByteArray("99999999999") << 0;
    }

    void valuesAreReadAsWholeNumbers() {
        QFETCH(QByteArray, value);
        QFETCH(int, number);
        writeAll(path(),
                 "[Columns]\nColumn2=" + value + "\n[CheckBoxes]\nMatchCase=" + value + "\n");
        Options options = defaultOptions();
        QCOMPARE(loadOptions(OptionsFileName, options), LoadOptionsResult::Loaded);
        QCOMPARE(options.columns[2], number);
        QCOMPARE(options.matchCase, number != 0);
    }

    // A file from before the counter keeps the counter's start values; a key that is no whole
    // number is passed over, and the width kept within 1 to 20.
    void counterKeysMissingOrBadKeepTheirValues_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("perFolder");
        QTest::newRow("none") << QByteArray("[Window]\nWindowState=0\n") << qint64(1) << qint64(1)
                              << 1 << false;
        QTest::newRow("all") << QByteArray("[counter]\nstart=-7\nStep=3\nWidth=3\nPerFolder=1\n")
                             << qint64(-7) << qint64(3) << 3 << true;
        QTest::newRow("large start") << QByteArray("[Counter]\nStart=12345678901\n")
                                     << qint64(12345678901) << qint64(1) << 1 << false;
        QTest::newRow("bad values") << QByteArray("[Counter]\nStart=x\nStep=\nWidth=2px\n")
                                    << qint64(1) << qint64(1) << 1 << false;
        QTest::newRow("too wide") << QByteArray("[Counter]\nWidth=99\n") << qint64(1) << qint64(1)
                                  << 20 << false;
        QTest::newRow("too narrow")
            << QByteArray("[Counter]\nWidth=0\n") << qint64(1) << qint64(1) << 1 << false;
    }

    void counterKeysMissingOrBadKeepTheirValues() {
        QFETCH(QByteArray, file);
        writeAll(path(), file);
        Options options = defaultOptions();
        QCOMPARE(loadOptions(OptionsFileName, options), LoadOptionsResult::Loaded);
        QFETCH(qint64, start);
        QFETCH(qint64, step);
        QFETCH(int, width);
        QFETCH(bool, perFolder);
        QCOMPARE(options.counter.start, start);
        QCOMPARE(options.counter.step, step);
        QCOMPARE(options.counter.width, width);
        QCOMPARE(options.counter.perFolder, perFolder);
    }

    void theLastTrueCaseFlagWins() {
        writeAll(path(), "[radioboxes]\ncase3=1\nCASE6=1\nCase7=0\n");
        Options options = defaultOptions();
        QCOMPARE(loadOptions(OptionsFileName, options), LoadOptionsResult::Loaded);
        QCOMPARE(options.caseButton, 6);
    }

    void boundsAreWrittenOnlyInTheNormalState() {
        QVERIFY(saveOptions(OptionsFileName, changed()));
        Options maximised = changed();
        maximised.windowState = 2;
        maximised.bounds = WindowBounds{1, 2, 3, 4};
        QVERIFY(saveOptions(OptionsFileName, maximised));
        const QByteArray text = readAll(path());
        QVERIFY(text.contains("WindowState=2\n"));
        QVERIFY(text.contains("Width=700\n"));
        QVERIFY(text.contains("Top=34\n"));

        // Maximised: the bounds in the file are not read.
        Options loaded = defaultOptions();
        QCOMPARE(loadOptions(OptionsFileName, loaded), LoadOptionsResult::Loaded);
        QCOMPARE(loaded.windowState, 2);
        QVERIFY(!loaded.bounds);

        // Normal again: the stored bounds come back.
        maximised.windowState = 0;
        maximised.bounds.reset();
        QVERIFY(saveOptions(OptionsFileName, maximised));
        QCOMPARE(loadOptions(OptionsFileName, loaded), LoadOptionsResult::Loaded);
        QVERIFY(loaded.bounds == (WindowBounds{700, 540, 12, 34}));
    }

    void otherKeysAndSectionsAreKept() {
        writeAll(path(), "; written by hand\r\n[Mine]\r\nKey=Value\r\n\r\n[Columns]\r\n"
                         "Extra=1\r\ncolumn0=5\r\n");
        QVERIFY(saveOptions(OptionsFileName, changed()));
        const QByteArray text = readAll(path());
        QVERIFY(text.startsWith("; written by hand\r\n[Mine]\r\nKey=Value\r\n\r\n[Columns]\r\n"
                                "Extra=1\r\ncolumn0=11\r\nColumn1=22\r\n"));
        QVERIFY(!text.contains("\n\n")); // the file's own CR LF for every new line
    }

    void aFolderWithALineBreakIsStoredEmpty() {
        Options options = changed();
        options.openDialog = U"/tmp/two\nlines";
        QVERIFY(saveOptions(OptionsFileName, options));
        Options loaded = defaultOptions();
        QCOMPARE(loadOptions(OptionsFileName, loaded), LoadOptionsResult::Loaded);
        QVERIFY(loaded.openDialog.empty());
        QVERIFY(loaded.columns == options.columns);
        QVERIFY(!readAll(path()).contains("lines"));
    }

    void aFileInTheWayIsNeitherReadNorReplaced() {
        QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("Options.ini")));
        Options theOptions = changed();
        QCOMPARE(loadOptions(OptionsFileName, theOptions), LoadOptionsResult::Missing);
        QVERIFY(!saveOptions(OptionsFileName, theOptions));
        QVERIFY(QFileInfo(path()).isDir());

        // A FIFO: never read (it would block), never replaced.
        const QString fifo = m_home->filePath(QStringLiteral("Fifo.ini"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(loadOptions("Fifo.ini", theOptions), LoadOptionsResult::Unreadable);
        QVERIFY(theOptions == changed());
        QVERIFY(!saveOptions("Fifo.ini", theOptions));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());

        // A program folder that cannot be made.
        writeAll(m_home->filePath(QStringLiteral("plain file")), "x");
        qputenv("MORWICK_HOME", m_home->filePath(QStringLiteral("plain file/sub")).toUtf8());
        QVERIFY(!saveOptions(OptionsFileName, theOptions));
    }

    void theOpenDialogFolderToStore_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("start folder kept") << "/music"
                                           << "/other/a.mp3"
                                           << "/music";
        QTest::newRow("folder of the first file") << ""
                                                  << "/music/rock/a.mp3"
                                                  << "/music/rock";
        QTest::newRow("in the root") << ""
                                     << "/a.mp3"
                                     << "/";
        QTest::newRow("none chosen") << ""
                                     << ""
                                     << "";
    }

    void theOpenDialogFolderToStore() {
        QFETCH(QString, start);
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        QCOMPARE(QString::fromStdU32String(
                     openDialogFolderToStore(start.toStdU32String(), chosen.toStdU32String())),
                 stored);
    }

    void thePanelsTakeAndGiveTheirOptions() {
        SearchReplacePanel sr;
        InsertDeletePanel id;
        ChangeCasePanel cc;
        Options options = changed();
        options.variables = true;
        options.wildcards = false;
        options.border2 = true;
        options.searchReplaceSelectionOnly = true;
        options.insertDeleteSelectionOnly = true;
        sr.applyOptions(options);
        id.applyOptions(options);
        cc.applyOptions(options);
        // The variables box keeps its tick but is off without wildcards.
        QVERIFY(sr.variablesBox->isChecked());
        QVERIFY(!sr.variablesBox->isEnabled());
        QVERIFY(cc.rbCase[6]->isChecked());
        QCOMPARE(cc.selectedCaseMode(), 6);

        Options stored = defaultOptions();
        sr.storeOptions(stored);
        id.storeOptions(stored);
        cc.storeOptions(stored);
        stored.browseForFolderDialog = options.browseForFolderDialog;
        stored.openDialog = options.openDialog;
        stored.columns = options.columns;
        stored.bounds = options.bounds;
        QVERIFY(stored == options);

        options.wildcards = true;
        sr.applyOptions(options);
        QVERIFY(sr.variablesBox->isEnabled());
    }
};

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
