/*
 * Runs a numbered box from placement to recycling: its value picks a sprite set and palette band,
 * damage picks a picture within that set, and a short timer holds the hit animation. Each frame
 * the timer runs first, whatever the snake's state; only while the snake is alive does the box
 * then report view changes, slide and recycle itself. View changes go out as events, and the
 * snake's stamped list tells the box whether it is already counted as visible.
 */
#include "world/BoxController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/LevelGame.h"
#include "core/PlayController.h"
#include "core/SnakeView.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "world/EffBreakGem.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/SlideBounce.h"

namespace game {

// Takes the renderer from child 0; without that child the field keeps what it held.
void BoxController::Awake() {
    if (engine::GameObject* first = Object().Child(0)) theRenderer = first->GetComponent<engine::SpriteRenderer>();
}

void BoxController::Start() { ShowNumber(); }

void BoxController::ShowNumber() {
    // The integer cast keeps std::to_string from writing decimals: 7 shows as "7", not "7.000000".
    if (txtNumber) txtNumber->text = std::to_string(static_cast<long long>(indext));
}

// Loads the set for the value's band: 10 takes the first, 11 the second, 46 the fifth. A value
// below 1 matches no band, so the earlier set and palette index stay.
void BoxController::GetTheSprite() {
    const float v = indext;
    const SpriteSet* set = nullptr;
    int band = 0;
    if (v >= 1.0f && v <= 10.0f) {
        set = &theSpriteBox1s;
        band = 0;
    } else if (v > 10.0f && v <= 25.0f) {
        set = &theSpriteBox2s;
        band = 1;
    } else if (v > 25.0f && v <= 35.0f) {
        set = &theSpriteBox3s;
        band = 2;
    } else if (v > 35.0f && v <= 45.0f) {
        set = &theSpriteBox4s;
        band = 3;
    } else if (v > 45.0f) {
        set = &theSpriteBox5s;
        band = 4;
    }
    if (set) {
        // Grown first because std::copy writes over existing elements and does not extend the
        // vector.
        if (theSpriteBoxs.size() < set->size()) theSpriteBoxs.resize(set->size());
        std::copy(set->begin(), set->end(), theSpriteBoxs.begin());
        indexColor32 = band;
    }
    if (theRenderer && !theSpriteBoxs.empty()) theRenderer->sprite = theSpriteBoxs[0];
    ShowNumber();
}

// The picture follows the share of the placement value already lost: from 20, 17 left shows
// picture 0, 15 left picture 1 and 10 left picture 2. Fewer than three pictures leave the sprite
// alone.
void BoxController::updateImageForBox() {
    if (!theRenderer || theSpriteBoxs.size() < 3) return;
    const float damage = indextDefault - indext;
    std::size_t stage = 0;
    if (damage >= indextDefault * 0.5f)
        stage = 2;
    else if (damage >= indextDefault * 0.2f)
        stage = 1;
    theRenderer->sprite = theSpriteBoxs[stage];
}

void BoxController::SetHit(bool value) {
    if (theAnimator) theAnimator->SetBool(kHitFlag, value);
}

void BoxController::Activate_Animator() {
    // Only a call that finds the timer run out raises the flag; later ones just push the end back
    // to 0.2 seconds, so steady hits do not raise it again.
    if (timeAnimator <= 0.0f) SetHit(true);
    timeAnimator = 0.2f;
}

void BoxController::Deactivate_Animator() { SetHit(false); }

void BoxController::Reset() {
    currentDistance = 0.0f;
    isMoving = false;
    maxDistance = 0.0f;
    SetHit(false);
    timeAnimator = 0.0f;
}

// Spawns the tinted break effect and the explosion where the box stands, then pools the box.
// Without a level the tint is white; without pools nothing happens and the box stays.
void BoxController::GetEffectBox() {
    engine::Color color{1, 1, 1, 1};
    if (LevelGame* level = LevelGame::Instance()) color = level->GetColor(indexColor32).ToColor();
    ObjectPools* pools = ObjectPools::Instance();
    if (!pools) return;
    const engine::Vec3 at = Object().Position();
    if (auto* gem = pools->GetPooledObject(PoolSlot::BoxBreak, at)->GetComponent<EffBreakGem>()) gem->SetColor(color);
    pools->GetPooledObject(PoolSlot::Explosion, at);
    pools->Deactivate(&Object());
}

void BoxController::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    if (timeAnimator > 0.0f) {
        timeAnimator -= dt;
        if (timeAnimator <= 0.0f) SetHit(false);
    }
    const SnakeView* snake = SnakeView::Instance();
    if (!snake || snake->State() != StateSnake::Alive) return;
    TrackView(*snake);
    if (isMoving) Slide(*snake, dt);
    RecycleBehind(*snake);
}

bool BoxController::Listed(const SnakeView& snake) {
    if (snake.BoxesInViewStamp() == listedStamp) return listed;
    const auto& inView = snake.BoxesInView();
    listed = std::find(inView.begin(), inView.end(), &Object()) != inView.end();
    listedStamp = snake.BoxesInViewStamp();
    return listed;
}

// Posts only on a change, so a box already listed is not reported again while it stays visible.
// Just the vertical distance of its position counts: with a half-height of 10, a box 10 units away
// is still in view.
void BoxController::TrackView(const SnakeView& snake) {
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (!camera) return;
    const float dy = std::fabs(Object().Position().y - camera->Object().Position().y);
    if (dy <= camera->orthographicSize) {
        if (Object().ActiveInHierarchy() && !Listed(snake)) PlayController::Post(EventID::OnBoxEnterView, &Object());
    } else if (dy > camera->orthographicSize && Listed(snake)) {
        PlayController::Post(EventID::OnBoxLeaveView, &Object());
    }
}

void BoxController::Slide(const SnakeView& snake, float dt) {
    // The step below still runs in the frame that clears the flag, so the box stops from the next
    // frame on.
    if (Object().Position().y <= snake.Object().Position().y + snake.SegmentSpacing()) isMoving = false;
    const float dx = SlideBounceStep(speed, currentDistance, maxDistance, dt);
    const engine::Vec3 p = Object().Position();
    Object().SetPosition({p.x + dx, p.y, p.z});
}

void BoxController::RecycleBehind(const SnakeView& snake) {
    ObjectGenerator* generator = ObjectGenerator::Instance();
    const float row = generator ? generator->y_ObssetBox : 0.0f;
    // With rows of 2 units, a box at y 10 is recycled once the front line reaches 20. Without a
    // generator the row height counts as 0, so the line only has to reach the box.
    if (Object().Position().y + 5.0f * row > snake.FrontLine()) return;
    ObjectPools::Deactivate(&Object());
    currentDistance = 0.0f;
    isMoving = false;
    maxDistance = 0.0f;
    SetHit(false);
    timeAnimator = 0.0f;
    PlayController::Post(EventID::OnBoxLeaveView, &Object());
}

void BoxController::RemapReferences(const engine::CloneMap& map) {
    // A copy is another object: whatever the original found in the list says nothing of it.
    listedStamp = 0;
    map.Fix(txtNumber);
    map.Fix(theAnimator);
    map.Fix(theRenderer);
}

}  // namespace game
