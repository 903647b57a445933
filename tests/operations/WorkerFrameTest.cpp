#include "RecordingHost.h"
#include "operations/RunningOperation.h"
#include "operations/Worker.h"

#include <future>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::operations;

namespace {

// Holds a run at one entry until the test lets it go; owned by the test, so that it outlives
// the worker.
struct Pause {
    explicit Pause(int theAt) : at(theAt) {}
    int at;
    std::promise<void> reached; // set when entry At is in hand
    std::promise<void> resume;
};

// A worker over n pretend entries that marks its steps in the host's record.
class CountingWorker : public Worker {
public:
    CountingWorker(RecordingHost& host, int entries, int* handled = nullptr)
        : m_host(host), m_entries(entries), m_handled(handled ? handled : &m_ownCount) {}

    int throwAt = -1;            // entry at which Execute throws
    bool throwsBadAlloc = false; // what it throws there: bad_alloc, else a runtime_error
    Pause* pause = nullptr;

protected:
    void prepare() override {
        m_host.mark("prepare");
        setProgressMaximum(m_entries);
    }
    void execute() override {
        m_host.mark("execute");
        for (int i = 0; i < m_entries; ++i) {
            if (!nextEntry())
                return;
            stepProgress();
            if (i == throwAt && throwsBadAlloc)
                throw std::bad_alloc();
            if (i == throwAt)
                throw std::runtime_error("broken off");
            if (pause && i == pause->at) {
                pause->reached.set_value();
                pause->resume.get_future().wait();
            }
            ++*m_handled;
        }
    }
    void finish() override { m_host.mark("finish"); }

private:
    RecordingHost& m_host;
    int m_entries;
    int m_ownCount = 0;
    int* m_handled; // outlives the worker, which the registry disposes of
};

struct FrameFixture : ::testing::Test {
    RecordingHost host;
    RunningOperation registry{host};
    FrameFixture() { host.registry = &registry; }
};

const std::vector<std::string> EndOrder = {"prepare", "enter",     "execute", "finish",
                                           "leave",   "selection", "count"};

TEST_F(FrameFixture, StepsRunInOrderAndTheRegistrationSpansTheRun) {
    ASSERT_TRUE(registry.start(std::make_unique<CountingWorker>(host, 3)));
    registry.wait();
    EXPECT_FALSE(registry.isRunning());
    EXPECT_EQ(host.calls(), EndOrder);
    // Registered before the window is locked; cleared before it is unlocked.
    EXPECT_EQ(host.runningAtCalls(),
              (std::vector<bool>{false, true, true, true, false, false, false}));
    EXPECT_EQ(host.positions(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(host.maximum(), 3);
}

// The host is told why, before the end steps, which still run; the entries before stay done.
TEST(WorkerFrame, AnErrorBreaksTheRunOffTellsTheHostAndTheEndStepsStillRun) {
    for (const bool badAlloc : {false, true}) {
        RecordingHost host;
        RunningOperation registry{host};
        int handled = 0;
        auto worker = std::make_unique<CountingWorker>(host, 5, &handled);
        worker->throwAt = 2;
        worker->throwsBadAlloc = badAlloc;
        ASSERT_TRUE(registry.start(std::move(worker)));
        registry.wait();
        std::vector<std::string> expected = EndOrder;
        expected.insert(expected.begin() + 3,
                        badAlloc ? "failed: out of memory" : "failed: broken off");
        EXPECT_EQ(host.calls(), expected);
        EXPECT_EQ(handled, 2);
        EXPECT_FALSE(registry.isRunning());
    }
}

TEST_F(FrameFixture, StopThroughTheHookEndsAfterExactlyKEntries) {
    for (int k : {0, 1, 4, 7}) {
        RecordingHost localHost;
        RunningOperation localRegistry(localHost);
        int handled = 0;
        auto worker = std::make_unique<CountingWorker>(localHost, 7, &handled);
        auto* raw = worker.get();
        raw->setBeforeEntry([raw, k](int reached) {
            if (reached == k)
                raw->terminate();
        });
        ASSERT_TRUE(localRegistry.start(std::move(worker)));
        localRegistry.wait();
        EXPECT_EQ(handled, k) << "k=" << k;
        EXPECT_EQ(localHost.calls().back(), "count");
    }
}

TEST_F(FrameFixture, ASecondOperationIsRefusedUntouchedWhileOneRuns) {
    Pause pause(0);
    auto first = std::make_unique<CountingWorker>(host, 3);
    first->pause = &pause;
    ASSERT_TRUE(registry.start(std::move(first)));
    pause.reached.get_future().wait();

    auto second = std::make_unique<CountingWorker>(host, 3);
    EXPECT_FALSE(registry.start(std::move(second)));
    pause.resume.set_value();
    registry.wait();
    // Only the first worker was prepared, started and ended.
    EXPECT_EQ(host.calls(), EndOrder);

    // Once idle, the next one starts.
    EXPECT_TRUE(registry.start(std::make_unique<CountingWorker>(host, 1)));
    registry.wait();
    EXPECT_EQ(host.calls().size(), 2 * EndOrder.size());
}

TEST_F(FrameFixture, StopAndWaitFinishesTheEntryInHandAndNothingMore) {
    int handled = 0;
    auto worker = std::make_unique<CountingWorker>(host, 10, &handled);
    Pause pause(3);
    worker->pause = &pause;
    ASSERT_TRUE(registry.start(std::move(worker)));
    pause.reached.get_future().wait();
    // Closing the window while entry 3 is in hand: the stop is asked for first, the entry then
    // finishes, and stopAndWait returns after the end steps.
    registry.requestStop();
    std::thread resumer([&pause] { pause.resume.set_value(); });
    registry.stopAndWait();
    resumer.join();
    EXPECT_EQ(handled, 4);
    EXPECT_EQ(host.calls(), EndOrder);
}

TEST_F(FrameFixture, DestroyingTheRegistryStopsAndJoinsTheWorker) {
    RecordingHost localHost;
    Pause pause(0);
    int handled = 0;
    std::thread resumer;
    {
        RunningOperation localRegistry(localHost);
        auto worker = std::make_unique<CountingWorker>(localHost, 10, &handled);
        worker->pause = &pause;
        ASSERT_TRUE(localRegistry.start(std::move(worker)));
        pause.reached.get_future().wait();
        resumer = std::thread([&pause] { pause.resume.set_value(); });
    } // the destructor requests the stop and joins, with entry 0 in hand or just done
    resumer.join();
    EXPECT_EQ(localHost.calls().back(), "count");
    EXPECT_GE(handled, 1);
}

TEST_F(FrameFixture, AStopRequestWhileIdleDoesNothing) {
    registry.requestStop();
    registry.stopAndWait();
    registry.reap();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(registry.start(std::make_unique<CountingWorker>(host, 2)));
    registry.wait();
    EXPECT_EQ(host.calls(), EndOrder);
}

// A host that tries to chain the next operation from the end steps, on the worker thread.
class ChainingHost : public RecordingHost {
public:
    RunningOperation* chain = nullptr;
    bool started = true;
    void leaveRunningState() override {
        RecordingHost::leaveRunningState();
        started = chain->start(std::make_unique<CountingWorker>(*this, 1));
    }
};

TEST(WorkerFrame, StartingFromTheWorkerOwnEndStepsIsRefused) {
    ChainingHost host;
    RunningOperation registry(host);
    host.chain = &registry;
    ASSERT_TRUE(registry.start(std::make_unique<CountingWorker>(host, 2)));
    registry.wait();
    EXPECT_FALSE(host.started);
    EXPECT_EQ(host.calls(), EndOrder);
}

} // namespace
