#include "RecordingHost.h"
#include "operations/RunningOperation.h"
#include "operations/WorkerThread.h"

#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Holds a run at one entry until the test lets it go; owned by the test, so that it outlives
// the worker.
struct TPause {
    explicit TPause(int at) : At(at) {}
    int At;
    std::promise<void> Reached; // set when entry At is in hand
    std::promise<void> Resume;
};

// A worker over n pretend entries that marks its steps in the host's record.
class TCountingWorker : public TZbThread {
public:
    TCountingWorker(TRecordingHost& host, int entries, int* handled = nullptr)
        : host_(host), entries_(entries), handled_(handled ? handled : &ownCount_) {}

    int ThrowAt = -1; // entry at which Execute throws
    TPause* Pause = nullptr;

protected:
    void Prepare() override {
        host_.Mark("prepare");
        SetProgressMaximum(entries_);
    }
    void Execute() override {
        host_.Mark("execute");
        for (int i = 0; i < entries_; ++i) {
            if (!NextEntry())
                return;
            StepProgress();
            if (i == ThrowAt)
                throw std::runtime_error("broken off");
            if (Pause && i == Pause->At) {
                Pause->Reached.set_value();
                Pause->Resume.get_future().wait();
            }
            ++*handled_;
        }
    }
    void Finish() override { host_.Mark("finish"); }

private:
    TRecordingHost& host_;
    int entries_;
    int ownCount_ = 0;
    int* handled_; // outlives the worker, which the registry disposes of
};

struct FrameFixture : ::testing::Test {
    TRecordingHost host;
    TZbRunningOperation registry{host};
    FrameFixture() { host.Registry = &registry; }
};

const std::vector<std::string> EndOrder = {"prepare", "enter",     "execute", "finish",
                                           "leave",   "selection", "count"};

TEST_F(FrameFixture, StepsRunInOrderAndTheRegistrationSpansTheRun) {
    ASSERT_TRUE(registry.Start(std::make_unique<TCountingWorker>(host, 3)));
    registry.Wait();
    EXPECT_FALSE(registry.IsRunning());
    EXPECT_EQ(host.Calls(), EndOrder);
    // Registered before the window is locked; cleared before it is unlocked.
    EXPECT_EQ(host.RunningAtCalls(),
              (std::vector<bool>{false, true, true, true, false, false, false}));
    EXPECT_EQ(host.Positions(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(host.Maximum(), 3);
}

TEST_F(FrameFixture, AnErrorBreaksTheRunOffAndTheEndStepsStillRun) {
    auto worker = std::make_unique<TCountingWorker>(host, 5);
    worker->ThrowAt = 2;
    ASSERT_TRUE(registry.Start(std::move(worker)));
    registry.Wait();
    EXPECT_EQ(host.Calls(), EndOrder);
    EXPECT_FALSE(registry.IsRunning());
}

TEST_F(FrameFixture, StopThroughTheHookEndsAfterExactlyKEntries) {
    for (int k : {0, 1, 4, 7}) {
        TRecordingHost localHost;
        TZbRunningOperation localRegistry(localHost);
        int handled = 0;
        auto worker = std::make_unique<TCountingWorker>(localHost, 7, &handled);
        auto* raw = worker.get();
        raw->SetBeforeEntry([raw, k](int reached) {
            if (reached == k)
                raw->Terminate();
        });
        ASSERT_TRUE(localRegistry.Start(std::move(worker)));
        localRegistry.Wait();
        EXPECT_EQ(handled, k) << "k=" << k;
        EXPECT_EQ(localHost.Calls().back(), "count");
    }
}

TEST_F(FrameFixture, ASecondOperationIsRefusedUntouchedWhileOneRuns) {
    TPause pause(0);
    auto first = std::make_unique<TCountingWorker>(host, 3);
    first->Pause = &pause;
    ASSERT_TRUE(registry.Start(std::move(first)));
    pause.Reached.get_future().wait();

    auto second = std::make_unique<TCountingWorker>(host, 3);
    EXPECT_FALSE(registry.Start(std::move(second)));
    pause.Resume.set_value();
    registry.Wait();
    // Only the first worker was prepared, started and ended.
    EXPECT_EQ(host.Calls(), EndOrder);

    // Once idle, the next one starts.
    EXPECT_TRUE(registry.Start(std::make_unique<TCountingWorker>(host, 1)));
    registry.Wait();
    EXPECT_EQ(host.Calls().size(), 2 * EndOrder.size());
}

TEST_F(FrameFixture, StopAndWaitFinishesTheEntryInHandAndNothingMore) {
    int handled = 0;
    auto worker = std::make_unique<TCountingWorker>(host, 10, &handled);
    TPause pause(3);
    worker->Pause = &pause;
    ASSERT_TRUE(registry.Start(std::move(worker)));
    pause.Reached.get_future().wait();
    // Closing the window while entry 3 is in hand: the stop is asked for first, the entry then
    // finishes, and StopAndWait returns after the end steps.
    registry.RequestStop();
    std::thread resumer([&pause] { pause.Resume.set_value(); });
    registry.StopAndWait();
    resumer.join();
    EXPECT_EQ(handled, 4);
    EXPECT_EQ(host.Calls(), EndOrder);
}

TEST_F(FrameFixture, DestroyingTheRegistryStopsAndJoinsTheWorker) {
    TRecordingHost localHost;
    TPause pause(0);
    int handled = 0;
    std::thread resumer;
    {
        TZbRunningOperation localRegistry(localHost);
        auto worker = std::make_unique<TCountingWorker>(localHost, 10, &handled);
        worker->Pause = &pause;
        ASSERT_TRUE(localRegistry.Start(std::move(worker)));
        pause.Reached.get_future().wait();
        resumer = std::thread([&pause] { pause.Resume.set_value(); });
    } // the destructor requests the stop and joins, with entry 0 in hand or just done
    resumer.join();
    EXPECT_EQ(localHost.Calls().back(), "count");
    EXPECT_GE(handled, 1);
}

TEST_F(FrameFixture, AStopRequestWhileIdleDoesNothing) {
    registry.RequestStop();
    registry.StopAndWait();
    registry.Reap();
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(registry.Start(std::make_unique<TCountingWorker>(host, 2)));
    registry.Wait();
    EXPECT_EQ(host.Calls(), EndOrder);
}

// A host that tries to chain the next operation from the end steps, on the worker thread.
class TChainingHost : public TRecordingHost {
public:
    TZbRunningOperation* Chain = nullptr;
    bool Started = true;
    void LeaveRunningState() override {
        TRecordingHost::LeaveRunningState();
        Started = Chain->Start(std::make_unique<TCountingWorker>(*this, 1));
    }
};

TEST(WorkerFrame, StartingFromTheWorkerOwnEndStepsIsRefused) {
    TChainingHost host;
    TZbRunningOperation registry(host);
    host.Chain = &registry;
    ASSERT_TRUE(registry.Start(std::make_unique<TCountingWorker>(host, 2)));
    registry.Wait();
    EXPECT_FALSE(host.Started);
    EXPECT_EQ(host.Calls(), EndOrder);
}

} // namespace
