#include "cli/RunSummary.h"

#include "cli/ListRecords.h"
#include "cli/NamesBefore.h"
#include "operations/Reports.h"

namespace morwick::cli {

namespace {

// The suffix of operations::tempName: the marker and five decimal digits.
bool endsInTemporarySuffix(TextView name) {
    constexpr TextView Marker = U".Temp By Morwick ";
    constexpr std::size_t Digits = 5;
    if (name.size() < Marker.size() + Digits)
        return false;
    const TextView digits = name.substr(name.size() - Digits);
    for (const Char c : digits)
        if (c < U'0' || c > U'9')
            return false;
    return name.substr(name.size() - Digits - Marker.size(), Marker.size()) == Marker;
}

} // namespace

RunCounts countOutcomes(const filelist::FileList& list, const NamesBefore& before) {
    RunCounts counts;
    forEachEntry(list, [&](const filelist::FileEntry& entry) {
        if (entry.report == operations::reports::RenamedSuccessfully ||
            entry.report == operations::reports::RenamedBack)
            ++counts.renamed;
        if (entry.stateImage == filelist::StateImage::Unchanged)
            ++counts.unchanged;
        if (entry.stateImage != filelist::StateImage::Failed)
            return;
        ++counts.failed;
        if (entry.originalName != before.of(entry) && endsInTemporarySuffix(entry.originalName))
            ++counts.leftUnderTemporary;
    });
    return counts;
}

std::string summaryLine(const RunCounts& counts) {
    return "morwick-cli: " + std::to_string(counts.renamed) + " renamed, " +
           std::to_string(counts.unchanged) + " unchanged, " + std::to_string(counts.failed) +
           " failed, " + std::to_string(counts.leftUnderTemporary) +
           " left under a temporary name\n";
}

} // namespace morwick::cli
