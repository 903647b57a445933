#include "ui/InsertDeletePanel.h"

#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <vector>

// The panel beside a name editor, as in the window.
class THost : public QWidget {
public:
    THost() {
        editor = new QLineEdit(this);
        editor->setGeometry(0, 0, 180, 20);
        panel = new TInsertDeletePanel(this);
        panel->setGeometry(0, 30, TCaptionPanel::PanelWidth, 340);
        panel->SetNameEditor(editor);
        resize(180, 380);
    }
    QLineEdit* editor;
    TInsertDeletePanel* panel;
};

class InsertDeletePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<THost> host;
    TInsertDeletePanel* panel = nullptr;
    std::vector<TIdcArguments> started;

private slots:
    void init() {
        home = std::make_unique<QTemporaryDir>();
        qputenv("MORWICK_HOME", home->path().toUtf8());
        host = std::make_unique<THost>();
        panel = host->panel;
        started.clear();
        connect(panel, &TInsertDeletePanel::startIDC, this,
                [this](const TIdcArguments& args) { started.push_back(args); });
        host->show();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
    }

    void cleanup() {
        host.reset();
        home.reset();
    }

    void itStartsInInsertMode() {
        QVERIFY(panel->InsertMode());
        QVERIFY(panel->btIDInsert->isChecked());
        QVERIFY(!panel->btIDDelete->isChecked());
        QCOMPARE(panel->Caption()->text(), QStringLiteral("Insert & delete"));
        QCOMPARE(panel->lbBorder1->text(), QStringLiteral("Position to insert text to:"));
        QCOMPARE(panel->lbBorder2->text(), QStringLiteral("Text for insertion:"));
        QVERIFY(panel->edTextToInsert->isVisible());
        QVERIFY(panel->edTextToInsertExp->isVisible());
        QVERIFY(!panel->edBorder2->isVisible());
        QVERIFY(!panel->chBorder2->isVisible());
        QVERIFY(panel->chParamsID->isEnabled());
        QCOMPARE(panel->btStartID->text(), QStringLiteral("Insert"));
        QCOMPARE(panel->edBorder1->value(), 0);
        QCOMPARE(panel->edBorder2->value(), 0);
        QCOMPARE(panel->btIDInsert->palette().color(QPalette::Button),
                 QColor(WindowStyle::Highlight));
        QCOMPARE(panel->btIDDelete->palette().color(QPalette::ButtonText),
                 QColor(WindowStyle::Accent));
        QCOMPARE(panel->btIDInsert->geometry(), QRect(10, 35, 75, 20));
        QCOMPARE(panel->btIDDelete->geometry(), QRect(95, 35, 75, 20));
        QCOMPARE(panel->btGetBorders->geometry(), QRect(30, 190, 120, 23));
        QCOMPARE(panel->btStartID->geometry(), QRect(10, 296, 160, 25));
        QCOMPARE(panel->edBorder1->width(), 80);
        QCOMPARE(panel->chBorder1->x(), 90);
        QCOMPARE(panel->chSelOnlyID->y(), 273);
        QCOMPARE(panel->edTextToInsert->toolTip(), QStringLiteral("Text to insert in tag"));
        QCOMPARE(panel->edBorder1->toolTip(), QStringLiteral("Value in characters"));
        QCOMPARE(panel->chBorder2->toolTip(), QStringLiteral("Count from the end of the string"));
        QCOMPARE(panel->btGetBorders->toolTip(),
                 QStringLiteral("Read borders from the text you selected in file name editor"));
        QCOMPARE(panel->btGetBorders->focusPolicy(), Qt::NoFocus);
    }

    void theTogglePairSwitchesTheMode() {
        QTest::mouseClick(panel->btIDDelete, Qt::LeftButton);
        QVERIFY(!panel->InsertMode());
        QVERIFY(panel->btIDDelete->isChecked() && !panel->btIDInsert->isChecked());
        QCOMPARE(panel->lbBorder1->text(), QStringLiteral("First border for deletion"));
        QCOMPARE(panel->lbBorder2->text(), QStringLiteral("Second border for deletion"));
        QVERIFY(!panel->edTextToInsert->isVisible());
        QVERIFY(!panel->edTextToInsertExp->isVisible());
        QVERIFY(panel->edBorder2->isVisible());
        QVERIFY(panel->chBorder2->isVisible());
        QVERIFY(!panel->chParamsID->isEnabled());
        QCOMPARE(panel->btStartID->text(), QStringLiteral("Delete"));
        QCOMPARE(panel->btIDDelete->palette().color(QPalette::Button),
                 QColor(WindowStyle::Highlight));
        QCOMPARE(panel->btIDInsert->palette().color(QPalette::ButtonText),
                 QColor(WindowStyle::Accent));

        // Pressing the chosen one again keeps it chosen.
        QTest::mouseClick(panel->btIDDelete, Qt::LeftButton);
        QVERIFY(panel->btIDDelete->isChecked());

        QTest::mouseClick(panel->btIDInsert, Qt::LeftButton);
        QVERIFY(panel->InsertMode());
        QCOMPARE(panel->lbBorder1->text(), QStringLiteral("Position to insert text on to"));
        QCOMPARE(panel->lbBorder2->text(), QStringLiteral("Text for insertion"));
        QVERIFY(panel->edTextToInsert->isVisible());
        QVERIFY(!panel->edBorder2->isVisible());
        QVERIFY(panel->chParamsID->isEnabled());
        QCOMPARE(panel->btStartID->text(), QStringLiteral("Insert"));
    }

    void theColonGoesAtTheFirstPressOfInsertToo() {
        QTest::mouseClick(panel->btIDInsert, Qt::LeftButton);
        QCOMPARE(panel->lbBorder1->text(), QStringLiteral("Position to insert text on to"));
        QVERIFY(panel->InsertMode());
    }

    void numberFieldsHoldZeroToHundred() {
        for (QSpinBox* field : {panel->edBorder1, panel->edBorder2}) {
            field->setValue(150);
            QCOMPARE(field->value(), 100);
            field->setValue(-3);
            QCOMPARE(field->value(), 0);
        }
        panel->edBorder1->setFocus();
        panel->edBorder1->selectAll();
        QTest::keyClicks(panel->edBorder1, QStringLiteral("42"));
        QCOMPARE(panel->edBorder1->value(), 42);
    }

    void getBordersReadsTheSelection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fromEnd1");
        QTest::addColumn<bool>("fromEnd2");
        QTest::addColumn<int>("border1");
        QTest::addColumn<int>("border2");
        QTest::newRow("second and third") << "abcde" << 1 << 2 << false << false << 1 << 3;
        QTest::newRow("both from the end") << "abcde" << 1 << 2 << true << true << 4 << 2;
        QTest::newRow("first from the end") << "abcde" << 1 << 2 << true << false << 4 << 3;
        QTest::newRow("no selection") << "abcde" << 4 << 0 << false << true << 4 << 1;
        QTest::newRow("whole text") << "abcde" << 0 << 5 << false << false << 0 << 5;
        // A character beyond the 16-bit range counts once.
        QTest::newRow("astral") << QStringLiteral("a\U0001F600bc") << 3 << 2 << false << false << 2
                                << 4;
        QTest::newRow("beyond a hundred")
            << QString(150, QLatin1Char('x')) << 120 << 10 << false << false << 100 << 100;
    }

    void getBordersReadsTheSelection() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, fromEnd1);
        QFETCH(bool, fromEnd2);
        QFETCH(int, border1);
        QFETCH(int, border2);
        host->editor->setText(text);
        host->editor->setFocus();
        if (length > 0)
            host->editor->setSelection(start, length);
        else
            host->editor->setCursorPosition(start);
        panel->chBorder1->setChecked(fromEnd1);
        panel->chBorder2->setChecked(fromEnd2);
        QTest::mouseClick(panel->btGetBorders, Qt::LeftButton);
        QCOMPARE(panel->edBorder1->value(), border1);
        QCOMPARE(panel->edBorder2->value(), border2);
        QVERIFY(host->editor->hasFocus());
    }

    void getBordersNeedsAFocusedNameEditorWithText() {
        host->editor->setText(QStringLiteral("abcde"));
        host->editor->setSelection(1, 2);
        panel->edBorder1->setValue(7);
        panel->edBorder2->setValue(8);
        panel->chSelOnlyID->setFocus();
        QTest::mouseClick(panel->btGetBorders, Qt::LeftButton);
        QCOMPARE(panel->edBorder1->value(), 7);
        QCOMPARE(panel->edBorder2->value(), 8);

        host->editor->clear();
        host->editor->setFocus();
        QTest::mouseClick(panel->btGetBorders, Qt::LeftButton);
        QCOMPARE(panel->edBorder1->value(), 7);
        QCOMPARE(panel->edBorder2->value(), 8);
    }

    void insertPassesTheFirstBorderTwice() {
        panel->edBorder1->setValue(3);
        panel->chBorder1->setChecked(true);
        panel->edBorder2->setValue(9);
        panel->chParamsID->setChecked(true);
        panel->chSelOnlyID->setChecked(true);
        panel->edTextToInsert->setEditText(QStringLiteral(" - ~artist"));
        QTest::mouseClick(panel->btStartID, Qt::LeftButton);
        QCOMPARE(started.size(), std::size_t{1});
        TIdcArguments expected;
        expected.UseParams = true;
        expected.Mode = TIdcMode::Insert;
        expected.InsertText = U" - ~artist";
        expected.Border1 = TBorder{3, true};
        expected.Border2 = TBorder{3, true};
        expected.SelectionOnly = true;
        QVERIFY(started[0] == expected);
        QCOMPARE(panel->edTextToInsert->itemText(0), QStringLiteral(" - ~artist"));
    }

    void deletePassesBothBordersAndNoParameters() {
        QTest::mouseClick(panel->btIDDelete, Qt::LeftButton);
        panel->edBorder1->setValue(2);
        panel->edBorder2->setValue(4);
        panel->chBorder2->setChecked(true);
        panel->chParamsID->setChecked(true);
        panel->edTextToInsert->setEditText(QStringLiteral("unused"));
        QTest::mouseClick(panel->btStartID, Qt::LeftButton);
        QCOMPARE(started.size(), std::size_t{1});
        TIdcArguments expected;
        expected.UseParams = false;
        expected.Mode = TIdcMode::Delete;
        expected.Border1 = TBorder{2, false};
        expected.Border2 = TBorder{4, true};
        QVERIFY(started[0] == expected);
        QCOMPARE(panel->edTextToInsert->count(), 0);
    }

    void theTextToInsertIsReadAfterTheHistoryStep() {
        panel->edTextToInsert->addItem(QStringLiteral("The Stored"));
        panel->edTextToInsert->setCurrentIndex(-1);
        panel->edTextToInsert->setEditText(QStringLiteral("tHE sTORED"));
        QTest::mouseClick(panel->btStartID, Qt::LeftButton);
        QVERIFY(started.at(0).InsertText == U"The Stored");
        QCOMPARE(panel->edTextToInsert->count(), 1);
    }

    void aTypedValueCounts() {
        panel->edBorder1->setFocus();
        panel->edBorder1->selectAll();
        QTest::keyClicks(panel->edBorder1, QStringLiteral("12"));
        panel->edTextToInsert->setEditText(QStringLiteral("x"));
        QTest::mouseClick(panel->btStartID, Qt::LeftButton);
        QCOMPARE(started.at(0).Border1.Value, 12);
    }

    void nothingHappensWhenStartingIsNotAllowed() {
        panel->SetStartAllowed([] { return false; });
        panel->edTextToInsert->setEditText(QStringLiteral("x"));
        QTest::mouseClick(panel->btStartID, Qt::LeftButton);
        QVERIFY(started.empty());
        QCOMPARE(panel->edTextToInsert->count(), 0);
    }

    void parametersCountOnlyInTheTextToInsert() {
        QVERIFY(!panel->ParametersAllowed(panel->edTextToInsert));
        panel->chParamsID->setChecked(true);
        QVERIFY(panel->ParametersAllowed(panel->edTextToInsert));
        QVERIFY(!panel->ParametersAllowed(panel->edBorder1));
        QVERIFY(!panel->WildcardsAllowed(panel->edTextToInsert));
    }

    void theEditorButtonOffersParametersAsTicked() {
        bool offered = false;
        panel->SetFieldEditor([&](QString& text, bool wildcards, bool params) {
            offered = params && !wildcards;
            text += QStringLiteral("~index");
            return true;
        });
        panel->chParamsID->setChecked(true);
        panel->edTextToInsert->setEditText(QStringLiteral("No. "));
        QTest::mouseClick(panel->edTextToInsertExp, Qt::LeftButton);
        QVERIFY(offered);
        QCOMPARE(panel->edTextToInsert->currentText(), QStringLiteral("No. ~index"));
        QVERIFY(panel->edTextToInsert->hasFocus());
    }

    void numberFieldsShareTheFocusColours() {
        std::vector<QWidget*> gained;
        connect(panel, &TCaptionPanel::fieldFocusChanged, this, [&](QWidget* field, bool in) {
            if (in)
                gained.push_back(field);
        });
        host->editor->setFocus();
        panel->edBorder1->setFocus();
        QCOMPARE(panel->edBorder1->palette().color(QPalette::Base), QColor(WindowStyle::Highlight));
        panel->edTextToInsert->setFocus();
        QCOMPARE(panel->edBorder1->palette().color(QPalette::Base), QColor(WindowStyle::Field));
        QCOMPARE(gained, (std::vector<QWidget*>{panel->edBorder1, panel->edTextToInsert}));
    }
};

QTEST_MAIN(InsertDeletePanelTest)
#include "InsertDeletePanelTest.moc"
