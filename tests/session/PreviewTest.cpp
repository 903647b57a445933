#include "session/Preview.h"

#include "engine/SearchEngine.h"
#include "operations/EntryFiles.h"
#include "operations/RecordingHost.h"
#include "session/Session.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;
using namespace morwick::operations;
using namespace morwick::session;

namespace {

using Kind = Preview::Kind;
using AnyArgs = std::variant<SearchArgs, InsertDeleteCaseArgs>;

SearchArgs replacing(Text findWhat, Text replaceWith, bool wildcards = false, bool vars = false,
                     bool params = false) {
    SearchArgs args;
    args.findWhat = std::move(findWhat);
    args.useWildcards = wildcards;
    args.replace = ReplaceArgs{std::move(replaceWith), params, vars};
    return args;
}

SearchArgs searching(Text findWhat) {
    SearchArgs args;
    args.findWhat = std::move(findWhat);
    return args;
}

template <class Args> AnyArgs inPart(Args args, WorkMode mode) {
    args.workMode = mode;
    args.selectionOnly = true;
    return args;
}

InsertDeleteCaseArgs withParams(InsertDeleteCaseArgs args) {
    args.useParams = true;
    return args;
}

struct PreviewCase {
    const char* label;
    AnyArgs args;
    Kind kind;
    const char* shown; // the name after, or the report
};

struct PreviewFixture : ::testing::Test {
    TempFolder temp;
    RecordingHost host;
    Session session{host};

