/*
 * Plays the menu between runs: it collects gifts, buys and selects snakes in the shop, and starts
 * the next run. Frame is a chain of early returns, so a frame does one thing at most, and an
 * unfinished touch or drag comes before any new decision. Goal picks the snake wanted, and both
 * the choice to open the shop and the steps inside it follow from it. Counts of runs, purchases
 * and gems last across visits and are printed at the end.
 */
#include "app/BotMenu.h"

#include <cstdio>

#include "app/BotWidgets.h"
#include "core/LevelGame.h"
#include "platform/core/Engine.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "platform/storage/PrefsModule.h"
#include "scenes/MenuScene.h"
#include "screens/GameMenu.h"
#include "screens/ImgAddGem_Score.h"
#include "screens/Scrollview.h"
#include "snake/Snake.h"

namespace game {

namespace {

constexpr int kMenuFinger = 2;
/// Frames between two presses, so that each screen can settle.
constexpr int kSettleFrames = 20;
constexpr int kDragFrames = 12;
/// Frames the count-up of the last score takes, and a little more.
constexpr int kScoreFrames = 120;

engine::Vec2 CentreOf(const engine::GameObject& object) { return object.GetComponent<engine::UiRect>()->ScreenCentre(); }

}  // namespace

BotMenu::BotMenu(engine::Engine& e, engine::InjectedInputBackend& backend, BotWidgets& found)
    : engine(e), input(backend), widgets(found) {}

// Snakes bought are printed counting from one, so indices 0 and 2 read "1,3"; the run counts stand
// in index order.
BotMenu::~BotMenu() {
    std::string boughtText, runsText;
    // Built by appending: GCC 12 warns falsely about "," + std::string at -O2.
    for (int k : bought) {
        if (!boughtText.empty()) boughtText += ',';
        boughtText += std::to_string(k + 1);
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k) runsText += ',';
        runsText += std::to_string(runs[k]);
    }
    std::fprintf(stderr, "bot: bought snakes [%s], runs per snake [%s], gems earned %d\n", boughtText.c_str(),
                 runsText.c_str(), earned);
}

bool BotMenu::Owned(const GameMenu& menu, int k) const {
    return GameMenu::IsOwned(engine.GetModule<engine::PrefsModule>()->Store(),
                             *menu.snakePrefabs[static_cast<std::size_t>(k)]);
}

// The cheapest snake not owned that the balance can pay for, or else the owned one with the fewest
// runs. With 100 gems and unowned prices of 80 and 50 it is the one at 50. Ties go to the lower
// index, and runs needs an entry for each snake.
int BotMenu::Goal(const GameMenu& menu) const {
    const int n = static_cast<int>(menu.snakePrefabs.size());
    int cheapest = -1;
    for (int k = 0; k < n; ++k) {
        const int price = menu.snakePrefabs[static_cast<std::size_t>(k)]->starsSnake;
        if (!Owned(menu, k) && price <= menu.gem &&
            (cheapest < 0 || price < menu.snakePrefabs[static_cast<std::size_t>(cheapest)]->starsSnake))
            cheapest = k;
    }
    if (cheapest >= 0) return cheapest;
    int least = 0;
    for (int k = 1; k < n; ++k)
        if (Owned(menu, k) && runs[static_cast<std::size_t>(k)] < runs[static_cast<std::size_t>(least)]) least = k;
    return least;
}

// Adds up rises only; a purchase just lowers the baseline. Balances of 100, 150, 50, 70 earn 50 +
// 20 = 70. The baseline outlives a visit, so gems gained during a run are counted on return.
void BotMenu::Count(GameMenu& menu) {
    if (lastBalance >= 0 && menu.gem > lastBalance) earned += menu.gem - lastBalance;
    lastBalance = menu.gem;
}

