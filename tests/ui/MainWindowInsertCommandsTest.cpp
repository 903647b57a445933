// The sixteen insert commands in the main window: enabled per field under the panels' tick
// boxes, following the focus; inserting the engine's current markers and keys at the caret from
// the menu, the Ctrl+digit keys and the popup's two submenus.

#include "engine/SearchEngine.h"
#include "support/WindowTestKit.h"
#include "ui/InsertDeletePanel.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

using namespace morwick;
using namespace morwick::ui;

namespace {

constexpr action::Id MarkerCommands[] = {action::InsertCharsWildcard,  action::InsertTextWildcard,
                                         action::InsertDigitsWildcard, action::InsertNumberWildcard,
                                         action::InsertOpenVariable,   action::InsertCloseVariable};
constexpr action::Id ParameterCommands[] = {
    action::InsertTitleParam,   action::InsertArtistParam, action::InsertAlbumParam,
    action::InsertCommentParam, action::InsertYearParam,   action::InsertTrackParam,
    action::InsertGenreParam,   action::InsertNameParam,   action::InsertFolderParam,
    action::InsertIndexParam,   action::InsertCounterParam};

} // namespace

class MainWindowInsertCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;

    SearchReplacePanel* SR() const { return m_ui->window->panels().searchReplace; }
    InsertDeletePanel* ID() const { return m_ui->window->panels().insertDelete; }
    void show(CaptionPanel* panel) {
        if (m_ui->window->panels().shown() != panel) {
            m_ui->window->panels().showOperationPanel(panel);
        }
    }
    // Every command of the group enabled as expected; names the first that is not.
    QString differs(std::span<const action::Id> group, bool expected) const {
        for (const action::Id id : group) {
            if (m_ui->window->action(id)->isEnabled() != expected) {
                return m_ui->window->action(id)->objectName();
            }
        }
        return QString();
    }
    // The field with the focus, its text set and the caret at its end.
    void focusWithText(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->setEditText(text);
        field->lineEdit()->end(false);
    }

private slots:
    void init() {
        m_ui = std::make_unique<WindowUnderTest>();
        QVERIFY(m_ui->show());
    }
    void cleanup() { m_ui.reset(); }

    void allOffAtStart();
    void enabledPerField_data();
    void enabledPerField();
    void tickingWaitsForTheNextFocusChange();
    void ctrlDigitsInsertTheKeysAtTheCaret();
    void theMenuCommandsInsertTheEngineMarkers();
    void aCommandInsertsNothingIntoATickBox();
    void thePopUpSubmenusFollowTheFieldTheyOpenOn();
    void theMetadataCommandsInsertTheirKeys();
};

void MainWindowInsertCommandsTest::allOffAtStart() {
    QCOMPARE(differs(MarkerCommands, false), QString());
    QCOMPARE(differs(ParameterCommands, false), QString());
}

void MainWindowInsertCommandsTest::enabledPerField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("wildcards");
    QTest::addColumn<bool>("searchReplaceParams");
    QTest::addColumn<bool>("insertDeleteParams");
    QTest::addColumn<bool>("markers");
    QTest::addColumn<bool>("keys");
    QTest::newRow("search, none") << "edSearchWhat" << false << false << false << false << false;
    QTest::newRow("search, wildcards") << "edSearchWhat" << true << false << false << true << false;
    QTest::newRow("search, all") << "edSearchWhat" << true << true << true << true << false;
    QTest::newRow("replace, wildcards")
        << "edReplaceWith" << true << false << false << true << false;
    QTest::newRow("replace, params") << "edReplaceWith" << false << true << false << false << true;
    QTest::newRow("replace, all") << "edReplaceWith" << true << true << true << true << true;
    QTest::newRow("replace, params of the other panel")
        << "edReplaceWith" << false << false << true << false << false;
    QTest::newRow("insert, all") << "edTextToInsert" << true << true << true << false << true;
    QTest::newRow("insert, params of the other panel")
        << "edTextToInsert" << true << true << false << false << false;
    QTest::newRow("name editor, all") << "EditCtrl" << true << true << true << false << false;
    QTest::newRow("number field, all") << "edBorder1" << true << true << true << false << false;
}

