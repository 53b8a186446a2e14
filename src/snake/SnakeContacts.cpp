/*
 * Turns what the head touches into score, body length, timers and the end of the run. HitBox finds
 * a box with a ray cast up from the head and either smashes it in power mode or trades segments
 * for its points, while the collision and trigger handlers deal with black holes, suns and
 * pickups. Magnet, bomb and power only set state here at first; RunMagnetTimer, DetonateBomb and
 * RunPowerTimer work it off later. The run ends through Deactivate_GameOver, whose DyingSequence
 * reports to the controller.
 */
#include <algorithm>
#include <string>

#include "core/Common.h"
#include "core/LevelGame.h"
#include "core/PlayController.h"
#include "core/SoundName.h"
#include "core/Tag.h"
#include "platform/events/EventDispatcher.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/Stars.h"

namespace game {

namespace {
constexpr float kMagnetSeconds = 5.0f;
constexpr float kDyingSeconds = 0.3f;

void Spawn(PoolSlot slot, engine::Vec3 at) {
    if (ObjectPools* pools = ObjectPools::Instance()) pools->GetPooledObject(slot, at);
}

void ReturnToPool(engine::GameObject* object) {
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->Deactivate(object);
    else
        object->SetActive(false);
}

void ScoreAtOnce(float value) {
    if (PlayController* manager = PlayController::Instance()) manager->GetScore_IndexBox(static_cast<int>(value));
}

void SetPicture(engine::GameObject* object, const Snake::SpritePtr& sprite) {
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

bool InBlackHoleMap() {
    ObjectGenerator* generator = ObjectGenerator::Instance();
    return generator && generator->checkBlackHole;
}
}  // namespace

// Looks straight up from positionFinal for sizeY + 0.1, so a sizeY of 0.5 reaches 0.6. After a
// miss targetBox and boxFaceY still hold the previous hit, so read them only when this returns
// true.
bool Snake::CheckBHitBox() {
    auto* physics = GetEngine().GetModule<engine::PhysicsWorld>();
    const int layer = physics ? physics->LayerIndex(Layer::Box) : -1;
    // A negative layer must not reach the shift below, where it would be undefined behaviour.
    if (layer < 0) return false;
    const engine::RaycastHit hit =
        physics->Raycast(positionFinal->Position().XY(), {0.0f, 1.0f}, sizeY + 0.1f, 1 << layer);
    if (!hit) return false;
    targetBox = hit.object;
    boxFaceY = hit.point.y;
    return true;
}

void Snake::HitBox() {
    BoxController* box = CheckBHitBox() ? targetBox->GetComponent<BoxController>() : nullptr;
    if (!box) {
        ApplyPowerSpeed();
        return;
    }
    if (isPower) {
        SmashBox(*box);
    } else {
        EatIntoBox(*box);
    }
    // Checked after either branch: the bite that takes the last segment ends the run in the same
    // call, even if it also broke the box.
    if (listTailSnake.empty()) Deactivate_GameOver();
}

void Snake::SmashBox(BoxController& box) {
    PlaySound(SoundName::BomNo);
    ScoreAtOnce(box.indext);
    box.GetEffectBox();
    ReturnToPool(targetBox);
    box.Reset();
}

void Snake::EatIntoBox(BoxController& box) {
    const float now = GetEngine().GetTime().timeSinceLevelLoad;
    // One bite a call at most, and none within deltaTimeSubtractIndext of the last: at 0.09 s a
    // box of 5 points holds the head for more than 0.36 s. timeCurrent starts at -10, so the first
    // bite need not wait.
    if (box.indext > 0.0f && now - timeCurrent > deltaTimeSubtractIndext) {
        if (!listTailSnake.empty()) {
            SpendSegment();
            box.indext -= 1.0f;
            box.Activate_Animator();
            timeCurrent = now;
            PlayController::Post(EventID::OnTriggerScore, std::any(1));
        }
        GetText();
        box.updateImageForBox();
    }
    // Bites take exactly 1, so a whole number of points lands on 0 and the exact comparison holds;
    // indext must therefore stay whole.
    if (box.indext == 0.0f) {
        PlaySound(SoundName::BomNo);
        box.GetEffectBox();
        box.Reset();
        GetText();
        // Taken out of the list so that DetonateBomb does not pay for this box again.
        std::erase(listBoxInView, targetBox);
        BoxesInViewChanged();
    } else {
        RestAgainst(boxFaceY);
    }
    box.ShowNumber();
}

// The list must not be empty, since back() and pop_back() are undefined then; EatIntoBox checks
// first.
void Snake::SpendSegment() {
    PlaySound(SoundName::Khoan);
    ReturnToPool(listTailSnake.back());
    listTailSnake.pop_back();
    const engine::Vec3 bite = positionFinal->Position() + engine::Vec3{0.0f, y_Offset, 0.0f};
    ObjectPools* pools = ObjectPools::Instance();
    if (!pools) return;
    for (PoolSlot slot : {PoolSlot::BiteFlash, PoolSlot::BiteSparks}) {
        engine::GameObject* effect = pools->GetPooledObject(slot, bite);
        const engine::Vec3 p = effect->Position();
        effect->SetPosition({p.x, p.y, -5.0f});
    }
}

void Snake::RestAgainst(float faceY) {
    // The climb is made on the object before physics sees it; without this the head would be drawn
    // a frame's climb inside the box it presses until the next step pushes it back.
    if (!theBody || theBody->Def().shape != engine::ShapeType::Circle) return;
    const engine::Vec3 p = Object().Position();
    // Keeps positionFinal at least one radius below the face: with the face at 10, positionFinal
    // 0.2 above the object and a radius of 0.4, the object may rise to 9.4. A head already lower
    // stays where it is.
    const float limit = faceY - (positionFinal->Position().y - p.y) - theBody->Def().radius;
    if (p.y > limit) Object().SetPosition({p.x, limit, p.z});
}

void Snake::SunExplodes(engine::GameObject* sun) {
    PlaySound(SoundName::BomNo);
    Spawn(PoolSlot::Explosion, Object().Position());
    ReturnToPool(sun);
}

void Snake::OnCollisionEnter(const engine::Collision& c) {
    if (stateSnake != StateSnake::Alive) return;
    if (c.tag == Tag::BlackHole) {
        if (ObjectGenerator* generator = ObjectGenerator::Instance()) {
            PlayController* manager = PlayController::Instance();
            generator->checkBlackHole = !generator->checkBlackHole;
            if (generator->checkBlackHole) {
                generator->GeneratorMapBlackHole();
                if (manager) manager->HideListImageButton();
            } else {
                generator->BackMapDefault();
                if (manager) manager->GetTypeSnake();
            }
        }
        // The head now stands at the other hole: the body gathers there and strings out again.
        listVt3.clear();
        // A road of one point has no piece to lay segments on, so DrawAllSnake puts them all at
        // the head until a second point is recorded.
        listVt3.push_back(positionFinal->Position());
    }
    if (c.tag == Tag::Sun) {
        // Power saves the snake from a sun only outside the black hole map; for an ItemBlackHole,
        // below, power alone is enough.
        if (isPower && !InBlackHoleMap())
            SunExplodes(c.other);
        else
            Deactivate_GameOver();
    }
    if (c.tag == Tag::ItemBlackHole) {
        if (isPower)
            SunExplodes(c.other);
        else
            Deactivate_GameOver();
    }
}

void Snake::OnCollisionStay(const engine::Collision& c) {
    if (c.tag == Tag::Sun && isPower) SunExplodes(c.other);
}

void Snake::OnTriggerEnter(const engine::Collision& c) {
    if (stateSnake != StateSnake::Alive) return;
    static const char* const kPickups[] = {Tag::Food, Tag::Stars, Tag::Magnet, Tag::Boomb, Tag::RocketItem, Tag::Power};
    if (std::none_of(std::begin(kPickups), std::end(kPickups), [&](const char* tag) { return c.tag == tag; }))
        return;
    engine::GameObject* item = c.other;
    // A star already on its way to the counter has been counted; brushing it again must not count twice.
    if (const Stars* star = item->GetComponent<Stars>(); star && star->isMovingTop) return;
    PlaySound(SoundName::EatItem);
    if (c.tag == Tag::Food) {
        const Food* food = item->GetComponent<Food>();
        AddTail(food ? food->index : 0);
        GetText();
        Spawn(PoolSlot::PickupFlash, item->Position());
        ReturnToPool(item);
    } else if (c.tag == Tag::Stars) {
        TakeStar(item);
    } else if (c.tag == Tag::Magnet) {
        // Set, not added: a second magnet taken with 3 s left brings the time back to 5 s, not to
        // 8 s.
        timeMagnet = kMagnetSeconds;
        isMagnet = true;
        Spawn(PoolSlot::PickupFlash, item->Position());
        ReturnToPool(item);
    } else if (c.tag == Tag::Boomb) {
        isBoomb = true;
        Spawn(PoolSlot::PickupFlash, item->Position());
        ReturnToPool(item);
    } else if (c.tag == Tag::RocketItem) {
        // Fired directly, so the button's cooldown neither blocks it nor restarts.
        FireRocket();
        ReturnToPool(item);
    } else if (c.tag == Tag::Power) {
        StartPower();
        ReturnToPool(item);
    }
}

void Snake::TakeStar(engine::GameObject* star) {
    PlayController::Post(EventID::OnTriggerStars);
    Stars* stars = star->GetComponent<Stars>();
    if (stars) stars->isMovingTop = stars->checkMovingSnake = false;
    Spawn(PoolSlot::StarFlash, star->Position());
    if (stars) stars->FlyToCounter();
    StartCoroutine(StarFlight(star));
}

engine::Routine Snake::StarFlight(engine::GameObject* star) {
    const engine::Ref<engine::GameObject> ref = star->GetRef();
    for (;;) {
        PlayController* manager = PlayController::Instance();
        // A star that was taken back by the pool meanwhile may already serve elsewhere.
        if (!ref.Get() || !star->ActiveInHierarchy()) co_return;
        const engine::GameObject* icon = manager ? manager->imageStars : nullptr;
        const engine::Vec2 p = star->Position().XY();
        const engine::Vec2 q = icon ? icon->Position().XY() : p;
        if (engine::Distance(p, q) <= 0.1f) {
            if (Stars* stars = star->GetComponent<Stars>()) stars->isMovingTop = false;
            ReturnToPool(star);
            co_return;
        }
        const engine::Vec3 next = engine::MoveTowards({p.x, p.y, 0.0f}, {q.x, q.y, 0.0f}, 1.0f);
        star->SetPosition(next);
        co_await engine::NextFrame{};
    }
}

// The flag drops one call after the subtraction that used up the time, not in the same call.
void Snake::RunMagnetTimer(float dt) {
    if (timeMagnet > 0.0f)
        timeMagnet -= dt;
    else
        isMagnet = false;
}

void Snake::DetonateBomb() {
    int sum = 0;
    for (std::size_t i = 0; i < listBoxInView.size(); ++i) {
        // A box the rocket broke, or whose wall went back to the pool, has already paid out.
        if (!listBoxInView[i]->ActiveInHierarchy()) continue;
        BoxController* box = listBoxInView[i]->GetComponent<BoxController>();
        if (!box) continue;
        // Copied before Reset, so the sum does not depend on what that call leaves in indext.
        // Boxes of 4 and 7 points make a single score call of 11.
        const float v = box->indext;
        box->GetEffectBox();
        PlaySound(SoundName::BomNo);
        box->Reset();
        sum += static_cast<int>(v);
    }
    if (PlayController* manager = PlayController::Instance()) manager->GetScore_IndexBox(sum);
    listBoxInView.clear();
    BoxesInViewChanged();
    isBoomb = false;
}

// The power picture is set again on each call while time is left, so segments added by AddTail
// meanwhile get it too. The restoring branch runs once per power spell, because it clears isPower.
void Snake::RunPowerTimer(float dt) {
    if (timePower > 0.0f) {
        if (theRenderer) theRenderer->sprite = spritePower;
        timePower -= dt;
        for (engine::GameObject* segment : listTailSnake) SetPicture(segment, spriteTailSnakePower);
    } else if (isPower) {
        if (theRenderer) theRenderer->sprite = spriteDefault;
        isPower = false;
        speed = speedDefault;
        for (engine::GameObject* segment : listTailSnake) SetPicture(segment, spriteTailSnake);
    }
}

void Snake::Deactivate_GameOver() {
    if (PlayController* manager = PlayController::Instance()) manager->RecordRunScore();
    PlaySound(SoundName::BomNo);
    Spawn(PoolSlot::Explosion, Object().Position());
    if (theRenderer) theRenderer->sprite = nullptr;
    // The count goes with the head; a continue writes it again.
    if (theLabel) theLabel->text.clear();
    // Set before the coroutine starts: from here on the enter handlers return early, so touching
    // another sun does not end the run again.
    stateSnake = StateSnake::Death;
    if (LevelGame* level = LevelGame::Instance()) level->isBonusDue = true;
    StartCoroutine(DyingSequence());
}

engine::Routine Snake::DyingSequence() {
    const std::size_t n = listTailSnake.size();
    // With no segments the delay is 0, which avoids dividing by zero and lets the sequence end on
    // its first pass.
    const double delay = n > 0 ? kDyingSeconds / static_cast<double>(n) : 0.0;
    // Each segment goes at its own moment from the start, several in one frame on a long body, so
    // that the whole sequence keeps to its length however many segments there are.
    const double start = GetEngine().GetTime().time;
    std::size_t next = 0;
    while (true) {
        const double elapsed = GetEngine().GetTime().time - start;
        // With 30 segments one is due every 0.01 s, so passes at 0.016 s and 0.033 s take one
        // segment and then two. The list's present size is tested too, in case it shrinks between
        // frames.
        for (; next < n && next < listTailSnake.size() && elapsed >= static_cast<double>(next) * delay; ++next) {
            engine::GameObject* segment = listTailSnake[next];
            Spawn(PoolSlot::Explosion, segment->Position());
            SetPicture(segment, nullptr);
        }
        if (elapsed >= static_cast<double>(n) * delay) break;
        co_await engine::NextFrame{};
    }
    if (PlayController* manager = PlayController::Instance()) manager->GameOver();
}

}  // namespace game
