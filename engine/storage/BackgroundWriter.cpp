#include "engine/storage/BackgroundWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

using Job = BackgroundWriter::Job;

namespace {

struct Writer {
    std::mutex mutex;
    std::condition_variable work; // the thread waits for a job
    std::condition_variable done; // callers of Flush wait for one to finish
    std::vector<Job*> queue;
    std::vector<Job*> jobs; // every job alive, for FlushAll
    Job* inHand = nullptr;
    bool started = false;
    bool held = false;
    std::vector<std::string> failures;
    std::atomic<bool> anyFailure{false};
};

// Never destroyed: the thread is never joined and lives as long as the process, so a job
// still running during exit must find the lock intact.
Writer& W() {
    static Writer* writer = new Writer;
    return *writer;
}

} // namespace

// The parts that reach into Job's private state.
struct BackgroundWriterThread {
    // Returns the line to log when this result should be reported: a disk that stays full
    // fails every retry, and once is enough to say so.
    static std::string Outcome(Job& job, bool ok, const std::string& error) {
        ++job.m_Runs;
        job.m_Failed = !ok;
        if (ok) {
            job.m_ReportedFailure.clear();
            return {};
        }
        if (error == job.m_ReportedFailure) return {};
        job.m_ReportedFailure = error;
        return job.Name() + ": not saved (" + error +
               "); kept in memory and written again with the next change";
    }

    static void Run() {
        Writer& w = W();
        std::unique_lock lock(w.mutex);
        for (;;) {
            w.work.wait(lock, [&] { return !w.queue.empty() && !w.held; });
            Job* job = w.queue.front();
            w.queue.erase(w.queue.begin());
            job->m_Queued = false;
            w.inHand = job;
            lock.unlock();
            std::string error;
            const bool ok = job->WritePending(error);
            lock.lock();
            w.inHand = nullptr;
            std::string line = Outcome(*job, ok, error);
            if (!line.empty()) {
                w.failures.push_back(std::move(line));
                w.anyFailure.store(true, std::memory_order_release);
            }
            w.done.notify_all();
        }
    }

    // A forked child has none of its parent's threads and starts its own when it needs one.
    // The fork waits until everything queued is written and holds the lock across it, so the
    // child inherits neither a half-used lock (the writer's, or a job's that it held while
    // writing) nor the parent's pending writes.
    static void BeforeFork() {
        Writer& w = W();
        std::unique_lock lock(w.mutex);
        w.done.wait(lock, [&] { return (w.queue.empty() || w.held) && w.inHand == nullptr; });
        lock.release();
    }
    static void AfterForkParent() { W().mutex.unlock(); }
    static void AfterForkChild() {
        Writer& w = W();
        // What the parent holds is the parent's to write.
        for (Job* job : w.queue)
            job->m_Queued = false;
        w.queue.clear();
        w.held = false;
        w.started = false;
        w.mutex.unlock();
    }

    static void StartLocked(Writer& w) {
        if (w.started) return;
        static const bool registered = [] {
            pthread_atfork(&BeforeFork, &AfterForkParent, &AfterForkChild);
            return true;
        }();
        (void)registered;
        std::thread(&Run).detach();
        w.started = true;
    }

    static void QueueLocked(Writer& w, Job& job) {
        StartLocked(w);
        if (job.m_Queued) return;
        job.m_Queued = true;
        w.queue.push_back(&job);
        w.work.notify_one();
    }

    static bool RunInline(Job& job, std::string* error) {
        std::string message;
        const bool ok = job.WritePending(message);
        const std::string line = Outcome(job, ok, message);
        if (!line.empty()) Log::Warning(line);
        if (!ok && error) *error = message;
        return ok;
    }

    static void Schedule(Job& job) {
        if (!BackgroundWriter::Threaded()) {
            RunInline(job, nullptr);
            return;
        }
        Writer& w = W();
        std::lock_guard lock(w.mutex);
        QueueLocked(w, job);
    }

