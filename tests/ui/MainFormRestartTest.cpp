// What the main window keeps from one run to the next: closing it writes "Options.ini" and the
// three history files, a new window in the same program folder comes back with the ticks, the
// case button, the column widths, the bounds, the dialogs' folders and the histories; Exit
// writes nothing; option and history files as a user or an older run may leave them; files that
// cannot be read or written are named in an error message.

#include "platform/IniFile.h"
#include "support/TestFiles.h"
#include "support/WindowTestKit.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The tick boxes in the order of the option file's keys.
constexpr const char* TickBoxes[] = {
    "chMatchCase",   "chWholeWords", "chParamsSR", "chVariables", "chWildcards", "chSelOnlySR",
    "chSelOnlyCase", "chSelOnlyID",  "chBorder1",  "chBorder2",   "chParamsID",
};
constexpr const char* HistoryFields[] = {"edSearchWhat", "edReplaceWith", "edTextToInsert"};

// A file that is not there reads as empty: Exit must leave no history behind.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TMainFormRestartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFreshHome> home;
    std::unique_ptr<TTempTree> tree;
    TTestDialogs dialogs;

    QString InHome(const QString& name) const { return QDir(home->Path()).filePath(name); }

    static void WaitForTheEnd(TMainForm& window) {
        QTRY_VERIFY(!window.Running());
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("ThreadPanel"))->isHidden());
        QCoreApplication::processEvents();
    }
    static QCheckBox* Tick(TMainForm& window, const char* name) {
        return window.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    static QComboBox* Field(TMainForm& window, const char* name) {
        return window.findChild<QComboBox*>(QString::fromLatin1(name));
    }
    static QTableView* List(TMainForm& window) {
        return window.findChild<QTableView*>(QStringLiteral("ListView"));
    }
    static void Type(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }
    std::string OptionsValue(const char* section, const char* key) const {
        platform::TIniFile ini;
        if (!ini.Load(QFile::encodeName(InHome(QStringLiteral("Options.ini"))).toStdString())) {
            return "(unreadable)";
        }
        return ini.HasKey(section, key) ? ini.ReadString(section, key, "") : "(missing)";
    }

private slots:
    void init() {
        home = std::make_unique<TFreshHome>();
        tree = std::make_unique<TTempTree>();
        dialogs = TTestDialogs();
    }
    void cleanup() {
        tree.reset();
        home.reset();
    }

    void theFirstStartHasTheStartValues();
    void aRestartRestoresWhatTheCloseSaved();
    void exitSavesNothing();
    void maximisedWritesTheStateOnly();
    void anOptionFileLackingKeys();
    void aHistoryFileOf15Lines();
    void filesThatCannotBeReadOrWrittenAreNamed();
};

void TMainFormRestartTest::theFirstStartHasTheStartValues() {
    auto window = StartWindow(dialogs);
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("CaptionPanelsHolder"))->isHidden());
    TOperationPanels& panels = window->Panels();
    QVERIFY(panels.cpSR->ReplaceOn());
    QVERIFY(panels.cpID->InsertMode());
    QVERIFY(panels.cpID->btIDInsert->isChecked());
    QCOMPARE(panels.cpID->lbBorder1->text(), QStringLiteral("Position to insert text to:"));
    QCOMPARE(window->WorkMode(), TWorkMode::Name);
    for (QRadioButton* button : panels.cpCase->rbCase) {
        QVERIFY(!button->isChecked());
    }
    for (const char* name : TickBoxes) {
        QVERIFY2(!Tick(*window, name)->isChecked(), name);
    }
    const int widths[] = {160, 100, 200, 100, 80};
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(List(*window)->columnWidth(column), widths[column]);
    }
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("edStatusInfo"))->text(),
             QStringLiteral("No files"));
    QVERIFY(!window->Action(acUndo)->isEnabled());
    QVERIFY(!window->Action(acIWChar)->isEnabled());
    QVERIFY(!window->Action(acIPID31)->isEnabled());
    QCOMPARE(window->geometry().size(), QSize(677, 511));
    QVERIFY(dialogs.Errors.isEmpty());
}

