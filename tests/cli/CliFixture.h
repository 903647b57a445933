#pragma once

// A fresh temporary folder per test with a data folder for the files and a program folder of
// the tool's own (MORWICK_HOME), which exists so that the tool's runs do make it current, and
// a state folder of its own (MORWICK_STATE_HOME) for the journal of the batches it applies.

#include "cli/CliProcess.h"
#include "platform/FileTestTools.h"

#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace cli_test {

class CliFixture : public ::testing::Test {
protected:
    CliFixture() {
        std::filesystem::create_directory(m_root / "home");
        std::filesystem::create_directory(m_root / "data");
    }

    // The data folder, ending in "/".
    std::string data() const { return m_root / "data/"; }
    std::string home() const { return m_root / "home"; }
    // The tool's state folder (MORWICK_STATE_HOME); its journal is journal() in it.
    std::string state() const { return m_root / "state"; }
    std::string journal() const { return m_root / "state/journal/"; }

    // A file (or folder, for a name ending in "/") under the data folder; parents are made.
    std::string make(const std::string& relative, const std::string& content = "x") {
        std::string path = data() + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!relative.empty() && relative.back() != '/')
            testing_support::writeFile(path, content);
        return path;
    }

    ProcessResult run(const std::vector<std::string>& args, ProcessOptions options = {}) {
        options.programHome = home();
        if (options.stateHome.empty())
            options.stateHome = state();
        return runCli(args, options);
    }

    // The names in folder, as bytes.
    static std::set<std::string> namesIn(const std::string& folder) {
        std::set<std::string> names;
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* item = readdir(dir)) {
                const std::string name = item->d_name;
                if (name != "." && name != "..")
                    names.insert(name);
            }
            closedir(dir);
        }
        return names;
    }

private:
    TempFolder m_root;
};

} // namespace cli_test
