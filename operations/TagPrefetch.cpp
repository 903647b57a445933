#include "operations/TagPrefetch.h"

#include "metadata/FileTags.h"

#include <algorithm>

namespace morwick::operations {

TagPrefetch::TagPrefetch(unsigned threads)
    : m_threadCount(threads > 0 ? threads
                                : std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) {}

TagPrefetch::~TagPrefetch() {
    clear();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void TagPrefetch::readJob(Job& job) {
    job.result = metadata::readMediaTags(job.path);
    job.state.store(Done, std::memory_order_release);
    job.state.notify_all();
}

void TagPrefetch::run() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [&] { return m_stop || m_batch != seen; });
            if (m_stop)
                return;
            seen = m_batch;
            // Counted in under the lock: clear waits for the count to fall before it changes
            // the batch.
            m_busy.fetch_add(1, std::memory_order_acq_rel);
        }
        for (;;) {
            const std::size_t i = m_next.fetch_add(1, std::memory_order_acq_rel);
            if (i >= m_count)
                break;
            Job& job = m_jobs[i];
            int queued = Queued;
            if (job.state.compare_exchange_strong(queued, Claimed, std::memory_order_acq_rel))
                readJob(job);
        }
        if (m_busy.fetch_sub(1, std::memory_order_acq_rel) == 1)
            m_busy.notify_all();
    }
}

void TagPrefetch::read(std::vector<std::string> paths) {
    clear();
    if (paths.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_jobs = std::make_unique<Job[]>(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i)
            m_jobs[i].path = std::move(paths[i]);
        m_count = paths.size();
        m_next.store(0, std::memory_order_release);
        ++m_batch;
        if (m_threads.empty()) {
            m_threads.reserve(m_threadCount);
            for (unsigned t = 0; t < m_threadCount; ++t)
                m_threads.emplace_back([this] { run(); });
        }
    }
    m_work.notify_all();
}

std::shared_ptr<const metadata::MediaTags> TagPrefetch::take(std::size_t i) {
    if (i >= m_count)
        return nullptr;
    Job& job = m_jobs[i];
    int queued = Queued;
    if (job.state.compare_exchange_strong(queued, Claimed, std::memory_order_acq_rel)) {
        readJob(job);
    } else {
        for (int state = job.state.load(std::memory_order_acquire); state != Done;
             state = job.state.load(std::memory_order_acquire))
            job.state.wait(state, std::memory_order_acquire);
    }
    return std::move(job.result);
}

void TagPrefetch::clear() {
    std::unique_lock lock(m_mutex);
    // No thread claims a job from here on; those inside finish the one they read.
    m_next.store(m_count, std::memory_order_release);
    for (int busy = m_busy.load(std::memory_order_acquire); busy != 0;
         busy = m_busy.load(std::memory_order_acquire))
        m_busy.wait(busy, std::memory_order_acquire);
    m_jobs.reset();
    m_count = 0;
}

} // namespace morwick::operations
