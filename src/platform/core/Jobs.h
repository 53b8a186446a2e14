#pragma once

#include <functional>
#include <vector>

namespace engine {

/// Runs every job once, spread over `threads` threads, the calling one among them (0: one per core, at
/// most eight; 1: one after another on the calling thread), and returns when all are done. Jobs run in
/// any order and at the same time: each must touch only what is its own. Start-up work, such as drawing
/// the pictures; the jobs must not reach the engine.
void RunJobs(const std::vector<std::function<void()>>& jobs, unsigned threads = 0);

}  // namespace engine
