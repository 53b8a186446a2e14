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

/// The main colour of a box band (0 to 4, clamped), which also tints its break particles.
engine::Color32 BandColor(int band);
/// A 2 x 2 unit box of `band` (0 to 4) at damage `stage` (0 intact, 1 damaged, 2 heavily damaged);
/// out of range values are clamped. The centre is left plain for the number drawn over it.
engine::PixelImage Box(int band, int stage);

/// The main colour of a snake type (1 to 5, clamped).
engine::Color32 SnakeColor(int type);
/// The 1.1 unit head of a snake type, face looking up the screen; `power` gives the power-mode look.
engine::PixelImage SnakeHead(int type, bool power);
/// The 0.95 unit body segment of a snake type; `power` gives the power-mode look.
engine::PixelImage SnakeSegment(int type, bool power);

engine::PixelImage Star();        ///< 0.9 units
engine::PixelImage Sun();         ///< 1.7 units
engine::PixelImage BlackHole();   ///< 1.8 units
engine::PixelImage Hazard();      ///< 1.2 units, the hazard of the black-hole map
engine::PixelImage Magnet();      ///< 1.2 units
engine::PixelImage Bomb();        ///< 1.2 units
engine::PixelImage Bolt();        ///< 1.2 units, the power pickup
engine::PixelImage RocketItem();  ///< 1.2 units
engine::PixelImage Rocket();      ///< 0.6 x 1.4 units, nose up
engine::PixelImage Jamb();        ///< 0.18 x 2.0 units
engine::PixelImage FoodRing();    ///< 1.2 units, drawn behind food

// White effect pictures, meant to be tinted.
engine::PixelImage Dot();    ///< 0.3 units
engine::PixelImage Flash();  ///< 1.5 units
engine::PixelImage Ring();   ///< 1.5 units

/// 540 x 960 pixels (10.8 x 19.2 units); the lane's five columns are hinted; tiles vertically.
engine::PixelImage Background();
/// 540 x 960 pixels of space for the black-hole map; tiles vertically.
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
