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

using namespace listtest;
using testing_support::Snapshot;
using testing_support::TChildOutcome;
using testing_support::TSnapshot;

namespace {

enum class TDeleteRefusal {
    Permissions,   // uid 65534 in root's folder of mode 0755: EACCES
    ReadOnlyMount, // the folder bound on itself read-only: EROFS
    StickyFolder,  // uid 65534 in a folder of mode 1777, root's file: EPERM
};

const char* RefusalName(TDeleteRefusal refusal) {
    switch (refusal) {
    case TDeleteRefusal::Permissions:
        return "Permissions";
    case TDeleteRefusal::ReadOnlyMount:
        return "ReadOnlyMount";
    case TDeleteRefusal::StickyFolder:
        return "StickyFolder";
    }
    return "";
}

class DeleteFaults : public ::testing::TestWithParam<TDeleteRefusal> {
protected:
    TTempFolder tmp;
    TFileList list;
    TZbUndo undo;
};

TEST_P(DeleteFaults, ARefusedDeletionKeepsTheEntryAndTheFile) {
    const TDeleteRefusal refusal = GetParam();
    ASSERT_EQ(chmod(tmp.Path().c_str(), 0755), 0);
    // The refusing folder R between two files that may be deleted, in W.
    const std::string refusing = tmp.Path() + "R";
    const std::string open = tmp.Path() + "W";
    AddFileEntry(list, FromUtf8(tmp.Write("W/first", "first")), -1, 5);
    AddFileEntry(list, FromUtf8(tmp.Write("R/kept.mp3", "precious bytes")), -1, 14);
    AddFileEntry(list, FromUtf8(tmp.Write("W/last", "last")), -1, 4);
    tmp.Write("R/bystander", "not listed");
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    if (refusal == TDeleteRefusal::StickyFolder) {
        ASSERT_EQ(chmod(refusing.c_str(), 01777), 0);
    }
    list.SelectAll();
    undo.BeginStep(list, TUndoKind::ListChanges);
    undo.RecordEntry(0);
    const TSnapshot refusingBefore = Snapshot(refusing + "/");

    const TChildOutcome child = testing_support::RunInChild([&] {
        switch (refusal) {
        case TDeleteRefusal::Permissions:
            testing_support::RefuseWrites(testing_support::TRefusal::Permissions, refusing);
            break;
        case TDeleteRefusal::ReadOnlyMount:
            testing_support::RefuseWrites(testing_support::TRefusal::ReadOnlyMount, refusing);
            break;
        case TDeleteRefusal::StickyFolder:
            testing_support::DropToNobody();
            break;
        }
        int asked = 0;
        const int deleted = PhysiclyDeleteFiles(list, undo, [&](const TText&) {
            ++asked;
            return TAnswer::Yes;
        });
        std::vector<std::string> lines = {std::to_string(deleted), std::to_string(asked),
                                          std::to_string(undo.Count())};
        for (int i = 0; i < list.Count(); ++i)
            lines.push_back(ToUtf8(list.EntryOriginalPath(i)) + "\t" + ToUtf8(list.Report(i)) +
                            "\t" + std::to_string(static_cast<int>(list.StateImage(i))));
        return testing_support::JoinLines(lines);
    });
    if (child.Kind == TChildOutcome::Skipped)
        GTEST_SKIP() << child.Text;
    ASSERT_EQ(child.Kind, TChildOutcome::Done) << child.Text;

    EXPECT_EQ(testing_support::SplitLines(child.Text),
              (std::vector<std::string>{"2", "3", "0",
                                        refusing + "/kept.mp3\tError while deleting file\t2"}));
    EXPECT_EQ(Snapshot(refusing + "/"), refusingBefore);
    EXPECT_EQ(Snapshot(open + "/"), TSnapshot{});
}

INSTANTIATE_TEST_SUITE_P(Delete, DeleteFaults,
                         ::testing::Values(TDeleteRefusal::Permissions,
                                           TDeleteRefusal::ReadOnlyMount,
                                           TDeleteRefusal::StickyFolder),
                         [](const auto& info) { return std::string(RefusalName(info.param)); });

} // namespace
