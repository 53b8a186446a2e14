#pragma once

#include <gtest/gtest.h>

#include "support/PlayWorld.h"

namespace game {

/// The play world as the world's tests use it: a first wall at y = 10, in view, and a bare snake that
/// never moves (the game stays paused), so nothing is built while its front line stays below 14.
class WorldTest : public ::testing::Test, public PlayWorld {
protected:
    WorldTest() : PlayWorld({.controller = false, .firstWallY = 10.0f}) {}
};

}  // namespace game
