#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few worker threads for work the main thread hands off at one moment and needs back at a
// later one (decoding pictures while a scene loads). A job must not log or touch the world: it
// works on state of its own and the waiter reads the result.
//
// A job no worker has started yet is run by the thread that waits for it, so a wait never
// queues behind other jobs, and a pool without threads (the browser build) runs every job
// where it is waited for.
class JobPool {
public:
    class Job {
    public:
        // Returns once the work is done, running it here if no worker has taken it; rethrows
        // what the work threw.
        void Wait();
        bool Done() const;

    private:
        friend class JobPool;
        enum class State { Queued, Running, Done };
        struct Shared;
        std::shared_ptr<Shared> m_Pool;
        std::function<void()> m_Work;
        State m_State = State::Queued;
        std::exception_ptr m_Error;
    };

    explicit JobPool(int threads);
    // Jobs still queued are left to whoever waits for them; running ones finish first.
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    // The process's pool: one thread per processor this process may use beyond the main
    // thread's, at most kMaxSharedThreads, none in the browser. Started on first use.
    static JobPool& Shared();
    static constexpr int kMaxSharedThreads = 4;

    std::shared_ptr<Job> Submit(std::function<void()> work);
    int threadCount() const { return int(m_Threads.size()); }

private:
    static void WorkerLoop(std::shared_ptr<Job::Shared> pool);

    std::shared_ptr<Job::Shared> m_Shared;
    std::vector<std::thread> m_Threads;
};

} // namespace engine
