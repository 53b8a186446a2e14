#pragma once

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"

/// Every picture of the game, drawn by code. Each call draws a fresh picture: draw the set once at
/// start-up and keep the results. World pictures are sized in world units at kPixelsPerUnit (a
/// picture of W x H units is W * 128 x H * 128 pixels, rounded); UI pictures are sized in pixels of
/// the 1080 x 1920 reference screen. Pictures are straight-alpha RGBA, ready for upload.
namespace game::art {

inline constexpr int kPixelsPerUnit = 128;
/// The pixel density of the two backgrounds, which are 10.8 x 19.2 units and tile vertically.
inline constexpr int kBackgroundPixelsPerUnit = 50;
inline constexpr int kBandCount = 5;
inline constexpr int kBoxStageCount = 3;
/// Snake types run from 1 to kSnakeTypeCount.
inline constexpr int kSnakeTypeCount = 5;

/// A picture's size in pixels, known before it is painted.
struct PictureSize {
    int width = 0;
    int height = 0;
};
/// The pixels of a world picture `units` wide and high at kPixelsPerUnit, rounded.
PictureSize UnitsToPixels(engine::Vec2 units);

// The world pictures' sizes, world units.
inline constexpr engine::Vec2 kBoxUnits{2.0f, 2.0f};
inline constexpr engine::Vec2 kHeadUnits{1.1f, 1.1f};
inline constexpr engine::Vec2 kSegmentUnits{0.95f, 0.95f};
inline constexpr engine::Vec2 kStarUnits{0.9f, 0.9f};
inline constexpr engine::Vec2 kSunUnits{1.7f, 1.7f};
inline constexpr engine::Vec2 kBlackHoleUnits{1.8f, 1.8f};
/// The hazard, the four pickups and the ring behind food.
inline constexpr engine::Vec2 kPickupUnits{1.2f, 1.2f};
inline constexpr engine::Vec2 kRocketUnits{0.6f, 1.4f};
inline constexpr engine::Vec2 kJambUnits{0.18f, 2.0f};
inline constexpr engine::Vec2 kDotUnits{0.3f, 0.3f};
/// The flash and the ring.
inline constexpr engine::Vec2 kFlashUnits{1.5f, 1.5f};
/// The two backgrounds' size: 10.8 x 19.2 units at kBackgroundPixelsPerUnit.
inline constexpr PictureSize kBackgroundPixels{540, 960};

/// The main colour of a box band (0 to 4, clamped), which also tints its break particles.
engine::Color32 BandColor(int band);
/// A kBoxUnits box of `band` (0 to 4) at damage `stage` (0 intact, 1 damaged, 2 heavily damaged);
/// out of range values are clamped. The centre is left plain for the number drawn over it.
engine::PixelImage Box(int band, int stage);

/// The main colour of a snake type (1 to 5, clamped).
engine::Color32 SnakeColor(int type);
/// The kHeadUnits head of a snake type, face looking up the screen; `power` gives the power-mode look.
engine::PixelImage SnakeHead(int type, bool power);
/// The kSegmentUnits body segment of a snake type; `power` gives the power-mode look.
engine::PixelImage SnakeSegment(int type, bool power);

engine::PixelImage Star();        ///< kStarUnits
engine::PixelImage Sun();         ///< kSunUnits
engine::PixelImage BlackHole();   ///< kBlackHoleUnits
engine::PixelImage Hazard();      ///< kPickupUnits, the hazard of the black-hole map
engine::PixelImage Magnet();      ///< kPickupUnits
engine::PixelImage Bomb();        ///< kPickupUnits
engine::PixelImage Bolt();        ///< kPickupUnits, the power pickup
engine::PixelImage RocketItem();  ///< kPickupUnits
engine::PixelImage Rocket();      ///< kRocketUnits, nose up
engine::PixelImage Jamb();        ///< kJambUnits
engine::PixelImage FoodRing();    ///< kPickupUnits, drawn behind food

// White effect pictures, meant to be tinted.
engine::PixelImage Dot();    ///< kDotUnits
engine::PixelImage Flash();  ///< kFlashUnits
engine::PixelImage Ring();   ///< kFlashUnits

/// kBackgroundPixels; the lane's five columns are hinted; tiles vertically.
engine::PixelImage Background();
/// kBackgroundPixels of space for the black-hole map; tiles vertically.
engine::PixelImage BackgroundBlackHole();

// Round buttons of px x px pixels with a white glyph; `on` false gives the greyed, struck-out look.
engine::PixelImage UiPause(int px);
engine::PixelImage UiPlay(int px);
engine::PixelImage UiMusic(int px, bool on);
engine::PixelImage UiSound(int px, bool on);
engine::PixelImage UiHome(int px);
/// The timed gift: a wrapped present.
engine::PixelImage UiGift(int px);
/// The video gift: a screen with a play sign.
engine::PixelImage UiVideo(int px);
/// A rounded glossy button of w x h pixels in `color`, without a label.
engine::PixelImage UiButton(int w, int h, engine::Color32 color);
/// A rounded dark translucent panel of w x h pixels with a light border.
engine::PixelImage UiPanel(int w, int h);
/// A round skill button of px x px pixels: `style` 0 rocket, 1 bomb, 2 power (clamped).
engine::PixelImage UiSkill(int px, int style);
/// A solid white disc filling px x px pixels, for cooldown fills and dimming covers.
engine::PixelImage UiCircle(int px);
/// A pointing hand, finger up, in px x px pixels, for the tutorial.
/// The star and the gem icons below are px x px pixels too.
engine::PixelImage UiHand(int px);
engine::PixelImage UiStar(int px);
engine::PixelImage UiGem(int px);
/// A 4 x 4 white square, stretched for plain rectangles.
engine::PixelImage UiWhite();

/// The game's icon for the desktop's menus, px x px pixels: the snake pressing into a box on a rounded tile.
engine::PixelImage AppIcon(int px);

}  // namespace game::art
