#pragma once

// The host of the operations when there is no window: nothing to lock or refresh, only the
// progress line. Add operations show how many files are listed (their bar cycles), the others
// the entry reached and the number of entries. A folder an add cannot read is named on the
// stream of the progress line, with the reason, as the walk meets it.

#include "cli/ProgressLine.h"
#include "operations/WorkerHost.h"

#include <atomic>
#include <string>

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

class HeadlessHost : public operations::WorkerHost {
public:
    explicit HeadlessHost(ProgressLine& progress) : m_progress(progress) {}

    // The list whose length the add operations show; the session that owns it is made after
    // its host.
    void setList(const filelist::FileList& list) { m_list = &list; }

    // Before each operation starts.
    void setOperation(std::string label, bool countsFiles);

    void enterRunningState() override;
    void showProgress(int position, int maximum) override;
    void leaveRunningState() override;
    void refreshSelection() override {}
    void updateFileCount() override {}
    void runFailed(const char* reason) override;
    void folderUnreadable(const Text& folder, int error) override;

    // The folders that the adds so far could not read.
    int unreadFolderCount() const { return m_unreadFolders.load(); }
    // An operation broke off on an error (runFailed).
    bool anyRunFailed() const { return m_runFailed.load(); }

private:
    const filelist::FileList* m_list = nullptr;
    ProgressLine& m_progress;
    std::string m_label;
    bool m_countsFiles = false;
    std::atomic<int> m_unreadFolders{0};
    std::atomic<bool> m_runFailed{false};
};

} // namespace morwick::cli