void TMainFormRestartTest::aRestartRestoresWhatTheCloseSaved() {
    const QString chosen = tree->Make(QStringLiteral("picked/one.mp3"));
    tree->Make(QStringLiteral("folder/two.mp3"));
    // Every other tick box, so that both states are seen coming back.
    QList<bool> ticks;
    QRect bounds;
    {
        auto window = StartWindow(dialogs);
        for (int i = 0; const char* name : TickBoxes) {
            const bool on = i++ % 2 == 0;
            Tick(*window, name)->setChecked(on);
            ticks.append(on);
        }
        window->Panels().cpCase->rbCase[5]->click();
        List(*window)->setColumnWidth(0, 222);
        List(*window)->setColumnWidth(3, 61);
        List(*window)->setColumnWidth(4, 150); // "Report" is not kept
        window->resize(720, 480);
        window->move(33, 144);
        bounds = window->frameGeometry();

        dialogs.Files = {chosen};
        window->Action(acAddFiles)->trigger();
        WaitForTheEnd(*window);
        dialogs.Folder = tree->FilePath(QStringLiteral("folder"));
        window->Action(acAddFolder)->trigger();
        WaitForTheEnd(*window);

        TOperationPanels& panels = window->Panels();
        window->Panels().ShowOperationPanel(panels.cpSR);
        Type(panels.cpSR->edSearchWhat, QStringLiteral("zzz"));
        Type(panels.cpSR->edReplaceWith, QStringLiteral("yyy"));
        QTest::mouseClick(panels.cpSR->btStartSR, Qt::LeftButton);
        WaitForTheEnd(*window);
        Type(panels.cpSR->edSearchWhat, QStringLiteral("two"));
        QTest::mouseClick(panels.cpSR->btStartSR, Qt::LeftButton);
        WaitForTheEnd(*window);
        window->Panels().ShowOperationPanel(panels.cpID);
        Type(panels.cpID->edTextToInsert, QStringLiteral("in"));
        QTest::mouseClick(panels.cpID->btStartID, Qt::LeftButton);
        WaitForTheEnd(*window);
        QVERIFY(window->close());
    }
    QVERIFY(dialogs.Errors.isEmpty());
    for (const char* name : HistoryFields) {
        QVERIFY(QFileInfo::exists(InHome(QString::fromLatin1(name) + QStringLiteral(".rec"))));
    }
    QCOMPARE(Contents(InHome(QStringLiteral("edSearchWhat.rec"))), QByteArray("two\r\nzzz\r\n"));

    auto window = StartWindow(dialogs);
    for (int i = 0; const char* name : TickBoxes) {
        QVERIFY2(Tick(*window, name)->isChecked() == ticks[i++], name);
    }
    // A true "Wildcards" ran its click handling.
    QCOMPARE(Tick(*window, "chVariables")->isEnabled(), Tick(*window, "chWildcards")->isChecked());
    QVERIFY(window->Panels().cpCase->rbCase[5]->isChecked());
    QCOMPARE(window->Panels().cpCase->SelectedCaseMode(), 5);
    const int widths[] = {222, 100, 200, 61, 80};
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(List(*window)->columnWidth(column), widths[column]);
    }
    QCOMPARE(window->frameGeometry(), bounds);
    // The dialogs open where the last run left them.
    dialogs.Files.clear();
    dialogs.Folder.clear();
    dialogs.StartFolders.clear();
    window->Action(acAddFiles)->trigger();
    window->Action(acAddFolderTree)->trigger();
    QCOMPARE(dialogs.StartFolders, QStringList({tree->FilePath(QStringLiteral("picked")),
                                                tree->FilePath(QStringLiteral("folder"))}));
    // The histories, newest first, the newest shown.
    const QStringList expected[] = {{"two", "zzz"}, {"yyy"}, {"in"}};
    for (int i = 0; const char* name : HistoryFields) {
        QComboBox* field = Field(*window, name);
        QStringList items;
        for (int item = 0; item < field->count(); ++item) {
            items.append(field->itemText(item));
        }
        QCOMPARE(items, expected[i++]);
        QCOMPARE(field->currentText(), items.first());
    }
}

void TMainFormRestartTest::exitSavesNothing() {
    {
        auto window = StartWindow(dialogs);
        Tick(*window, "chMatchCase")->setChecked(true);
        window->Action(acExit)->trigger();
    }
    QVERIFY(!QFileInfo::exists(InHome(QStringLiteral("Options.ini"))));
    for (const char* name : HistoryFields) {
        QVERIFY(!QFileInfo::exists(InHome(QString::fromLatin1(name) + QStringLiteral(".rec"))));
    }
    // With files from an earlier close, Exit leaves them as they were.
    {
        auto window = StartWindow(dialogs);
        QVERIFY(window->close());
    }
    const QByteArray before = Contents(InHome(QStringLiteral("Options.ini")));
    QVERIFY(!before.isEmpty());
    {
        auto window = StartWindow(dialogs);
        Tick(*window, "chWholeWords")->setChecked(true);
        List(*window)->setColumnWidth(1, 5);
        Field(*window, "edSearchWhat")->addItem(QStringLiteral("lost"));
        window->Action(acExit)->trigger();
    }
    QCOMPARE(Contents(InHome(QStringLiteral("Options.ini"))), before);
    QCOMPARE(Contents(InHome(QStringLiteral("edSearchWhat.rec"))), QByteArray());
}

void TMainFormRestartTest::maximisedWritesTheStateOnly() {
    {
        auto window = StartWindow(dialogs);
        window->move(12, 130);
        QVERIFY(window->close());
    }
    QCOMPARE(OptionsValue("Window", "WindowState"), "0");
    const std::string width = OptionsValue("Window", "Width");
    QCOMPARE(OptionsValue("Window", "Left"), "12");
    {
        auto window = StartWindow(dialogs);
        window->setWindowState(Qt::WindowMaximized);
        QVERIFY(window->close());
    }
    QCOMPARE(OptionsValue("Window", "WindowState"), "2");
    QCOMPARE(OptionsValue("Window", "Width"), width);
    QCOMPARE(OptionsValue("Window", "Left"), "12");
    auto window = StartWindow(dialogs);
    QVERIFY(window->windowState() & Qt::WindowMaximized);
}

