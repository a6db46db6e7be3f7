// The asynchronous task facility: work on a worker thread, progress and result delivered on the main thread.
#pragma once

#include "runtime/MainThreadQueue.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace brixelo::rt {

// Handed to the work function; reports progress values to the main thread.
class TaskProgress {
public:
    TaskProgress(MainThreadQueue& queue, std::function<void(float)> onProgress,
                 std::shared_ptr<std::atomic<bool>> cancelled)
        : queue_(queue), onProgress_(std::move(onProgress)), cancelled_(std::move(cancelled)) {}
    void Report(float value) const {
        if (!onProgress_) return;
        queue_.Post([callback = onProgress_, value, cancelled = cancelled_] {
            if (!*cancelled) callback(value);
        });
    }
    bool Cancelled() const { return *cancelled_; }

private:
    MainThreadQueue& queue_;
    std::function<void(float)> onProgress_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

class Tasks {
public:
    explicit Tasks(MainThreadQueue& queue) : queue_(queue) {}
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;
    // Waits for running work; results of work still running at shutdown are dropped.
    ~Tasks() {
        for (auto& c : cancelled_)
            *c = true;
    }

    // Runs `work` on a worker thread; `done` receives its result on the main thread.
    template <class R>
    void Run(std::function<R(const TaskProgress&)> work, std::function<void(R)> done,
             std::function<void(float)> onProgress = {}) {
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        cancelled_.push_back(cancelled);
        workers_.emplace_back([this, work = std::move(work), done = std::move(done),
                               onProgress = std::move(onProgress), cancelled] {
            const TaskProgress progress(queue_, onProgress, cancelled);
            R result = work(progress);
            queue_.Post([done, cancelled, result = std::move(result)]() mutable {
                if (!*cancelled) done(std::move(result));
            });
        });
    }

private:
    MainThreadQueue& queue_;
    std::vector<std::shared_ptr<std::atomic<bool>>> cancelled_;
    std::vector<std::jthread> workers_; // declared last: joined first on destruction
};

} // namespace brixelo::rt