    static bool Flush(Job* only, std::string* error) {
        if (!BackgroundWriter::Threaded()) {
            // Every write already ran where it was scheduled; only failed ones are left.
            bool ok = true;
            const std::vector<Job*> jobs = W().jobs;
            for (Job* job : jobs)
                if ((!only || job == only) && job->m_Failed)
                    ok = RunInline(*job, ok ? error : nullptr) && ok;
            return ok;
        }
        Writer& w = W();
        std::string failure;
        {
            std::unique_lock lock(w.mutex);
            // A job that failed last time is tried once more now.
            for (Job* job : w.jobs)
                if ((!only || job == only) && job->m_Failed && !job->m_Queued && w.inHand != job)
                    QueueLocked(w, *job);
            auto busy = [&] {
                if (only) return only->m_Queued || w.inHand == only;
                return !w.queue.empty() || w.inHand != nullptr;
            };
            // A flush with nothing of its own queued leaves a hold alone.
            if (only ? only->m_Queued : !w.queue.empty()) ReleaseLocked(w);
            w.done.wait(lock, [&] { return !busy(); });
            for (Job* job : w.jobs)
                if ((!only || job == only) && job->m_Failed && failure.empty())
                    failure = job->m_ReportedFailure;
        }
        BackgroundWriter::ReportFailures();
        if (!failure.empty() && error) *error = failure;
        return failure.empty();
    }

    static void HoldOrRelease(bool hold) {
        if (!BackgroundWriter::Threaded()) return;
        Writer& w = W();
        std::lock_guard lock(w.mutex);
        if (hold) {
            // Its thread is made now, as a thread made later may wait for the dynamic loader.
            StartLocked(w);
            w.held = true;
        } else
            ReleaseLocked(w);
    }

    static void ReleaseLocked(Writer& w) {
        if (!w.held) return;
        w.held = false;
        w.work.notify_one();
    }

    static void Register(Job& job) {
        Writer& w = W();
        std::lock_guard lock(w.mutex);
        w.jobs.push_back(&job);
    }

    static void Forget(Job& job) {
        Writer& w = W();
        std::unique_lock lock(w.mutex);
        std::erase(w.jobs, &job);
        std::erase(w.queue, &job);
        job.m_Queued = false;
        w.done.wait(lock, [&] { return w.inHand != &job; });
    }
};

BackgroundWriter::Job::Job(std::string name) : m_Name(std::move(name)) {
    BackgroundWriterThread::Register(*this);
}

BackgroundWriter::Job::~Job() {
    BackgroundWriterThread::Forget(*this);
}

uint64_t BackgroundWriter::Job::Runs() const {
    std::lock_guard lock(W().mutex);
    return m_Runs;
}

void BackgroundWriter::Hold() {
    BackgroundWriterThread::HoldOrRelease(true);
}

void BackgroundWriter::Release() {
    BackgroundWriterThread::HoldOrRelease(false);
}

void BackgroundWriter::Schedule(Job& job) {
    BackgroundWriterThread::Schedule(job);
}

bool BackgroundWriter::Flush(Job& job, std::string* error) {
    return BackgroundWriterThread::Flush(&job, error);
}

bool BackgroundWriter::FlushAll(std::string* error) {
    return BackgroundWriterThread::Flush(nullptr, error);
}

void BackgroundWriter::ReportFailures() {
    Writer& w = W();
    if (!w.anyFailure.load(std::memory_order_acquire)) return;
    std::vector<std::string> failures;
    {
        std::lock_guard lock(w.mutex);
        failures.swap(w.failures);
        w.anyFailure.store(false, std::memory_order_relaxed);
    }
    for (const std::string& failure : failures)
        Log::Warning(failure);
}

bool BackgroundWriter::Threaded() {
    return Platform::kWorkerThreads;
}

} // namespace engine
