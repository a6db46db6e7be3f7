// The one hand-over point from worker threads to the main thread: posted work runs at the start of a frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace brixelo::rt {

class MainThreadQueue {
public:
    // Safe from any thread.
    void Post(std::function<void()> work) {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }

    // Main thread only: runs everything posted so far, in order.
    void Drain() {
        std::vector<std::function<void()>> work;
        {
            const std::lock_guard lock(mutex_);
            work.swap(queue_);
        }
        for (auto& w : work)
            w();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace brixelo::rt
