#pragma once

namespace engine {
class Engine;
}

namespace game {

// Names of the menu's buttons and panels, for the bot and the tests.
inline constexpr const char* kPlayButton = "Play";
inline constexpr const char* kShopButton = "Shop";
inline constexpr const char* kLeaderboardButton = "Leaderboard";
inline constexpr const char* kTimedGiftButton = "TimedGift";
inline constexpr const char* kTimedGiftWaiting = "TimedGiftWaiting";
inline constexpr const char* kVideoGiftButton = "VideoGift";
inline constexpr const char* kShopPanel = "ShopPanel";
inline constexpr const char* kBuyButton = "Buy";
inline constexpr const char* kSelectButton = "Select";
inline constexpr const char* kCloseShopButton = "CloseShop";
inline constexpr const char* kNotEnoughGemsPanel = "NotEnoughGems";
inline constexpr const char* kNoticeOkButton = "NoticeOk";
inline constexpr const char* kElsewhereNotice = "OpenElsewhere";
inline constexpr const char* kElsewhereOkButton = "OpenElsewhereOk";
inline constexpr const char* kWatchButton = "Watch";

/// Builds "SceneMenu": the gem balance, the scores, the gifts, the buttons, the shop and its carousel.
void BuildMenuScene(engine::Engine& engine);

}  // namespace game