void TMainFormRestartTest::anOptionFileLackingKeys() {
    WriteAll(InHome(QStringLiteral("Options.ini")),
             "; kept\r\n[checkboxes]\r\nwildcards=7\r\nMatchCase=yes\r\n[RadioBoxes]\r\n"
             "Case3=1\r\nCase6=1\r\n[Window]\r\nWindowState=0\r\n[Mine]\r\nKey=Value\r\n");
    {
        auto window = StartWindow(dialogs);
        QVERIFY(Tick(*window, "chWildcards")->isChecked());
        QVERIFY(Tick(*window, "chVariables")->isEnabled());
        // Not a whole number: 0.
        QVERIFY(!Tick(*window, "chMatchCase")->isChecked());
        // The last true case flag wins.
        QVERIFY(window->Panels().cpCase->rbCase[5]->isChecked());
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(List(*window)->columnWidth(column), 0);
        }
        QCOMPARE(List(*window)->columnWidth(4), 80);
        // No size: the smallest the window allows.
        QCOMPARE(window->size(), window->minimumSize());
        QVERIFY(window->close());
    }
    const QByteArray after = Contents(InHome(QStringLiteral("Options.ini")));
    QVERIFY(after.startsWith("; kept\r\n"));
    QVERIFY(after.contains("[Mine]\r\nKey=Value\r\n"));
    QCOMPARE(OptionsValue("CheckBoxes", "Wildcards"), "1");
    QCOMPARE(OptionsValue("RadioBoxes", "Case3"), "0");
    QCOMPARE(OptionsValue("RadioBoxes", "Case6"), "1");
    QVERIFY(dialogs.Errors.isEmpty());
}

void TMainFormRestartTest::aHistoryFileOf15Lines() {
    QByteArray lines;
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (int i = 1; i <= 15; ++i) {
        lines += "text " + QByteArray::number(i) + ends[i % 3];
    }
    WriteAll(InHome(QStringLiteral("edSearchWhat.rec")), lines);
    tree->Make(QStringLiteral("a.txt"));
    {
        auto window = StartWindow(dialogs);
        QComboBox* field = Field(*window, "edSearchWhat");
        QCOMPARE(field->count(), 15);
        QCOMPARE(field->currentText(), QStringLiteral("text 1"));
        QCOMPARE(field->itemText(14), QStringLiteral("text 15"));
        dialogs.Folder = tree->Path();
        window->Action(acAddFolder)->trigger();
        WaitForTheEnd(*window);
        window->Panels().ShowOperationPanel(window->Panels().cpSR);
        // A stored text in other letters neither moves nor adds.
        Type(field, QStringLiteral("TEXT 7"));
        QTest::mouseClick(window->Panels().cpSR->btStartSR, Qt::LeftButton);
        WaitForTheEnd(*window);
        QCOMPARE(field->count(), 15);
        QCOMPARE(field->currentText(), QStringLiteral("text 7"));
        QCOMPARE(field->itemText(6), QStringLiteral("text 7"));
        Type(field, QStringLiteral("new"));
        QTest::mouseClick(window->Panels().cpSR->btStartSR, Qt::LeftButton);
        WaitForTheEnd(*window);
        QCOMPARE(field->count(), 15);
        QCOMPARE(field->itemText(0), QStringLiteral("new"));
        QCOMPARE(field->itemText(14), QStringLiteral("text 14"));
        QVERIFY(window->close());
    }
    QByteArray expected = "new\r\n";
    for (int i = 1; i <= 14; ++i) {
        expected += "text " + QByteArray::number(i) + "\r\n";
    }
    QCOMPARE(Contents(InHome(QStringLiteral("edSearchWhat.rec"))), expected);
}

void TMainFormRestartTest::filesThatCannotBeReadOrWrittenAreNamed() {
    // Folders where the files should be: there, but neither readable nor writable as files.
    const QString history = InHome(QStringLiteral("edReplaceWith.rec"));
    const QString options = InHome(QStringLiteral("Options.ini"));
    QVERIFY(QDir().mkpath(history));
    QVERIFY(QDir().mkpath(options));
    auto window = StartWindow(dialogs);
    QCOMPARE(dialogs.Errors,
             QStringList({QStringLiteral("Cannot read the file \"%1\".").arg(history)}));
    // The window is ready all the same, and the other histories are saved.
    QVERIFY(window->Action(acAddFiles)->isEnabled());
    Field(*window, "edSearchWhat")->addItem(QStringLiteral("kept"));
    dialogs.Errors.clear();
    QVERIFY(window->close());
    QCOMPARE(dialogs.Errors,
             QStringList({QStringLiteral("Cannot write the file \"%1\".").arg(history),
                          QStringLiteral("Cannot write the file \"%1\".").arg(options)}));
    QCOMPARE(Contents(InHome(QStringLiteral("edSearchWhat.rec"))), QByteArray("kept\r\n"));
    QVERIFY(QFileInfo(history).isDir());
}

QTEST_MAIN(TMainFormRestartTest)
#include "MainFormRestartTest.moc"
