/*
 * Keeps the rocket climbing and decides from the tag of whatever it hits which side is removed,
 * the obstacle or the rocket. Obstacles go back to ObjectPools for reuse, while the rocket itself
 * is switched off or destroyed. Other tags have no effect here.
 */
#include "snake/RocketController.h"

#include "core/PlayController.h"
#include "core/SoundName.h"
#include "core/Tag.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body2D.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"

namespace game {

namespace {
// Played through the snake, so the sound does not depend on the rocket's own object, which may
// soon be gone; without a Snake it is silent.
void Boom() {
    if (Snake* snake = Snake::Instance()) snake->PlaySound(SoundName::BomNo);
}

void ReturnToPool(engine::GameObject* object) {
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->Deactivate(object);
    else
        object->SetActive(false);
}
}  // namespace

void RocketController::Start() { theBody = Object().GetComponent<engine::Body2D>(); }

void RocketController::Update() {
    // The zero x also cancels any sideways push from a contact, keeping the path vertical.
    if (theBody) theBody->SetVelocity({0.0f, speed});
}

void RocketController::OnBecameInvisible() { GetEngine().Destroy(&Object()); }

void RocketController::OnCollisionEnter(const engine::Collision& c) {
    if (c.tag == Tag::Box) {
        Boom();
        // The box's effect, reset and score come before it is handed back below. indext is read
        // after Reset, so the score call gets whatever value Reset leaves there.
        if (auto* box = c.other->GetComponent<BoxController>()) {
            box->GetEffectBox();
            box->Reset();
            if (PlayController* manager = PlayController::Instance())
                manager->GetScore_IndexBox(static_cast<int>(box->indext));
        }
        ReturnToPool(c.other);
    } else if (c.tag == Tag::Jamp) {
        Boom();
        ReturnToPool(c.other);
    } else if (c.tag == Tag::Sun) {
        ObjectGenerator* generator = ObjectGenerator::Instance();
        // In the black-hole map the sun stays and the rocket goes, without a sound. A missing
        // generator counts as the normal map.
        if (generator && generator->checkBlackHole) {
            Object().SetActive(false);
        } else {
            Boom();
            ReturnToPool(c.other);
        }
    } else if (c.tag == Tag::BlackHole) {
        Object().SetActive(false);
    }
}

}  // namespace game
