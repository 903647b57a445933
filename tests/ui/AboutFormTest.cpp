// The about window: its controls, the formatted text, the logo and the version line, and its
// showing from the main window.

#include "ui/AboutForm.h"

#include "Version.h"
#include "support/FreshHome.h"
#include "ui/MainForm.h"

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

namespace {

struct TRun {
    QString Text;
    QTextCharFormat Format;
};

// The label's text as runs of one format each.
QList<TRun> Runs(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QList<TRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            runs.append({fragment.fragment().text(), fragment.fragment().charFormat()});
        }
    }
    return runs;
}

QStringList Lines(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().split(QLatin1Char('\n'));
}

} // namespace

class TAboutFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFreshHome> home;
    std::unique_ptr<TAboutForm> form;

    template <typename TWidget> TWidget* Find(const char* name) {
        return form->findChild<TWidget*>(QString::fromLatin1(name));
    }

    // Runs check while the window is shown modally, then presses OK or closes it by the title
    // bar.
    void WhileShown(const std::function<void()>& check, bool byOk = true) {
        QTimer::singleShot(0, this, [this, check, byOk] {
            check();
            if (byOk) {
                QTest::mouseClick(Find<QPushButton>("OkBtn"), Qt::LeftButton);
            } else {
                form->close();
            }
        });
    }

private slots:
    void initTestCase() { home = std::make_unique<TFreshHome>(); }
    void init() { form = std::make_unique<TAboutForm>(); }
    void cleanup() { form.reset(); }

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

void TAboutFormTest::window() {
    QCOMPARE(form->windowTitle(), QStringLiteral("About..."));
    QCOMPARE(form->minimumSize(), QSize(470, 190));
    QCOMPARE(form->maximumSize(), QSize(470, 190));
    const Qt::WindowFlags flags = form->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(form->pos(), QPoint(440, 292));
    QVERIFY(form->isHidden());
}

void TAboutFormTest::controls() {
    const struct {
        const char* Name;
        QRect Geometry;
    } controls[] = {
        {"Logo", {10, 10, 140, 140}},
        {"InfoLabel", {160, 10, 300, 140}},
        {"OkBtn", {395, 158, 70, 25}},
    };
    for (const auto& control : controls) {
        auto* widget = Find<QWidget>(control.Name);
        QVERIFY2(widget, control.Name);
        QCOMPARE(widget->geometry(), control.Geometry);
    }
    auto* version = Find<QLabel>("VersionLab");
    QVERIFY(version);
    QCOMPARE(version->pos(), QPoint(10, 165));
    QCOMPARE(version->width(), 375);
    QCOMPARE(version->font().family(), QStringLiteral("Lucida Console"));
    QCOMPARE(version->font().pointSize(), 10);

    auto* ok = Find<QPushButton>("OkBtn");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->font().family(), QStringLiteral("Arial Narrow"));
    QCOMPARE(ok->font().pointSize(), 12);
    QVERIFY(ok->font().bold());
    QCOMPARE(ok->palette().color(QPalette::ButtonText), QColor(0x21, 0x44, 0x7D));
}

void TAboutFormTest::logo() {
    auto* logo = Find<QLabel>("Logo");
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

void TAboutFormTest::infoText() {
    auto* label = Find<QLabel>("InfoLabel");
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::RichText);
    const QList<TRun> runs = Runs(label->text());
    QVERIFY(runs.size() >= 3);

    QCOMPARE(runs[0].Text, QStringLiteral("Zelbo's"));
    QVERIFY(runs[0].Format.fontWeight() >= QFont::Bold);
    QCOMPARE(runs[0].Format.fontFamilies().toStringList(), QStringList{"Lucida Console"});
    QCOMPARE(runs[0].Format.fontPointSize(), 10.0);

    QVERIFY(runs[1].Text.startsWith(QStringLiteral(" Morwick")));
    QCOMPARE(runs[1].Format.fontFamilies().toStringList(), QStringList{"Arial Black"});
    QCOMPARE(runs[1].Format.fontPointSize(), 20.0);
    QCOMPARE(runs[1].Format.foreground().color(), QColor(0x57, 0x38, 0x78));

    const QStringList lines = Lines(label->text());
    QCOMPARE(lines.first(), QStringLiteral("Zelbo's Morwick"));
    QCOMPARE(lines.size(), 7);
    for (const QString& line : lines.mid(1)) {
        QVERIFY2(line.startsWith(QStringLiteral("- ")), qPrintable(line));
    }
}

void TAboutFormTest::featureLines() {
    // One line for each subject, in this order.
    const QStringList subjects[] = {
        {"many files", "once"},
        {"names", "extensions"},
        {"search and replace"},
        {"insert", "delete", "case"},
        {"ID3"},
        {"free"},
    };
    const QStringList lines = Lines(Find<QLabel>("InfoLabel")->text()).mid(1);
    QCOMPARE(lines.size(), 6);
    for (int i = 0; i < 6; ++i) {
        for (const QString& word : subjects[i]) {
            QVERIFY2(lines[i].contains(word, Qt::CaseInsensitive), qPrintable(lines[i]));
        }
    }
}

void TAboutFormTest::versionLine_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("line");
    QTest::newRow("four parts") << "1.2.4.58"
                                << "Version: 1.2.4.58";
    QTest::newRow("this build") << MORWICK_VERSION << "Version: " MORWICK_VERSION;
    QTest::newRow("no version record") << ""
                                       << "";
}

void TAboutFormTest::versionLine() {
    QFETCH(QString, version);
    QFETCH(QString, line);
    QCOMPARE(VersionLine(version), line);
}

void TAboutFormTest::versionEmptyUntilShown() {
    QVERIFY(Find<QLabel>("VersionLab")->text().isEmpty());
    QCOMPARE(TAboutForm::GetVersionText(), QStringLiteral("Version: " MORWICK_VERSION));
}

void TAboutFormTest::showAboutTwice() {
    for (int showing = 0; showing < 2; ++showing) {
        bool checked = false;
        WhileShown([&] {
            QVERIFY(form->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), form.get());
            QCOMPARE(Find<QLabel>("VersionLab")->text(),
                     QStringLiteral("Version: " MORWICK_VERSION));
            checked = true;
        });
        form->ShowAbout();
        QVERIFY(checked);
        QVERIFY(form->isHidden());
    }
    // The same window both times, none left behind.
    int aboutWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        aboutWindows += qobject_cast<TAboutForm*>(widget) ? 1 : 0;
    }
    QCOMPARE(aboutWindows, 1);
}

void TAboutFormTest::closedByTitleBar() {
    bool shown = false;
    WhileShown([&] { shown = form->isVisible(); }, false);
    form->ShowAbout();
    QVERIFY(shown);
    QVERIFY(form->isHidden());
}

void TAboutFormTest::aboutCommandShowsIt() {
    TMainForm mainForm;
    form = std::make_unique<TAboutForm>(&mainForm);
    mainForm.SetAboutForm(form.get());
    mainForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainForm));
    QWidget* modal = nullptr;
    WhileShown([&] { modal = QApplication::activeModalWidget(); });
    mainForm.Action(acAbout)->trigger();
    QCOMPARE(modal, form.get());
    QVERIFY(form->isHidden());
    form.reset();
}

QTEST_MAIN(TAboutFormTest)
#include "AboutFormTest.moc"
