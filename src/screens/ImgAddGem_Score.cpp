/*
 * Fills the score bonus popup, starts its animation and hides it afterwards.
 */
#include "screens/ImgAddGem_Score.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/UiText.h"

namespace game {

void ImgAddGem_Score::ActivateOj(int Score) {
    // The number is turned into text first and the sign put before it: 15 becomes "+15".
    if (auto* text = Object().GetComponentInChildren<engine::UiText>()) text->text = std::to_string(Score).insert(0, 1, '+');
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->SetTrigger(kAppearTrigger);
}

void ImgAddGem_Score::DeactivateOj() { Object().SetActive(false); }

}  // namespace game
