// The job pool runs every job exactly once, whether a worker or the waiter takes it, hands its
// result (or what it threw) to the waiter, and works without threads at all.
#include "engine/core/JobPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using engine::JobPool;

TEST(JobPool, EveryJobRunsOnceAndItsWaiterSeesItsResult) {
    for (const int threads : {0, 1, 4}) {
        SCOPED_TRACE(threads);
        JobPool pool(threads);
        EXPECT_EQ(pool.threadCount(), threads);
        constexpr int kJobs = 64;
        std::vector<int> runs(kJobs, 0); // each slot written by its own job only
        std::atomic<int> total{0};
        std::vector<std::shared_ptr<JobPool::Job>> jobs;
        for (int i = 0; i < kJobs; ++i) {
            jobs.push_back(pool.Submit([&runs, &total, i] {
                runs[size_t(i)] += 1;
                total.fetch_add(1);
            }));
        }
        // Waited for in the reverse order, so the waiter meets queued, running and done jobs.
        for (int i = kJobs - 1; i >= 0; --i) {
            jobs[size_t(i)]->Wait();
            EXPECT_TRUE(jobs[size_t(i)]->Done());
            EXPECT_EQ(runs[size_t(i)], 1) << "job " << i;
        }
        for (auto& job : jobs)
            job->Wait(); // a second wait runs nothing again
        EXPECT_EQ(total.load(), kJobs);
    }
}

// With the only worker busy, the waiter runs the job itself instead of queueing behind.
TEST(JobPool, AWaiterRunsAJobNoWorkerHasStarted) {
    JobPool pool(1);
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    auto blocker = pool.Submit([&started, released] {
        started.set_value();
        released.wait();
    });
    started.get_future().wait();
    std::thread::id ranOn;
    auto job = pool.Submit([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_FALSE(job->Done());
    job->Wait();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(blocker->Done());
    release.set_value();
    blocker->Wait();
    EXPECT_TRUE(blocker->Done());
}

TEST(JobPool, WhatAJobThrowsComesBackFromItsWait) {
    for (const int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        JobPool pool(threads);
        auto job = pool.Submit([] { throw std::runtime_error("picture too odd"); });
        EXPECT_THROW(job->Wait(), std::runtime_error);
        auto next = pool.Submit([] {});
        next->Wait(); // the worker that ran the failed job goes on
        EXPECT_TRUE(next->Done());
    }
}

// What a job captured is released once it has run, not when its handle goes.
TEST(JobPool, ARunJobLetsGoOfWhatItCaptured) {
    JobPool pool(1);
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    auto job = pool.Submit([held = std::move(held)] { (void)*held; });
    job->Wait();
    EXPECT_TRUE(watch.expired());
}

TEST(JobPool, TheSharedPoolHasAtLeastOneWorkerAndABound) {
    const int threads = JobPool::Shared().threadCount();
    EXPECT_GE(threads, 1);
    EXPECT_LE(threads, JobPool::kMaxSharedThreads);
}
