#include "OperationFixture.h"
#include "engine/SearchEngine.h"
#include "filelist/FileListObserver.h"
#include "operations/ThrAddFolder.h"
#include "operations/ThrSearch.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reads the list back from inside each notification, as the window's model does.
class TReadingObserver : public IFileListObserver {
public:
    explicit TReadingObserver(const TFileList& list) : list_(list) {}
    std::atomic<int> Changed{0};
    std::atomic<int> Appended{0};
    std::atomic<int> BadReads{0};

    void RowsAppended(int first, int count) override {
        Appended += count;
        if (list_.Name(first + count - 1).empty())
            ++BadReads;
    }
    void RowsChanged(int first, int) override {
        ++Changed;
        if (list_.Name(first).empty())
            ++BadReads;
    }
    void SelectionChanged(int, int) override {}
    void RowsRemoved(int, int) override {}
    void ListReset() override {}
    void FileCountChanged(int) override {}

private:
    const TFileList& list_;
};

// Lets the run go on from entry at only once the reader has read `reads` times, so that the
// two threads overlap without any timing.
void HoldUntilRead(TZbThread& worker, int at, std::shared_future<void> readerReady) {
    worker.SetBeforeEntry([at, readerReady](int reached) {
        if (reached == at)
            readerReady.wait();
    });
}

TEST_F(OperationFixture, AReplaceRunWritesWhileAnotherThreadReads) {
    constexpr int Count = 5000;
    for (int i = 0; i < Count; ++i) {
        AddFileEntry(list, T(temp / ("a" + std::to_string(i))), 0, 0);
    }
    TReadingObserver observer(list);
    list.SetObserver(&observer);
    TZbSearchEngine engine;
    engine.SetFindWhat(U"a");
    engine.SetReplaceWith(U"b");
    auto worker = std::make_unique<ThrSearch>(list, undo, engine, TWorkMode::Whole, false, true);
    std::promise<void> ready;
    HoldUntilRead(*worker, Count / 2, ready.get_future().share());

    ASSERT_TRUE(registry.Start(std::move(worker)));
    std::vector<char> seenNew(Count, 0);
    int reads = 0, torn = 0, backwards = 0;
    unsigned next = 1;
    while (registry.IsRunning()) {
        next = next * 1103515245u + 12345u;
        const int i = static_cast<int>(next % Count);
        const std::optional<FileEntry> row = list.Entry(i);
        const std::string name = row ? U8(row->Name) : std::string();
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
    registry.Wait();
    list.SetObserver(nullptr);

    EXPECT_GE(reads, 1000);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(observer.BadReads.load(), 0);
    EXPECT_GE(observer.Changed.load(), Count);
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(U8(list.Name(i)), "b" + std::to_string(i));
}

TEST_F(OperationFixture, AnAddRunAppendsWhileAnotherThreadReads) {
    constexpr int Count = 2000;
    for (int i = 0; i < Count; ++i)
        temp.Write("R/f" + std::to_string(i));
    TReadingObserver observer(list);
    list.SetObserver(&observer);
    auto worker = std::make_unique<ThrAddFolder>(list, undo, T(temp / "R"), false);
    std::promise<void> ready;
    HoldUntilRead(*worker, Count / 2, ready.get_future().share());

    ASSERT_TRUE(registry.Start(std::move(worker)));
    int reads = 0, bad = 0, lastCount = 0, shrank = 0;
    while (registry.IsRunning()) {
        const int count = list.Count();
        shrank += count < lastCount;
        lastCount = count;
        if (count > 0 && U8(list.Name(count - 1)).rfind('f', 0) != 0)
            ++bad;
        if (++reads == 1000)
            ready.set_value();
        // A painting thread reads now and then; one that spins only starves the writer.
        std::this_thread::yield();
    }
    registry.Wait();
    list.SetObserver(nullptr);

    EXPECT_GE(reads, 1000);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(shrank, 0);
    EXPECT_EQ(observer.Appended.load(), Count);
    EXPECT_EQ(observer.BadReads.load(), 0);
    EXPECT_EQ(list.Count(), Count);
}

} // namespace
