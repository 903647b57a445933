#include "cli/HeadlessHost.h"

#include "filelist/FileList.h"

void THeadlessHost::SetOperation(std::string label, bool countsFiles) {
    label_ = std::move(label);
    countsFiles_ = countsFiles;
}

void THeadlessHost::EnterRunningState() {
    progress_.Begin(label_);
}

void THeadlessHost::ShowProgress(int position, int maximum) {
    progress_.Update([&] {
        if (countsFiles_ && list_)
            return std::to_string(list_->Count()) + " files listed";
        return std::to_string(position) + " of " + std::to_string(maximum);
    });
}

void THeadlessHost::LeaveRunningState() {
    progress_.End();
}
