#include "scenes/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/GameTypes.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiScrollArea.h"
#include "replay/Replays.h"
#include "scenes/CommonScene.h"
#include "scenes/GameContent.h"
#include "scenes/MenuServices.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiColors.h"
#include "screens/GameMenu.h"
#include "screens/ImageSnake.h"
#include "screens/ImgAddGem_Score.h"
#include "screens/Scrollview.h"
#include "snake/Snake.h"
#include "world/CameraMenu.h"
#include "world/CameraMovement.h"
#include "world/RandomColor.h"
#include "world/ScrollBackground.h"
#include "world/SpaceManager.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ui::Place;
using ui::kGold;

namespace {

const Color kPale{0.8f, 0.9f, 1.0f, 1.0f};
const Color kNoticeVeil = ui::Veil(0.7f);
const Color kShopBackground{0.04f, 0.05f, 0.14f, 1.0f};
/// Drawn over the menu: the shop, then its notice.
constexpr int kShopOrder = 10;
/// The notice of another copy of the game, over the shop too.
constexpr int kElsewhereOrder = 20;
/// The band at the top that holds the balance and the gifts.
constexpr float kTopBarHeight = 280.0f;
using ui::kDoubleTapGuardSeconds;
/// Canvas units between the carousel's entries.
constexpr float kEntrySpacing = 320.0f;
/// World units a second the space backdrop drifts.
constexpr float kDriftSpeed = 0.8f;
/// How far the glow behind the selected snake pulses, and how quickly.
constexpr float kPulse = 0.06f;

GameMenu* Menu() { return GameMenu::Instance(); }

/// The camera drifting over the space backdrop, with a few tinted nebulae that ride along.
void BuildSpace(engine::Engine& engine, const GameContent& content) {
    const auto& s = content.sprites;
    engine.CreateObject("SpaceManager")->AddComponent<SpaceManager>()->scrollDirection = ScrollDirection::DownToUp;
    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->background = {0.03f, 0.04f, 0.10f, 1.0f};
    cameraObject->AddComponent<CameraMenu>();
    cameraObject->AddComponent<CameraMovement>()->cameraSpeed = kDriftSpeed;
    GameObject* backdrop = engine.CreateObject("SpaceBackground", cameraObject);
    backdrop->SetLocalPosition({0.0f, 0.0f, 30.0f});
    auto* renderer = backdrop->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = s.backgroundBlackHole;
    renderer->drawSize = {s.backgroundBlackHole->size.x * 1.4f, s.backgroundBlackHole->size.y * 1.4f};
    renderer->sortingOrder = -100;
    auto* scroll = backdrop->AddComponent<ScrollBackground>();
    scroll->speed = 0.02f;
    scroll->fillViewWidth = true;
    const Vec2 nebulae[] = {{-3.0f, 5.5f}, {3.2f, 1.5f}, {-2.4f, -4.0f}, {2.6f, -7.0f}};
    for (Vec2 at : nebulae) {
        GameObject* glow = engine.CreateObject("Nebula", cameraObject);
        glow->SetLocalPosition({at.x, at.y, 20.0f});
        glow->SetLocalScale({2.2f, 2.2f});
        auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = s.flash;
        sprite->sortingOrder = -90;
        auto* tint = glow->AddComponent<RandomColor>();
        tint->colors = {{0.5f, 0.3f, 1.0f, 0.35f}, {0.2f, 0.7f, 1.0f, 0.3f}, {1.0f, 0.4f, 0.7f, 0.3f}};
    }
}

engine::UiText* Label(engine::Engine& engine, GameObject* parent, const char* name, Vec2 at, Vec2 size,
                      const std::string& text, float fontSize, Color color = {1, 1, 1, 1}) {
    return ui::Text(engine, parent, name, {{0.5f, 0.5f}, at, size}, text, fontSize, color);
}

/// A coloured button with a label across it.
engine::UiButton* LabelledButton(engine::Engine& engine, GameObject* parent, const char* name, const Place& at,
                                 const GameContent::SpritePtr& sprite, const std::string& text, float fontSize,
                                 std::function<void()> onClick) {
    engine::UiButton* button = ui::Button(engine, parent, name, at, sprite, std::move(onClick));
    Label(engine, &button->Object(), "Label", {}, at.size, text, fontSize);
    return button;
}

/// The gem counter and the two gifts along the top.
void BuildTopBar(engine::Engine& engine, const GameContent& content, GameObject* canvas, GameMenu& menu) {
    const auto& s = content.sprites;
    menu.imageGem = &ui::Image(engine, canvas, "GemIcon", {{0.0f, 1.0f}, {95.0f, -105.0f}, {110.0f, 110.0f}}, s.uiGem)
                         ->Object();
    menu.textGem = ui::Text(engine, canvas, "Gems", {{0.0f, 1.0f}, {330.0f, -105.0f}, {340.0f, 100.0f}}, "0", 80.0f,
                            kGold, engine::TextAlign::Left);

    const Place timed{{1.0f, 1.0f}, {-130.0f, -115.0f}, {170.0f, 170.0f}};
    menu.buttonReward = &ui::Button(engine, canvas, kTimedGiftButton, timed, s.uiGift, [] { Menu()->Reward(); })->Object();
    engine::UiImage* waiting = ui::Image(engine, canvas, kTimedGiftWaiting, timed, s.uiGift, {0.45f, 0.45f, 0.55f, 1.0f});
    menu.imageRewardHide = &waiting->Object();
    menu.textTimeReward = Label(engine, menu.imageRewardHide, "Countdown", {0.0f, -110.0f}, {260.0f, 60.0f}, "",
                                44.0f, kPale);
    menu.imageRewardHide->SetActive(false);
    menu.positionGeneratorCoin2 = ui::Rect(engine, canvas, "TimedGiftGems", timed);

    const Place video{{1.0f, 1.0f}, {-340.0f, -115.0f}, {170.0f, 170.0f}};
    engine::UiButton* videoButton =
        ui::Button(engine, canvas, kVideoGiftButton, video, nullptr, [] { Menu()->ShowRewardBasedVideo(); });
    videoButton->Object().GetComponent<engine::UiImage>()->color = {0, 0, 0, 0};
    menu.bttnAdsReward = &videoButton->Object();
    Label(engine, menu.bttnAdsReward, "Free", {0.0f, -110.0f}, {260.0f, 60.0f}, "FREE", 44.0f, kGold);
    ui::Image(engine, menu.bttnAdsReward, "Picture", {{0.5f, 0.5f}, {}, video.size}, s.uiVideo);
    menu.bttnAdsReward->AddComponent<engine::Animator>()->program = [t = 0.0f](engine::Animator&, GameObject& o,
                                                                               float dt) mutable {
        t += dt;
        const float scale = 1.0f + kPulse * std::sin(t * 5.0f);
        o.SetLocalScale({scale, scale});
    };
    menu.positionGeneratorCoin1 = ui::Rect(engine, canvas, "VideoGiftGems", video);
}

/// The title, the last and best scores, the +N popup and the selected snake.
void BuildMiddle(engine::Engine& engine, const GameContent& content, GameObject* canvas, GameMenu& menu) {
    const auto& s = content.sprites;
    Label(engine, canvas, "Title", {0.0f, 540.0f}, {1000.0f, 180.0f}, "SNAKE CLIMB", 120.0f, kGold);
    engine::UiImage* glow = ui::Image(engine, canvas, "Glow", {{0.5f, 0.5f}, {0.0f, -150.0f}, {560.0f, 560.0f}}, s.flash,
                                      {1.0f, 0.8f, 0.4f, 0.35f});
    menu.effImagePower = &glow->Object();
    menu.txtTileScore = &Label(engine, canvas, "ScoreTitle", {0.0f, 410.0f}, {600.0f, 70.0f}, "SCORE", 56.0f, kPale)->Object();
    menu.textScore = Label(engine, canvas, "Score", {0.0f, 325.0f}, {700.0f, 130.0f}, "", 120.0f);
    menu.txtTitleHightScore =
        &Label(engine, canvas, "BestTitle", {0.0f, 225.0f}, {600.0f, 70.0f}, "BEST", 56.0f, kPale)->Object();
    menu.textHightScore = Label(engine, canvas, "Best", {0.0f, 160.0f}, {700.0f, 90.0f}, "", 80.0f, kGold);
    // Plays the run that made the best score; shown once one is kept.
    menu.bttnWatch = &LabelledButton(engine, canvas, kWatchButton, {{0.5f, 0.5f}, {0.0f, 72.0f}, {260.0f, 84.0f}},
                                     s.uiButtonBlue, "WATCH", 48.0f, [] { Menu()->WatchBest(); })
                          ->Object();
    menu.bttnWatch->SetActive(false);
    if (Replays* replays = Replays::Of(engine)) {
        menu.bestRunKept = [replays](std::string& problem) { return replays->BestRun(problem).has_value(); };
        menu.watchBestRun = [replays](std::string& problem) { return replays->WatchBest(problem); };
    }
    menu.txtTileScore->SetActive(false);
    menu.txtTitleHightScore->SetActive(false);
    menu.imageSnake = ui::Rect(engine, canvas, "SelectedSnake", {{0.5f, 0.5f}, {0.0f, -150.0f}, {300.0f, 300.0f}});

    GameObject* popup = ui::Rect(engine, canvas, "GemBonus", {{0.0f, 1.0f}, {330.0f, -215.0f}, {320.0f, 110.0f}});
    ui::Image(engine, popup, "Gem", {{0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 90.0f}}, s.uiGem);
    ui::Text(engine, popup, "Amount", {{0.0f, 0.5f}, {200.0f, 0.0f}, {200.0f, 100.0f}}, "+0", 72.0f, kGold,
             engine::TextAlign::Left);
    menu.imageAddGem_Score = popup->AddComponent<ImgAddGem_Score>();
    // Pops in, rises a little, then hides itself.
    popup->AddComponent<engine::Animator>()->program = [t = -1.0f](engine::Animator& a, GameObject& o,
                                                                  float dt) mutable {
        if (a.ConsumeTrigger(ImgAddGem_Score::kAppearTrigger)) t = 0.0f;
        if (t < 0.0f) return;
        t += dt;
        const float grow = std::min(t / 0.2f, 1.0f);
        o.SetLocalScale({grow * (1.0f + 0.2f * std::sin(grow * 3.14159f)), grow * (1.0f + 0.2f * std::sin(grow * 3.14159f))});
        if (t >= 1.6f) {
            t = -1.0f;
            o.GetComponent<ImgAddGem_Score>()->DeactivateOj();
        }
    };
    popup->SetActive(false);
}

void BuildButtons(engine::Engine& engine, const GameContent& content, GameObject* canvas) {
    const auto& s = content.sprites;
    // PLAY comes up where NO THANKS was, under the finger that just left the run: the second tap of a
    // double tap must not start the next run.
    LabelledButton(engine, canvas, kPlayButton, {{0.5f, 0.0f}, {0.0f, 470.0f}, {560.0f, 190.0f}}, s.uiButtonGreen, "PLAY",
                   90.0f, [] { Menu()->PlayGame(); })
        ->appearGuardSeconds = kDoubleTapGuardSeconds;
    LabelledButton(engine, canvas, kShopButton, {{0.5f, 0.0f}, {-340.0f, 250.0f}, {310.0f, 140.0f}}, s.uiButtonOrange,
                   "SHOP", 60.0f, [] { Menu()->ShowShop(); });
    LabelledButton(engine, canvas, kLeaderboardButton, {{0.5f, 0.0f}, {0.0f, 250.0f}, {310.0f, 140.0f}}, s.uiButtonBlue,
                   "RANK", 60.0f, [] { Menu()->Leadboard(); });
    LabelledButton(engine, canvas, "Rate", {{0.5f, 0.0f}, {340.0f, 250.0f}, {310.0f, 140.0f}}, s.uiButtonBlue, "RATE",
                   60.0f, [] { Menu()->RateApp(); });
}

/// One carousel entry: the highlight ring, the snake's picture and its skills.
GameObject* BuildEntry(engine::Engine& engine, const GameContent& content, GameObject* strip, Snake& snake, int k) {
    const auto& s = content.sprites;
    GameObject* entry =
        ui::Rect(engine, strip, "ShopEntry", {{0.5f, 0.5f}, {kEntrySpacing * static_cast<float>(k), 0.0f}, {300.0f, 380.0f}});
    // Entries away from the centre start small; the carousel sizes those within one spacing.
    if (k > 0) entry->SetLocalScale({0.5f, 0.5f});
    auto* item = entry->AddComponent<ImageSnake>();
    item->snake = &snake;
    item->imageXoay = ui::Image(engine, entry, "Ring", {{0.5f, 0.5f}, {0.0f, 40.0f}, {300.0f, 300.0f}}, s.ring, kGold);
    item->imageXoay->Object().SetActive(false);
    engine::UiImage* picture = ui::Image(engine, entry, "Picture", {{0.5f, 0.5f}, {0.0f, 40.0f}, {220.0f, 220.0f}},
                                         snake.imageSnake);
    picture->preserveAspect = true;
    std::string skills;
    for (StyleBttnSKill skill : SkillsOfSnake(snake.indexSnake)) skills += (skills.empty() ? "" : " + ") + std::string(SkillName(skill));
    // Beside the entry rather than in it, so that the words keep their size while the entry grows and shrinks.
    Label(engine, strip, "Skills", {kEntrySpacing * static_cast<float>(k), -150.0f}, {300.0f, 50.0f}, skills, 44.0f, kPale);
    return entry;
}

void BuildCarousel(engine::Engine& engine, const GameContent& content, GameObject* panel, GameMenu& menu) {
    engine::UiImage* view = ui::Image(engine, panel, "Carousel", {{0.5f, 0.5f}, {0.0f, 170.0f}, {1000.0f, 420.0f}},
                                      nullptr, {0.10f, 0.13f, 0.25f, 1.0f}, true);
    GameObject* viewObject = &view->Object();
    viewObject->SetActive(false);
    auto* scroll = viewObject->AddComponent<engine::UiScrollArea>();
    scroll->inertia = false;
    auto* carousel = viewObject->AddComponent<Scrollview>();
    scroll->onBeginDrag = [carousel] { carousel->StartDrag(); };
    scroll->onEndDrag = [carousel] { carousel->EndDrag(); };
    carousel->centerObject = ui::Rect(engine, viewObject, "Centre", {{0.5f, 0.5f}, {}, {10.0f, 10.0f}})
                                 ->GetComponent<engine::UiRect>();
    GameObject* strip = ui::Rect(engine, viewObject, "Strip", {{0.5f, 0.5f}, {}, {0.0f, 400.0f}});
    carousel->panel = strip->GetComponent<engine::UiRect>();
    scroll->content = carousel->panel;
    for (std::size_t k = 0; k < menu.snakePrefabs.size(); ++k)
        carousel->bttn.push_back(BuildEntry(engine, content, strip, *menu.snakePrefabs[k], static_cast<int>(k)));
    viewObject->SetActive(true);
}

/// A notice: a veil over what is below, a panel with a title, a hint and an OK button running `ok`.
GameObject* BuildNotice(engine::Engine& engine, const GameContent& content, GameObject* parent, const char* name,
                        const char* title, const char* hint, const char* okName, std::function<void()> ok) {
    const auto& s = content.sprites;
    GameObject* notice = ui::Fill(engine, parent, name);
    auto* dim = notice->AddComponent<engine::UiImage>();
    dim->sprite = s.uiWhite;
    dim->color = kNoticeVeil;
    ui::Image(engine, notice, "Panel", {{0.5f, 0.5f}, {}, {820.0f, 560.0f}}, s.uiPanel);
    // Inside the panel's frame, not only its edge: a longer text shrinks to fit.
    Label(engine, notice, "Title", {0.0f, 150.0f}, {700.0f, 100.0f}, title, 72.0f, kGold);
    Label(engine, notice, "Hint", {0.0f, 40.0f}, {700.0f, 70.0f}, hint, 46.0f, kPale);
    LabelledButton(engine, notice, okName, {{0.5f, 0.5f}, {0.0f, -140.0f}, {360.0f, 140.0f}}, s.uiButtonGreen, "OK",
                   64.0f, std::move(ok))
        ->appearGuardSeconds = kDoubleTapGuardSeconds;
    notice->SetActive(false);
    return notice;
}

/// The not-enough-gems notice over the shop.
void BuildGemsNotice(engine::Engine& engine, const GameContent& content, GameObject* shop, GameMenu& menu) {
    menu.panelAdvertise = BuildNotice(engine, content, shop, kNotEnoughGemsPanel, "NOT ENOUGH GEMS",
                                      "play runs and take the gifts", kNoticeOkButton,
                                      [] { Menu()->CancelAdvertise_Shop(); });
}

/// Told over everything when another copy of the game holds the saves.
void BuildElsewhereNotice(engine::Engine& engine, const GameContent& content, GameMenu& menu) {
    menu.panelElsewhere = BuildNotice(engine, content, nullptr, kElsewhereNotice, "OPEN ELSEWHERE",
                                      "progress made here is not kept", kElsewhereOkButton,
                                      [] { Menu()->CancelElsewhere(); });
    menu.panelElsewhere->GetComponent<engine::UiRect>()->sortingOrder = kElsewhereOrder;
}

void BuildShop(engine::Engine& engine, const GameContent& content, GameMenu& menu) {
    const auto& s = content.sprites;
    GameObject* shop = ui::Field(engine, nullptr, kShopPanel, FieldRect::Part::Window);
    shop->GetComponent<engine::UiRect>()->sortingOrder = kShopOrder;
    GameObject* pageObject = ui::Fill(engine, shop, "Page");
    auto* page = pageObject->GetComponent<engine::UiRect>();
    // Below the top bar, so that the balance stays in sight while shopping.
    page->sizeDelta.y = -kTopBarHeight;
    page->anchoredPosition.y = -kTopBarHeight * 0.5f;
    // An opaque page across the window: nothing of the menu needs blending through it.
    pageObject->AddComponent<engine::UiImage>()->color = kShopBackground;
    GameObject* panel = ui::Rect(engine, pageObject, "Panel", {{0.5f, 0.5f}, {}, {1020.0f, 1320.0f}});
    Label(engine, panel, "Title", {0.0f, 540.0f}, {800.0f, 120.0f}, "SNAKES", 96.0f, kGold);
    BuildCarousel(engine, content, panel, menu);

    engine::UiButton* buy = ui::Button(engine, panel, kBuyButton, {{0.5f, 0.5f}, {0.0f, -190.0f}, {480.0f, 160.0f}},
                                       s.uiButtonOrange, [] { Menu()->BuySnake(); });
    buy->appearGuardSeconds = kDoubleTapGuardSeconds;
    ui::Image(engine, &buy->Object(), "Gem", {{0.5f, 0.5f}, {-110.0f, 0.0f}, {90.0f, 90.0f}}, s.uiGem);
    menu.textBuySnake = ui::Text(engine, &buy->Object(), "Price", {{0.5f, 0.5f}, {60.0f, 0.0f}, {260.0f, 120.0f}}, "0",
                                 72.0f);
    menu.buttonBuySnake = &buy->Object();
    engine::UiButton* select = LabelledButton(engine, panel, kSelectButton, {{0.5f, 0.5f}, {0.0f, -190.0f}, {480.0f, 160.0f}},
                                              s.uiButtonGreen, "SELECT", 64.0f, [] { Menu()->SelectSnake(); });
    select->appearGuardSeconds = kDoubleTapGuardSeconds;
    menu.buttonSelectSnake = &select->Object();
    LabelledButton(engine, panel, kCloseShopButton, {{0.5f, 0.5f}, {0.0f, -430.0f}, {360.0f, 130.0f}}, s.uiButtonBlue,
                   "BACK", 60.0f, [] { Menu()->CancelShop(); });
    BuildGemsNotice(engine, content, shop, menu);
    shop->SetActive(false);
    menu.panelShop = shop;
}

}  // namespace

