#pragma once

#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

/// Steps the timed sequences of all components, once per frame after the frame handlers.
class Scheduler {
public:
    /// Starts `routine` for `owner`: runs it at once until its first wait.
    void Start(Component& owner, Routine routine, double scaledNow, int frame);
    /// Resumes every sequence whose wait is over; drops those whose owner is gone or inactive.
    void Step(double scaledNow, int frame);
    /// Ends every sequence owned by `owner` (its object was deactivated or destroyed).
    void StopAll(const Component& owner);
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner;
        std::weak_ptr<const void> life;
        double wakeAt;
        int resumeFrame;
    };
    bool Advance(Entry& entry, double scaledNow, int frame);
    std::vector<Entry> entries;
    std::vector<Entry> incoming;
    bool stepping = false;
};

}  // namespace engine
