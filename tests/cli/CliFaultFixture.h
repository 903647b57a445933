#pragma once

// The fixture of the fault tests: morwick-cli run under a fault tool and a time limit, files
// with bytes of their own made from a table, and the check that what changed on disk is what
// the reports say.

#include "cli/CliFixture.h"
#include "cli/FaultTools.h"
#include "cli/FolderState.h"

#include <algorithm>
#include <filesystem>

namespace cli_test {

// A file under the data folder, with bytes that tell it from every other; a name ending in "/"
// is a folder, and with LinkTo the item is a symbolic link to that text.
struct TItem {
    TItem(std::string name, std::string linkTo = {})
        : Name(std::move(name)), LinkTo(std::move(linkTo)) {}
    std::string Name;
    std::string LinkTo;
};

class CliFaultFixture : public CliFixture {
protected:
    // The folder that holds the data and program folders, ending in "/".
    std::string Root() const {
        const std::string data = Data();
        return data.substr(0, data.size() - std::string("data/").size());
    }

    // The bytes MakeItems gives the file name: a zero byte and a byte above 127 in each, so
    // that a text-only copy shows.
    static std::string BytesOf(const std::string& name) {
        return "bytes of " + name + std::string("\0\xff\n", 3);
    }

    void MakeItems(const std::vector<TItem>& items) {
        for (const TItem& item : items) {
            if (!item.LinkTo.empty())
                std::filesystem::create_symlink(item.LinkTo, Data() + item.Name);
            else
                Make(item.Name, BytesOf(item.Name));
        }
    }

    // The data folder emptied and made again from items.
    void RemakeItems(const std::vector<TItem>& items) {
        const std::string data = Data();
        std::filesystem::remove_all(data.substr(0, data.size() - 1));
        std::filesystem::create_directory(data);
        MakeItems(items);
    }

    // morwick-cli with args, after the words of wrapper (a fault tool), under the time limit.
    TProcessResult RunCliUnder(const std::vector<std::string>& wrapper,
                               const std::vector<std::string>& args) {
        std::vector<std::string> command = wrapper;
        command.push_back(MORWICK_CLI_PATH);
        command.insert(command.end(), args.begin(), args.end());
        TProcessOptions options;
        options.ProgramHome = Home();
        return RunGuarded(command, options);
    }
    TProcessResult RunCliGuarded(const std::vector<std::string>& args) {
        return RunCliUnder({}, args);
    }

    // The entry's file as a path relative to the data folder.
    std::string RelativePath(const TRecord& record) const {
        const std::string data = std::filesystem::canonical(Data()).string() + "/";
        const std::string path = record.Folder + record.Original;
        return path.starts_with(data) ? path.substr(data.size()) : "outside: " + path;
    }

    // No file lost, doubled or changed, every entry's file where its record says, and no name on
    // disk that the reports do not account for: a new name only for an entry renamed
    // successfully, or a temporary name for one whose rename failed half-way.
    void ExpectOnlyReportedChanges(const TFolderState& before, const TFolderState& after,
                                   const std::vector<TRecord>& records) const {
        const auto descriptions = [](const TFolderState& state) {
            std::vector<std::string> all;
            for (const auto& [path, what] : state)
                all.push_back(what);
            std::sort(all.begin(), all.end());
            return all;
        };
        EXPECT_EQ(descriptions(after), descriptions(before)) << "a file lost, doubled or changed";
        std::map<std::string, const TRecord*> byPath;
        for (const TRecord& record : records) {
            const std::string path = RelativePath(record);
            byPath[path] = &record;
            ASSERT_EQ(after.count(path), 1u) << "the entry's file is not where it says: " << path;
            if (record.Report == "Renamed successfully") {
                EXPECT_EQ(record.Name, record.Original);
            } else if (before.count(path) != 0) {
                EXPECT_EQ(after.at(path), before.at(path)) << path << ": " << record.Report;
            }
        }
        for (const auto& [path, what] : after) {
            if (before.count(path) != 0)
                continue;
            const auto record = byPath.find(path);
            ASSERT_NE(record, byPath.end()) << "a name no entry tells of: " << path;
            const std::string& report = record->second->Report;
            EXPECT_TRUE(report == "Renamed successfully" ||
                        (report == "Error while renaming" && TempMarked(path) != path))
                << path << ": " << report;
        }
    }
};

} // namespace cli_test
