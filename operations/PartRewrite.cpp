#include "operations/PartRewrite.h"

#include "engine/SearchEngine.h"
#include "operations/Border.h"
#include "operations/EntryFiles.h"
#include "operations/Reports.h"

#include <algorithm>
#include <cstdint>

namespace morwick::operations {

std::optional<std::int64_t> fileTimeFor(bool needsFileTime, const metadata::TagRecord* record,
                                        TextView folder, TextView name) {
    if (!needsFileTime || (record && record->media && record->media->taken))
        return std::nullopt;
    return modifiedTimeOf(folder, name);
}

int searchPart(engine::SearchEngine& engine, TextView part, bool replace,
               const filelist::EntrySnapshot* entry, int index, bool needsFileTime) {
    engine.assignText(part);
    engine.search();
    const int found = engine.count();
    if (!replace || found == 0)
        return found;
    // Parameters take part in the replacement only, so they are set after the search.
    if (entry && entry->id != filelist::NoEntry)
        engine.params().setRecordValues(entry->tagRecord.record(), entry->originalName, index,
                                        entry->folderText(),
                                        fileTimeFor(needsFileTime, entry->tagRecord.record(),
                                                    entry->folderText(), entry->originalName));
    engine.replace();
    return found;
}

bool fitsNoName(const InsertDeleteCaseArgs& args) {
    switch (args.mode) {
    case InsertDeleteCaseMode::Insert:
        return args.insertText.empty() || args.border1.value < 0;
    case InsertDeleteCaseMode::Delete:
        return args.border1.value < 0 || args.border2.value < 0;
    case InsertDeleteCaseMode::ChangeCase:
        break;
    }
    return false;
}

namespace {

void insertOrDelete(const InsertDeleteCaseArgs& args, engine::SearchEngine& engine,
                    const filelist::EntrySnapshot& entry, int index, Text& text, PartChange& change,
                    bool needsFileTime) {
    const auto reportAs = [&](TextView report, filelist::StateImage image, bool write) {
        change.report.assign(report);
        change.image = image;
        change.write = write;
    };
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t p1 = borderToPos(args.border1, text);
    const std::int64_t p2 = borderToPos(args.border2, text);
    const auto outside = [length](std::int64_t p) { return p < 1 || p > length + 1; };
    if (outside(p1) || outside(p2)) {
        reportAs(reports::BordersOutOfRange, filelist::StateImage::Failed, false);
        return;
    }
    if (args.mode == InsertDeleteCaseMode::Delete) {
        if (p1 == p2) {
            reportAs(reports::RangeEmpty, filelist::StateImage::Unchanged, true);
            return;
        }
        const std::int64_t start = std::min(p1, p2);
        const std::int64_t count = std::max(p1, p2) - start;
        text.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
        reportAs(reports::deleted(count, start), filelist::StateImage::Done, true);
        return;
    }
    if (engine.useParams() && entry.id != filelist::NoEntry) {
        engine.params().setRecordValues(entry.tagRecord.record(), entry.name, index,
                                        entry.folderText(),
                                        fileTimeFor(needsFileTime, entry.tagRecord.record(),
                                                    entry.folderText(), entry.originalName));
        text.insert(static_cast<std::size_t>(p1 - 1), engine.params().expand(args.insertText));
    } else {
        text.insert(static_cast<std::size_t>(p1 - 1), args.insertText);
    }
    // Every insert changes its entry: "~counter" goes on to the next number.
    engine.params().counter().counted();
    reportAs(reports::insertedAt(p1), filelist::StateImage::Done, true);
}

} // namespace

void changePart(const InsertDeleteCaseArgs& args, const text::SmallWords* smallWords,
                engine::SearchEngine& engine, const filelist::EntrySnapshot& entry, int index,
                Text& part, PartChange& change, const text::CaseCoin& coin, bool needsFileTime) {
    if (args.mode == InsertDeleteCaseMode::ChangeCase) {
        part = text::changeCase(part, args.caseMode, smallWords, coin, args.caseLetters);
        change.report.assign(reports::ChangedCase);
        change.image = filelist::StateImage::Done;
        change.write = true;
        return;
    }
    insertOrDelete(args, engine, entry, index, part, change, needsFileTime);
}

} // namespace morwick::operations
