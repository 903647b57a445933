#pragma once

// The system call behind renameNoReplace, replaceable by tests: a file system without
// RENAME_NOREPLACE, or one that refuses a rename, can then be shown on any machine.

namespace morwick::platform {

// renameat2's own signature.
using RenameAt2Call = int (*)(int fromFolder, const char* from, int toFolder, const char* to,
                              unsigned int flags);

// The call renameNoReplace makes from now on; nullptr is the real renameat2. Set it while no
// other thread renames.
void setRenameCall(RenameAt2Call call) noexcept;
RenameAt2Call renameCall() noexcept;

// Puts call in place for a scope and the one before it back at its end.
class ScopedRenameCall {
public:
    explicit ScopedRenameCall(RenameAt2Call call) noexcept : m_before(renameCall()) {
        setRenameCall(call);
    }
    ~ScopedRenameCall() { setRenameCall(m_before); }
    ScopedRenameCall(const ScopedRenameCall&) = delete;
    ScopedRenameCall& operator=(const ScopedRenameCall&) = delete;

private:
    RenameAt2Call m_before;
};

} // namespace morwick::platform
