// The texts a user types, each fed at its worst shape and at growing lengths, so that time and
// room can be seen to grow with the length and no faster:
//
//   BM_Template/<shape>/N    search "*{a}" in a name and replace with a template of N characters
//                            (Opens: all "{"; OpenNames: "{a" again and again; Groups: "{a}"
//                            again and again, every one expanded)
//   BM_ExpandVars/<shape>/N  expandVars of the same templates for one result
//   BM_Pattern/<shape>/N     compile a search pattern of N characters and search a name with it
//                            (all "*", all "?", all "^", all "&", all "{", a joker and then all
//                            "{", "*{}" again and again, "?^" and "*a" again and again)
//   BM_Params/<shape>/N      expand parameters in a text of N characters (all "~", "~folder"
//                            again and again, "~~name" again and again)
//   BM_Insert/<shape>/N      the insert worker over one entry with an inserted text of N
//                            characters, parameters on
//   BM_ChangeCase/<mode>/N   change the case of N characters of "a a a ..."
//   BM_HistoryLines/<shape>/N  split N bytes of line ends into lines and join them again, and
//                            write and read back a history file of one line of N bytes
//   BM_Utf8/<shape>/N        text to and from UTF-8, N characters (4-byte ones, stray bytes)
//
// Counters, the same for every case: chars (N) and peak_mib, the most heap the work held above
// what was in use before it, counted by this program's own operator new.

#include "BenchHost.h"
#include "engine/Params.h"
#include "engine/SearchEngine.h"
#include "operations/InsertDeleteCaseWorker.h"
#include "platform/TextLines.h"
#include "text/ChangeCase.h"
#include "text/Text.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace morwick;
using namespace morwick::engine;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

