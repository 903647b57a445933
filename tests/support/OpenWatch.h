#pragma once

// For tests of code that must never open some files (FIFOs, device nodes): a harmless device
// node to put in a temporary folder, and a watch that tells which files anything has opened.

#include <map>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testing_support {

// A character device with the numbers of /dev/null, so that an open by mistake does no harm.
// False where making device nodes is not allowed (no root, or a container that forbids it).
inline bool makeNullDevice(const std::string& path) {
    return mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
}

// Sees every open of the files it watches, by any process and through any link, from the
// moment each is watched: stat, lstat and readlink are no opens and do not show.
class OpenWatch {
public:
    OpenWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch() {
        if (m_fd >= 0)
            close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Watches the file at path (a link is followed to the file it leads to). False when the
    // watch cannot be set.
    bool watch(const std::string& path) {
        const int wd = m_fd < 0 ? -1 : inotify_add_watch(m_fd, path.c_str(), IN_OPEN);
        if (wd < 0)
            return false;
        m_paths[wd] = path;
        return true;
    }

    // The watched paths opened since the last call. The kernel queues the event during the
    // open itself, so nothing needs to be waited for.
    std::set<std::string> opened() {
        std::set<std::string> paths;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if ((event->mask & IN_OPEN) != 0)
                    paths.insert(m_paths[event->wd]);
            }
        }
        return paths;
    }

private:
    int m_fd;
    std::map<int, std::string> m_paths;
};

} // namespace testing_support
