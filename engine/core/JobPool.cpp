#include "engine/core/JobPool.h"

#include "engine/platform/Platform.h"

#include <algorithm>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace engine {

// One lock for the queue and every job's state: jobs are few and coarse (a picture each), so
// the lock is never what a job waits on for long.
struct JobPool::Job::Shared {
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable jobDone;
    std::deque<std::shared_ptr<Job>> queue;
    bool stopping = false;
};

namespace {

// Runs a job taken (state Running) by this thread, outside the lock.
void RunTaken(std::function<void()>& work, std::exception_ptr& error) {
    // The work is moved out so what it captured is released as soon as it has run.
    std::function<void()> taken = std::move(work);
    work = nullptr;
    try {
        taken();
    } catch (...) {
        error = std::current_exception();
    }
}

int ProcessorsAvailable() {
#ifdef __linux__
    // The processors this process may run on (a pinned run has fewer than the machine).
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

void JobPool::Job::Wait() {
    std::unique_lock lock(m_Pool->mutex);
    if (m_State == State::Queued) {
        m_State = State::Running; // a worker that meets it in the queue skips it
        lock.unlock();
        RunTaken(m_Work, m_Error);
        lock.lock();
        m_State = State::Done;
        m_Pool->jobDone.notify_all();
    }
    m_Pool->jobDone.wait(lock, [this] { return m_State == State::Done; });
    if (m_Error) {
        std::exception_ptr error = std::exchange(m_Error, nullptr);
        lock.unlock();
        std::rethrow_exception(error);
    }
}

bool JobPool::Job::Done() const {
    std::lock_guard lock(m_Pool->mutex);
    return m_State == State::Done;
}

JobPool::JobPool(int threads) : m_Shared(std::make_shared<Job::Shared>()) {
    if (!Platform::kWorkerThreads) threads = 0;
    for (int i = 0; i < threads; ++i)
        m_Threads.emplace_back(WorkerLoop, m_Shared);
}

JobPool::~JobPool() {
    {
        std::lock_guard lock(m_Shared->mutex);
        m_Shared->stopping = true;
        m_Shared->queue.clear();
    }
    m_Shared->workAvailable.notify_all();
    for (std::thread& t : m_Threads)
        t.join();
}

JobPool& JobPool::Shared() {
    static JobPool pool(std::clamp(ProcessorsAvailable() - 1, 1, kMaxSharedThreads));
    return pool;
}

std::shared_ptr<JobPool::Job> JobPool::Submit(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    job->m_Pool = m_Shared;
    job->m_Work = std::move(work);
    if (m_Threads.empty()) return job; // run by its waiter
    {
        std::lock_guard lock(m_Shared->mutex);
        m_Shared->queue.push_back(job);
    }
    m_Shared->workAvailable.notify_one();
    return job;
}

void JobPool::WorkerLoop(std::shared_ptr<Job::Shared> pool) {
#ifdef __linux__
    // Named so a profile tells the workers from the main thread.
    pthread_setname_np(pthread_self(), "jobs");
#endif
    std::unique_lock lock(pool->mutex);
    for (;;) {
        pool->workAvailable.wait(lock, [&] { return pool->stopping || !pool->queue.empty(); });
        if (pool->stopping) return;
        std::shared_ptr<Job> job = std::move(pool->queue.front());
        pool->queue.pop_front();
        if (job->m_State != Job::State::Queued) continue; // its waiter runs it
        job->m_State = Job::State::Running;
        lock.unlock();
        RunTaken(job->m_Work, job->m_Error);
        lock.lock();
        job->m_State = Job::State::Done;
        pool->jobDone.notify_all();
    }
}

} // namespace engine
