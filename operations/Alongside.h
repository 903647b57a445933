#pragma once

// One piece of work run beside the calling thread's own, for a step that only reads what the
// other step does not write: started on a thread of its own, taken with get(). Where no thread
// can be had, or none is worth it (beside false: too little to do), get() does the work itself.
// A future of a started thread waits for it when dropped, a throw of the calling thread included.

#include <future>
#include <system_error>
#include <utility>

namespace morwick::operations {

template <class Work> auto alongside(Work work, bool beside = true) {
    if (beside) {
        try {
            return std::async(std::launch::async, work);
        } catch (const std::system_error&) {
        }
    }
    return std::async(std::launch::deferred, std::move(work));
}

} // namespace morwick::operations
