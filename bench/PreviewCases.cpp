// The window's live preview, one keystroke at a time: the current entry has a name of 255
// characters (the longest a Linux file system allows) and each keystroke works the preview out
// again as the window does (session/Preview.h: a copy of the engine's settings, the run's own
// step for one entry). Prints for each case the slowest keystroke (the median of its
// repetitions) and the mean of them all, as "bench: KEY N" lines for bench_measure:
//
//   bench_preview [REPETITIONS]
//
//   music    typing «^^{n} - *{a} - *{t}» (wildcards and variables), then «{a} - {n} - {t}»
//   jokers   typing «*?*?*?…*?b» into a name of 255 «a»: the most the matcher tries for a name
//   params   typing «~artist - ~title - ~index - ~name» as a replacement, parameters on
//   insert   typing «~artist - ~title - » as the text to insert, parameters on
//   delete   stepping both borders of a deletion over the name
//   case     each case button in turn
//
// The exit status is 1 when a preview is not what the case expects.

#include "engine/SearchEngine.h"
#include "filelist/FileList.h"
#include "session/Preview.h"
#include "text/ChangeCase.h"
#include "text/Text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::operations;
using namespace morwick::session;

namespace {

constexpr std::size_t NameLength = 255;

// «07 - <artist> - <title>.mp3», 255 characters.
Text musicName() {
    const Text extension = U".mp3";
    Text name = U"07 - The Long Named Orchestra And Its Friends From Far Away - ";
    while (name.size() + extension.size() < NameLength)
        name.push_back(U'a' + static_cast<char32_t>(name.size() % 26));
    return name + extension;
}

struct Keystrokes {
    const char* key;
    // The preview after keystroke i of count.
    std::function<Preview(int i)> preview;
    int count;
};

void print(const std::string& key, double value) {
    std::printf("bench: %s %.4f\n", key.c_str(), value);
}

// The slowest keystroke and the mean, each keystroke's time the median of its repetitions.
bool measure(const Keystrokes& keys, int repetitions) {
    std::vector<double> perKey;
    bool shown = false;
    for (int i = 0; i < keys.count; ++i) {
        std::vector<double> times;
        for (int r = 0; r < repetitions; ++r) {
            const auto start = std::chrono::steady_clock::now();
            const Preview preview = keys.preview(i);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            shown = shown || preview.kind != Preview::Kind::Nothing;
        }
        std::nth_element(times.begin(), times.begin() + repetitions / 2, times.end());
        perKey.push_back(times[static_cast<std::size_t>(repetitions / 2)]);
    }
    double sum = 0;
    for (double t : perKey)
        sum += t;
    print(std::string(keys.key) + "_ms", *std::max_element(perKey.begin(), perKey.end()));
    print(std::string(keys.key) + "_mean_ms", sum / static_cast<double>(perKey.size()));
    if (!shown)
        std::fprintf(stderr, "bench_preview: %s showed nothing\n", keys.key);
    return shown;
}

// The first n characters of text, as typed so far.
Text typed(TextView text, int n) {
    return Text(text.substr(0, static_cast<std::size_t>(n)));
}

} // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
    FileList list;
    // The current entry is the second of three, as in a list the user is working through.
    list.addEntry(U"/music/01 - Opening.mp3", 0, 1);
    list.addEntry(Text(U"/music/") + musicName(), 0, 1);
    Text plain(NameLength - 4, U'a');
    list.addEntry(Text(U"/music/") + plain + U".txt", 0, 1);
    list.setSelected(1, true);
    const int current = list.currentIndex();
    engine::SearchEngine engine;
    engine.setParameterKeys(engine::standardParameterKeys());

    const TextView pattern = U"^^{n} - *{a} - *{t}";
    const TextView replacement = U"{a} - {n} - {t}";
    const auto music = [&](int i) {
        SearchArgs args;
        args.useWildcards = true;
        const int inPattern = static_cast<int>(pattern.size());
        args.findWhat = i < inPattern ? typed(pattern, i + 1) : Text(pattern);
        args.replace = ReplaceArgs{i < inPattern ? Text() : typed(replacement, i - inPattern + 1),
                                   false, true};
        return previewSearch(list, current, engine, args);
    };
    Text jokers;
    for (int i = 0; i < 20; ++i)
        jokers += U"*?";
    jokers += U"b";
    const auto jokerKeys = [&](int i) {
        SearchArgs args;
        args.useWildcards = true;
        args.findWhat = typed(jokers, i + 1);
        args.replace = ReplaceArgs{U"x", false, false};
        args.workMode = WorkMode::Whole;
        return previewSearch(list, 2, engine, args);
    };
    const TextView paramText = U"~artist - ~title - ~index - ~name";
    const auto params = [&](int i) {
        SearchArgs args;
        args.useWildcards = true;
        args.findWhat = U"*";
        args.replace = ReplaceArgs{typed(paramText, i + 1), true, false};
        return previewSearch(list, current, engine, args);
    };
    const TextView insertText = U"~artist - ~title - ";
    const auto insert = [&](int i) {
        InsertDeleteCaseArgs args =
            InsertDeleteCaseArgs::insert(typed(insertText, i + 1), Border{i % 100, false});
        args.useParams = true;
        return previewChange(list, current, engine, args);
    };
    const auto deletion = [&](int i) {
        return previewChange(
            list, current, engine,
            InsertDeleteCaseArgs::deletion(Border{i % 100, false}, Border{i % 100, true}));
    };
    const auto cases = [&](int i) {
        return previewChange(list, current, engine,
                             InsertDeleteCaseArgs::changeCase(i % 8, &text::caseSmallWords()));
    };
    const Keystrokes all[] = {
        {"music", music, static_cast<int>(pattern.size() + replacement.size())},
        {"jokers", jokerKeys, static_cast<int>(jokers.size())},
        {"params", params, static_cast<int>(paramText.size())},
        {"insert", insert, static_cast<int>(insertText.size())},
        {"delete", deletion, 100},
        {"case", cases, 8},
    };
    bool ok = true;
    for (const Keystrokes& keys : all)
        ok = measure(keys, repetitions) && ok;
    // The example the status line shows: the halves swapped.
    const Preview last = music(static_cast<int>(pattern.size() + replacement.size()) - 1);
    if (last.kind != Preview::Kind::Renamed || last.after.substr(0, 5) == U"07 - ") {
        std::fprintf(stderr, "bench_preview: the music pattern did not swap the name\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
