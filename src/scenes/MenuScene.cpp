#include "scenes/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiScrollArea.h"
#include "replay/Replays.h"
#include "scenes/CommonScene.h"
#include "scenes/GameContent.h"
#include "scenes/MenuLayout.h"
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
using ui::kPale;

namespace {

constexpr const MenuLayout& kLayout = kMenuLayout;
const Color kNoticeVeil = ui::Veil(0.7f);
const Color kShopBackground{0.04f, 0.05f, 0.14f, 1.0f};
/// The timed gift while it is not ready yet.
const Color kGiftWaiting{0.45f, 0.45f, 0.55f, 1.0f};
const Color kCarouselBackground{0.10f, 0.13f, 0.25f, 1.0f};
const std::vector<Color> kNebulaTints{{0.5f, 0.3f, 1.0f, 0.35f}, {0.2f, 0.7f, 1.0f, 0.3f}, {1.0f, 0.4f, 0.7f, 0.3f}};
/// The backdrop, then the nebulae, behind everything of the menu.
constexpr int kBackdropOrder = -100;
constexpr int kNebulaOrder = -90;
/// Drawn over the menu: the shop, then its notice.
constexpr int kShopOrder = 10;
/// The notice of another copy of the game, over the shop too.
constexpr int kElsewhereOrder = 20;
using ui::kDoubleTapGuardSeconds;

GameMenu* Menu() { return GameMenu::Instance(); }

/// The camera drifting over the space backdrop, with a few tinted nebulae that ride along.
void BuildSpace(engine::Engine& engine, const GameContent& content) {
    const auto& s = content.sprites;
    const MenuLayout::Space& at = kLayout.space;
    engine.CreateObject("SpaceManager")->AddComponent<SpaceManager>()->scrollDirection = ScrollDirection::DownToUp;
    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetPosition({0.0f, 0.0f, at.cameraZ});
    cameraObject->AddComponent<engine::Camera>()->background = ui::kSpace;
    cameraObject->AddComponent<CameraMenu>();
    cameraObject->AddComponent<CameraMovement>()->cameraSpeed = at.driftSpeed;
    GameObject* backdrop = engine.CreateObject("SpaceBackground", cameraObject);
    backdrop->SetLocalPosition({0.0f, 0.0f, at.backdropDepth});
    auto* renderer = backdrop->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = s.backgroundBlackHole;
    renderer->drawSize = {s.backgroundBlackHole->size.x * at.backdropScale,
                          s.backgroundBlackHole->size.y * at.backdropScale};
    renderer->sortingOrder = kBackdropOrder;
    auto* scroll = backdrop->AddComponent<ScrollBackground>();
    scroll->speed = at.backdropScroll;
    scroll->fillViewWidth = true;
    for (Vec2 nebula : at.nebulae) {
        GameObject* glow = engine.CreateObject("Nebula", cameraObject);
        glow->SetLocalPosition({nebula.x, nebula.y, at.nebulaDepth});
        glow->SetLocalScale({at.nebulaScale, at.nebulaScale});
        auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = s.flash;
        sprite->sortingOrder = kNebulaOrder;
        glow->AddComponent<RandomColor>()->colors = kNebulaTints;
    }
}

engine::UiText* Label(engine::Engine& engine, GameObject* parent, const char* name, const Place& at,
                      const std::string& text, float fontSize, Color color = {1, 1, 1, 1}) {
    return ui::Text(engine, parent, name, at, text, fontSize, color);
}

/// A coloured button with a label across it.
engine::UiButton* LabelledButton(engine::Engine& engine, GameObject* parent, const char* name, const Place& at,
                                 const GameContent::SpritePtr& sprite, const std::string& text, float fontSize,
                                 std::function<void()> onClick) {
    engine::UiButton* button = ui::Button(engine, parent, name, at, sprite, std::move(onClick));
    Label(engine, &button->Object(), "Label", {{0.5f, 0.5f}, {}, at.size}, text, fontSize);
    return button;
}

/// The gem counter and the two gifts along the top.
void BuildTopBar(engine::Engine& engine, const GameContent& content, GameObject* canvas, GameMenu& menu) {
    const auto& s = content.sprites;
    const MenuLayout::TopBar& at = kLayout.topBar;
    const Place caption{{0.5f, 0.5f}, at.giftCaption, at.giftCaptionSize};
    menu.imageGem = &ui::Image(engine, canvas, "GemIcon", at.gemIcon, s.uiGem)->Object();
    menu.textGem = ui::Text(engine, canvas, "Gems", at.gems, "0", at.gemsFont, kGold, engine::TextAlign::Left);

    const Place& timed = at.timedGift;
    engine::UiButton* gift = ui::Button(engine, canvas, kTimedGiftButton, timed, s.uiGift, [] { Menu()->Reward(); });
    // A full-screen ad's close button lies over it.
    gift->appearGuardSeconds = kDoubleTapGuardSeconds;
    menu.buttonsUnderLayers.push_back(gift);
    menu.buttonReward = &gift->Object();
    engine::UiImage* waiting = ui::Image(engine, canvas, kTimedGiftWaiting, timed, s.uiGift, kGiftWaiting);
    menu.imageRewardHide = &waiting->Object();
    menu.textTimeReward = Label(engine, menu.imageRewardHide, "Countdown", caption, "", at.giftCaptionFont, kPale);
    menu.imageRewardHide->SetActive(false);
    menu.positionGeneratorCoin2 = ui::Rect(engine, canvas, "TimedGiftGems", timed);

    const Place& video = at.videoGift;
    engine::UiButton* videoButton =
        ui::Button(engine, canvas, kVideoGiftButton, video, nullptr, [] { Menu()->ShowRewardBasedVideo(); });
    videoButton->Object().GetComponent<engine::UiImage>()->color = {0, 0, 0, 0};
    menu.bttnAdsReward = &videoButton->Object();
    Label(engine, menu.bttnAdsReward, "Free", caption, "FREE", at.giftCaptionFont, kGold);
    ui::Image(engine, menu.bttnAdsReward, "Picture", {{0.5f, 0.5f}, {}, video.size}, s.uiVideo);
    menu.bttnAdsReward->AddComponent<engine::Animator>()->program = [t = 0.0f](engine::Animator&, GameObject& o,
                                                                               float dt) mutable {
        t += dt;
        const float scale = 1.0f + kLayout.topBar.pulse * std::sin(t * kLayout.topBar.pulseSpeed);
        o.SetLocalScale({scale, scale});
    };
    menu.positionGeneratorCoin1 = ui::Rect(engine, canvas, "VideoGiftGems", video);
}

/// The title, the last and best scores, the WATCH button and the selected snake.
void BuildMiddle(engine::Engine& engine, const GameContent& content, GameObject* canvas, GameMenu& menu) {
    const auto& s = content.sprites;
    const MenuLayout::Middle& at = kLayout.middle;
    Label(engine, canvas, "Title", at.title, "SNAKE CLIMB", at.titleFont, kGold);
    menu.effImagePower = &ui::Image(engine, canvas, "Glow", at.glow, s.flash, ui::Glow(0.35f))->Object();
    menu.glowInScoreMode = at.glowBesideScores;
    menu.txtTileScore = &Label(engine, canvas, "ScoreTitle", at.scoreTitle, "SCORE", at.captionFont, kPale)->Object();
    menu.textScore = Label(engine, canvas, "Score", at.score, "", at.scoreFont);
    menu.txtTitleHightScore =
        &Label(engine, canvas, "BestTitle", at.bestTitle, "BEST", at.captionFont, kPale)->Object();
    menu.textHightScore = Label(engine, canvas, "Best", at.best, "", at.bestFont, kGold);
    // Plays the run that made the best score; shown once one is kept.
    menu.bttnWatch = &LabelledButton(engine, canvas, kWatchButton, at.watch, s.uiButtonBlue, "WATCH", at.watchFont,
                                     [] { Menu()->WatchBest(); })
                          ->Object();
    menu.bttnWatch->SetActive(false);
    if (Replays* replays = Replays::Of(engine)) {
        menu.bestRunKept = [replays](std::string& problem) { return replays->BestRun(problem).has_value(); };
        menu.watchBestRun = [replays](std::string& problem) { return replays->WatchBest(problem); };
    }
    menu.txtTileScore->SetActive(false);
    menu.txtTitleHightScore->SetActive(false);
    menu.imageSnake = ui::Rect(engine, canvas, "SelectedSnake", at.snake);
}

/// The +N gems popup under the balance.
void BuildGemBonus(engine::Engine& engine, const GameContent& content, GameObject* canvas, GameMenu& menu) {
    const MenuLayout::GemBonus& at = kLayout.gemBonus;
    GameObject* popup = ui::Rect(engine, canvas, "GemBonus", at.popup);
    ui::Image(engine, popup, "Gem", at.gem, content.sprites.uiGem);
    ui::Text(engine, popup, "Amount", at.amount, "+0", at.amountFont, kGold, engine::TextAlign::Left);
    menu.imageAddGem_Score = popup->AddComponent<ImgAddGem_Score>();
    // Pops in, rises a little, then hides itself.
    popup->AddComponent<engine::Animator>()->program = [t = -1.0f](engine::Animator& a, GameObject& o,
                                                                  float dt) mutable {
        const MenuLayout::GemBonus& timing = kLayout.gemBonus;
        if (a.ConsumeTrigger(ImgAddGem_Score::kAppearTrigger)) t = 0.0f;
        if (t < 0.0f) return;
        t += dt;
        const float grow = std::min(t / timing.grow, 1.0f);
        const float scale = grow * (1.0f + timing.overshoot * std::sin(grow * 3.14159f));
        o.SetLocalScale({scale, scale});
        if (t >= timing.shown) {
            t = -1.0f;
            o.GetComponent<ImgAddGem_Score>()->DeactivateOj();
        }
    };
    popup->SetActive(false);
}

void BuildButtons(engine::Engine& engine, const GameContent& content, GameObject* canvas, GameMenu& menu) {
    const auto& s = content.sprites;
    const MenuLayout::Buttons& at = kLayout.buttons;
    // They come up under a finger: PLAY where NO THANKS was, as the menu arrives; PLAY and RANK under the
    // shop's SELECT and BACK, as it closes. The second tap of a double tap must not start a run or open a page.
    for (engine::UiButton* button :
         {LabelledButton(engine, canvas, kPlayButton, at.play, s.uiButtonGreen, "PLAY", at.playFont,
                         [] { Menu()->PlayGame(); }),
          LabelledButton(engine, canvas, kShopButton, at.shop, s.uiButtonOrange, "SHOP", at.rowFont,
                         [] { Menu()->ShowShop(); }),
          LabelledButton(engine, canvas, kLeaderboardButton, at.rank, s.uiButtonBlue, "RANK", at.rowFont,
                         [] { Menu()->Leadboard(); }),
          LabelledButton(engine, canvas, "Rate", at.rate, s.uiButtonBlue, "RATE", at.rowFont,
                         [] { Menu()->RateApp(); })}) {
        button->appearGuardSeconds = kDoubleTapGuardSeconds;
        menu.buttonsUnderLayers.push_back(button);
    }
}

/// One carousel entry: the highlight ring, the snake's picture and its skills.
GameObject* BuildEntry(engine::Engine& engine, const GameContent& content, GameObject* strip, Snake& snake, int k) {
    const auto& s = content.sprites;
    const MenuLayout::Shop& at = kLayout.shop;
    const float x = at.entrySpacing * static_cast<float>(k);
    GameObject* entry = ui::Rect(engine, strip, "ShopEntry", {{0.5f, 0.5f}, {x, 0.0f}, at.entry});
    // Entries away from the centre start small; the carousel sizes those within one spacing.
    if (k > 0) entry->SetLocalScale({Scrollview::kFarScale, Scrollview::kFarScale});
    auto* item = entry->AddComponent<ImageSnake>();
    item->snake = &snake;
    item->imageXoay = ui::Image(engine, entry, "Ring", at.ring, s.ring, kGold);
    item->imageXoay->Object().SetActive(false);
    engine::UiImage* picture = ui::Image(engine, entry, "Picture", at.picture, snake.imageSnake);
    picture->preserveAspect = true;
    std::string skills;
    for (StyleBttnSKill skill : SkillsOfSnake(snake.indexSnake)) skills += (skills.empty() ? "" : " + ") + std::string(SkillName(skill));
    // Beside the entry rather than in it, so that the words keep their size while the entry grows and shrinks.
    Label(engine, strip, "Skills", {{0.5f, 0.5f}, {x, at.skillsY}, at.skills}, skills, at.skillsFont, kPale);
    return entry;
}

void BuildCarousel(engine::Engine& engine, const GameContent& content, GameObject* panel, GameMenu& menu) {
    const MenuLayout::Shop& at = kLayout.shop;
    engine::UiImage* view = ui::Image(engine, panel, "Carousel", at.carousel, nullptr, kCarouselBackground, true);
    GameObject* viewObject = &view->Object();
    viewObject->SetActive(false);
    auto* scroll = viewObject->AddComponent<engine::UiScrollArea>();
    scroll->inertia = false;
    auto* carousel = viewObject->AddComponent<Scrollview>();
    scroll->onBeginDrag = [carousel] { carousel->StartDrag(); };
    scroll->onEndDrag = [carousel] { carousel->EndDrag(); };
    carousel->centerObject = ui::Rect(engine, viewObject, "Centre", {{0.5f, 0.5f}, {}, at.centreMark})
                                 ->GetComponent<engine::UiRect>();
    GameObject* strip = ui::Rect(engine, viewObject, "Strip", {{0.5f, 0.5f}, {}, {0.0f, at.stripHeight}});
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
    const MenuLayout::Notice& at = kLayout.notice;
    GameObject* notice = ui::Fill(engine, parent, name);
    auto* dim = notice->AddComponent<engine::UiImage>();
    dim->sprite = s.uiWhite;
    dim->color = kNoticeVeil;
    ui::Image(engine, notice, "Panel", at.panel, s.uiPanel);
    Label(engine, notice, "Title", at.title, title, at.titleFont, kGold);
    Label(engine, notice, "Hint", at.hint, hint, at.hintFont, kPale);
    LabelledButton(engine, notice, okName, at.ok, s.uiButtonGreen, "OK", at.okFont, std::move(ok))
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

/// BUY and SELECT in one place (the shop shows the one that fits the snake in the middle), and BACK.
void BuildShopButtons(engine::Engine& engine, const GameContent& content, GameObject* panel, GameMenu& menu) {
    const auto& s = content.sprites;
    const MenuLayout::Shop& at = kLayout.shop;
    engine::UiButton* buy = ui::Button(engine, panel, kBuyButton, at.buy, s.uiButtonOrange, [] { Menu()->BuySnake(); });
    buy->appearGuardSeconds = kDoubleTapGuardSeconds;
    ui::Image(engine, &buy->Object(), "Gem", at.buyGem, s.uiGem);
    menu.textBuySnake = ui::Text(engine, &buy->Object(), "Price", at.price, "0", at.priceFont);
    menu.buttonBuySnake = &buy->Object();
    engine::UiButton* select = LabelledButton(engine, panel, kSelectButton, at.buy, s.uiButtonGreen, "SELECT",
                                              at.selectFont, [] { Menu()->SelectSnake(); });
    select->appearGuardSeconds = kDoubleTapGuardSeconds;
    menu.buttonSelectSnake = &select->Object();
    LabelledButton(engine, panel, kCloseShopButton, at.back, s.uiButtonBlue, "BACK", at.backFont,
                   [] { Menu()->CancelShop(); });
}

void BuildShop(engine::Engine& engine, const GameContent& content, GameMenu& menu) {
    const MenuLayout::Shop& at = kLayout.shop;
    GameObject* shop = ui::Field(engine, nullptr, kShopPanel, FieldRect::Part::Window);
    shop->GetComponent<engine::UiRect>()->sortingOrder = kShopOrder;
    GameObject* pageObject = ui::Fill(engine, shop, "Page");
    auto* page = pageObject->GetComponent<engine::UiRect>();
    // Below the top bar, so that the balance stays in sight while shopping.
    page->sizeDelta.y = -at.topBarHeight;
    page->anchoredPosition.y = -at.topBarHeight * 0.5f;
    // An opaque page across the window: nothing of the menu needs blending through it.
    pageObject->AddComponent<engine::UiImage>()->color = kShopBackground;
    GameObject* panel = ui::Rect(engine, pageObject, "Panel", at.panel);
    Label(engine, panel, "Title", at.title, "SNAKES", at.titleFont, kGold);
    BuildCarousel(engine, content, panel, menu);
    BuildShopButtons(engine, content, panel, menu);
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
    BuildGemBonus(engine, content, canvas, *menu);
    BuildButtons(engine, content, canvas, *menu);
    BuildShop(engine, content, *menu);
    BuildElsewhereNotice(engine, content, *menu);
    BuildMenuServices(engine);
    BuildServerDialogs(engine, content.sprites);
    menuObject->SetActive(true);
}

}  // namespace game
