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

namespace {

enum class TKind { Find, Replace, Insert, Delete, Case };

struct TTicks {
    bool Wildcards = false;
    bool Vars = false;
    bool Params = false;
    bool MatchCase = false;
    bool WholeWords = false;
};

struct TBorderArg {
    int Value = 0;
    bool FromEnd = false;
    QString Word() const {
        return (FromEnd ? QStringLiteral("e") : QString()) + QString::number(Value);
    }
};

struct TRun {
    const char* Name;
    TKind Kind;
    const char* Pattern; // Find, Replace; the text of Insert
    const char* Text;    // Replace
    TBorderArg Border1;
    TBorderArg Border2;
    int CaseMode; // Case: 0..7, as the option's words below
    TTicks Ticks;
};

constexpr const char* CaseWords[] = {"lower",    "upper",     "invert", "words",
                                     "keywords", "sentences", "hacker", "random"};

const TRun Runs[] = {
    {"replace", TKind::Replace, "song", "Track", {}, {}, 0, {}},
    {"replace, match case, whole words",
     TKind::Replace,
     "the",
     "THE",
     {},
     {},
     0,
     {.MatchCase = true, .WholeWords = true}},
    {"replace, wildcards and variables",
     TKind::Replace,
     "&{n} - *{t}",
     "{t} ({n})",
     {},
     {},
     0,
     {.Wildcards = true, .Vars = true}},
    {"replace, parameters", TKind::Replace, "-", "_~index_", {}, {}, 0, {.Params = true}},
    {"find", TKind::Find, "a", "", {}, {}, 0, {}},
    {"find, wildcards", TKind::Find, "^^", "", {}, {}, 0, {.Wildcards = true}},
    {"insert", TKind::Insert, "X-", "", {1, true}, {}, 0, {}},
    {"insert, parameters", TKind::Insert, "~index ", "", {0, false}, {}, 0, {.Params = true}},
    {"insert out of range", TKind::Insert, "!", "", {9, false}, {}, 0, {}},
    {"delete", TKind::Delete, "", "", {1, false}, {1, true}, 0, {}},
    {"case, key words", TKind::Case, "", "", {}, {}, 4, {}},
    {"case, sentences", TKind::Case, "", "", {}, {}, 5, {}},
};

const QStringList Files = {"song one.mp3", "01 - Intro.mp3", "the end of the road.txt",
                           "a-a.txt",      "B.TXT",          "Song-Of-The-Sea.mp3"};

// One entry as both show it: original name, new name, report, state image.
using TRow = QStringList;

} // namespace

class TMainFormCliParityTest : public QObject {
    Q_OBJECT

    static void Type(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }

    static QStringList CliArguments(const TRun& run, const QStringList& paths) {
        QStringList args = {QStringLiteral("--quiet")};
        if (run.Ticks.Wildcards)
            args << QStringLiteral("--wildcards");
        if (run.Ticks.Vars)
            args << QStringLiteral("--vars");
        if (run.Ticks.Params)
            args << QStringLiteral("--params");
        if (run.Ticks.MatchCase)
            args << QStringLiteral("--match-case");
        if (run.Ticks.WholeWords)
            args << QStringLiteral("--whole-words");
        const QString pattern = QString::fromUtf8(run.Pattern);
        switch (run.Kind) {
        case TKind::Find:
            args << QStringLiteral("--find") << pattern;
            break;
        case TKind::Replace:
            args << QStringLiteral("--replace") << pattern << QString::fromUtf8(run.Text);
            break;
        case TKind::Insert:
            args << QStringLiteral("--insert") << pattern << run.Border1.Word();
            break;
        case TKind::Delete:
            args << QStringLiteral("--delete") << run.Border1.Word() << run.Border2.Word();
            break;
        case TKind::Case:
            args << QStringLiteral("--case") << QString::fromLatin1(CaseWords[run.CaseMode]);
            break;
        }
        return args + paths;
    }

