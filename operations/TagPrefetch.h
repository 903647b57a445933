#pragma once

// Reads the richer metadata of files on a pool of threads ahead of the worker that adds them:
// the worker queues the files of a folder, then takes each result in its own order while the
// threads read the ones after it. The threads start with the first file queued, so an add
// that meets no media file starts none.

#include "metadata/MediaTags.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace morwick::operations {

class TagPrefetch {
public:
    static constexpr std::size_t NoTicket = static_cast<std::size_t>(-1);

    // threads 0: as many as the machine has cores, up to 8.
    explicit TagPrefetch(unsigned threads = 0);
    ~TagPrefetch();
    TagPrefetch(const TagPrefetch&) = delete;
    TagPrefetch& operator=(const TagPrefetch&) = delete;

    // Queues the file at path (UTF-8 bytes); the ticket names its result.
    std::size_t queue(std::string path);
    // Waits for the result of a ticket that queue gave since the last clear, and hands it over
    // (null: nothing found).
    std::shared_ptr<const metadata::MediaTags> take(std::size_t ticket);
    // Drops the results and the files not started yet, waiting for those being read.
    void clear();

private:
    struct Job {
        std::string path;
        std::shared_ptr<const metadata::MediaTags> result;
        bool started = false;
        bool done = false;
    };
    void run();
    void startThreads();

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    std::deque<Job> m_jobs; // ticket - m_first is the place
    std::size_t m_first = 0;
    std::size_t m_next = 0; // the first job not started
    int m_running = 0;
    bool m_stop = false;
    unsigned m_threadCount = 0;
    std::vector<std::thread> m_threads;
};

} // namespace morwick::operations