void BuildMenuScene(engine::Engine& engine) {
    const GameContent& content = GameContent::Of(engine);
    // The long-lived objects first: the menu reads them as it is created.
    BuildLevelGame(engine, content);
    BuildAudio(engine, content);
    BuildServices(engine);
    // Escape with no shop or dialog open in the menu leaves the game.
    BuildBackStack(engine, [&engine] { engine.GetModule<engine::Input>()->RequestQuit(); });
    BuildSpace(engine, content);

    GameObject* menuObject = engine.CreateObject("GameMenu");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<GameMenu>();
    for (GameObject* snake : content.snakes) menu->snakePrefabs.push_back(snake->GetComponent<Snake>());
    menu->objectGem = content.flyingGem;
    // Counters, gifts and buttons keep to the field: a 1080-unit column clear of the banner's band.
    GameObject* canvas = ui::Field(engine, ui::Fill(engine, nullptr, "Menu"), "Field");
    BuildTopBar(engine, content, canvas, *menu);
    BuildMiddle(engine, content, canvas, *menu);
    BuildButtons(engine, content, canvas);
    BuildShop(engine, content, *menu);
    BuildElsewhereNotice(engine, content, *menu);
    BuildMenuServices(engine);
    BuildServerDialogs(engine, content.sprites);
    menuObject->SetActive(true);
}

}  // namespace game
