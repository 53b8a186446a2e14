#include "app/BotCrossings.h"

namespace game {

BotCrossings::Runs& BotCrossings::For(const Pair& pair) {
    for (Entry& entry : entries)
        if (entry.pair == pair) {
            entry.asked = true;
            return entry.runs;
        }
    entries.push_back({pair, {}, true});
    return entries.back().runs;
}

void BotCrossings::EndPlan() {
    std::erase_if(entries, [](const Entry& entry) { return !entry.asked; });
    for (Entry& entry : entries) entry.asked = false;
}

}  // namespace game
