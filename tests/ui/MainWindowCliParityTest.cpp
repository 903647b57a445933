// The window and morwick-cli run the same workers: the same files, pattern, replacement and tick
// boxes give the same new names, reports and state images from a panel's start button as from
// the command line.

#include "support/WindowTestKit.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::ui;

namespace {

enum class Kind { Find, Replace, Insert, Delete, Case };

struct Ticks {
    bool wildcards = false;
    bool vars = false;
    bool params = false;
    bool matchCase = false;
    bool wholeWords = false;
};

struct BorderArg {
    int value = 0;
    bool fromEnd = false;
    QString word() const {
        return (fromEnd ? QStringLiteral("e") : QString()) + QString::number(value);
    }
};

struct Run {
    const char* name;
    Kind kind;
    const char* pattern; // Find, Replace; the text of Insert
    const char* text;    // Replace
    BorderArg border1;
    BorderArg border2;
    int caseMode; // Case: 0..7, as the option's words below
    Ticks ticks;
};

constexpr const char* CaseWords[] = {"lower",    "upper",     "invert", "words",
                                     "keywords", "sentences", "hacker", "random"};

const Run runs[] = {
    {"replace", Kind::Replace, "song", "Track", {}, {}, 0, {}},
    {"replace, match case, whole words",
     Kind::Replace,
     "the",
     "THE",
     {},
     {},
     0,
     {.matchCase = true, .wholeWords = true}},
    {"replace, wildcards and variables",
     Kind::Replace,
     "&{n} - *{t}",
     "{t} ({n})",
     {},
     {},
     0,
     {.wildcards = true, .vars = true}},
    {"replace, parameters", Kind::Replace, "-", "_~index_", {}, {}, 0, {.params = true}},
    {"find", Kind::Find, "a", "", {}, {}, 0, {}},
    {"find, wildcards", Kind::Find, "^^", "", {}, {}, 0, {.wildcards = true}},
    {"insert", Kind::Insert, "X-", "", {1, true}, {}, 0, {}},
    {"insert, parameters", Kind::Insert, "~index ", "", {0, false}, {}, 0, {.params = true}},
    {"insert out of range", Kind::Insert, "!", "", {9, false}, {}, 0, {}},
    {"delete", Kind::Delete, "", "", {1, false}, {1, true}, 0, {}},
    {"case, key words", Kind::Case, "", "", {}, {}, 4, {}},
    {"case, sentences", Kind::Case, "", "", {}, {}, 5, {}},
};

const QStringList files = {"song one.mp3", "01 - Intro.mp3", "the end of the road.txt",
                           "a-a.txt",      "B.TXT",          "Song-Of-The-Sea.mp3"};

// One entry as both show it: original name, new name, report, state image.
using Row = QStringList;

} // namespace

class MainWindowCliParityTest : public QObject {
    Q_OBJECT

    static void type(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }

    static QStringList cliArguments(const Run& run, const QStringList& paths) {
        QStringList args = {QStringLiteral("--quiet")};
        if (run.ticks.wildcards)
            args << QStringLiteral("--wildcards");
        if (run.ticks.vars)
            args << QStringLiteral("--vars");
        if (run.ticks.params)
            args << QStringLiteral("--params");
        if (run.ticks.matchCase)
            args << QStringLiteral("--match-case");
        if (run.ticks.wholeWords)
            args << QStringLiteral("--whole-words");
        const QString pattern = QString::fromUtf8(run.pattern);
        switch (run.kind) {
        case Kind::Find:
            args << QStringLiteral("--find") << pattern;
            break;
        case Kind::Replace:
            args << QStringLiteral("--replace") << pattern << QString::fromUtf8(run.text);
            break;
        case Kind::Insert:
            args << QStringLiteral("--insert") << pattern << run.border1.word();
            break;
        case Kind::Delete:
            args << QStringLiteral("--delete") << run.border1.word() << run.border2.word();
            break;
        case Kind::Case:
            args << QStringLiteral("--case") << QString::fromLatin1(CaseWords[run.caseMode]);
            break;
        }
        return args + paths;
    }

