#pragma once

// A fresh temporary folder for one test, removed with everything in it afterwards, and small
// helpers to make and read files there.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

class TTempFolder {
public:
    TTempFolder() {
        // temp_directory_path honours TMPDIR, so a run can keep its files on a disk of its choice.
        std::string pattern = std::filesystem::temp_directory_path() / "morwick-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern + "/";
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // Ends in "/".
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + relative; }

    // Writes a file (its folders made first) with the given content; returns its full path.
    std::string Write(const std::string& relative, const std::string& content = "x") const {
        std::string full = path_ + relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    std::string MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(path_ + relative);
        return path_ + relative + "/";
    }
    // The content of a file, or "<missing>".
    std::string Read(const std::string& relative) const {
        std::ifstream in(path_ + relative, std::ios::binary);
        if (!in)
            return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names directly in a folder of this one ("" for itself).
    std::set<std::string> Names(const std::string& relative = "") const {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(path_ + relative))
            names.insert(item.path().filename().string());
        return names;
    }

private:
    std::string path_;
};
