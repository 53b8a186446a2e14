/*
 * Runs coroutines for components: Start resumes one up to its first wait, Step resumes those whose
 * time and frame have come, and Advance records the next wait for both. While Step walks the list,
 * the stepping flag keeps it from growing or shrinking: new entries collect in incoming, and
 * StopAll only marks entries for removal.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

bool Scheduler::Advance(Entry& entry, double scaledNow, int frame) {
    entry.handle.resume();
    if (entry.handle.done()) return false;
    auto& promise = entry.handle.promise();
    if (promise.wait == Routine::promise_type::Wait::Seconds) {
        // At scaled time 2.0 in frame 10, a wait of 0.5 gives wakeAt 2.5 and resumeFrame 11; a
        // wait of 0 still holds until the next frame.
        entry.wakeAt = scaledNow + promise.seconds;
        entry.resumeFrame = frame + 1;
    } else {
        entry.wakeAt = scaledNow;
        entry.resumeFrame = frame + 1;
    }
    return true;
}

void Scheduler::Start(Component& owner, Routine routine, double scaledNow, int frame) {
    if (!routine.Valid()) return;
    Entry entry{routine.Release(), &owner, owner.Object().LifeToken(), scaledNow, frame};
    if (!Advance(entry, scaledNow, frame)) {
        entry.handle.destroy();
        return;
    }
    (stepping ? incoming : entries).push_back(entry);
}

void Scheduler::Step(double scaledNow, int frame) {
    stepping = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // This reference survives the resume below, because a Start made by the coroutine appends
        // to incoming and not to entries.
        Entry& entry = entries[i];
        if (!entry.handle) continue;
        // The life token is tested first, since owner may dangle once it has expired.
        bool alive = !entry.life.expired() && entry.owner->IsActive();
        bool keep = alive;
        if (alive && frame >= entry.resumeFrame && scaledNow >= entry.wakeAt)
            keep = Advance(entry, scaledNow, frame);
        if (!keep) {
            entries[i].handle.destroy();
            entries[i].handle = {};
        }
    }
    stepping = false;
    std::erase_if(entries, [](const Entry& e) { return !e.handle; });
    entries.insert(entries.end(), incoming.begin(), incoming.end());
    incoming.clear();
}

void Scheduler::StopAll(const Component& owner) {
    auto stop = [&](std::vector<Entry>& list) {
        for (Entry& entry : list)
            if (entry.handle && entry.owner == &owner) {
                if (stepping) {
                    // The frame being stepped may be this very coroutine; let Step drop it.
                    entry.life.reset();
                } else {
                    entry.handle.destroy();
                    entry.handle = {};
                }
            }
        if (!stepping) std::erase_if(list, [](const Entry& e) { return !e.handle; });
    };
    stop(entries);
    stop(incoming);
}

}  // namespace engine
