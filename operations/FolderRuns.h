#pragma once

// Work grouped by folder, run on a pool of threads: each group's items in their order on one
// thread, the groups taken in turn by the threads from a shared counter. What a thread finds
// (its steps) reaches the calling thread in batches, which alone writes the list and the
// journal from them.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace morwick::operations {

// The items of one group (list indexes, moves), in the order they must be made.
using FolderGroup = std::vector<int>;

// The threads for a batch of entries in groups; 1 means the calling thread alone.
int folderThreads(std::size_t entries, std::size_t groups, std::size_t minimumEntries);

// Runs the groups on threads threads. Before each item next() tells whether to go on (any
// thread; false stops every thread after the item in hand); work(slot, group, at, steps) makes
// item group[at] on thread slot (0..threads - 1) and appends its steps; deliver(steps) takes them
// on the calling thread, a thread's steps in its order. An exception out of work stops the threads
// and is thrown here once they are joined and every step made is delivered.
template <class Step, class Next, class Work, class Deliver>
void runFolderGroups(const std::vector<FolderGroup>& groups, int threads, Next&& next, Work&& work,
                     Deliver&& deliver) {
    constexpr std::size_t BatchSteps = 64;
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::vector<Step>> batches; // under mutex
    int running = threads;                  // under mutex
    std::exception_ptr failure;             // under mutex
    std::atomic<std::size_t> nextGroup{0};
    std::atomic<bool> stopped{false};

    const auto hand = [&](std::vector<Step>& steps) {
        std::lock_guard<std::mutex> lock(mutex);
        batches.push_back(std::move(steps));
        steps = {};
        steps.reserve(BatchSteps);
        ready.notify_one();
    };
    const auto body = [&](int slot) {
        std::vector<Step> steps;
        steps.reserve(BatchSteps);
        std::exception_ptr caught;
        try {
            for (std::size_t g = nextGroup++; g < groups.size() && !stopped; g = nextGroup++) {
                const FolderGroup& group = groups[g];
                for (std::size_t at = 0; at < group.size(); ++at) {
                    if (stopped.load(std::memory_order_relaxed) || !next()) {
                        stopped = true;
                        break;
                    }
                    work(slot, group, at, steps);
                    if (steps.size() >= BatchSteps)
                        hand(steps);
                }
            }
        } catch (...) {
            caught = std::current_exception();
            stopped = true;
        }
        std::lock_guard<std::mutex> lock(mutex);
        if (!steps.empty())
            batches.push_back(std::move(steps));
        if (caught && !failure)
            failure = caught;
        --running;
        ready.notify_one();
    };

    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads));
    const auto joinAll = [&] {
        for (std::thread& thread : pool)
            thread.join();
    };
    try {
        for (int slot = 0; slot < threads; ++slot)
            pool.emplace_back(body, slot);
        std::vector<std::vector<Step>> taken;
        for (bool done = false; !done;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                ready.wait(lock, [&] { return !batches.empty() || running == 0; });
                taken.swap(batches);
                done = running == 0;
            }
            for (std::vector<Step>& batch : taken)
                deliver(batch);
            taken.clear();
        }
    } catch (...) {
        // A thread that cannot be started, or a step that cannot be delivered: the others stop
        // after the item in hand.
        stopped = true;
        joinAll();
        throw;
    }
    joinAll();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace morwick::operations
