// The about window: its controls, the formatted text, the logo and the version line, and its
// showing from the main window.

#include "ui/AboutWindow.h"

#include "Version.h"
#include "support/FreshHome.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <memory>

using namespace morwick;
using namespace morwick::ui;

namespace {

struct Run {
    QString text;
    QTextCharFormat format;
};

// The label's text as runs of one format each.
QList<Run> runs(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QList<Run> theRuns;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            theRuns.append({fragment.fragment().text(), fragment.fragment().charFormat()});
        }
    }
    return theRuns;
}

QStringList lines(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().split(QLatin1Char('\n'));
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshHome> m_home;
    std::unique_ptr<AboutWindow> m_form;

    template <typename Widget> Widget* find(const char* name) {
        return m_form->findChild<Widget*>(QString::fromLatin1(name));
    }

    // Runs check while the window is shown modally, then presses OK or closes it by the title
    // bar.
    void whileShown(const std::function<void()>& check, bool byOk = true) {
        QTimer::singleShot(0, this, [this, check, byOk] {
            check();
            if (byOk) {
                QTest::mouseClick(find<QPushButton>("OkBtn"), Qt::LeftButton);
            } else {
                m_form->close();
            }
        });
    }

private slots:
    void initTestCase() { m_home = std::make_unique<FreshHome>(); }
    void init() { m_form = std::make_unique<AboutWindow>(); }
    void cleanup() { m_form.reset(); }

    void window();
    void controls();
    void logo();
    void infoText();
    void featureLines();
    void versionLine_data();
    void versionLine();
    void versionEmptyUntilShown();
    void showAboutTwice();
    void closedByTitleBar();
    void aboutCommandShowsIt();
};

void AboutWindowTest::window() {
    QCOMPARE(m_form->windowTitle(), QStringLiteral("About..."));
    QCOMPARE(m_form->minimumSize(), QSize(470, 190));
    QCOMPARE(m_form->maximumSize(), QSize(470, 190));
    const Qt::WindowFlags flags = m_form->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(m_form->pos(), QPoint(440, 292));
    QVERIFY(m_form->isHidden());
}

void AboutWindowTest::controls() {
    const struct {
        const char* name;
        QRect geometry;
    } controls[] = {
        {"Logo", {10, 10, 140, 140}},
        {"InfoLabel", {160, 10, 300, 140}},
        {"OkBtn", {395, 158, 70, 25}},
    };
    for (const auto& control : controls) {
        auto* widget = find<QWidget>(control.name);
        QVERIFY2(widget, control.name);
        QCOMPARE(widget->geometry(), control.geometry);
    }
    auto* version = find<QLabel>("VersionLab");
    QVERIFY(version);
    QCOMPARE(version->pos(), QPoint(10, 165));
    QCOMPARE(version->width(), 375);
    QCOMPARE(version->font().family(), QStringLiteral("Lucida Console"));
    QCOMPARE(version->font().pointSize(), 10);

    auto* ok = find<QPushButton>("OkBtn");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->font().family(), QStringLiteral("Arial Narrow"));
    QCOMPARE(ok->font().pointSize(), 12);
    QVERIFY(ok->font().bold());
    QCOMPARE(ok->palette().color(QPalette::ButtonText), QColor(0x21, 0x44, 0x7D));
}

void AboutWindowTest::logo() {
    auto* logo = find<QLabel>("Logo");
    QVERIFY(logo);
    const QPixmap picture = logo->pixmap();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(140, 140));
    // Drawn with transparency: the corners show the window through it.
    const QImage image = picture.toImage();
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0);
}

