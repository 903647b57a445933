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

namespace {

constexpr TActionId MarkerCommands[] = {acIWChar,   acIWText,    acIWDigit,
                                        acIWNumber, acIWOpenVar, acIWCloseVar};
constexpr TActionId ParameterCommands[] = {acIPID31, acIPID32, acIPID33, acIPID34,   acIPID35,
                                           acIPID36, acIPID37, acIPName, acIPFolder, acIPIndex};

} // namespace

class TMainFormInsertCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowUnderTest> ui;

    TSearchReplacePanel* SR() const { return ui->Window->Panels().cpSR; }
    TInsertDeletePanel* ID() const { return ui->Window->Panels().cpID; }
    void Show(TCaptionPanel* panel) {
        if (ui->Window->Panels().Shown() != panel) {
            ui->Window->Panels().ShowOperationPanel(panel);
        }
    }
    // Every command of the group enabled as expected; names the first that is not.
    QString Differs(std::span<const TActionId> group, bool expected) const {
        for (const TActionId id : group) {
            if (ui->Window->Action(id)->isEnabled() != expected) {
                return ui->Window->Action(id)->objectName();
            }
        }
        return QString();
    }
    // The field with the focus, its text set and the caret at its end.
    void FocusWithText(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->setEditText(text);
        field->lineEdit()->end(false);
    }

private slots:
    void init() {
        ui = std::make_unique<TWindowUnderTest>();
        QVERIFY(ui->Show());
    }
    void cleanup() { ui.reset(); }

    void allOffAtStart();
    void enabledPerField_data();
    void enabledPerField();
    void tickingWaitsForTheNextFocusChange();
    void ctrlDigitsInsertTheKeysAtTheCaret();
    void theMenuCommandsInsertTheEngineMarkers();
    void aCommandInsertsNothingIntoATickBox();
    void thePopUpSubmenusFollowTheFieldTheyOpenOn();
};

void TMainFormInsertCommandsTest::allOffAtStart() {
    QCOMPARE(Differs(MarkerCommands, false), QString());
    QCOMPARE(Differs(ParameterCommands, false), QString());
}

void TMainFormInsertCommandsTest::enabledPerField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("wildcards");
    QTest::addColumn<bool>("paramsSR");
    QTest::addColumn<bool>("paramsID");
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

void TMainFormInsertCommandsTest::enabledPerField() {
    QFETCH(QString, field);
    QFETCH(bool, wildcards);
    QFETCH(bool, paramsSR);
    QFETCH(bool, paramsID);
    QFETCH(bool, markers);
    QFETCH(bool, keys);
    ui->AddEntries({"a.mp3"});
    ui->ClickRow(0); // the name editor is enabled
    SR()->chWildcards->setChecked(wildcards);
    SR()->chParamsSR->setChecked(paramsSR);
    ID()->chParamsID->setChecked(paramsID);
    const bool inID =
        field == QLatin1String("edTextToInsert") || field == QLatin1String("edBorder1");
    Show(inID ? static_cast<TCaptionPanel*>(ID()) : SR());
    // From a control that is no field, with the commands in the opposite state.
    TCaptionPanel* panel = inID ? static_cast<TCaptionPanel*>(ID()) : SR();
    panel->findChild<QCheckBox*>(inID ? "chSelOnlyID" : "chSelOnlySR")->setFocus();
    for (const TActionId id : MarkerCommands) {
        ui->Window->Action(id)->setEnabled(!markers);
    }
    for (const TActionId id : ParameterCommands) {
        ui->Window->Action(id)->setEnabled(!keys);
    }

    auto* target = ui->Window->findChild<QWidget*>(field);
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    QCOMPARE(ui->Window->focusWidget(), target);
    QCOMPARE(Differs(MarkerCommands, markers), QString());
    QCOMPARE(Differs(ParameterCommands, keys), QString());
    // Leaving the field keeps its state until another field gains the focus.
    panel->findChild<QCheckBox*>(inID ? "chSelOnlyID" : "chSelOnlySR")->setFocus();
    QCOMPARE(Differs(MarkerCommands, markers), QString());
    QCOMPARE(Differs(ParameterCommands, keys), QString());
}

void TMainFormInsertCommandsTest::tickingWaitsForTheNextFocusChange() {
    Show(SR());
    SR()->edSearchWhat->setFocus();
    QCOMPARE(Differs(MarkerCommands, false), QString());
    SR()->chWildcards->click();
    QCOMPARE(Differs(MarkerCommands, false), QString());
    SR()->edReplaceWith->setFocus();
    QCOMPARE(Differs(MarkerCommands, true), QString());
}

