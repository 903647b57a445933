#pragma once

// A fresh temporary folder for one test, removed with everything in it afterwards, and small
// helpers to make and read files there.

#include "support/DeepTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

class TempFolder {
public:
    TempFolder() {
        // temp_directory_path honours TMPDIR, so a run can keep its files on a disk of its choice.
        std::string pattern = std::filesystem::temp_directory_path() / "morwick-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern + "/";
    }
    ~TempFolder() {
        // remove_all names everything by its full path, which fails past PATH_MAX.
        const int fd = open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            testing_support::removeContents(fd);
            close(fd);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in "/".
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + relative; }

    // Writes a file (its folders made first) with the given content; returns its full path.
    std::string write(const std::string& relative, const std::string& content = "x") const {
        std::string full = m_path + relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    std::string makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(m_path + relative);
        return m_path + relative + "/";
    }
    // The content of a file, or "<missing>".
    std::string read(const std::string& relative) const {
        std::ifstream in(m_path + relative, std::ios::binary);
        if (!in)
            return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names directly in a folder of this one ("" for itself).
    std::set<std::string> names(const std::string& relative = "") const {
        std::set<std::string> theNames;
        for (const auto& item : std::filesystem::directory_iterator(m_path + relative))
            theNames.insert(item.path().filename().string());
        return theNames;
    }

private:
    std::string m_path;
};