    static QList<Row> runCli(const QStringList& args) {
        QProcess cli;
        cli.start(QStringLiteral(MORWICK_CLI_PATH), args);
        [&] {
            QVERIFY(cli.waitForFinished(60000));
            QCOMPARE(cli.exitCode(), 0);
        }();
        QList<Row> rows;
        for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput())
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // folder, original, name, size, report, state, before
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() == 7) {
                rows.append({fields[1], fields[2], fields[4], fields[5]});
            }
        }
        return rows;
    }

    static void startInWindow(WindowUnderTest& ui, const Run& run) {
        OperationPanels& panels = ui.window->panels();
        const QString pattern = QString::fromUtf8(run.pattern);
        switch (run.kind) {
        case Kind::Find:
        case Kind::Replace: {
            SearchReplacePanel* sr = panels.searchReplace;
            panels.showOperationPanel(sr);
            sr->wildcardsBox->setChecked(run.ticks.wildcards);
            sr->variablesBox->setChecked(run.ticks.vars);
            sr->paramsBox->setChecked(run.ticks.params);
            sr->matchCaseBox->setChecked(run.ticks.matchCase);
            sr->wholeWordsBox->setChecked(run.ticks.wholeWords);
            if (run.kind == Kind::Find) {
                QTest::mouseClick(sr->replaceRollOutHeader, Qt::LeftButton);
            }
            type(sr->searchWhatEdit, pattern);
            type(sr->replaceWithEdit, QString::fromUtf8(run.text));
            QTest::mouseClick(sr->startButton, Qt::LeftButton);
            break;
        }
        case Kind::Insert:
        case Kind::Delete: {
            InsertDeletePanel* id = panels.insertDelete;
            panels.showOperationPanel(id);
            if (run.kind == Kind::Delete) {
                QTest::mouseClick(id->deleteButton, Qt::LeftButton);
            }
            id->paramsBox->setChecked(run.ticks.params);
            id->border1Edit->setValue(run.border1.value);
            id->border1Box->setChecked(run.border1.fromEnd);
            id->border2Edit->setValue(run.border2.value);
            id->border2Box->setChecked(run.border2.fromEnd);
            type(id->textToInsertEdit, pattern);
            QTest::mouseClick(id->startButton, Qt::LeftButton);
            break;
        }
        case Kind::Case: {
            ChangeCasePanel* cs = panels.changeCase;
            panels.showOperationPanel(cs);
            cs->rbCase[static_cast<std::size_t>(run.caseMode)]->click();
            QTest::mouseClick(cs->startButton, Qt::LeftButton);
            break;
        }
        }
    }

private slots:
    void sameNamesAndReports_data() {
        QTest::addColumn<int>("run");
        for (int i = 0; const Run& run : runs) {
            QTest::newRow(run.name) << i++;
        }
    }

    void sameNamesAndReports() {
        QFETCH(int, run);
        const Run& current = runs[run];
        TempTree tree;
        QStringList paths;
        for (const QString& name : files) {
            paths.append(tree.make(name));
        }
        const QList<Row> fromCli = runCli(cliArguments(current, paths));
        QCOMPARE(fromCli.size(), files.size());

        WindowUnderTest ui;
        QVERIFY(ui.show());
        ui.dialogs.files = paths;
        ui.window->action(action::AddFiles)->trigger();
        QTRY_VERIFY(!ui.window->running());
        QTRY_COMPARE(ui.window->list().count(), static_cast<int>(files.size()));
        startInWindow(ui, current);
        QTRY_VERIFY(!ui.window->running());
        QTRY_VERIFY(ui.find<QWidget>("ThreadPanel")->isHidden());
        QList<Row> fromWindow;
        const FileList& list = ui.window->list();
        for (int i = 0; i < list.count(); ++i) {
            fromWindow.append({toQString(list.originalName(i)), toQString(list.name(i)),
                               toQString(list.report(i)),
                               QString::number(static_cast<int>(list.stateImage(i)))});
        }
        QCOMPARE(fromWindow, fromCli);
        // Something happened at all: a run that left every entry as it was proves little.
        QVERIFY(std::any_of(fromWindow.begin(), fromWindow.end(),
                            [](const Row& row) { return !row[2].isEmpty(); }));
    }
};

QTEST_MAIN(MainWindowCliParityTest)
#include "MainWindowCliParityTest.moc"
