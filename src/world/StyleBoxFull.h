#pragma once

#include <array>

#include "core/GameTypes.h"
#include "platform/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// A wall of five numbered boxes across the lane; child k stands in column k.
class StyleBoxFull : public engine::ComponentOf<StyleBoxFull> {
public:
    std::array<engine::GameObject*, kLaneColumns> arrBox{};

    /// Column width and row height: the world size of the first box's picture.
    float x_ObssetBox() const;
    float y_ObssetBox() const;

    /// Switches on every box that was broken, left behind or replaced by a black hole in the last use.
    void Reset();
    /// Gives the five boxes their values and places a black hole every few walls.
    void GeneratorBox_Style();
    /// Child `index` gets a value from numberMin to numberMax - 1.
    void GetParamBox(int index, int numberMin, int numberMax);

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// The first box's picture, whose size the wall measures itself by; found on first need.
    const engine::SpriteRenderer* Picture() const;
    mutable const engine::SpriteRenderer* picture = nullptr;
};

}  // namespace game
