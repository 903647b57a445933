#pragma once

// The system calls behind the renames, replaceable by tests: a file system without
// RENAME_NOREPLACE or without hard links, or one that refuses a rename, can then be shown on
// any machine.

namespace morwick::platform {

// renameat2's own signature.
using RenameAt2Call = int (*)(int fromFolder, const char* from, int toFolder, const char* to,
                              unsigned int flags);
// linkat's own signature.
using LinkAtCall = int (*)(int fromFolder, const char* from, int toFolder, const char* to,
                           int flags);
// renameat's own signature: the plain rename of the checked way.
using RenameAtCall = int (*)(int fromFolder, const char* from, int toFolder, const char* to);

// The calls the renames make from now on; nullptr is the real one. Set them while no other
// thread renames.
void setRenameCall(RenameAt2Call call) noexcept;
RenameAt2Call renameCall() noexcept;
void setLinkCall(LinkAtCall call) noexcept;
LinkAtCall linkCall() noexcept;
void setPlainRenameCall(RenameAtCall call) noexcept;
RenameAtCall plainRenameCall() noexcept;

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

class ScopedLinkCall {
public:
    explicit ScopedLinkCall(LinkAtCall call) noexcept : m_before(linkCall()) { setLinkCall(call); }
    ~ScopedLinkCall() { setLinkCall(m_before); }
    ScopedLinkCall(const ScopedLinkCall&) = delete;
    ScopedLinkCall& operator=(const ScopedLinkCall&) = delete;

private:
    LinkAtCall m_before;
};

class ScopedPlainRenameCall {
public:
    explicit ScopedPlainRenameCall(RenameAtCall call) noexcept : m_before(plainRenameCall()) {
        setPlainRenameCall(call);
    }
    ~ScopedPlainRenameCall() { setPlainRenameCall(m_before); }
    ScopedPlainRenameCall(const ScopedPlainRenameCall&) = delete;
    ScopedPlainRenameCall& operator=(const ScopedPlainRenameCall&) = delete;

private:
    RenameAtCall m_before;
};

} // namespace morwick::platform
