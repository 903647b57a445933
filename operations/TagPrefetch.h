#pragma once

// Reads the richer metadata of files on a pool of threads ahead of the worker that adds them:
// the worker hands over the files of a folder, then takes each result in its own order while
// the threads read the ones after it; a file no thread has reached yet is read by the taker
// itself. The threads start with the first folder that has media files, so an add that meets
// none starts none.

#include "metadata/MediaTags.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace morwick::operations {

class TagPrefetch {
public:
    // threads 0: as many as the machine has cores, up to 8.
    explicit TagPrefetch(unsigned threads = 0);
    ~TagPrefetch();
    TagPrefetch(const TagPrefetch&) = delete;
    TagPrefetch& operator=(const TagPrefetch&) = delete;

    // Drops what an earlier batch left and starts reading these files (UTF-8 paths); their
    // results are taken by place in paths.
    void read(std::vector<std::string> paths);
    // The result of the file at place i of the batch, once (null: nothing found, or no such
    // place); waits while a thread reads it.
    std::shared_ptr<const metadata::MediaTags> take(std::size_t i);
    // Drops the results and the files not started yet, waiting for those being read.
    void clear();

private:
    enum State : int { Queued, Claimed, Done };
    struct Job {
        std::string path;
        std::shared_ptr<const metadata::MediaTags> result;
        std::atomic<int> state{Queued};
    };
    void run();
    void readJob(Job& job);

    // The batch is set up under the mutex while no thread works on it; its jobs are then
    // claimed through m_next and their own states, without the lock.
    std::unique_ptr<Job[]> m_jobs;
    std::size_t m_count = 0;
    std::atomic<std::size_t> m_next{0};
    std::atomic<int> m_busy{0}; // threads inside the batch

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::uint64_t m_batch = 0; // counts the batches, so that a thread sees a new one
    bool m_stop = false;
    unsigned m_threadCount = 0;
    std::vector<std::thread> m_threads;
};

} // namespace morwick::operations
