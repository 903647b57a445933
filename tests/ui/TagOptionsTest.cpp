// The options of the tag readers: the "Read ID3v1 tags only" tick after "Reload ID3 tags", and
// both options kept in "Options.ini" from one run to the next.

#include "ui/TagOptions.h"

#include "engine/SearchEngine.h"
#include "metadata/FileTags.h"
#include "support/WindowTestKit.h"
#include "ui/Settings.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QtTest>

using namespace morwick;
using namespace morwick::ui;

class TagOptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshHome> m_home;
    TestDialogs m_dialogs;

    static QAction* tick(MainWindow& window) {
        return window.findChild<QAction*>(QStringLiteral("acReadId3v1Only"));
    }

private slots:
    void init() { m_home = std::make_unique<FreshHome>(); }
    void cleanup() {
        m_home.reset();
        metadata::setId3v1Only(false);
    }

    void theTickFollowsReloadInTheEditMenu() {
        auto window = startWindow(m_dialogs);
        auto* menu = window->findChild<QMenu*>(QStringLiteral("mnEdit"));
        QVERIFY(menu);
        const QList<QAction*> entries = menu->actions();
        const qsizetype reload = entries.indexOf(window->action(action::ReloadTags));
        QVERIFY(reload >= 0 && reload + 1 < entries.size());
        QAction* theTick = entries.at(reload + 1);
        QCOMPARE(theTick, tick(*window));
        QCOMPARE(theTick->text(), QStringLiteral("Read ID&3v1 tags only"));
        QVERIFY(theTick->isCheckable());
        QVERIFY(!theTick->isChecked());
        QVERIFY(!metadata::id3v1Only());
        theTick->trigger();
        QVERIFY(metadata::id3v1Only());
        theTick->trigger();
        QVERIFY(!metadata::id3v1Only());
    }

    void aRestartKeepsBothOptions() {
        {
            auto window = startWindow(m_dialogs);
            tick(*window)->trigger();
            window->session().engine().params().setSlashReplacement(U" & ");
            window->close();
        }
        metadata::setId3v1Only(false);
        TagOptions stored;
        loadTagOptions(OptionsFileName, stored);
        QCOMPARE(stored, (TagOptions{true, U" & "}));
        auto window = startWindow(m_dialogs);
        QVERIFY(tick(*window)->isChecked());
        QVERIFY(metadata::id3v1Only());
        QCOMPARE(window->session().engine().params().slashReplacement(), Text(U" & "));
    }

    void theSectionKeepsTheOtherKeys() {
        QVERIFY(saveOptions(OptionsFileName, defaultOptions()));
        QVERIFY(saveTagOptions(OptionsFileName, TagOptions{false, U"/\u00E9/"}));
        TagOptions loaded{true, U"x"};
        loadTagOptions(OptionsFileName, loaded);
        QCOMPARE(loaded, (TagOptions{false, U"/\u00E9/"}));
        Options others;
        QCOMPARE(loadOptions(OptionsFileName, others), LoadOptionsResult::Loaded);
        QCOMPARE(others.browseForFolderDialog, defaultOptions().browseForFolderDialog);
        QCOMPARE(others.columns, defaultOptions().columns);
        // A line break cannot be kept on its line: stored empty.
        QVERIFY(saveTagOptions(OptionsFileName, TagOptions{true, U"a\nb"}));
        loadTagOptions(OptionsFileName, loaded);
        QCOMPARE(loaded, (TagOptions{true, Text()}));
    }
};

QTEST_MAIN(TagOptionsTest)
#include "TagOptionsTest.moc"
