/*
 * One worker thread takes entries from the front of a queue, runs each job unlocked and puts the
 * entry with its result on a second list. BeginFrame empties that list and runs the results whose
 * owners still live. One mutex guards both lists, the running count and the stop flag.
 */
#include "platform/core/BackgroundWork.h"

#include <utility>

namespace engine {

// The thread uses the mutex and the queue at once, so worker must stay the last member declared,
// built after them.
BackgroundWork::BackgroundWork() : worker([this] { Work(); }) {}

BackgroundWork::~BackgroundWork() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        waiting.clear();
    }
    wake.notify_all();
    worker.join();
}

void BackgroundWork::Run(std::weak_ptr<const void> owner, Job job) {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        waiting.push_back({std::move(owner), std::move(job), {}});
    }
    wake.notify_one();
}

void BackgroundWork::BeginFrame() {
    std::vector<Entry> done;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Taken out in one swap so that the callbacks run unlocked; one that calls Run would
        // otherwise lock a mutex its thread already holds.
        done.swap(finished);
    }
    for (Entry& entry : done)
        if (entry.done && !entry.owner.expired()) entry.done();
}

std::size_t BackgroundWork::Pending() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return waiting.size() + running + finished.size();
}

void RunAside(Engine& engine, std::weak_ptr<const void> owner, BackgroundWork::Job job) {
    if (auto* work = engine.GetModule<BackgroundWork>()) {
        work->Run(std::move(owner), std::move(job));
    } else if (BackgroundWork::Done done = job()) {
        done();
    }
}

void BackgroundWork::Work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (stopping) return;
        Entry entry = std::move(waiting.front());
        waiting.pop_front();
        ++running;
        lock.unlock();
        // An owner gone before its job starts needs no result.
        if (!entry.owner.expired()) entry.done = entry.job();
        entry.job = nullptr;
        lock.lock();
        --running;
        finished.push_back(std::move(entry));
    }
}

}  // namespace engine
