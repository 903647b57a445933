#include "cli/HeadlessHost.h"

#include "cli/OutputEscapes.h"
#include "filelist/FileList.h"
#include "text/TextTools.h"

#include <cstring>

namespace morwick::cli {

void HeadlessHost::setOperation(std::string label, bool countsFiles) {
    m_label = std::move(label);
    m_countsFiles = countsFiles;
    // Now, not when the run is entered: a worker draws its first step while it is set up.
    m_progress.begin(m_label);
}

void HeadlessHost::enterRunningState() {}

void HeadlessHost::showProgress(int position, int maximum) {
    m_progress.update([&] {
        if (m_countsFiles && m_list)
            return std::to_string(m_list->count()) + " files listed";
        return std::to_string(position) + " of " + std::to_string(maximum);
    });
}

void HeadlessHost::leaveRunningState() {
    m_progress.end();
}

void HeadlessHost::folderUnreadable(const Text& folder, int error) {
    m_unreadFolders.fetch_add(1);
    // Named as the command line names a folder: without the separator at its end.
    TextView name = folder;
    if (name.size() > 1 && name.back() == text::PathSeparator)
        name.remove_suffix(1);
    m_progress.message("morwick-cli: cannot read folder '" + plainEscaped(name) +
                       "': " + std::strerror(error));
}

void HeadlessHost::runFailed(const char* reason) {
    m_runFailed.store(true);
    m_progress.message("morwick-cli: " + m_label + " stopped: " + reason);
}

} // namespace morwick::cli
