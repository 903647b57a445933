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
// is a folder, and with linkTo the item is a symbolic link to that text.
struct Item {
    Item(std::string theName, std::string theLinkTo = {})
        : name(std::move(theName)), linkTo(std::move(theLinkTo)) {}
    std::string name;
    std::string linkTo;
};

class CliFaultFixture : public CliFixture {
protected:
    // The folder that holds the data and program folders, ending in "/".
    std::string root() const {
        const std::string theData = data();
        return theData.substr(0, theData.size() - std::string("data/").size());
    }

    // The bytes makeItems gives the file name: a zero byte and a byte above 127 in each, so
    // that a text-only copy shows.
    static std::string bytesOf(const std::string& name) {
        return "bytes of " + name + std::string("\0\xff\n", 3);
    }

    void makeItems(const std::vector<Item>& items) {
        for (const Item& item : items) {
            if (!item.linkTo.empty())
                std::filesystem::create_symlink(item.linkTo, data() + item.name);
            else
                make(item.name, bytesOf(item.name));
        }
    }

    // The data folder emptied and made again from items.
    void remakeItems(const std::vector<Item>& items) {
        const std::string theData = data();
        std::filesystem::remove_all(theData.substr(0, theData.size() - 1));
        std::filesystem::create_directory(theData);
        makeItems(items);
    }

    // morwick-cli with args, after the words of wrapper (a fault tool), under the time limit.
    ProcessResult runCliUnder(const std::vector<std::string>& wrapper,
                              const std::vector<std::string>& args) {
        std::vector<std::string> command = wrapper;
        command.emplace_back(MORWICK_CLI_PATH);
        command.insert(command.end(), args.begin(), args.end());
        ProcessOptions options;
        options.programHome = home();
        options.stateHome = state();
        // A child that gave up root journals in a folder it may write.
        if (std::find(wrapper.begin(), wrapper.end(), "setpriv") != wrapper.end()) {
            options.stateHome = root() + "state-of-nobody";
            std::filesystem::create_directories(options.stateHome);
            std::filesystem::permissions(options.stateHome, std::filesystem::perms::all);
        }
        return runGuarded(command, options);
    }
    ProcessResult runCliGuarded(const std::vector<std::string>& args) {
        return runCliUnder({}, args);
    }

    // The entry's file as a path relative to the data folder.
    std::string relativePath(const Record& record) const {
        const std::string theData = std::filesystem::canonical(data()).string() + "/";
        const std::string path = record.folder + record.original;
        return path.starts_with(theData) ? path.substr(theData.size()) : "outside: " + path;
    }

    // No file lost, doubled or changed, every entry's file where its record says, and no name on
    // disk that the reports do not account for: a new name only for an entry renamed
    // successfully, or a temporary name for one whose rename failed half-way.
    void expectOnlyReportedChanges(const FolderState& before, const FolderState& after,
                                   const std::vector<Record>& records) const {
        const auto descriptions = [](const FolderState& state) {
            std::vector<std::string> all;
            for (const auto& [path, what] : state)
                all.push_back(what);
            std::sort(all.begin(), all.end());
            return all;
        };
        EXPECT_EQ(descriptions(after), descriptions(before)) << "a file lost, doubled or changed";
        std::map<std::string, const Record*> byPath;
        for (const Record& record : records) {
            const std::string path = relativePath(record);
            byPath[path] = &record;
            ASSERT_EQ(after.count(path), 1u) << "the entry's file is not where it says: " << path;
            if (record.report == "Renamed successfully") {
                EXPECT_EQ(record.name, record.original);
            } else if (before.count(path) != 0) {
                EXPECT_EQ(after.at(path), before.at(path)) << path << ": " << record.report;
            }
        }
        for (const auto& [path, what] : after) {
            if (before.count(path) != 0)
                continue;
            const auto record = byPath.find(path);
            ASSERT_NE(record, byPath.end()) << "a name no entry tells of: " << path;
            const std::string& report = record->second->report;
            EXPECT_TRUE(report == "Renamed successfully" ||
                        (report == "Error while renaming" && tempMarked(path) != path))
                << path << ": " << report;
        }
    }
};

} // namespace cli_test
