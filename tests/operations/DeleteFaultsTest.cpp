// Physicly delete file(s) where the file system refuses the deletion for real, also to root:
// the entry stays with "Error while deleting file", the file stays byte for byte, and the other
// confirmed files are still deleted.

#include "filelist/ListCommands.h"
#include "filelist/ListTestSupport.h"
#include "operations/EntryFiles.h"
#include "operations/FileCommands.h"
#include "support/ConfinedChild.h"
#include "support/FolderSnapshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;
using namespace morwick::operations;

using namespace listtest;
using testing_support::ChildOutcome;
using testing_support::snapshot;
using testing_support::Snapshot;

namespace {

enum class DeleteRefusal {
    Permissions,   // uid 65534 in root's folder of mode 0755: EACCES
    ReadOnlyMount, // the folder bound on itself read-only: EROFS
    StickyFolder,  // uid 65534 in a folder of mode 1777, root's file: EPERM
};

const char* refusalName(DeleteRefusal refusal) {
    switch (refusal) {
    case DeleteRefusal::Permissions:
        return "Permissions";
    case DeleteRefusal::ReadOnlyMount:
        return "ReadOnlyMount";
    case DeleteRefusal::StickyFolder:
        return "StickyFolder";
    }
    return "";
}

class DeleteFaults : public ::testing::TestWithParam<DeleteRefusal> {
protected:
    TempFolder m_tmp;
    FileList m_list;
    UndoHistory m_undo;
};

TEST_P(DeleteFaults, ARefusedDeletionKeepsTheEntryAndTheFile) {
    const DeleteRefusal refusal = GetParam();
    ASSERT_EQ(chmod(m_tmp.path().c_str(), 0755), 0);
    // The refusing folder R between two files that may be deleted, in W.
    const std::string refusing = m_tmp.path() + "R";
    const std::string open = m_tmp.path() + "W";
    addFileEntry(m_list, fromUtf8(m_tmp.write("W/first", "first")), -1, 5);
    addFileEntry(m_list, fromUtf8(m_tmp.write("R/kept.mp3", "precious bytes")), -1, 14);
    addFileEntry(m_list, fromUtf8(m_tmp.write("W/last", "last")), -1, 4);
    m_tmp.write("R/bystander", "not listed");
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    if (refusal == DeleteRefusal::StickyFolder) {
        ASSERT_EQ(chmod(refusing.c_str(), 01777), 0);
    }
    m_list.selectAll();
    m_undo.beginStep(m_list, UndoKind::ListChanges);
    m_undo.recordEntry(0);
    const Snapshot refusingBefore = snapshot(refusing + "/");

    const ChildOutcome child = testing_support::runInChild([&] {
        switch (refusal) {
        case DeleteRefusal::Permissions:
            testing_support::refuseWrites(testing_support::Refusal::Permissions, refusing);
            break;
        case DeleteRefusal::ReadOnlyMount:
            testing_support::refuseWrites(testing_support::Refusal::ReadOnlyMount, refusing);
            break;
        case DeleteRefusal::StickyFolder:
            testing_support::dropToNobody();
            break;
        }
        int asked = 0;
        const int deleted = deleteFiles(m_list, m_undo, [&](const Text&) {
            ++asked;
            return Answer::Yes;
        });
        std::vector<std::string> lines = {std::to_string(deleted), std::to_string(asked),
                                          std::to_string(m_undo.count())};
        for (int i = 0; i < m_list.count(); ++i)
            lines.push_back(toUtf8(m_list.entryOriginalPath(i)) + "\t" + toUtf8(m_list.report(i)) +
                            "\t" + std::to_string(static_cast<int>(m_list.stateImage(i))));
        return testing_support::joinLines(lines);
    });
    if (child.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << child.text;
    ASSERT_EQ(child.kind, ChildOutcome::Done) << child.text;

    EXPECT_EQ(testing_support::splitLines(child.text),
              (std::vector<std::string>{"2", "3", "0",
                                        refusing + "/kept.mp3\tError while deleting file\t2"}));
    EXPECT_EQ(snapshot(refusing + "/"), refusingBefore);
    EXPECT_EQ(snapshot(open + "/"), Snapshot{});
}

INSTANTIATE_TEST_SUITE_P(deletion, DeleteFaults,
                         ::testing::Values(DeleteRefusal::Permissions, DeleteRefusal::ReadOnlyMount,
                                           DeleteRefusal::StickyFolder),
                         [](const auto& info) { return std::string(refusalName(info.param)); });

} // namespace