void MainWindowInsertCommandsTest::enabledPerField() {
    QFETCH(QString, field);
    QFETCH(bool, wildcards);
    QFETCH(bool, searchReplaceParams);
    QFETCH(bool, insertDeleteParams);
    QFETCH(bool, markers);
    QFETCH(bool, keys);
    m_ui->addEntries({"a.mp3"});
    m_ui->clickRow(0); // the name editor is enabled
    SR()->wildcardsBox->setChecked(wildcards);
    SR()->paramsBox->setChecked(searchReplaceParams);
    ID()->paramsBox->setChecked(insertDeleteParams);
    const bool inID =
        field == QLatin1String("edTextToInsert") || field == QLatin1String("edBorder1");
    show(inID ? static_cast<CaptionPanel*>(ID()) : SR());
    // From a control that is no field, with the commands in the opposite state.
    CaptionPanel* panel = inID ? static_cast<CaptionPanel*>(ID()) : SR();
    panel->findChild<QCheckBox*>(inID ? "chSelOnlyID" : "chSelOnlySR")->setFocus();
    for (const action::Id id : MarkerCommands) {
        m_ui->window->action(id)->setEnabled(!markers);
    }
    for (const action::Id id : ParameterCommands) {
        m_ui->window->action(id)->setEnabled(!keys);
    }

    auto* target = m_ui->window->findChild<QWidget*>(field);
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    QCOMPARE(m_ui->window->focusWidget(), target);
    QCOMPARE(differs(MarkerCommands, markers), QString());
    QCOMPARE(differs(ParameterCommands, keys), QString());
    // Leaving the field keeps its state until another field gains the focus.
    panel->findChild<QCheckBox*>(inID ? "chSelOnlyID" : "chSelOnlySR")->setFocus();
    QCOMPARE(differs(MarkerCommands, markers), QString());
    QCOMPARE(differs(ParameterCommands, keys), QString());
}

void MainWindowInsertCommandsTest::tickingWaitsForTheNextFocusChange() {
    show(SR());
    SR()->searchWhatEdit->setFocus();
    QCOMPARE(differs(MarkerCommands, false), QString());
    SR()->wildcardsBox->click();
    QCOMPARE(differs(MarkerCommands, false), QString());
    SR()->replaceWithEdit->setFocus();
    QCOMPARE(differs(MarkerCommands, true), QString());
}

