#pragma once

// The system call behind RenameNoReplace, replaceable by tests: a file system without
// RENAME_NOREPLACE, or one that refuses a rename, can then be shown on any machine.

namespace platform {

// renameat2's own signature.
using TRenameAt2Call = int (*)(int fromFolder, const char* from, int toFolder, const char* to,
                               unsigned int flags);

// The call RenameNoReplace makes from now on; nullptr is the real renameat2. Set it while no
// other thread renames.
void SetRenameCall(TRenameAt2Call call) noexcept;
TRenameAt2Call RenameCall() noexcept;

// Puts call in place for a scope and the one before it back at its end.
class TScopedRenameCall {
public:
    explicit TScopedRenameCall(TRenameAt2Call call) noexcept : before_(RenameCall()) {
        SetRenameCall(call);
    }
    ~TScopedRenameCall() { SetRenameCall(before_); }
    TScopedRenameCall(const TScopedRenameCall&) = delete;
    TScopedRenameCall& operator=(const TScopedRenameCall&) = delete;

private:
    TRenameAt2Call before_;
};

} // namespace platform