    // Three entries, the second current.
    void addEntries() {
        for (const char* name : {"01 - Opening.mp3", "07 - Intro.mp3", "readme"})
            addFileEntry(session.list(), fromUtf8(temp / name), 0, 0);
        session.list().setSelected(1, true);
    }
    Preview preview(const AnyArgs& args) const {
        const int current = session.list().currentIndex();
        if (const auto* search = std::get_if<SearchArgs>(&args))
            return previewSearch(session.list(), current, session.engine(), *search);
        return previewChange(session.list(), current, session.engine(),
                             std::get<InsertDeleteCaseArgs>(args));
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> all;
        for (int i = 0; i < session.list().count(); ++i)
            all.push_back(toUtf8(session.list().name(i)) + "|" + toUtf8(session.list().report(i)));
        return all;
    }
};

const SmallWords noSmallWords;

const PreviewCase previewCases[] = {
    {"swap with variables",
     inPart(replacing(U"&{n} - *{t}", U"{t} - {n}", true, true), WorkMode::Name), Kind::Renamed,
     "Intro - 07.mp3"},
    {"plain replace", inPart(replacing(U"Intro", U"Outro"), WorkMode::Name), Kind::Renamed,
     "07 - Outro.mp3"},
    {"replace in the extension", inPart(replacing(U"mp3", U"ogg"), WorkMode::Extension),
     Kind::Renamed, "07 - Intro.ogg"},
    {"the current entry's parameters",
     inPart(replacing(U"Intro", U"~index ~name", false, false, true), WorkMode::Name),
     Kind::Renamed, "07 - 2 07 - Intro.mp3.mp3"},
    {"a replacement that changes nothing", inPart(replacing(U"Intro", U"Intro"), WorkMode::Name),
     Kind::Renamed, "07 - Intro.mp3"},
    {"no match", inPart(replacing(U"Outro", U"x"), WorkMode::Name), Kind::NoMatch, ""},
    {"no match in the other part", inPart(replacing(U"Intro", U"x"), WorkMode::Extension),
     Kind::NoMatch, ""},
    {"a number joker that never ends before a digit",
     inPart(replacing(U"&5", U"x", true), WorkMode::Name), Kind::NoMatch, ""},
    {"a variable group never closed names the rest",
     inPart(replacing(U"^^{n *", U"{n}", true, true), WorkMode::Name), Kind::Renamed,
     "{n} - Intro.mp3"},
    {"search only", inPart(searching(U"o"), WorkMode::Whole), Kind::Report, "1 result(s) found"},
    {"search only, nothing found", inPart(searching(U"z"), WorkMode::Whole), Kind::NoMatch, ""},
    {"insert", inPart(InsertDeleteCaseArgs::insert(U"X", Border{2, false}), WorkMode::Name),
     Kind::Renamed, "07X - Intro.mp3"},
    {"insert from the end",
     inPart(InsertDeleteCaseArgs::insert(U" (live)", Border{0, true}), WorkMode::Name),
     Kind::Renamed, "07 - Intro (live).mp3"},
    {"insert with parameters",
     inPart(withParams(InsertDeleteCaseArgs::insert(U"~index. ", Border{0, false})),
            WorkMode::Name),
     Kind::Renamed, "2. 07 - Intro.mp3"},
    {"insert beyond the name",
     inPart(InsertDeleteCaseArgs::insert(U"X", Border{50, false}), WorkMode::Name), Kind::Report,
     "Borders are out of text range"},
    {"delete",
     inPart(InsertDeleteCaseArgs::deletion(Border{0, false}, Border{5, false}), WorkMode::Name),
     Kind::Renamed, "Intro.mp3"},
    {"delete nothing",
     inPart(InsertDeleteCaseArgs::deletion(Border{3, false}, Border{3, false}), WorkMode::Name),
     Kind::Renamed, "07 - Intro.mp3"},
    {"delete beyond the name",
     inPart(InsertDeleteCaseArgs::deletion(Border{0, false}, Border{40, false}), WorkMode::Name),
     Kind::Report, "Borders are out of text range"},
    {"upper case", inPart(InsertDeleteCaseArgs::changeCase(1, &noSmallWords), WorkMode::Whole),
     Kind::Renamed, "07 - INTRO.MP3"},
    {"lower case", inPart(InsertDeleteCaseArgs::changeCase(0, &noSmallWords), WorkMode::Name),
     Kind::Renamed, "07 - intro.mp3"},
};

TEST_F(PreviewFixture, ThePreviewIsWhatTheRunMakesOfTheCurrentEntry) {
    for (const PreviewCase& c : previewCases) {
        SCOPED_TRACE(c.label);
        RecordingHost caseHost;
        Session fresh(caseHost);
        for (const char* name : {"01 - Opening.mp3", "07 - Intro.mp3", "readme"})
            addFileEntry(fresh.list(), fromUtf8(temp / name), 0, 0);
        fresh.list().setSelected(1, true);
        const auto previewOf = [&](const AnyArgs& args) {
            if (const auto* search = std::get_if<SearchArgs>(&args))
                return previewSearch(fresh.list(), 1, fresh.engine(), *search);
            return previewChange(fresh.list(), 1, fresh.engine(),
                                 std::get<InsertDeleteCaseArgs>(args));
        };
        const Preview preview = previewOf(c.args);
        EXPECT_EQ(preview.kind, c.kind);
        EXPECT_EQ(toUtf8(preview.before), "07 - Intro.mp3");
        EXPECT_EQ(toUtf8(c.kind == Kind::Renamed ? preview.after : preview.report), c.shown);

        // The run over the current entry alone gives it what the preview showed.
        if (const auto* search = std::get_if<SearchArgs>(&c.args))
            ASSERT_TRUE(fresh.search(*search));
        else
            ASSERT_TRUE(fresh.changeNames(std::get<InsertDeleteCaseArgs>(c.args)));
        fresh.wait();
        const std::string name = toUtf8(fresh.list().name(1));
        const std::string report = toUtf8(fresh.list().report(1));
        switch (c.kind) {
        case Kind::Renamed:
            EXPECT_EQ(name, c.shown);
            break;
        case Kind::Report:
            EXPECT_EQ(name, "07 - Intro.mp3");
            EXPECT_EQ(report, c.shown);
            break;
        case Kind::NoMatch:
            EXPECT_EQ(name, "07 - Intro.mp3");
            EXPECT_TRUE(report == "0 replace(s) made" || report == "0 result(s) found") << report;
            break;
        case Kind::Nothing:
            break;
        }
    }
}

TEST_F(PreviewFixture, ThePreviewChangesNeitherTheListNorItsHistoryNorTheEngine) {
    addEntries();
    session.engine().setFindWhat(U"old");
    session.engine().setReplaceWith(U"kept");
    session.engine().setUseWildcards(false);
    session.engine().setUseParams(false);
    const std::vector<std::string> before = rows();
    for (const PreviewCase& c : previewCases) {
        SCOPED_TRACE(c.label);
        (void)preview(c.args);
    }
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(session.undo().count(), 0);
    EXPECT_EQ(toUtf8(session.engine().findWhat()), "old");
    EXPECT_EQ(toUtf8(session.engine().replaceWith()), "kept");
    EXPECT_FALSE(session.engine().useWildcards());
    EXPECT_FALSE(session.engine().useParams());
}

TEST_F(PreviewFixture, ThePreviewKeepsTheEngineSwitchesTheStartLeavesAlone) {
    addEntries();
    // A search only keeps the engine's replacement; an insert without useParams keeps its
    // parameter switch: the start sets neither, so the preview reads both from the engine.
    session.engine().setUseParams(true);
    InsertDeleteCaseArgs insert = InsertDeleteCaseArgs::insert(U"~index-", Border{0, false});
    insert.useParams.reset();
    const Preview preview = previewChange(session.list(), 1, session.engine(), insert);
    ASSERT_EQ(preview.kind, Kind::Renamed);
    EXPECT_EQ(toUtf8(preview.after), "2-07 - Intro.mp3");
    session.engine().setUseParams(false);
    EXPECT_EQ(toUtf8(previewChange(session.list(), 1, session.engine(), insert).after),
              "~index-07 - Intro.mp3");
}

TEST_F(PreviewFixture, NothingIsShownWhereTheRunWouldChangeNothing) {
    addEntries();
    const std::vector<std::string> before = rows();
    const struct {
        const char* label;
        AnyArgs args;
        int index;
    } cases[] = {
        {"no pattern", replacing(U"", U"x"), 1},
        {"no pattern, search only", searching(U""), 1},
        {"nothing to insert", InsertDeleteCaseArgs::insert(U"", Border{0, false}), 1},
        {"a border below 0", InsertDeleteCaseArgs::deletion(Border{-1, false}, Border{2, false}),
         1},
        {"no entry", replacing(U"Intro", U"x"), -1},
        {"past the list", InsertDeleteCaseArgs::changeCase(1, &noSmallWords), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Preview preview = std::holds_alternative<SearchArgs>(c.args)
                                    ? previewSearch(session.list(), c.index, session.engine(),
                                                    std::get<SearchArgs>(c.args))
                                    : previewChange(session.list(), c.index, session.engine(),
                                                    std::get<InsertDeleteCaseArgs>(c.args));
        EXPECT_EQ(preview.kind, Kind::Nothing);
    }
    // Of those the arguments a run takes, the run leaves the names as they were.
    ASSERT_TRUE(session.changeNames(std::get<InsertDeleteCaseArgs>(cases[2].args)));
    session.wait();
    EXPECT_EQ(rows(), before);
}

} // namespace
