#pragma once

#include "platform/core/Math.h"
#include "scenes/UiBuilder.h"

namespace game {

/// Where the play scene's display and panels sit: canvas units of the 1080 x 1920 reference, each a
/// ui::Place (anchor in the parent, offset from it, size), with the text sizes beside them. Centred places
/// are measured from the field's centre, the bar's from its top. The scene reads every number from here.
struct PlayLayout {
    /// The bar across the top and the bright line along its lower edge.
    struct TopBar {
        float height = 150.0f;
        float edge = 5.0f;
        ui::Place score{{0.5f, 1.0f}, {0.0f, -58.0f}, {440.0f, 100.0f}};
        float scoreFont = 92.0f;
        ui::Place best{{0.5f, 1.0f}, {0.0f, -122.0f}, {440.0f, 40.0f}};
        float bestFont = 34.0f;
        ui::Place starIcon{{0.0f, 1.0f}, {70.0f, -75.0f}, {80.0f, 80.0f}};
        ui::Place stars{{0.0f, 1.0f}, {225.0f, -75.0f}, {160.0f, 70.0f}};
        float starsFont = 60.0f;
        ui::Place pause{{1.0f, 1.0f}, {-75.0f, -75.0f}, {110.0f, 110.0f}};
    };
    /// A skill button, its star cost under it and the star and amount on the cost.
    struct Skill {
        engine::Vec2 left{-410.0f, -660.0f};
        engine::Vec2 right{410.0f, -660.0f};
        engine::Vec2 size{200.0f, 200.0f};
        ui::Place cost{{0.5f, 0.0f}, {0.0f, -30.0f}, {150.0f, 60.0f}};
        ui::Place costStar{{0.0f, 0.5f}, {28.0f, 0.0f}, {52.0f, 52.0f}};
        ui::Place costAmount{{0.5f, 0.5f}, {22.0f, 0.0f}, {100.0f, 60.0f}};
        float costFont = 46.0f;
    };
    /// The tutorial hand and its dim. `tip` is where the fingertip lies from the hand's centre once the
    /// hand is turned to point down: the picture's fingertip is 0.15 of its width left of its centre and
    /// 0.39 above.
    struct Hand {
        engine::Vec2 size{180.0f, 180.0f};
        engine::Vec2 start{-192.0f, 346.0f};
        engine::Vec2 tip{0.148f * 180.0f, -0.393f * 180.0f};
        engine::Vec2 dim{4000.0f, 6000.0f};
        ui::Place caption{{0.5f, 0.5f}, {0.0f, -420.0f}, {1000.0f, 60.0f}};
        float captionFont = 44.0f;
        /// How much the hand grows as it presses, and how quickly it presses (radians a second).
        float press = 0.1f;
        float pressSpeed = 4.0f;
    };
    /// The tap-to-play words, and the swaying hand and words that show how to steer.
    struct Start {
        ui::Place tapHint{{0.5f, 0.5f}, {0.0f, -120.0f}, {1000.0f, 100.0f}};
        float tapHintFont = 80.0f;
        ui::Place dragHand{{0.5f, 0.5f}, {0.0f, -560.0f}, {180.0f, 180.0f}};
        /// How far the drag hand sways either side, and how quickly (radians a second).
        float dragSway = 160.0f;
        float dragSwaySpeed = 2.5f;
        ui::Place dragHint{{0.5f, 0.5f}, {0.0f, -720.0f}, {600.0f, 70.0f}};
        float dragHintFont = 46.0f;
    };
    /// The mark of a recorded run playing back, under the bar, and how it pulses (radians a second).
    struct Replay {
        ui::Place badge{{0.5f, 1.0f}, {0.0f, -215.0f}, {420.0f, 90.0f}};
        float font = 72.0f;
        float pulse = 0.06f;
        float pulseSpeed = 4.0f;
    };
    /// The pause panel.
    struct Pause {
        ui::Place panel{{0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 900.0f}};
        ui::Place title{{0.5f, 0.5f}, {0.0f, 320.0f}, {700.0f, 120.0f}};
        float titleFont = 110.0f;
        ui::Place resume{{0.5f, 0.5f}, {0.0f, 110.0f}, {480.0f, 160.0f}};
        ui::Place menu{{0.5f, 0.5f}, {0.0f, -90.0f}, {480.0f, 160.0f}};
        float buttonFont = 64.0f;
        ui::Place music{{0.5f, 0.5f}, {-130.0f, -290.0f}, {150.0f, 150.0f}};
        ui::Place sound{{0.5f, 0.5f}, {130.0f, -290.0f}, {150.0f, 150.0f}};
    };
    /// The game-over panel.
    struct GameOver {
        ui::Place panel{{0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 1240.0f}};
        ui::Place title{{0.5f, 0.5f}, {0.0f, 540.0f}, {800.0f, 120.0f}};
        float titleFont = 100.0f;
        ui::Place score{{0.5f, 0.5f}, {0.0f, 390.0f}, {800.0f, 170.0f}};
        float scoreFont = 160.0f;
        ui::Place best{{0.5f, 0.5f}, {0.0f, 265.0f}, {800.0f, 70.0f}};
        float bestFont = 56.0f;
        /// The countdown: the ring's centre height, its outer and inner sizes, and its digit.
        float countdownY = 40.0f;
        engine::Vec2 ring{280.0f, 280.0f};
        engine::Vec2 ringHole{220.0f, 220.0f};
        engine::Vec2 digit{220.0f, 200.0f};
        float digitFont = 140.0f;
        ui::Place video{{0.5f, 0.5f}, {0.0f, -250.0f}, {640.0f, 170.0f}};
        ui::Place videoIcon{{0.5f, 0.5f}, {-235.0f, -250.0f}, {90.0f, 90.0f}};
        ui::Place videoLabel{{0.5f, 0.5f}, {45.0f, -250.0f}, {520.0f, 170.0f}};
        float videoFont = 66.0f;
        ui::Place videoHint{{0.5f, 0.5f}, {0.0f, -370.0f}, {700.0f, 60.0f}};
        float videoHintFont = 40.0f;
        /// Inside the panel's lower edge.
        ui::Place noThanks{{0.5f, 0.5f}, {0.0f, -490.0f}, {520.0f, 120.0f}};
        float noThanksFont = 56.0f;
    };

    TopBar topBar;
    Skill skill;
    Hand hand;
    Start start;
    Replay replay;
    Pause pause;
    GameOver gameOver;
};

inline constexpr PlayLayout kPlayLayout{};

}  // namespace game