void* counted(void* p) {
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = heapNow.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void uncounted(void* p) {
    if (p) {
        heapNow.fetch_sub(malloc_usable_size(p));
        std::free(p);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
    return counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}

namespace {

// Times work and notes the heap it held at its fullest, above what was in use before.
template <class F> void measured(benchmark::State& state, F&& work) {
    double peakBytes = 0;
    for (auto _ : state) {
        const std::size_t before = heapNow.load();
        heapPeak.store(before);
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peakBytes = static_cast<double>(heapPeak.load() - before);
    }
    state.counters["chars"] = static_cast<double>(state.range(0));
    state.counters["peak_mib"] = peakBytes / (1024.0 * 1024.0);
}

// unit again and again, cut to n characters.
Text repeated(TextView unit, std::int64_t n) {
    Text text;
    text.reserve(static_cast<std::size_t>(n));
    while (static_cast<std::int64_t>(text.size()) < n)
        text.append(unit.substr(0, static_cast<std::size_t>(n) - text.size()));
    return text;
}

std::int64_t length(const benchmark::State& state) {
    return state.range(0);
}

const Text sampleName = U"07 - Some Artist - A Title of Some Length (Live).mp3";

void setUpVars(SearchEngine& engine) {
    engine.setUseWildcards(true);
    engine.setUseVars(true);
    engine.setFindWhat(U"*{a}");
}

void templateCase(benchmark::State& state, TextView unit) {
    const Text templ = repeated(unit, length(state));
    SearchEngine engine;
    setUpVars(engine);
    measured(state, [&] {
        engine.setReplaceWith(templ);
        engine.assignText(sampleName);
        engine.search();
        engine.replace();
        benchmark::DoNotOptimize(engine.text().data());
    });
}

void expandVarsCase(benchmark::State& state, TextView unit) {
    const Text templ = repeated(unit, length(state));
    SearchEngine engine;
    setUpVars(engine);
    engine.assignText(sampleName);
    engine.search();
    const Result r = engine.getResult(0);
    measured(state, [&] {
        const Text expanded = engine.expandVars(r, templ);
        benchmark::DoNotOptimize(expanded.data());
    });
}

void patternCase(benchmark::State& state, TextView head, TextView unit) {
    const Text pattern = Text(head) + repeated(unit, length(state) - static_cast<int>(head.size()));
    SearchEngine engine;
    engine.setUseWildcards(true);
    engine.setUseVars(true);
    measured(state, [&] {
        engine.setFindWhat(pattern);
        engine.assignText(sampleName);
        engine.search();
        benchmark::DoNotOptimize(engine.count());
    });
}

void paramsCase(benchmark::State& state, TextView unit) {
    const Text text = repeated(unit, length(state));
    Params params;
    params.syncKeys(standardParameterKeys());
    params.setEntryValues(nullptr, sampleName, 6, U"/music/Some Artist/Some Album/");
    measured(state, [&] {
        const Text expanded = params.expand(text);
        benchmark::DoNotOptimize(expanded.data());
    });
}

void insertCase(benchmark::State& state, TextView unit) {
    BenchSession session;
    std::vector<std::pair<int, FileEntry>> entries(1);
    entries[0].first = INT_MAX;
    entries[0].second.name = sampleName;
    entries[0].second.originalName = sampleName;
    entries[0].second.folder = std::make_shared<const Text>(U"/music/Some Artist/Some Album/");
    session.list.reinsert(std::move(entries));
    InsertDeleteCaseArgs args = InsertDeleteCaseArgs::insert(repeated(unit, length(state)), {});
    args.useParams = true;
    session.engine.setUseParams(true);
    measured(state, [&] {
        session.run(std::make_unique<InsertDeleteCaseWorker>(session.list, session.undo,
                                                             session.engine, args));
    });
    // Every case has the same counters (the CSV output wants them so): a text that did not go
    // in is an error instead.
    session.list.readEntry(0, [&](const EntryView& e) {
        if (static_cast<std::int64_t>(e.name.size()) < length(state))
            state.SkipWithError("the text was not inserted");
    });
}

void changeCaseCase(benchmark::State& state, text::CaseMode mode) {
    const Text text = repeated(U"a ", length(state));
    measured(state, [&] {
        const Text changed = text::changeCase(text, static_cast<int>(mode), &text::caseSmallWords(),
                                              [] { return true; });
        benchmark::DoNotOptimize(changed.data());
    });
}

std::string repeatedBytes(std::string_view unit, std::int64_t n) {
    std::string bytes;
    while (static_cast<std::int64_t>(bytes.size()) < n)
        bytes.append(unit.substr(0, static_cast<std::size_t>(n) - bytes.size()));
    return bytes;
}

void historyLinesCase(benchmark::State& state, std::string_view unit) {
    const std::string contents = repeatedBytes(unit, length(state));
    measured(state, [&] {
        const std::vector<std::string> lines = platform::splitLines(contents);
        const std::string joined = platform::joinLinesCrLf(lines);
        benchmark::DoNotOptimize(joined.data());
    });
}

void historyFileCase(benchmark::State& state) {
    const std::vector<std::string> lines = {repeatedBytes("~{*?[", length(state)), "short"};
    char path[] = "/tmp/morwick-bench-history-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    measured(state, [&] {
        std::vector<std::string> back;
        platform::writeTextLines(path, lines);
        platform::readTextLines(path, back);
        benchmark::DoNotOptimize(back.data());
    });
    std::remove(path);
}

void utf8Case(benchmark::State& state, std::string_view unit) {
    const std::string bytes = repeatedBytes(unit, length(state));
    measured(state, [&] {
        const Text text = text::fromUtf8(bytes);
        const std::string back = text::toUtf8(text);
        benchmark::DoNotOptimize(back.data());
    });
}

// 16 Ki, 32 Ki and 64 Ki characters show the growth where a square law still ends in time;
// 1 Mi is the size of the goal.
void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1 << 14)->Arg(1 << 15)->Arg(1 << 16)->Arg(1 << 20);
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(templateCase, Opens, U"{")->Name("BM_Template/Opens")->Apply(sizes);
BENCHMARK_CAPTURE(templateCase, OpenNames, U"{a")->Name("BM_Template/OpenNames")->Apply(sizes);
BENCHMARK_CAPTURE(templateCase, Groups, U"{a}")->Name("BM_Template/Groups")->Apply(sizes);
BENCHMARK_CAPTURE(expandVarsCase, Opens, U"{")->Name("BM_ExpandVars/Opens")->Apply(sizes);
BENCHMARK_CAPTURE(expandVarsCase, OpenNames, U"{a")->Name("BM_ExpandVars/OpenNames")->Apply(sizes);
BENCHMARK_CAPTURE(expandVarsCase, Groups, U"{a}")->Name("BM_ExpandVars/Groups")->Apply(sizes);

