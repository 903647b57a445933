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

inline std::string U8(TTextView text) {
    return ToUtf8(text);
}
inline TText T(std::string_view utf8) {
    return FromUtf8(utf8);
}

struct OperationFixture : ::testing::Test {
    TTempFolder temp;
    TFileList list;
    TZbUndo undo;
    TRecordingHost host;
    TZbRunningOperation registry{host};

    OperationFixture() { host.Registry = &registry; }

    // An entry for a file of the temporary folder, which need not exist; its proposed name is
    // newName when one is given. Returns its index.
    int AddEntry(const std::string& relative, const std::string& newName = {}) {
        AddFileEntry(list, T(temp / relative), 0, 0);
        const int index = list.Count() - 1;
        if (!newName.empty())
            list.SetName(index, T(newName));
        return index;
    }
    // Entries with these names, as files (content "x") when makeFiles is set.
    void AddEntries(const std::vector<std::string>& names, bool makeFiles = false) {
        for (const auto& name : names) {
            if (makeFiles)
                temp.Write(name);
            AddEntry(name);
        }
    }

    // Starts the worker and waits for its end steps.
    void Run(std::unique_ptr<TZbThread> worker) {
        ASSERT_TRUE(registry.Start(std::move(worker)));
        registry.Wait();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(U8(list.Name(i)));
        return names;
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        for (int i = 0; i < list.Count(); ++i)
            reports.push_back(U8(list.Report(i)));
        return reports;
    }
    std::vector<int> Images() const {
        std::vector<int> images;
        for (int i = 0; i < list.Count(); ++i)
            images.push_back(static_cast<int>(list.StateImage(i)));
        return images;
    }
};