    static QList<TRow> RunCli(const QStringList& args) {
        QProcess cli;
        cli.start(QStringLiteral(MORWICK_CLI_PATH), args);
        [&] {
            QVERIFY(cli.waitForFinished(60000));
            QCOMPARE(cli.exitCode(), 0);
        }();
        QList<TRow> rows;
        for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput())
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // folder, original, name, size, report, state
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() == 6) {
                rows.append({fields[1], fields[2], fields[4], fields[5]});
            }
        }
        return rows;
    }

    static void StartInWindow(TWindowUnderTest& ui, const TRun& run) {
        TOperationPanels& panels = ui.Window->Panels();
        const QString pattern = QString::fromUtf8(run.Pattern);
        switch (run.Kind) {
        case TKind::Find:
        case TKind::Replace: {
            TSearchReplacePanel* sr = panels.cpSR;
            panels.ShowOperationPanel(sr);
            sr->chWildcards->setChecked(run.Ticks.Wildcards);
            sr->chVariables->setChecked(run.Ticks.Vars);
            sr->chParamsSR->setChecked(run.Ticks.Params);
            sr->chMatchCase->setChecked(run.Ticks.MatchCase);
            sr->chWholeWords->setChecked(run.Ticks.WholeWords);
            if (run.Kind == TKind::Find) {
                QTest::mouseClick(sr->ReplaceRollOutHeader, Qt::LeftButton);
            }
            Type(sr->edSearchWhat, pattern);
            Type(sr->edReplaceWith, QString::fromUtf8(run.Text));
            QTest::mouseClick(sr->btStartSR, Qt::LeftButton);
            break;
        }
        case TKind::Insert:
        case TKind::Delete: {
            TInsertDeletePanel* id = panels.cpID;
            panels.ShowOperationPanel(id);
            if (run.Kind == TKind::Delete) {
                QTest::mouseClick(id->btIDDelete, Qt::LeftButton);
            }
            id->chParamsID->setChecked(run.Ticks.Params);
            id->edBorder1->setValue(run.Border1.Value);
            id->chBorder1->setChecked(run.Border1.FromEnd);
            id->edBorder2->setValue(run.Border2.Value);
            id->chBorder2->setChecked(run.Border2.FromEnd);
            Type(id->edTextToInsert, pattern);
            QTest::mouseClick(id->btStartID, Qt::LeftButton);
            break;
        }
        case TKind::Case: {
            TChangeCasePanel* cs = panels.cpCase;
            panels.ShowOperationPanel(cs);
            cs->rbCase[static_cast<std::size_t>(run.CaseMode)]->click();
            QTest::mouseClick(cs->btStartCase, Qt::LeftButton);
            break;
        }
        }
    }

private slots:
    void sameNamesAndReports_data() {
        QTest::addColumn<int>("run");
        for (int i = 0; const TRun& run : Runs) {
            QTest::newRow(run.Name) << i++;
        }
    }

    void sameNamesAndReports() {
        QFETCH(int, run);
        const TRun& current = Runs[run];
        TTempTree tree;
        QStringList paths;
        for (const QString& name : Files) {
            paths.append(tree.Make(name));
        }
        const QList<TRow> fromCli = RunCli(CliArguments(current, paths));
        QCOMPARE(fromCli.size(), Files.size());

        TWindowUnderTest ui;
        QVERIFY(ui.Show());
        ui.Dialogs.Files = paths;
        ui.Window->Action(acAddFiles)->trigger();
        QTRY_VERIFY(!ui.Window->Running());
        QTRY_COMPARE(ui.Window->List().Count(), static_cast<int>(Files.size()));
        StartInWindow(ui, current);
        QTRY_VERIFY(!ui.Window->Running());
        QTRY_VERIFY(ui.Find<QWidget>("ThreadPanel")->isHidden());
        QList<TRow> fromWindow;
        const TFileList& list = ui.Window->List();
        for (int i = 0; i < list.Count(); ++i) {
            fromWindow.append({ToQString(list.OriginalName(i)), ToQString(list.Name(i)),
                               ToQString(list.Report(i)),
                               QString::number(static_cast<int>(list.StateImage(i)))});
        }
        QCOMPARE(fromWindow, fromCli);
        // Something happened at all: a run that left every entry as it was proves little.
        QVERIFY(std::any_of(fromWindow.begin(), fromWindow.end(),
                            [](const TRow& row) { return !row[2].isEmpty(); }));
    }
};

QTEST_MAIN(TMainFormCliParityTest)
#include "MainFormCliParityTest.moc"
