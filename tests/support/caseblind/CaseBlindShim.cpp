// Preloaded into a child (LD_PRELOAD), makes the renames between two spellings of one name
// answer as the kernel's own file systems that ignore letter case do: renameat2 and linkat find
// the file itself under the new spelling (EEXIST), and a plain renameat onto it succeeds and
// does nothing. No system call is made for them, so strace counts only the real moves; every
// other call goes to the real function.

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <strings.h>

namespace {

const char* bareName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// Two spellings that differ in ASCII letter case only.
bool caseVariants(const char* from, const char* to) {
    if (from == nullptr || to == nullptr)
        return false;
    const char* a = bareName(from);
    const char* b = bareName(to);
    return std::strcmp(a, b) != 0 && strcasecmp(a, b) == 0;
}

// The next definition of name after this library's: libc's, or a sanitizer's interceptor.
template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned int);
using LinkAt = int (*)(int, const char*, int, const char*, int);
using RenameAt = int (*)(int, const char*, int, const char*);

} // namespace

extern "C" {

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned int flags) noexcept {
    if (caseVariants(from, to)) {
        errno = EEXIST;
        return -1;
    }
    static const RenameAt2 real = next<RenameAt2>("renameat2");
    return real(fromFolder, from, toFolder, to, flags);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    if (caseVariants(from, to)) {
        errno = EEXIST;
        return -1;
    }
    static const LinkAt real = next<LinkAt>("linkat");
    return real(fromFolder, from, toFolder, to, flags);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    if (caseVariants(from, to))
        return 0;
    static const RenameAt real = next<RenameAt>("renameat");
    return real(fromFolder, from, toFolder, to);
}

} // extern "C"
