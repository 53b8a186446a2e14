#include "platform/core/Jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace engine {

namespace {
/// More threads than this gain little on start-up work and crowd a shared machine.
constexpr unsigned kMostThreads = 8;
}  // namespace

void RunJobs(const std::vector<std::function<void()>>& jobs, unsigned threads) {
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t job; (job = next.fetch_add(1)) < jobs.size();) jobs[job]();
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < std::min<std::size_t>(threads, jobs.size()); ++i) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace engine
