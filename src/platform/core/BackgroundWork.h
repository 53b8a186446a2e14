#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

/// Work too slow for a frame (reading and decoding a picture). Jobs run one after another, in the
/// order given, on a thread of the module's own; what a job hands back runs at the start of a later
/// frame, on the game thread, while the job's owner (a scene object's life token) still lives, and is
/// dropped unrun once the owner has gone. A job must not reach the engine or its objects: it works on
/// what it was given and hands its result back. The frame never waits for a job, except the module's
/// destruction, which lets the running job finish and drops those not started.
class BackgroundWork : public EngineModule {
public:
    /// Runs on the game thread with the job's result.
    using Done = std::function<void()>;
    /// Runs on the worker thread; returns what the game thread does with its result (may be empty).
    using Job = std::function<Done()>;

    BackgroundWork();
    ~BackgroundWork() override;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    /// Queues `job` for `owner`. Call from the game thread.
    void Run(std::weak_ptr<const void> owner, Job job);

    /// Hands back the results of the jobs finished since the last frame whose owners live.
    void BeginFrame() override;

    /// Jobs given and not yet handed back (or dropped).
    std::size_t Pending() const;

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        Job job;
        Done done;
    };

    void Work();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Entry> waiting;
    std::vector<Entry> finished;
    std::size_t running = 0;
    bool stopping = false;
    std::thread worker;
};

/// Runs `job` through the engine's BackgroundWork; at once, with its result, when the engine has none.
void RunAside(Engine& engine, std::weak_ptr<const void> owner, BackgroundWork::Job job);

}  // namespace engine
