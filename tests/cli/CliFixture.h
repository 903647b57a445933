#pragma once

// A fresh temporary folder per test with a data folder for the files and a program folder of
// the tool's own (MORWICK_HOME), which exists so that the tool's runs do make it current.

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
        std::filesystem::create_directory(root_ / "home");
        std::filesystem::create_directory(root_ / "data");
    }

    // The data folder, ending in "/".
    std::string Data() const { return root_ / "data/"; }
    std::string Home() const { return root_ / "home"; }

    // A file (or folder, for a name ending in "/") under the data folder; parents are made.
    std::string Make(const std::string& relative, const std::string& content = "x") {
        const std::string path = Data() + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!relative.empty() && relative.back() != '/')
            testing_support::WriteFile(path, content);
        return path;
    }

    TProcessResult Run(const std::vector<std::string>& args, TProcessOptions options = {}) {
        options.ProgramHome = Home();
        return RunCli(args, options);
    }

    // The names in folder, as bytes.
    static std::set<std::string> NamesIn(const std::string& folder) {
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
    TTempFolder root_;
};

} // namespace cli_test
