#include "OperationFixture.h"
#include "engine/SearchEngine.h"
#include "filelist/FileListObserver.h"
#include "operations/AddFolderWorker.h"
#include "operations/SearchWorker.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace morwick;
using namespace morwick::engine;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

// Reads the list back from inside each notification, as the window's model does.
class ReadingObserver : public FileListObserver {
public:
    explicit ReadingObserver(const FileList& list) : m_list(list) {}
    std::atomic<int> changed{0};
    std::atomic<int> appended{0};
    std::atomic<int> badReads{0};

    void rowsAppended(int first, int count) override {
        appended += count;
        if (m_list.name(first + count - 1).empty())
            ++badReads;
    }
    void rowsChanged(int first, int) override {
        ++changed;
        if (m_list.name(first).empty())
            ++badReads;
    }
    void selectionChanged(int, int) override {}
    void rowsRemoved(int, int) override {}
    void listReset() override {}
    void fileCountChanged(int) override {}

private:
    const FileList& m_list;
};

// Lets the run go on from entry at only once the reader has read `reads` times, so that the
// two threads overlap without any timing.
void holdUntilRead(Worker& worker, int at, const std::shared_future<void>& readerReady) {
    worker.setBeforeEntry([at, readerReady](int reached) {
        if (reached == at)
            readerReady.wait();
    });
}

TEST_F(OperationFixture, AReplaceRunWritesWhileAnotherThreadReads) {
    constexpr int count = 5000;
    for (int i = 0; i < count; ++i) {
        addFileEntry(list, T(temp / ("a" + std::to_string(i))), 0, 0);
    }
    ReadingObserver observer(list);
    list.setObserver(&observer);
    SearchEngine engine;
    engine.setFindWhat(U"a");
    engine.setReplaceWith(U"b");
    auto worker = std::make_unique<SearchWorker>(list, undo, engine, WorkMode::Whole, false, true);
    std::promise<void> ready;
    holdUntilRead(*worker, count / 2, ready.get_future().share());

    ASSERT_TRUE(registry.start(std::move(worker)));
    std::vector<char> seenNew(count, 0);
    int reads = 0, torn = 0, backwards = 0;
    unsigned next = 1;
    while (registry.isRunning()) {
        next = next * 1103515245u + 12345u;
        const int i = static_cast<int>(next % count);
        const std::optional<FileEntry> row = list.entry(i);
        const std::string name = row ? U8(row->name) : std::string();
        const std::string digits = std::to_string(i);
        if (name == "b" + digits)
            seenNew[static_cast<std::size_t>(i)] = 1;
        else if (name == "a" + digits)
            backwards += seenNew[static_cast<std::size_t>(i)];
        else
            ++torn;
        if (++reads == 1000)
            ready.set_value();
        // A painting thread reads now and then; one that spins only starves the writer.
        std::this_thread::yield();
    }
    registry.wait();
    list.setObserver(nullptr);

    EXPECT_GE(reads, 1000);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(observer.badReads.load(), 0);
    EXPECT_GE(observer.changed.load(), count);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(U8(list.name(i)), "b" + std::to_string(i));
}

TEST_F(OperationFixture, AnAddRunAppendsWhileAnotherThreadReads) {
    constexpr int count = 2000;
    for (int i = 0; i < count; ++i)
        temp.write("R/f" + std::to_string(i));
    ReadingObserver observer(list);
    list.setObserver(&observer);
    auto worker = std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), false);
    std::promise<void> ready;
    holdUntilRead(*worker, count / 2, ready.get_future().share());

    ASSERT_TRUE(registry.start(std::move(worker)));
    int reads = 0, bad = 0, lastCount = 0, shrank = 0;
    while (registry.isRunning()) {
        const int theCount = list.count();
        shrank += theCount < lastCount;
        lastCount = theCount;
        if (theCount > 0 && U8(list.name(theCount - 1)).rfind('f', 0) != 0)
            ++bad;
        if (++reads == 1000)
            ready.set_value();
        // A painting thread reads now and then; one that spins only starves the writer.
        std::this_thread::yield();
    }
    registry.wait();
    list.setObserver(nullptr);

    EXPECT_GE(reads, 1000);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(shrank, 0);
    EXPECT_EQ(observer.appended.load(), count);
    EXPECT_EQ(observer.badReads.load(), 0);
    EXPECT_EQ(list.count(), count);
}

} // namespace
