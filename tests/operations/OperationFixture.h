#pragma once

// The pieces every worker test needs: a temporary folder, a list, an undo history, a recording
// host and the running-operation registry, destroyed in the safe order (the registry first).

#include "RecordingHost.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/EntryFiles.h"
#include "operations/RunningOperation.h"
#include "support/TempFolder.h"
#include "text/Text.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

inline std::string U8(morwick::TextView text) {
    return morwick::text::toUtf8(text);
}
inline morwick::Text T(std::string_view utf8) {
    return morwick::text::fromUtf8(utf8);
}

struct OperationFixture : ::testing::Test {
    TempFolder temp;
    morwick::filelist::FileList list;
    morwick::filelist::UndoHistory undo;
    RecordingHost host;
    morwick::operations::RunningOperation registry{host};

    OperationFixture() { host.registry = &registry; }

    // An entry for a file of the temporary folder, which need not exist; its proposed name is
    // newName when one is given. Returns its index.
    int addEntry(const std::string& relative, const std::string& newName = {}) {
        morwick::operations::addFileEntry(list, T(temp / relative), 0, 0);
        const int index = list.count() - 1;
        if (!newName.empty())
            list.setName(index, T(newName));
        return index;
    }
    // Entries with these names, as files (content "x") when makeFiles is set.
    void addEntries(const std::vector<std::string>& names, bool makeFiles = false) {
        for (const auto& name : names) {
            if (makeFiles)
                temp.write(name);
            addEntry(name);
        }
    }

    // Starts the worker and waits for its end steps.
    void run(std::unique_ptr<morwick::operations::Worker> worker) {
        ASSERT_TRUE(registry.start(std::move(worker)));
        registry.wait();
    }

    std::vector<std::string> names() const {
        std::vector<std::string> theNames;
        for (int i = 0; i < list.count(); ++i)
            theNames.push_back(U8(list.name(i)));
        return theNames;
    }
    std::vector<std::string> reports() const {
        std::vector<std::string> theReports;
        for (int i = 0; i < list.count(); ++i)
            theReports.push_back(U8(list.report(i)));
        return theReports;
    }
    std::vector<int> images() const {
        std::vector<int> theImages;
        for (int i = 0; i < list.count(); ++i)
            theImages.push_back(static_cast<int>(list.stateImage(i)));
        return theImages;
    }
};
