#pragma once

#include <array>

#include "platform/core/Math.h"
#include "scenes/UiBuilder.h"

namespace game {

/// Where the menu scene's counters, buttons, shop, notices and server dialogs sit: canvas units of the
/// 1080 x 1920 reference, each a ui::Place (anchor in the parent, offset from it, size), with the text sizes
/// beside them. The top bar's places are measured from the field's top corners, the buttons' from its bottom
/// edge, the rest from the centre of the field, panel or entry that holds them. The backdrop is in world
/// units. The scene reads every number from here.
struct MenuLayout {
    /// The space backdrop the camera drifts over, and the tinted nebulae riding along with the camera.
    struct Space {
        /// World units a second the camera drifts.
        float driftSpeed = 0.8f;
        /// The backdrop's picture is drawn this many times its size, and scrolls at this fraction of the camera.
        float backdropScale = 1.4f;
        float backdropScroll = 0.02f;
        /// Depths from the camera: the backdrop behind the nebulae.
        float cameraZ = -10.0f;
        float backdropDepth = 30.0f;
        float nebulaDepth = 20.0f;
        std::array<engine::Vec2, 4> nebulae{{{-3.0f, 5.5f}, {3.2f, 1.5f}, {-2.4f, -4.0f}, {2.6f, -7.0f}}};
        float nebulaScale = 2.2f;
    };
    /// The gem balance and the two gifts along the top.
    struct TopBar {
        ui::Place gemIcon{{0.0f, 1.0f}, {95.0f, -105.0f}, {110.0f, 110.0f}};
        ui::Place gems{{0.0f, 1.0f}, {330.0f, -105.0f}, {340.0f, 100.0f}};
        float gemsFont = 80.0f;
        ui::Place timedGift{{1.0f, 1.0f}, {-130.0f, -115.0f}, {170.0f, 170.0f}};
        ui::Place videoGift{{1.0f, 1.0f}, {-340.0f, -115.0f}, {170.0f, 170.0f}};
        /// The words under either gift (the timed gift's countdown, the video's FREE), from the gift's centre.
        engine::Vec2 giftCaption{0.0f, -110.0f};
        engine::Vec2 giftCaptionSize{260.0f, 60.0f};
        float giftCaptionFont = 44.0f;
        /// How far the video gift pulses, and how quickly (radians a second).
        float pulse = 0.06f;
        float pulseSpeed = 5.0f;
    };
    /// The title, the last and best scores, the WATCH button, the selected snake and the +N gems popup.
    struct Middle {
        ui::Place title{{0.5f, 0.5f}, {0.0f, 540.0f}, {1000.0f, 180.0f}};
        float titleFont = 120.0f;
        ui::Place scoreTitle{{0.5f, 0.5f}, {0.0f, 410.0f}, {600.0f, 70.0f}};
        ui::Place score{{0.5f, 0.5f}, {0.0f, 325.0f}, {700.0f, 130.0f}};
        float scoreFont = 120.0f;
        ui::Place bestTitle{{0.5f, 0.5f}, {0.0f, 225.0f}, {600.0f, 70.0f}};
        ui::Place best{{0.5f, 0.5f}, {0.0f, 160.0f}, {700.0f, 90.0f}};
        float bestFont = 80.0f;
        /// SCORE and BEST over their numbers.
        float captionFont = 56.0f;
        ui::Place watch{{0.5f, 0.5f}, {0.0f, 72.0f}, {260.0f, 84.0f}};
        float watchFont = 48.0f;
        /// The selected snake and the glow behind it, on one centre; after a run the glow moves beside the scores.
        ui::Place snake{{0.5f, 0.5f}, {0.0f, -150.0f}, {300.0f, 300.0f}};
        ui::Place glow{{0.5f, 0.5f}, {0.0f, -150.0f}, {560.0f, 560.0f}};
        engine::Vec2 glowBesideScores{-137.0f, 100.0f};
    };
    /// The +N gems popup under the balance: it grows in over `grow` seconds, overshooting by `overshoot` at
    /// its middle, and hides itself `shown` seconds after it appeared.
    struct GemBonus {
        ui::Place popup{{0.0f, 1.0f}, {330.0f, -215.0f}, {320.0f, 110.0f}};
        ui::Place gem{{0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 90.0f}};
        ui::Place amount{{0.0f, 0.5f}, {200.0f, 0.0f}, {200.0f, 100.0f}};
        float amountFont = 72.0f;
        float grow = 0.2f;
        float overshoot = 0.2f;
        float shown = 1.6f;
    };
    /// PLAY and the row of SHOP, RANK and RATE under it.
    struct Buttons {
        ui::Place play{{0.5f, 0.0f}, {0.0f, 470.0f}, {560.0f, 190.0f}};
        float playFont = 90.0f;
        ui::Place shop{{0.5f, 0.0f}, {-340.0f, 250.0f}, {310.0f, 140.0f}};
        ui::Place rank{{0.5f, 0.0f}, {0.0f, 250.0f}, {310.0f, 140.0f}};
        ui::Place rate{{0.5f, 0.0f}, {340.0f, 250.0f}, {310.0f, 140.0f}};
        float rowFont = 60.0f;
    };
    /// The shop's page below the top bar (so that the balance stays in sight), its panel and the carousel.
    struct Shop {
        /// The top bar's height that the page leaves uncovered, from the window's top.
        float topBarHeight = 280.0f;
        ui::Place panel{{0.5f, 0.5f}, {}, {1020.0f, 1320.0f}};
        ui::Place title{{0.5f, 0.5f}, {0.0f, 540.0f}, {800.0f, 120.0f}};
        float titleFont = 96.0f;
        ui::Place carousel{{0.5f, 0.5f}, {0.0f, 170.0f}, {1000.0f, 420.0f}};
        /// The marker at the carousel's centre, and the strip's height.
        engine::Vec2 centreMark{10.0f, 10.0f};
        float stripHeight = 400.0f;
        /// Canvas units between the carousel's entries, and each entry's size.
        float entrySpacing = 320.0f;
        engine::Vec2 entry{300.0f, 380.0f};
        /// The highlight ring and the snake's picture, on one centre above the entry's.
        ui::Place ring{{0.5f, 0.5f}, {0.0f, 40.0f}, {300.0f, 300.0f}};
        ui::Place picture{{0.5f, 0.5f}, {0.0f, 40.0f}, {220.0f, 220.0f}};
        /// The snake's skills under the entry, from the strip's centre line.
        float skillsY = -150.0f;
        engine::Vec2 skills{300.0f, 50.0f};
        float skillsFont = 44.0f;
        /// BUY and SELECT share one place; BUY carries a gem and the price.
        ui::Place buy{{0.5f, 0.5f}, {0.0f, -190.0f}, {480.0f, 160.0f}};
        ui::Place buyGem{{0.5f, 0.5f}, {-110.0f, 0.0f}, {90.0f, 90.0f}};
        ui::Place price{{0.5f, 0.5f}, {60.0f, 0.0f}, {260.0f, 120.0f}};
        float priceFont = 72.0f;
        float selectFont = 64.0f;
        ui::Place back{{0.5f, 0.5f}, {0.0f, -430.0f}, {360.0f, 130.0f}};
        float backFont = 60.0f;
    };
    /// The small notices (not enough gems, open elsewhere): a panel with a title, a hint and OK, inside the
    /// panel's frame so that a longer text shrinks to fit.
    struct Notice {
        ui::Place panel{{0.5f, 0.5f}, {}, {820.0f, 560.0f}};
        ui::Place title{{0.5f, 0.5f}, {0.0f, 150.0f}, {700.0f, 100.0f}};
        float titleFont = 72.0f;
        ui::Place hint{{0.5f, 0.5f}, {0.0f, 40.0f}, {700.0f, 70.0f}};
        float hintFont = 46.0f;
        ui::Place ok{{0.5f, 0.5f}, {0.0f, -140.0f}, {360.0f, 140.0f}};
        float okFont = 64.0f;
    };
    /// The makers' promotion: its picture over the whole reference canvas (the dialog fits it to the screen)
    /// and the close button in the field's top right corner, the X on it.
    struct Promotion {
        ui::Place picture{{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}};
        ui::Place close{{1.0f, 1.0f}, {-100.0f, -100.0f}, {140.0f, 140.0f}};
        float closeFont = 80.0f;
    };
    /// The update notice around the server's text: the title hangs from the panel's top edge, the buttons stand
    /// on its bottom edge; the panel grows with the text (see DialogFrame).
    struct UpdateNotice {
        ui::Place panel{{0.5f, 0.5f}, {}, {920.0f, 760.0f}};
        ui::Place title{{0.5f, 1.0f}, {0.0f, -100.0f}, {800.0f, 120.0f}};
        float titleFont = 100.0f;
        /// The text's width and the text size; its height is the frame's.
        float textWidth = 820.0f;
        float textFont = 48.0f;
        /// The panel's title band above the text, the button band below it, and the text's height while short.
        float above = 190.0f;
        float below = 270.0f;
        float minText = 300.0f;
        ui::Place update{{0.5f, 0.0f}, {-200.0f, 160.0f}, {360.0f, 150.0f}};
        ui::Place close{{0.5f, 0.0f}, {200.0f, 160.0f}, {360.0f, 150.0f}};
        /// The buttons' words keep a little inside the button.
        engine::Vec2 buttonLabel{320.0f, 150.0f};
        float buttonFont = 60.0f;
    };

    Space space;
    TopBar topBar;
    Middle middle;
    GemBonus gemBonus;
    Buttons buttons;
    Shop shop;
    Notice notice;
    Promotion promotion;
    UpdateNotice updateNotice;
};

inline constexpr MenuLayout kMenuLayout{};

}  // namespace game
