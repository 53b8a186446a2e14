#pragma once

#include "platform/core/Math.h"

namespace game::ui {

/// The dark veil at `alpha`: heavier behind a dialog than over the play scene's panels.
inline constexpr engine::Color Veil(float alpha) { return {0.02f, 0.03f, 0.08f, alpha}; }
/// The dark veil behind panels and over unaffordable skills.
inline constexpr engine::Color kDim = Veil(0.6f);
/// Titles, star counts and the countdown ring.
inline constexpr engine::Color kGold{1.0f, 0.86f, 0.3f, 1.0f};
/// Captions and small words beside the gold ones.
inline constexpr engine::Color kPale{0.8f, 0.9f, 1.0f, 1.0f};
/// The deep space every scene's camera clears to.
inline constexpr engine::Color kSpace{0.03f, 0.04f, 0.10f, 1.0f};
/// The warm glow behind a snake's picture at `alpha`.
inline constexpr engine::Color Glow(float alpha) { return {1.0f, 0.8f, 0.4f, alpha}; }

}  // namespace game::ui
