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

using namespace morwick;
using namespace morwick::operations;
using namespace morwick::ui;

// The panel beside a name editor, as in the window.
class Host : public QWidget {
public:
    Host() {
        editor = new QLineEdit(this);
        editor->setGeometry(0, 0, 180, 20);
        panel = new InsertDeletePanel(this);
        panel->setGeometry(0, 30, CaptionPanel::panelWidth, 340);
        panel->setNameEditor(editor);
        resize(180, 380);
    }
    QLineEdit* editor;
    InsertDeletePanel* panel;
};

class InsertDeletePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Host> m_host;
    InsertDeletePanel* panel = nullptr;
    std::vector<InsertDeleteCaseArgs> m_started;

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("MORWICK_HOME", m_home->path().toUtf8());
        m_host = std::make_unique<Host>();
        panel = m_host->panel;
        m_started.clear();
        connect(panel, &InsertDeletePanel::startInsertDeleteCase, this,
                [this](const InsertDeleteCaseArgs& args) { m_started.push_back(args); });
        m_host->show();
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    }

    void cleanup() {
        m_host.reset();
        m_home.reset();
    }

    void itStartsInInsertMode() {
        QVERIFY(panel->insertMode());
        QVERIFY(panel->insertButton->isChecked());
        QVERIFY(!panel->deleteButton->isChecked());
        QCOMPARE(panel->caption()->text(), QStringLiteral("Insert & delete"));
        QCOMPARE(panel->border1Label->text(), QStringLiteral("Position to insert text to:"));
        QCOMPARE(panel->border2Label->text(), QStringLiteral("Text for insertion:"));
        QVERIFY(panel->textToInsertEdit->isVisible());
        QVERIFY(panel->textToInsertEditorButton->isVisible());
        QVERIFY(!panel->border2Edit->isVisible());
        QVERIFY(!panel->border2Box->isVisible());
        QVERIFY(panel->paramsBox->isEnabled());
        QCOMPARE(panel->startButton->text(), QStringLiteral("Insert"));
        QCOMPARE(panel->border1Edit->value(), 0);
        QCOMPARE(panel->border2Edit->value(), 0);
        QCOMPARE(panel->insertButton->palette().color(QPalette::Button), QColor(style::Highlight));
        QCOMPARE(panel->deleteButton->palette().color(QPalette::ButtonText), QColor(style::Accent));
        QCOMPARE(panel->insertButton->geometry(), QRect(10, 35, 75, 20));
        QCOMPARE(panel->deleteButton->geometry(), QRect(95, 35, 75, 20));
        QCOMPARE(panel->getBordersButton->geometry(), QRect(30, 190, 120, 23));
        QCOMPARE(panel->startButton->geometry(), QRect(10, 296, 160, 25));
        QCOMPARE(panel->border1Edit->width(), 80);
        QCOMPARE(panel->border1Box->x(), 90);
        QCOMPARE(panel->selectionOnlyBox->y(), 273);
        QCOMPARE(panel->textToInsertEdit->toolTip(), QStringLiteral("Text to insert in tag"));
        QCOMPARE(panel->border1Edit->toolTip(), QStringLiteral("Value in characters"));
        QCOMPARE(panel->border2Box->toolTip(), QStringLiteral("Count from the end of the string"));
        QCOMPARE(panel->getBordersButton->toolTip(),
                 QStringLiteral("Read borders from the text you selected in file name editor"));
        QCOMPARE(panel->getBordersButton->focusPolicy(), Qt::NoFocus);
    }

    void theTogglePairSwitchesTheMode() {
        QTest::mouseClick(panel->deleteButton, Qt::LeftButton);
        QVERIFY(!panel->insertMode());
        QVERIFY(panel->deleteButton->isChecked() && !panel->insertButton->isChecked());
        QCOMPARE(panel->border1Label->text(), QStringLiteral("First border for deletion"));
        QCOMPARE(panel->border2Label->text(), QStringLiteral("Second border for deletion"));
        QVERIFY(!panel->textToInsertEdit->isVisible());
        QVERIFY(!panel->textToInsertEditorButton->isVisible());
        QVERIFY(panel->border2Edit->isVisible());
        QVERIFY(panel->border2Box->isVisible());
        QVERIFY(!panel->paramsBox->isEnabled());
        QCOMPARE(panel->startButton->text(), QStringLiteral("Delete"));
        QCOMPARE(panel->deleteButton->palette().color(QPalette::Button), QColor(style::Highlight));
        QCOMPARE(panel->insertButton->palette().color(QPalette::ButtonText), QColor(style::Accent));

        // Pressing the chosen one again keeps it chosen.
        QTest::mouseClick(panel->deleteButton, Qt::LeftButton);
        QVERIFY(panel->deleteButton->isChecked());

        QTest::mouseClick(panel->insertButton, Qt::LeftButton);
        QVERIFY(panel->insertMode());
        QCOMPARE(panel->border1Label->text(), QStringLiteral("Position to insert text on to"));
        QCOMPARE(panel->border2Label->text(), QStringLiteral("Text for insertion"));
        QVERIFY(panel->textToInsertEdit->isVisible());
        QVERIFY(!panel->border2Edit->isVisible());
        QVERIFY(panel->paramsBox->isEnabled());
        QCOMPARE(panel->startButton->text(), QStringLiteral("Insert"));
    }

    void theColonGoesAtTheFirstPressOfInsertToo() {
        QTest::mouseClick(panel->insertButton, Qt::LeftButton);
        QCOMPARE(panel->border1Label->text(), QStringLiteral("Position to insert text on to"));
        QVERIFY(panel->insertMode());
    }

    void numberFieldsHoldZeroToHundred() {
        for (QSpinBox* field : {panel->border1Edit, panel->border2Edit}) {
            field->setValue(150);
            QCOMPARE(field->value(), 100);
            field->setValue(-3);
            QCOMPARE(field->value(), 0);
        }
        panel->border1Edit->setFocus();
        panel->border1Edit->selectAll();
        QTest::keyClicks(panel->border1Edit, QStringLiteral("42"));
        QCOMPARE(panel->border1Edit->value(), 42);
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
        m_host->editor->setText(text);
        m_host->editor->setFocus();
        if (length > 0)
            m_host->editor->setSelection(start, length);
        else
            m_host->editor->setCursorPosition(start);
        panel->border1Box->setChecked(fromEnd1);
        panel->border2Box->setChecked(fromEnd2);
        QTest::mouseClick(panel->getBordersButton, Qt::LeftButton);
        QCOMPARE(panel->border1Edit->value(), border1);
        QCOMPARE(panel->border2Edit->value(), border2);
        QVERIFY(m_host->editor->hasFocus());
    }

    void getBordersNeedsAFocusedNameEditorWithText() {
        m_host->editor->setText(QStringLiteral("abcde"));
        m_host->editor->setSelection(1, 2);
        panel->border1Edit->setValue(7);
        panel->border2Edit->setValue(8);
        panel->selectionOnlyBox->setFocus();
        QTest::mouseClick(panel->getBordersButton, Qt::LeftButton);
        QCOMPARE(panel->border1Edit->value(), 7);
        QCOMPARE(panel->border2Edit->value(), 8);

        m_host->editor->clear();
        m_host->editor->setFocus();
        QTest::mouseClick(panel->getBordersButton, Qt::LeftButton);
        QCOMPARE(panel->border1Edit->value(), 7);
        QCOMPARE(panel->border2Edit->value(), 8);
    }

    void insertPassesTheFirstBorderTwice() {
        panel->border1Edit->setValue(3);
        panel->border1Box->setChecked(true);
        panel->border2Edit->setValue(9);
        panel->paramsBox->setChecked(true);
        panel->selectionOnlyBox->setChecked(true);
        panel->textToInsertEdit->setEditText(QStringLiteral(" - ~artist"));
        QTest::mouseClick(panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.size(), std::size_t{1});
        InsertDeleteCaseArgs expected;
        expected.useParams = true;
        expected.mode = InsertDeleteCaseMode::Insert;
        expected.insertText = U" - ~artist";
        expected.border1 = Border{3, true};
        expected.border2 = Border{3, true};
        expected.selectionOnly = true;
        QVERIFY(m_started[0] == expected);
        QCOMPARE(panel->textToInsertEdit->itemText(0), QStringLiteral(" - ~artist"));
    }

    void deletePassesBothBordersAndNoParameters() {
        QTest::mouseClick(panel->deleteButton, Qt::LeftButton);
        panel->border1Edit->setValue(2);
        panel->border2Edit->setValue(4);
        panel->border2Box->setChecked(true);
        panel->paramsBox->setChecked(true);
        panel->textToInsertEdit->setEditText(QStringLiteral("unused"));
        QTest::mouseClick(panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.size(), std::size_t{1});
        InsertDeleteCaseArgs expected;
        expected.useParams = false;
        expected.mode = InsertDeleteCaseMode::Delete;
        expected.border1 = Border{2, false};
        expected.border2 = Border{4, true};
        QVERIFY(m_started[0] == expected);
        QCOMPARE(panel->textToInsertEdit->count(), 0);
    }

    void theTextToInsertIsReadAfterTheHistoryStep() {
        panel->textToInsertEdit->addItem(QStringLiteral("The Stored"));
        panel->textToInsertEdit->setCurrentIndex(-1);
        panel->textToInsertEdit->setEditText(QStringLiteral("tHE sTORED"));
        QTest::mouseClick(panel->startButton, Qt::LeftButton);
        QVERIFY(m_started.at(0).insertText == U"The Stored");
        QCOMPARE(panel->textToInsertEdit->count(), 1);
    }

    void aTypedValueCounts() {
        panel->border1Edit->setFocus();
        panel->border1Edit->selectAll();
        QTest::keyClicks(panel->border1Edit, QStringLiteral("12"));
        panel->textToInsertEdit->setEditText(QStringLiteral("x"));
        QTest::mouseClick(panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.at(0).border1.value, 12);
    }

    void nothingHappensWhenStartingIsNotAllowed() {
        panel->setStartAllowed([] { return false; });
        panel->textToInsertEdit->setEditText(QStringLiteral("x"));
        QTest::mouseClick(panel->startButton, Qt::LeftButton);
        QVERIFY(m_started.empty());
        QCOMPARE(panel->textToInsertEdit->count(), 0);
    }

    void parametersCountOnlyInTheTextToInsert() {
        QVERIFY(!panel->parametersAllowed(panel->textToInsertEdit));
        panel->paramsBox->setChecked(true);
        QVERIFY(panel->parametersAllowed(panel->textToInsertEdit));
        QVERIFY(!panel->parametersAllowed(panel->border1Edit));
        QVERIFY(!panel->wildcardsAllowed(panel->textToInsertEdit));
    }

    void theEditorButtonOffersParametersAsTicked() {
        bool offered = false;
        panel->setFieldEditor([&](QString& text, bool wildcards, bool params) {
            offered = params && !wildcards;
            text += QStringLiteral("~index");
            return true;
        });
        panel->paramsBox->setChecked(true);
        panel->textToInsertEdit->setEditText(QStringLiteral("No. "));
        QTest::mouseClick(panel->textToInsertEditorButton, Qt::LeftButton);
        QVERIFY(offered);
        QCOMPARE(panel->textToInsertEdit->currentText(), QStringLiteral("No. ~index"));
        QVERIFY(panel->textToInsertEdit->hasFocus());
    }

    void numberFieldsShareTheFocusColours() {
        std::vector<QWidget*> gained;
        connect(panel, &CaptionPanel::fieldFocusChanged, this, [&](QWidget* field, bool in) {
            if (in)
                gained.push_back(field);
        });
        m_host->editor->setFocus();
        panel->border1Edit->setFocus();
        QCOMPARE(panel->border1Edit->palette().color(QPalette::Base), QColor(style::Highlight));
        panel->textToInsertEdit->setFocus();
        QCOMPARE(panel->border1Edit->palette().color(QPalette::Base), QColor(style::field));
        QCOMPARE(gained, (std::vector<QWidget*>{panel->border1Edit, panel->textToInsertEdit}));
    }
};

QTEST_MAIN(InsertDeletePanelTest)
#include "InsertDeletePanelTest.moc"
