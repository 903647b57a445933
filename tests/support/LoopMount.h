#pragma once

// A fresh FAT or exFAT file system, as a user plugs in, mounted through FUSE on a loop device
// for one test: these are the file systems without RENAME_NOREPLACE and without hard links, and
// they ignore letter case. Needs root, /dev/fuse, loop devices and the Debian packages
// exfat-fuse, exfatprogs, fusefat and dosfstools; why() tells which one is missing.

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

enum class MountKind { ExFat, Fat };

inline const char* mountKindName(MountKind kind) {
    return kind == MountKind::ExFat ? "exFAT" : "FAT";
}

class LoopMount {
public:
    // Makes an image in imageFolder (which must not lie on the mount point) and mounts it on
    // mountPoint, an empty folder.
    LoopMount(MountKind kind, const std::string& imageFolder, const std::string& mountPoint)
        : m_mountPoint(mountPoint) {
        if (geteuid() != 0) {
            m_why = "mounting needs root";
            return;
        }
        for (const char* device : {"/dev/fuse", "/dev/loop-control"}) {
            if (access(device, R_OK | W_OK) != 0) {
                m_why = std::string(device) + " is missing: no FUSE or loop devices here";
                return;
            }
        }
        const bool exFat = kind == MountKind::ExFat;
        const char* const exFatTools[] = {"mkfs.exfat", "mount.exfat-fuse"};
        const char* const fatTools[] = {"mkfs.fat", "fusefat"};
        for (const char* tool : exFat ? exFatTools : fatTools) {
            if (!onPath(tool)) {
                m_why = std::string(tool) + " is not installed";
                return;
            }
        }
        const std::string image = imageFolder + (exFat ? "exfat.img" : "fat.img");
        if (!run("truncate -s 64M '" + image + "'") ||
            !run(std::string(exFat ? "mkfs.exfat " : "mkfs.fat ") + "'" + image + "'")) {
            m_why = "the image could not be made";
            return;
        }
        m_loop = output("losetup -f --show '" + image + "'");
        if (m_loop.empty()) {
            m_why = "no free loop device (losetup failed)";
            return;
        }
        const std::string mount = exFat ? "mount.exfat-fuse '" + m_loop + "' '" + mountPoint + "'"
                                        : "fusefat -o rw+ '" + m_loop + "' '" + mountPoint + "'";
        if (!run(mount)) {
            m_why = "the FUSE mount failed: " + mount;
            return;
        }
        m_mounted = true;
    }
    ~LoopMount() {
        if (m_mounted && umount2(m_mountPoint.c_str(), 0) != 0)
            umount2(m_mountPoint.c_str(), MNT_DETACH);
        if (!m_loop.empty())
            run("losetup -d '" + m_loop + "'");
    }
    LoopMount(const LoopMount&) = delete;
    LoopMount& operator=(const LoopMount&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }

private:
    static bool onPath(const std::string& tool) { return run("command -v " + tool); }
    static bool run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    static std::string output(const std::string& command) {
        std::string text;
        if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                text += buffer;
            if (pclose(pipe) != 0)
                text.clear();
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    std::string m_mountPoint;
    std::string m_loop;
    std::string m_why;
    bool m_mounted = false;
};

} // namespace testing_support
