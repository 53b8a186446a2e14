#pragma once

#include <vector>

#include "core/Singleton.h"

namespace engine {
class UiRect;
}

namespace game {

/// The shop's carousel: a strip of entries (each with an ImageSnake) that the player drags sideways.
/// On release it glides to the entry nearest the centre and stops exactly on it; entries grow towards
/// the centre. While not dragged it tells the shop every frame which entry it rests on.
class Scrollview : public engine::ComponentOf<Scrollview, Singleton<Scrollview>> {
public:
    /// Within this many anchored units of its goal the strip lands on it.
    static constexpr float kSnapDistance = 10.0f;
    /// An entry farther than this from the centre, in canvas units, loses its highlight.
    static constexpr float kHighlightDistance = 5.0f;
    /// The scale of an entry one spacing or more from the centre; the centred entry is at 1.
    static constexpr float kFarScale = 0.5f;

    /// The strip holding the entries; its anchored x is what the carousel moves.
    engine::UiRect* panel = nullptr;
    /// The entries in shop order, evenly spaced along x; at least two.
    std::vector<engine::GameObject*> bttn;
    /// A marker at the centre of the view.
    engine::UiRect* centerObject = nullptr;
    /// Each entry's distance from the carousel's own centre, refreshed every frame.
    std::vector<float> arrDistances;
    bool dragging = false;
    /// True while the goal entry was set by the shop and the nearest entry must not replace it.
    bool targetNearestButton = false;
    /// Spacing of the entries in the strip's anchored units, and on the canvas.
    int bttnDistance = 0;
    int bttnDistance1 = 0;
    /// The entry to rest on.
    int minButtonNum = 0;
    float lerpSpeed = 10.0f;
    /// Velocity of the smoothing, kept between frames.
    float velocity = 0.0f;

    void StartDrag();
    void EndDrag();
    /// Glides to entry `buttonIndex` (an existing entry) until the next drag starts.
    void GoToButton(int buttonIndex);
    /// One smoothing step of the strip towards the anchored x `position`.
    void LertToBttn(int position);
    /// Announces entry `bttnIndex` as the one at rest: its highlight shows and the shop acts on its snake.
    void MessageSung(int bttnIndex);
    /// The entry at rest, or -1 while the strip is dragged or still gliding.
    int CentredEntry() const;

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
