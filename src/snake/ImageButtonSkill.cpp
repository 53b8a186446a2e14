/*
 * Shows a skill's price, covers the button while the stars fall short, and hands clicks to
 * PlayController. A click does not look at the cover: the price goes along with the call.
 * SetStatus_Blur also gathers results across several buttons through its reference parameters.
 */
#include "snake/ImageButtonSkill.h"

#include <string>

#include "core/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/render/UiText.h"
#include "services/Guide.h"

namespace game {

void ImageButtonSkill::Start() {
    if (auto* label = Object().GetComponentInChildren<engine::UiText>()) label->text = std::to_string(stars_Activate);
}

void ImageButtonSkill::Blur() {
    if (objectBlur) objectBlur->SetActive(true);
}

void ImageButtonSkill::NotBlur() {
    if (objectBlur) objectBlur->SetActive(false);
}

void ImageButtonSkill::SetStatus_Blur(float Stars, bool& IsGuideLeft, int& Number) {
    // Having exactly the price is enough. With 7 stars, a button costing 5 is uncovered, adds 1 to
    // Number and writes its side; one costing 10 is covered and changes neither. The last
    // affordable button decides IsGuideLeft, and Number must be initialised by the caller.
    if (static_cast<float>(stars_Activate) <= Stars) {
        NotBlur();
        IsGuideLeft = isLeft;
        Number += 1;
    } else {
        Blur();
    }
}

void ImageButtonSkill::ClickSkill() {
    PlayController* manager = PlayController::Instance();
    if (!manager) return;
    // A click while the hand is showing also ends the pause: Snake moves only in GameState::Play,
    // so the state is set before the skill is requested.
    if (Guide* hand = manager->Hand; hand && hand->Object().ActiveSelf()) {
        if (hand->panel) hand->panel->SetActive(false);
        hand->Object().SetActive(false);
        PlayController::gameState = GameState::Play;
    }
    switch (style) {
        case StyleBttnSKill::Rocket: manager->ClickButtonRocket(stars_Activate); break;
        case StyleBttnSKill::Boomb: manager->ClickBoomb(stars_Activate); break;
        case StyleBttnSKill::Power: manager->ClickPower(stars_Activate); break;
    }
}

void ImageButtonSkill::RemapReferences(const engine::CloneMap& map) { map.Fix(objectBlur); }

}  // namespace game