void AboutWindowTest::infoText() {
    auto* label = find<QLabel>("InfoLabel");
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::RichText);
    const QList<Run> theRuns = runs(label->text());
    QVERIFY(theRuns.size() >= 3);

    QCOMPARE(theRuns[0].text, QStringLiteral("Zelbo's"));
    QVERIFY(theRuns[0].format.fontWeight() >= QFont::Bold);
    QCOMPARE(theRuns[0].format.fontFamilies().toStringList(), QStringList{"Lucida Console"});
    QCOMPARE(theRuns[0].format.fontPointSize(), 10.0);

    QVERIFY(theRuns[1].text.startsWith(QStringLiteral(" Morwick")));
    QCOMPARE(theRuns[1].format.fontFamilies().toStringList(), QStringList{"Arial Black"});
    QCOMPARE(theRuns[1].format.fontPointSize(), 20.0);
    QCOMPARE(theRuns[1].format.foreground().color(), QColor(0x57, 0x38, 0x78));

    const QStringList theLines = lines(label->text());
    QCOMPARE(theLines.first(), QStringLiteral("Zelbo's Morwick"));
    QCOMPARE(theLines.size(), 7);
    for (const QString& line : theLines.mid(1)) {
        QVERIFY2(line.startsWith(QStringLiteral("- ")), qPrintable(line));
    }
}

void AboutWindowTest::featureLines() {
    // One line for each subject, in this order.
    const QStringList subjects[] = {
        {"many files", "once"},
        {"names", "extensions"},
        {"search and replace"},
        {"insert", "delete", "case"},
        {"ID3"},
        {"free"},
    };
    const QStringList theLines = lines(find<QLabel>("InfoLabel")->text()).mid(1);
    QCOMPARE(theLines.size(), 6);
    for (int i = 0; i < 6; ++i) {
        for (const QString& word : subjects[i]) {
            QVERIFY2(theLines[i].contains(word, Qt::CaseInsensitive), qPrintable(theLines[i]));
        }
    }
}

void AboutWindowTest::versionLine_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("line");
    QTest::newRow("four parts") << "1.2.4.58"
                                << "Version: 1.2.4.58";
    QTest::newRow("this build") << MORWICK_FOUR_PART_VERSION
                                << "Version: " MORWICK_FOUR_PART_VERSION;
    QTest::newRow("no version record") << ""
                                       << "";
}

void AboutWindowTest::versionLine() {
    QFETCH(QString, version);
    QFETCH(QString, line);
    QCOMPARE(ui::versionLine(version), line);
}

void AboutWindowTest::versionEmptyUntilShown() {
    QVERIFY(find<QLabel>("VersionLab")->text().isEmpty());
    QCOMPARE(AboutWindow::getVersionText(), QStringLiteral("Version: " MORWICK_FOUR_PART_VERSION));
}

void AboutWindowTest::showAboutTwice() {
    for (int showing = 0; showing < 2; ++showing) {
        bool checked = false;
        whileShown([&] {
            QVERIFY(m_form->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), m_form.get());
            QCOMPARE(find<QLabel>("VersionLab")->text(),
                     QStringLiteral("Version: " MORWICK_FOUR_PART_VERSION));
            checked = true;
        });
        m_form->showAbout();
        QVERIFY(checked);
        QVERIFY(m_form->isHidden());
    }
    // The same window both times, none left behind.
    int aboutWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        aboutWindows += qobject_cast<AboutWindow*>(widget) ? 1 : 0;
    }
    QCOMPARE(aboutWindows, 1);
}

void AboutWindowTest::closedByTitleBar() {
    bool shown = false;
    whileShown([&] { shown = m_form->isVisible(); }, false);
    m_form->showAbout();
    QVERIFY(shown);
    QVERIFY(m_form->isHidden());
}

void AboutWindowTest::aboutCommandShowsIt() {
    MainWindow mainForm;
    m_form = std::make_unique<AboutWindow>(&mainForm);
    mainForm.setAboutWindow(m_form.get());
    mainForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainForm));
    QWidget* modal = nullptr;
    whileShown([&] { modal = QApplication::activeModalWidget(); });
    mainForm.action(action::About)->trigger();
    QCOMPARE(modal, m_form.get());
    QVERIFY(m_form->isHidden());
    m_form.reset();
}

QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"
