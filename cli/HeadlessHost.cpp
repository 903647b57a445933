#include "cli/HeadlessHost.h"

#include "filelist/FileList.h"

namespace morwick::cli {

void HeadlessHost::setOperation(std::string label, bool countsFiles) {
    m_label = std::move(label);
    m_countsFiles = countsFiles;
}

void HeadlessHost::enterRunningState() {
    m_progress.begin(m_label);
}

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

} // namespace morwick::cli
