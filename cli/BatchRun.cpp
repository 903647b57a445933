#include "cli/BatchRun.h"

#include "cli/ListRecords.h"
#include "cli/UndoRecords.h"
#include "text/ChangeCase.h"

#include <unordered_map>

namespace morwick::cli {

BatchRun::BatchRun(ProgressLine& progress) : m_host(progress), m_session(m_host) {
    m_host.setList(m_session.list());
    // Nothing is ever undone here: the steps would be work and memory spent for nothing.
    m_session.undo().setRecording(false);
}

void BatchRun::run(const char* label, bool countsFiles, const std::function<bool()>& start) {
    if (m_interrupted.load())
        return;
    m_host.setOperation(label, countsFiles);
    start();
    // An interrupt that came while the worker was being started found nothing to stop.
    if (m_interrupted.load())
        m_session.requestStop();
    m_session.wait();
}

void BatchRun::add(const AddRequest& request, bool recursive) {
    session::AddArguments args;
    const char* label = "Adding file";
    if (!request.isFolder) {
        args.files = {request.path};
    } else {
        args.what = recursive ? session::AddWhat::FolderTree : session::AddWhat::Folder;
        args.folder = request.path;
        label = recursive ? "Adding folder tree" : "Adding folder";
    }
    run(label, true, [&] { return m_session.add(args); });
}

void BatchRun::addPlan(const PlanFiles& plan) {
    session::AddArguments args;
    args.files = plan.files;
    run("Adding file", true, [&] { return m_session.add(args); });
    std::unordered_map<std::string, TextView> names;
    names.reserve(plan.names.size());
    std::vector<Text> newNames;
    newNames.reserve(plan.names.size());
    for (const auto& [path, name] : plan.names)
        newNames.push_back(text::fromUtf8(name));
    for (std::size_t i = 0; i < plan.names.size(); ++i)
        names.emplace(plan.names[i].first, newNames[i]);
    filelist::FileList& list = m_session.list();
    const int count = list.count();
    for (int i = 0; i < count; ++i) {
        const auto found = names.find(text::toUtf8(list.entryOriginalPath(i)));
        if (found != names.end())
            list.setName(i, found->second);
    }
}

void BatchRun::run(const CliOperation& operation, const CliOptions& options) {
    if (m_session.list().count() == 0)
        return;
    m_session.engine().params().counter().setSettings(options.counter);
    m_session.engine().params().setSlashReplacement(options.slashAs);
    session::SearchArgs search;
    search.workMode = options.part;
    search.findWhat = operation.pattern;
    search.matchCase = options.matchCase;
    search.wholeWords = options.wholeWords;
    search.useWildcards = options.wildcards;
    switch (operation.kind) {
    case CliOperationKind::Find:
        // The window's search only keeps these two from its previous replace; on the command
        // line the ticks hold for every operation, so a search sees them too.
        m_session.engine().setUseParams(options.params);
        m_session.engine().setUseVars(options.vars);
        run("Searching", false, [&] { return m_session.search(search); });
        return;
    case CliOperationKind::Replace:
        search.replace = session::ReplaceArgs{operation.text, options.params, options.vars};
        run("Replacing", false, [&] { return m_session.search(search); });
        return;
    case CliOperationKind::Insert: {
        operations::InsertDeleteCaseArgs idc =
            operations::InsertDeleteCaseArgs::insert(operation.text, operation.border1);
        idc.useParams = options.params;
        idc.workMode = options.part;
        run("Inserting", false, [&] { return m_session.changeNames(idc); });
        return;
    }
    case CliOperationKind::Delete: {
        operations::InsertDeleteCaseArgs idc =
            operations::InsertDeleteCaseArgs::deletion(operation.border1, operation.border2);
        idc.useParams = false;
        idc.workMode = options.part;
        run("Deleting", false, [&] { return m_session.changeNames(idc); });
        return;
    }
    case CliOperationKind::Case: {
        operations::InsertDeleteCaseArgs idc = operations::InsertDeleteCaseArgs::changeCase(
            operation.caseMode, &text::caseSmallWords());
        idc.workMode = options.part;
        idc.caseSeed = options.seed;
        idc.caseLetters =
            options.unicodeCase ? text::CaseLetters::Unicode : text::CaseLetters::Ascii;
        run("Changing case", false, [&] { return m_session.changeNames(idc); });
        return;
    }
    case CliOperationKind::Duplicates:
        run("Finding duplicates", false, [&] { return m_session.findDuplicates(); });
        return;
    case CliOperationKind::Nfc:
        // A list command, over the selection: here the whole list.
        m_session.selectAll();
        m_session.normalizeNames();
        return;
    }
}

void BatchRun::sort(CliOptions::Sort sort) {
    using Sort = CliOptions::Sort;
    switch (sort) {
    case Sort::None:
        return;
    case Sort::Natural:
        m_session.sortNatural();
        return;
    case Sort::Name:
        m_session.sortBy(filelist::ListColumn::Name);
        return;
    case Sort::Size:
        m_session.sortBy(filelist::ListColumn::Size);
        return;
    case Sort::Folder:
        m_session.sortBy(filelist::ListColumn::Folder);
        return;
    }
}

void BatchRun::apply() {
    if (m_session.list().count() == 0)
        return;
    m_namesBefore.remember(m_session.list());
    run("Applying changes", false, [&] {
        const bool started = m_session.apply();
        m_journalError = m_session.applyError();
        return started;
    });
}

void BatchRun::check() {
    if (m_session.list().count() == 0)
        return;
    run("Checking changes", false, [&] { return m_session.check(); });
}

void BatchRun::applyResolved() {
    if (m_session.list().count() == 0)
        return;
    m_namesBefore.remember(m_session.list());
    run("Applying changes", false, [&] {
        const bool started = m_session.applyResolved();
        m_journalError = m_session.applyError();
        return started;
    });
}

bool BatchRun::undoApply(const std::optional<std::string>& batchId) {
    bool started = false;
    run("Undoing", false, [&] {
        started = m_session.undoApply(batchId);
        m_undoError = m_session.undoError();
        return started;
    });
    if (started)
        listUndoneEntries(m_session.list(), m_session.undoResult(), m_namesBefore);
    return started;
}

void BatchRun::interrupt() {
    m_interrupted.store(true);
    m_session.requestStop();
}

int BatchRun::failedCount() const {
    int failed = 0;
    forEachEntry(m_session.list(), [&failed](const filelist::FileEntry& entry) {
        if (entry.stateImage == filelist::StateImage::Failed)
            ++failed;
    });
    return failed;
}

} // namespace morwick::cli
