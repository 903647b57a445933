#include "operations/TagPrefetch.h"

#include "metadata/FileTags.h"

#include <algorithm>

namespace morwick::operations {

TagPrefetch::TagPrefetch(unsigned threads)
    : m_threadCount(threads > 0 ? threads
                                : std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) {}

TagPrefetch::~TagPrefetch() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void TagPrefetch::startThreads() {
    m_threads.reserve(m_threadCount);
    for (unsigned i = 0; i < m_threadCount; ++i)
        m_threads.emplace_back([this] { run(); });
}

std::size_t TagPrefetch::queue(std::string path) {
    std::size_t ticket = 0;
    {
        std::lock_guard lock(m_mutex);
        ticket = m_first + m_jobs.size();
        m_jobs.push_back(Job{std::move(path), nullptr, false, false});
        if (m_threads.empty())
            startThreads();
    }
    m_work.notify_one();
    return ticket;
}

void TagPrefetch::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stop || m_next < m_first + m_jobs.size(); });
        if (m_stop)
            return;
        const std::size_t ticket = m_next++;
        Job& job = m_jobs[ticket - m_first];
        job.started = true;
        const std::string path = job.path;
        ++m_running;
        lock.unlock();
        std::shared_ptr<const metadata::MediaTags> result = metadata::readMediaTags(path);
        lock.lock();
        --m_running;
        // The deque grows at its end only while a job runs: the place still holds.
        Job& finished = m_jobs[ticket - m_first];
        finished.result = std::move(result);
        finished.done = true;
        m_done.notify_all();
    }
}

std::shared_ptr<const metadata::MediaTags> TagPrefetch::take(std::size_t ticket) {
    std::unique_lock lock(m_mutex);
    if (ticket < m_first || ticket >= m_first + m_jobs.size())
        return nullptr;
    m_done.wait(lock, [&] { return m_jobs[ticket - m_first].done; });
    return std::move(m_jobs[ticket - m_first].result);
}

void TagPrefetch::clear() {
    std::unique_lock lock(m_mutex);
    // Jobs not started are never started; those running are waited for, since they write into
    // their places.
    m_next = std::max(m_next, m_first + m_jobs.size());
    m_done.wait(lock, [this] { return m_running == 0; });
    m_first += m_jobs.size();
    m_jobs.clear();
}

} // namespace morwick::operations
