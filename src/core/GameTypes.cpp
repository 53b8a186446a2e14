/*
 * Maps snakes to their skills, and skills and states to text. Every switch or test has a fallback,
 * so a value without a case of its own still gets a result.
 */
#include "core/GameTypes.h"

namespace game {

// Snake 4 gets the rocket and the bomb; an index outside 2 to 5 gets the rocket alone, so the list
// is never empty.
std::vector<StyleBttnSKill> SkillsOfSnake(int indexSnake) {
    switch (indexSnake) {
        case 2: return {StyleBttnSKill::Boomb};
        case 3: return {StyleBttnSKill::Power};
        case 4: return {StyleBttnSKill::Rocket, StyleBttnSKill::Boomb};
        case 5: return {StyleBttnSKill::Boomb, StyleBttnSKill::Power};
        default: return {StyleBttnSKill::Rocket};
    }
}

const char* SkillName(StyleBttnSKill skill) {
    switch (skill) {
        case StyleBttnSKill::Boomb: return "BOMB";
        case StyleBttnSKill::Power: return "POWER";
        default: return "ROCKET";
    }
}

const char* ToString(GameState v) { return v == GameState::Play ? "Play" : "Pause"; }

const char* ToString(StateSnake v) { return v == StateSnake::Death ? "Death" : "Alive"; }

}  // namespace game
