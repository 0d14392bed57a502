#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One thread that makes other threads' writes durable, so that a caller never waits for the
// disk (an fsync costs 1 to 15 ms on a phone's or a shared machine's storage). A writer of
// saved state keeps its pending changes itself, in memory the caller already sees, and
// schedules its Job; the thread runs the job's WritePending, which takes everything that piled
// up since the last run and writes it at once (one transaction, the newest snapshot of a file).
// Jobs run in the order they were scheduled; a job scheduled again while queued runs once.
//
// A failed write keeps what it could not write and is tried again with the job's next
// Schedule or Flush; its message is logged by the thread that calls ReportFailures or Flush
// (the log is not thread-safe), once until the job writes again.
//
// Where there are no worker threads (the browser build) a scheduled job runs at once on the
// caller's thread and its failure is logged there.
class BackgroundWriter {
public:
    class Job {
    public:
        // `name` says what the job saves, in its failure messages ("PlayerPrefs").
        explicit Job(std::string name);
        // A derived job must Flush itself in its own destructor; here it is only taken off
        // the queue (its WritePending is gone by now).
        virtual ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

        const std::string& Name() const { return m_Name; }
        // How many times the writer has run the job: what piled up between two runs was
        // written together.
        uint64_t Runs() const;

    protected:
        // Runs on the writer's thread, never twice at once. Writes everything pending; false
        // with `error` when the disk refused, keeping what was not written for the next run.
        virtual bool WritePending(std::string& error) = 0;

    private:
        friend struct BackgroundWriterThread;
        std::string m_Name;
        // Guarded by the writer's lock.
        bool m_Queued = false;
        bool m_Running = false;
        bool m_Failed = false;
        uint64_t m_Runs = 0;
        std::string m_ReportedFailure;
    };

    // Queues `job` to run; no-op when it is already queued (a running job runs again).
    static void Schedule(Job& job);
    // Waits until `job` has written everything scheduled before the call; a job whose last
    // write failed is tried once more. False, with the failure (also logged), when it still
    // fails.
    static bool Flush(Job& job, std::string* error = nullptr);
    // The same for every job (what an app does before it pauses or ends): waits until the
    // queue is empty, trying failed jobs once more; false with the first failure left.
    static bool FlushAll(std::string* error = nullptr);
    // Until Release, scheduled jobs wait in the queue and nothing is written: a program whose
    // start can still fail (its window is opening) changes nothing on the disk before it knows
    // it can run. A Flush meanwhile ends the hold, as its caller needs the disk now. The
    // writer's thread is started by Hold if it was not yet.
    static void Hold();
    static void Release();
    // Logs the failures the thread met since the last call; cheap when there were none.
    static void ReportFailures();
    // Whether jobs run on a thread of their own (false in the browser build).
    static bool Threaded();
};

} // namespace engine