void TMainFormInsertCommandsTest::ctrlDigitsInsertTheKeysAtTheCaret() {
    Show(SR());
    SR()->chParamsSR->setChecked(true);
    FocusWithText(SR()->edReplaceWith, QStringLiteral("a "));
    QLineEdit* edit = SR()->edReplaceWith->lineEdit();
    QTest::keyClick(edit, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(SR()->edReplaceWith->currentText(), QStringLiteral("a ~title"));
    QTest::keyClick(edit, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(SR()->edReplaceWith->currentText(), QStringLiteral("a ~title~index"));
    // A selection is replaced; the caret follows the key.
    edit->setSelection(2, 6);
    QTest::keyClick(edit, Qt::Key_8, Qt::ControlModifier);
    QCOMPARE(SR()->edReplaceWith->currentText(), QStringLiteral("a ~name~index"));
    QCOMPARE(edit->cursorPosition(), 7);
    // In a field where the keys do not count, the key does nothing.
    FocusWithText(SR()->edSearchWhat, QStringLiteral("x"));
    QTest::keyClick(SR()->edSearchWhat->lineEdit(), Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(SR()->edSearchWhat->currentText(), QStringLiteral("x"));
    // The text to insert takes them with its own tick box.
    Show(ID());
    ID()->chParamsID->setChecked(true);
    FocusWithText(ID()->edTextToInsert, QString());
    QTest::keyClick(ID()->edTextToInsert->lineEdit(), Qt::Key_9, Qt::ControlModifier);
    QCOMPARE(ID()->edTextToInsert->currentText(), QStringLiteral("~folder"));
}

void TMainFormInsertCommandsTest::theMenuCommandsInsertTheEngineMarkers() {
    Show(SR());
    SR()->chWildcards->setChecked(true);
    FocusWithText(SR()->edSearchWhat, QString());
    for (const TActionId id : MarkerCommands) {
        ui->Window->Action(id)->trigger();
    }
    QCOMPARE(SR()->edSearchWhat->currentText(), QStringLiteral("?*^&{}"));
    // A changed marker is what the next insertion uses.
    ui->Window->Engine().SetLetterJoker(U"#");
    ui->Window->Action(acIWChar)->trigger();
    QCOMPARE(SR()->edSearchWhat->currentText(), QStringLiteral("?*^&{}#"));
}

void TMainFormInsertCommandsTest::aCommandInsertsNothingIntoATickBox() {
    Show(SR());
    SR()->chWildcards->setChecked(true);
    FocusWithText(SR()->edSearchWhat, QStringLiteral("x"));
    SR()->chMatchCase->setFocus();
    QVERIFY(ui->Window->Action(acIWText)->isEnabled());
    ui->Window->Action(acIWText)->trigger();
    QCOMPARE(SR()->edSearchWhat->currentText(), QStringLiteral("x"));
}

void TMainFormInsertCommandsTest::thePopUpSubmenusFollowTheFieldTheyOpenOn() {
    ui->AddEntries({"a.mp3"});
    ui->ClickRow(0);
    Show(SR());
    SR()->chWildcards->setChecked(false);
    SR()->chParamsSR->setChecked(true);
    FocusWithText(SR()->edReplaceWith, QStringLiteral("x"));
    // The focus elsewhere: the target is the field the menu opens on.
    ui->Find<QLineEdit>("EditCtrl")->setFocus();
    auto* popUp = ui->Find<QMenu>("PopUp");
    auto* wildcards = ui->Find<QMenu>("pmInsertWildcard");
    auto* parameters = ui->Find<QMenu>("pmInsertParameter");
    QCOMPARE(wildcards->actions().size(), 7);
    QCOMPARE(parameters->actions().size(), 11);

    struct TOpening {
        QWidget* Over;
        bool Wildcards;
        bool Parameters;
        const char* Entry; // triggered in the submenu; null for none
    };
    const TOpening openings[] = {
        {SR()->edReplaceWith->lineEdit(), false, true, "pmIPID32"},
        {ui->Find<QLineEdit>("EditCtrl"), false, false, nullptr},
        {ui->Find<QLineEdit>("edItemInfo"), false, false, nullptr},
    };
    for (const TOpening& opening : openings) {
        bool seen = false;
        QTimer::singleShot(0, popUp, [&] {
            seen = popUp->isVisible();
            QCOMPARE(wildcards->menuAction()->isEnabled(), opening.Wildcards);
            QCOMPARE(parameters->menuAction()->isEnabled(), opening.Parameters);
            if (opening.Entry) {
                popUp->findChild<QAction*>(QString::fromLatin1(opening.Entry))->trigger();
            }
            popUp->close();
        });
        emit opening.Over->customContextMenuRequested(QPoint(2, 2));
        QVERIFY(seen);
    }
    QCOMPARE(SR()->edReplaceWith->currentText(), QStringLiteral("x~artist"));
}

QTEST_MAIN(TMainFormInsertCommandsTest)
#include "MainFormInsertCommandsTest.moc"
