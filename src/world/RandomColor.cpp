/*
 * Tints its sprite at start and on each later call to Generate, rolling first for hiding and then
 * for a colour.
 */
#include "world/RandomColor.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void RandomColor::Start() {
    theRenderer = Object().GetComponent<engine::SpriteRenderer>();
    Generate();
}

void RandomColor::Generate() {
    if (!theRenderer) return;
    engine::Random& random = GetEngine().GetRandom();
    // The upper end is excluded, so the roll is 0 to 99 and a probability of 30 hides the sprite
    // 30 times in 100.
    if (invisibleProbability > 0 && random.Range(0, 100) < invisibleProbability) {
        theRenderer->color = {0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    if (colors.empty()) return;
    theRenderer->color = colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
}

void RandomColor::RemapReferences(const engine::CloneMap& map) { map.Fix(theRenderer); }

}  // namespace game
