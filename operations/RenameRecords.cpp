#include "operations/RenameRecords.h"

#include "filelist/FileList.h"
#include "journal/BatchWriter.h"
#include "operations/JournalPlan.h"

namespace morwick::operations {

std::size_t ListRecords::place(int index) const {
    if (!m_journal || static_cast<std::size_t>(index) >= m_place.size())
        return JournalPlan::NotPlanned;
    return m_place[static_cast<std::size_t>(index)];
}

void ListRecords::temporary(int index, const std::string& temporaryName) {
    if (const std::size_t at = place(index); at != JournalPlan::NotPlanned)
        m_journal->temporary(at, temporaryName);
}

void ListRecords::renamed(int index) {
    if (const std::size_t at = place(index); at != JournalPlan::NotPlanned)
        m_journal->renamed(at);
}

void ListRecords::failed(int index, int error) {
    if (const std::size_t at = place(index); at != JournalPlan::NotPlanned)
        m_journal->failed(at, error);
}

void ListRecords::movedBack(int index) {
    if (const std::size_t at = place(index); at != JournalPlan::NotPlanned)
        m_journal->movedBack(at);
}

void ListRecords::outcome(int index, const filelist::EntryOutcome& outcome) {
    m_list.writeOutcome(index, outcome);
}

RecordStep& BufferedRecords::add(int index, RecordStep::Kind kind) {
    RecordStep& step = m_steps->emplace_back();
    step.index = index;
    step.kind = kind;
    return step;
}

void BufferedRecords::progress(int steps) {
    if (steps > 0)
        add(steps, RecordStep::Kind::Progress);
}

void BufferedRecords::temporary(int index, const std::string& temporaryName) {
    add(index, RecordStep::Kind::Temporary).temporary = temporaryName;
}

void BufferedRecords::renamed(int index) {
    add(index, RecordStep::Kind::Renamed);
}

void BufferedRecords::failed(int index, int error) {
    add(index, RecordStep::Kind::Failed).error = error;
}

void BufferedRecords::movedBack(int index) {
    add(index, RecordStep::Kind::MovedBack);
}

void BufferedRecords::outcome(int index, const filelist::EntryOutcome& outcome) {
    RecordStep& step = add(index, RecordStep::Kind::Outcome);
    step.image = outcome.stateImage;
    step.error = outcome.error;
    step.report = outcome.report;
    if (outcome.name) {
        step.hasName = true;
        step.name.assign(*outcome.name);
    }
    if (outcome.originalName) {
        step.hasOriginalName = true;
        step.originalName.assign(*outcome.originalName);
    }
}

int replay(const std::vector<RecordStep>& steps, RenameRecords& records, bool outcomesStep) {
    int progress = 0;
    for (const RecordStep& step : steps) {
        switch (step.kind) {
        case RecordStep::Kind::Temporary:
            records.temporary(step.index, step.temporary);
            break;
        case RecordStep::Kind::Renamed:
            records.renamed(step.index);
            break;
        case RecordStep::Kind::Failed:
            records.failed(step.index, step.error);
            break;
        case RecordStep::Kind::MovedBack:
            records.movedBack(step.index);
            break;
        case RecordStep::Kind::Progress:
            progress += step.index;
            break;
        case RecordStep::Kind::Outcome: {
            filelist::EntryOutcome outcome(step.report, step.image);
            outcome.error = step.error;
            if (step.hasName)
                outcome.name = step.name;
            if (step.hasOriginalName)
                outcome.originalName = step.originalName;
            records.outcome(step.index, outcome);
            progress += outcomesStep ? 1 : 0;
            break;
        }
        }
    }
    return progress;
}

} // namespace morwick::operations