void BotMenu::Frame() {
    GameMenu* menu = GameMenu::Instance();
    if (!menu) return;
    if (visit.expired()) {
        // A new visit of the menu.
        visit = menu->Object().LifeToken();
        shopDone = false;
        timedGiftTried = videoGiftTried = false;
        // Back from a run, the last score counts up first.
        const LevelGame* level = LevelGame::Instance();
        cooldown = level && level->isShowHightScore ? kScoreFrames : kSettleFrames;
    }
    Count(*menu);
    // Sent before the cooldown is looked at, so a press lasts one frame rather than the whole
    // settling time.
    if (fingerUpDue) {
        input.Up(kMenuFinger, fingerAt);
        fingerUpDue = false;
        return;
    }
    if (dragFrames > 0) {
        // Dividing what is left by the frames left gives even steps, 240 pixels in 12 steps of 20,
        // and the last step takes whatever rounding left over.
        const float step = dragLeft / static_cast<float>(dragFrames--);
        dragLeft -= step;
        fingerAt.x += step;
        input.Move(kMenuFinger, fingerAt);
        if (dragFrames == 0) fingerUpDue = true;
        return;
    }
    if (cooldown > 0 && --cooldown > 0) return;
    // Gems on their way to the counter are lost if the menu is left.
    if (widgets.GemFlying()) return;
    // A player looks at the bonus before moving on.
    if (menu->imageAddGem_Score && menu->imageAddGem_Score->Object().ActiveInHierarchy()) return;
    if (Tap(kNoticeOkButton)) return;
    if (menu->IsShopOpen()) {
        if (Scrollview* carousel = Scrollview::Instance()) ShopFrame(*menu, *carousel);
        // Returns even without a carousel, so the menu's own buttons are not tried while the shop
        // is open.
        return;
    }
    // Each gift is tried once a visit: with no video to fill, the video gift stays on offer for ever.
    if (!menu->isReward && !timedGiftTried && Tap(kTimedGiftButton)) {
        // Spent only once the button was really pressed; a gift that shows later in the visit
        // still gets its try.
        timedGiftTried = true;
        return;
    }
    if (!menu->isAdsReward && !videoGiftTried && Tap(kVideoGiftButton)) {
        videoGiftTried = true;
        return;
    }
    const LevelGame* level = LevelGame::Instance();
    // indexSnake counts from one, the lists here from zero.
    const int selected = level && level->snake ? level->snake->indexSnake - 1 : 0;
    if (!shopDone && Goal(*menu) != selected && Tap(kShopButton)) return;
    // Counting the run at the press moves Goal on: with two owned snakes at 0 and 0 runs, playing
    // the first makes the second the next goal.
    if (Tap(kPlayButton)) runs[static_cast<std::size_t>(selected)] += 1;
}

// Called afresh each free frame: centre the goal, buy it if needed, then select. After a purchase
// Goal is asked again, so another affordable snake is bought before any is selected.
void BotMenu::ShopFrame(GameMenu& menu, Scrollview& carousel) {
    const int centred = carousel.CentredEntry();
    if (centred < 0) return;  // still gliding
    const int goal = Goal(menu);
    if (centred != goal) return StartDrag(carousel, goal);
    if (!Owned(menu, goal)) {
        if (Tap(kBuyButton)) bought.push_back(goal);
        return;
    }
    shopDone = true;
    Tap(kSelectButton);
}

// A later entry needs a drag to the left: from entry 1 to 3, with 300 units between entries and a
// scale of 2, the finger travels -1200 pixels, 100 a frame. The cooldown starts to run only after
// the drag and its release.
void BotMenu::StartDrag(const Scrollview& carousel, int goal) {
    const auto* ui = engine.GetModule<engine::UiModule>();
    const float pxPerUnit = ui ? ui->Scale() : 1.0f;
    fingerAt = CentreOf(carousel.Object());
    input.Down(kMenuFinger, fingerAt);
    dragLeft = static_cast<float>((carousel.CentredEntry() - goal) * carousel.bttnDistance1) * pxPerUnit;
    dragFrames = kDragFrames;
    cooldown = kSettleFrames;
}

// Touches no state when the widget is not shown, so Frame can try one button after another.
bool BotMenu::Tap(const std::string& name) {
    const engine::GameObject* object = widgets.Shown(name);
    if (!object) return false;
    TapAt(CentreOf(*object));
    return true;
}

void BotMenu::TapAt(engine::Vec2 px) {
    fingerAt = px;
    input.Down(kMenuFinger, px);
    fingerUpDue = true;
    cooldown = kSettleFrames;
}

}  // namespace game
