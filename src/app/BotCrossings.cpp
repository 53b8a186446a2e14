#include "app/BotCrossings.h"

namespace game {

BotCrossings::Runs& BotCrossings::For(const Pair& pair) {
    // A plan asks row by row, as the plan before did: the pair after the last one asked is tried first.
    if (nextAsked < entries.size() && entries[nextAsked].pair == pair) return Asked(nextAsked);
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (entries[k].pair == pair) return Asked(k);
    entries.push_back({pair, {}, false});
    return Asked(entries.size() - 1);
}

BotCrossings::Runs& BotCrossings::Asked(std::size_t k) {
    entries[k].asked = true;
    nextAsked = k + 1;
    return entries[k].runs;
}

void BotCrossings::EndPlan() {
    std::erase_if(entries, [](const Entry& entry) { return !entry.asked; });
    for (Entry& entry : entries) entry.asked = false;
    nextAsked = 0;
}

}  // namespace game