void MainWindowInsertCommandsTest::ctrlDigitsInsertTheKeysAtTheCaret() {
    show(SR());
    SR()->paramsBox->setChecked(true);
    focusWithText(SR()->replaceWithEdit, QStringLiteral("a "));
    QLineEdit* edit = SR()->replaceWithEdit->lineEdit();
    QTest::keyClick(edit, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(SR()->replaceWithEdit->currentText(), QStringLiteral("a ~title"));
    QTest::keyClick(edit, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(SR()->replaceWithEdit->currentText(), QStringLiteral("a ~title~index"));
    // A selection is replaced; the caret follows the key.
    edit->setSelection(2, 6);
    QTest::keyClick(edit, Qt::Key_8, Qt::ControlModifier);
    QCOMPARE(SR()->replaceWithEdit->currentText(), QStringLiteral("a ~name~index"));
    QCOMPARE(edit->cursorPosition(), 7);
    // In a field where the keys do not count, the key does nothing.
    focusWithText(SR()->searchWhatEdit, QStringLiteral("x"));
    QTest::keyClick(SR()->searchWhatEdit->lineEdit(), Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(SR()->searchWhatEdit->currentText(), QStringLiteral("x"));
    // The text to insert takes them with its own tick box.
    show(ID());
    ID()->paramsBox->setChecked(true);
    focusWithText(ID()->textToInsertEdit, QString());
    QTest::keyClick(ID()->textToInsertEdit->lineEdit(), Qt::Key_9, Qt::ControlModifier);
    QCOMPARE(ID()->textToInsertEdit->currentText(), QStringLiteral("~folder"));
    // The counter's command, from the menu: its key wherever it stands among the engine's.
    m_ui->window->action(action::InsertCounterParam)->trigger();
    QCOMPARE(ID()->textToInsertEdit->currentText(), QStringLiteral("~folder~counter"));
}

void MainWindowInsertCommandsTest::theMenuCommandsInsertTheEngineMarkers() {
    show(SR());
    SR()->wildcardsBox->setChecked(true);
    focusWithText(SR()->searchWhatEdit, QString());
    for (const action::Id id : MarkerCommands) {
        m_ui->window->action(id)->trigger();
    }
    QCOMPARE(SR()->searchWhatEdit->currentText(), QStringLiteral("?*^&{}"));
    // A changed marker is what the next insertion uses.
    m_ui->window->engine().setLetterJoker(U"#");
    m_ui->window->action(action::InsertCharsWildcard)->trigger();
    QCOMPARE(SR()->searchWhatEdit->currentText(), QStringLiteral("?*^&{}#"));
}

void MainWindowInsertCommandsTest::aCommandInsertsNothingIntoATickBox() {
    show(SR());
    SR()->wildcardsBox->setChecked(true);
    focusWithText(SR()->searchWhatEdit, QStringLiteral("x"));
    SR()->matchCaseBox->setFocus();
    QVERIFY(m_ui->window->action(action::InsertTextWildcard)->isEnabled());
    m_ui->window->action(action::InsertTextWildcard)->trigger();
    QCOMPARE(SR()->searchWhatEdit->currentText(), QStringLiteral("x"));
}

void MainWindowInsertCommandsTest::thePopUpSubmenusFollowTheFieldTheyOpenOn() {
    m_ui->addEntries({"a.mp3"});
    m_ui->clickRow(0);
    show(SR());
    SR()->wildcardsBox->setChecked(false);
    SR()->paramsBox->setChecked(true);
    focusWithText(SR()->replaceWithEdit, QStringLiteral("x"));
    // The focus elsewhere: the target is the field the menu opens on.
    m_ui->find<QLineEdit>("EditCtrl")->setFocus();
    auto* thePopUp = m_ui->find<QMenu>("PopUp");
    auto* theWildcards = m_ui->find<QMenu>("pmInsertWildcard");
    auto* theParameters = m_ui->find<QMenu>("pmInsertParameter");
    QCOMPARE(theWildcards->actions().size(), 7);
    QCOMPARE(theParameters->actions().size(), 23);
    QCOMPARE(theParameters->actions().last()->objectName(), QStringLiteral("pmIPCounter"));
    QCOMPARE(theParameters->actions().last()->text(), QStringLiteral("Counter"));

    struct Opening {
        QWidget* over;
        bool wildcards;
        bool parameters;
        const char* entry; // triggered in the submenu; null for none
    };
    const Opening openings[] = {
        {SR()->replaceWithEdit->lineEdit(), false, true, "pmIPID32"},
        {SR()->replaceWithEdit->lineEdit(), false, true, "pmIPCounter"},
        {m_ui->find<QLineEdit>("EditCtrl"), false, false, nullptr},
        {m_ui->find<QLineEdit>("edItemInfo"), false, false, nullptr},
    };
    for (const Opening& opening : openings) {
        bool seen = false;
        QTimer::singleShot(0, thePopUp, [&] {
            seen = thePopUp->isVisible();
            QCOMPARE(theWildcards->menuAction()->isEnabled(), opening.wildcards);
            QCOMPARE(theParameters->menuAction()->isEnabled(), opening.parameters);
            if (opening.entry) {
                thePopUp->findChild<QAction*>(QString::fromLatin1(opening.entry))->trigger();
            }
            thePopUp->close();
        });
        emit opening.over->customContextMenuRequested(QPoint(2, 2));
        QVERIFY(seen);
    }
    QCOMPARE(SR()->replaceWithEdit->currentText(), QStringLiteral("x~artist~counter"));
}

void MainWindowInsertCommandsTest::theMetadataCommandsInsertTheirKeys() {
    const std::pair<action::Id, const char*> commands[] = {
        {action::InsertAlbumArtistParam, "~albumartist"},
        {action::InsertDiscParam, "~disc"},
        {action::InsertDurationParam, "~duration"},
        {action::InsertBitrateParam, "~bitrate"},
        {action::InsertParentParam, "~parent"},
        {action::InsertDateParam, "~date"},
        {action::InsertTimeParam, "~time"},
        {action::InsertCameraParam, "~camera"},
        {action::InsertWidthParam, "~width"},
        {action::InsertHeightParam, "~height"},
    };
    show(SR());
    SR()->paramsBox->setChecked(true);
    QString expected;
    focusWithText(SR()->replaceWithEdit, expected);
    for (const auto& [id, key] : commands) {
        QVERIFY2(m_ui->window->action(id)->isEnabled(), key);
        m_ui->window->action(id)->trigger();
        expected += QString::fromLatin1(key);
        QCOMPARE(SR()->replaceWithEdit->currentText(), expected);
    }
    // In the submenu too, by the same keys.
    auto* theParameters = m_ui->find<QMenu>("pmInsertParameter");
    QStringList names;
    for (const QAction* entry : theParameters->actions().mid(12, 10)) {
        names.append(entry->objectName());
    }
    QCOMPARE(names, QStringList({"pmIPAlbumArtist", "pmIPDisc", "pmIPDuration", "pmIPBitrate",
                                 "pmIPParent", "pmIPDate", "pmIPTime", "pmIPCamera", "pmIPWidth",
                                 "pmIPHeight"}));
}

QTEST_MAIN(MainWindowInsertCommandsTest)
#include "MainWindowInsertCommandsTest.moc"
