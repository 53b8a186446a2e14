/*
 * Pins down two promises of RunJobs: each job runs exactly once whatever the thread count, even 0
 * threads or no jobs, and a single thread keeps list order and stays on the caller's thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Jobs.h"

namespace {

TEST(JobsTest, EveryJobRunsOnceWhateverTheThreadCount) {
    for (const unsigned threads : {0u, 1u, 3u, 8u}) {
        for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{100}}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) + " jobs");
            std::vector<int> runs(count, 0);
            std::vector<std::function<void()>> jobs;
            // Each job writes to an element of its own, so no lock is needed; a skipped job leaves
            // 0 there and a repeated one 2.
            for (std::size_t i = 0; i < count; ++i) jobs.push_back([&runs, i] { ++runs[i]; });
            engine::RunJobs(jobs, threads);
            EXPECT_EQ(runs, std::vector<int>(count, 1));
        }
    }
}

TEST(JobsTest, OneThreadRunsTheJobsInOrderOnTheCallingThread) {
    std::vector<int> order;
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 4; ++i)
        jobs.push_back([&, i] {
            // Unlocked shared state is fine here because one thread runs the jobs one after
            // another.
            order.push_back(i);
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
        });
    engine::RunJobs(jobs, 1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(elsewhere);
}

}  // namespace
