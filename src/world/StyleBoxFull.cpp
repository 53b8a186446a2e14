/*
 * Numbers a wall's five boxes to suit the snake's length, now and then swapping one for a black
 * hole, and switches the wall off once passed. The count of walls since the last hole lives in
 * ObjectGenerator, so all walls share it. Box size is measured from the first box's picture, which
 * is looked up once and kept.
 */
#include "world/StyleBoxFull.h"

#include <vector>

#include "core/SnakeView.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "world/BoxController.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"

namespace game {

namespace {
// Without a renderer the size is zero, so the wall's left-behind test then has no margin.
engine::Vec2 PictureSize(const engine::SpriteRenderer* renderer) {
    if (!renderer) return {};
    const engine::WorldRect bounds = renderer->Bounds();
    return bounds.max - bounds.min;
}
}  // namespace

const engine::SpriteRenderer* StyleBoxFull::Picture() const {
    // Components stay on their object for its life, and the box is a child of the wall, so one search will do.
    if (!picture && arrBox[0]) picture = arrBox[0]->GetComponentInChildren<engine::SpriteRenderer>();
    return picture;
}

float StyleBoxFull::x_ObssetBox() const { return PictureSize(Picture()).x; }

float StyleBoxFull::y_ObssetBox() const { return PictureSize(Picture()).y; }

// Brings back the boxes switched off during the wall's last use, including one that gave way to a
// black hole.
void StyleBoxFull::Reset() {
    for (engine::GameObject* child : Object().Children())
        if (!child->ActiveInHierarchy()) child->SetActive(true);
}

// numberMax itself is never drawn when it is above numberMin: 11 and 20 give 11 to 19.
void StyleBoxFull::GetParamBox(int index, int numberMin, int numberMax) {
    auto* box = Object().Child(index)->GetComponent<BoxController>();
    const int v = GetEngine().GetRandom().Range(numberMin, numberMax);
    box->indextDefault = box->indext = static_cast<float>(v);
    box->GetTheSprite();
    box->ShowNumber();
}

void StyleBoxFull::GeneratorBox_Style() {
    ObjectGenerator* generator = ObjectGenerator::Instance();
    ObjectPools* pools = ObjectPools::Instance();
    const SnakeView* snake = SnakeView::Instance();
    if (!generator || !pools || !snake) return;
    engine::Random& random = GetEngine().GetRandom();
    std::vector<int> candidates{0, 1, 2, 3, 4};

    generator->indextBackHole += 1;
    if (generator->indextBackHole == generator->indextGeneratorBackHole) {
        // The upper end is excluded, so the next hole comes 4 to 11 walls after this one.
        generator->indextGeneratorBackHole = random.Range(4, 12);
        generator->indextBackHole = 0;
        const int k = candidates[static_cast<std::size_t>(random.Range(0, 5))];
        engine::GameObject* child = Object().Child(k);
        pools->GetPooledObject(PoolSlot::BlackHole, child->Position());
        ObjectPools::Deactivate(child);
    }

    const int L = snake->SegmentCount();
    // A snake of 7 segments has a lowest number of 1, while one of 20 has 11, so long snakes meet
    // no trivial boxes.
    const int lowMin = L < 8 ? 1 : L / 2 + 1;
    auto pick = [&] {
        const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
        const int index = candidates[at];
        // Erasing the index keeps the two picks distinct and leaves the other three for the loop
        // below.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
        return index;
    };
    // For 20 segments the first box gets 11 to 19, fewer than the snake has, the second gets 20 to
    // 49, and the remaining three get 11 to 49.
    GetParamBox(pick(), lowMin, L);
    GetParamBox(pick(), L, L + 30);
    for (int index : candidates) GetParamBox(index, lowMin, L + 30);
}

void StyleBoxFull::Update() {
    SnakeView* snake = SnakeView::Instance();
    if (!snake) return;
    if (Object().Position().y + 5.0f * y_ObssetBox() <= snake->FrontLine()) Object().SetActive(false);
}

void StyleBoxFull::RemapReferences(const engine::CloneMap& map) {
    for (auto*& box : arrBox) map.Fix(box);
    // A copy measures its own first box, found afresh.
    picture = nullptr;
}

}  // namespace game
