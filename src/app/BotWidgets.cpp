/*
 * Answers the bot's questions from kept references: each question first drops them if the engine's
 * count of objects made has changed, then walks the objects only for what is not yet known.
 * Whether an object is active or being destroyed is tested at each question, since that changes
 * without an object being made.
 */
#include "app/BotWidgets.h"

#include "platform/core/Engine.h"
#include "platform/render/UiRect.h"
#include "screens/ImageGem.h"

namespace game {

void BotWidgets::ForgetIfMade() {
    if (engine::GameObject::MadeSoFar() == made) return;
    made = engine::GameObject::MadeSoFar();
    named.clear();
    gems.clear();
    gemsFound = false;
}

engine::GameObject* BotWidgets::Shown(const std::string& name) {
    ForgetIfMade();
    auto found = named.find(name);
    if (found == named.end()) {
        // Objects keep their names, so this name's objects stay these until another object is made.
        std::vector<engine::Ref<engine::GameObject>> objects;
        for (engine::GameObject* object : engine.AllObjects())
            if (object->name == name) objects.push_back(object->GetRef());
        // A name no object has is kept with an empty list, so asking again costs no walk either.
        found = named.emplace(name, std::move(objects)).first;
    }
    for (const engine::Ref<engine::GameObject>& ref : found->second) {
        engine::GameObject* object = ref.Get();
        if (object && !object->IsDestroying() && object->ActiveInHierarchy() && object->GetComponent<engine::UiRect>())
            return object;
    }
    return nullptr;
}

bool BotWidgets::GemFlying() {
    ForgetIfMade();
    if (!gemsFound) {
        for (engine::GameObject* object : engine.AllObjects())
            if (object->GetComponent<ImageGem>()) gems.push_back(object->GetRef());
        // Needed beside the list, as an empty `gems` could also mean that no walk was done.
        gemsFound = true;
    }
    for (const engine::Ref<engine::GameObject>& ref : gems) {
        const engine::GameObject* object = ref.Get();
        if (object && !object->IsDestroying() && object->ActiveInHierarchy()) return true;
    }
    return false;
}

}  // namespace game