BENCHMARK_CAPTURE(patternCase, Texts, U"", U"*")->Name("BM_Pattern/Texts")->Apply(sizes);
BENCHMARK_CAPTURE(patternCase, Letters, U"", U"?")->Name("BM_Pattern/Letters")->Apply(sizes);
BENCHMARK_CAPTURE(patternCase, Digits, U"", U"^")->Name("BM_Pattern/Digits")->Apply(sizes);
BENCHMARK_CAPTURE(patternCase, Numbers, U"", U"&")->Name("BM_Pattern/Numbers")->Apply(sizes);
BENCHMARK_CAPTURE(patternCase, Opens, U"", U"{")->Name("BM_Pattern/Opens")->Apply(sizes);
BENCHMARK_CAPTURE(patternCase, JokerOpens, U"*", U"{")->Name("BM_Pattern/JokerOpens")->Apply(sizes);
BENCHMARK_CAPTURE(patternCase, EmptyGroups, U"", U"*{}")
    ->Name("BM_Pattern/EmptyGroups")
    ->Apply(sizes);
BENCHMARK_CAPTURE(patternCase, LettersDigits, U"", U"?^")
    ->Name("BM_Pattern/LettersDigits")
    ->Apply(sizes);
BENCHMARK_CAPTURE(patternCase, TextsLiterals, U"", U"*a")
    ->Name("BM_Pattern/TextsLiterals")
    ->Apply(sizes);

BENCHMARK_CAPTURE(paramsCase, Tildes, U"~")->Name("BM_Params/Tildes")->Apply(sizes);
BENCHMARK_CAPTURE(paramsCase, Folders, U"~folder")->Name("BM_Params/Folders")->Apply(sizes);
BENCHMARK_CAPTURE(paramsCase, Names, U"~~name")->Name("BM_Params/Names")->Apply(sizes);

BENCHMARK_CAPTURE(insertCase, Plain, U"{*?[")->Name("BM_Insert/Plain")->Apply(sizes);
BENCHMARK_CAPTURE(insertCase, Folders, U"~folder")->Name("BM_Insert/Folders")->Apply(sizes);

BENCHMARK_CAPTURE(changeCaseCase, Words, text::CaseMode::WordBeginnings)
    ->Name("BM_ChangeCase/Words")
    ->Apply(sizes);
BENCHMARK_CAPTURE(changeCaseCase, KeyWords, text::CaseMode::KeyWordBeginnings)
    ->Name("BM_ChangeCase/KeyWords")
    ->Apply(sizes);
BENCHMARK_CAPTURE(changeCaseCase, Hacker, text::CaseMode::Hacker)
    ->Name("BM_ChangeCase/Hacker")
    ->Apply(sizes);

BENCHMARK_CAPTURE(historyLinesCase, CarriageReturns, "\r")
    ->Name("BM_HistoryLines/CarriageReturns")
    ->Apply(sizes);
BENCHMARK_CAPTURE(historyLinesCase, CrLf, "\r\n")->Name("BM_HistoryLines/CrLf")->Apply(sizes);
BENCHMARK_CAPTURE(historyLinesCase, OneLine, "{*?[")->Name("BM_HistoryLines/OneLine")->Apply(sizes);
BENCHMARK(historyFileCase)->Name("BM_HistoryLines/File")->Apply(sizes);

BENCHMARK_CAPTURE(utf8Case, FourBytes, "\xF0\x9F\x8E\xB5")->Name("BM_Utf8/FourBytes")->Apply(sizes);
BENCHMARK_CAPTURE(utf8Case, StrayBytes, "\xF0\x9F\xFF")->Name("BM_Utf8/StrayBytes")->Apply(sizes);

BENCHMARK_MAIN();
