#include "scenes/PlayScene.h"

#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/LevelGame.h"
#include "platform/ads/AdFormat.h"
#include "platform/audio/AudioSource.h"
#include "platform/events/EventHub.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiPressArea.h"
#include "play/GameManager.h"
#include "replay/Replays.h"
#include "scenes/CommonScene.h"
#include "scenes/GameContent.h"
#include "scenes/GameOverPanel.h"
#include "scenes/PlayLayout.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiColors.h"
#include "screens/DragHint.h"
#include "screens/UiWorldAnchor.h"
#include "services/Guide.h"
#include "snake/ImageButtonSkill.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/CameraController1.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/ScrollBackground.h"
#include "world/StyleBoxFull.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ui::kDim;
using ui::kGold;
using ui::Place;

namespace {

// Instances each pool slot makes up front; every slot grows on demand.
constexpr SlotTable<int> kPoolSizes = [] {
    SlotTable<int> sizes;
    sizes[PoolSlot::Food] = 10;
    sizes[PoolSlot::PickupFlash] = 8;
    sizes[PoolSlot::StarFlash] = 8;
    sizes[PoolSlot::Explosion] = 16;
    sizes[PoolSlot::Segment] = 80;
    sizes[PoolSlot::Wall] = 4;
    sizes[PoolSlot::Box] = 24;
    sizes[PoolSlot::Jamb] = 30;
    sizes[PoolSlot::BiteFlash] = 6;
    sizes[PoolSlot::BiteSparks] = 6;
    sizes[PoolSlot::Star] = 40;
    sizes[PoolSlot::Magnet] = 3;
    sizes[PoolSlot::Bomb] = 3;
    sizes[PoolSlot::BoxBreak] = 12;
    sizes[PoolSlot::Power] = 3;
    sizes[PoolSlot::RocketItem] = 3;
    sizes[PoolSlot::BlackHole] = 4;
    sizes[PoolSlot::Sun] = 32;
    sizes[PoolSlot::Hazard] = 64;
    return sizes;
}();

/// The wall standing in the scene at start: its bottom lies this far above the snake's start.
constexpr float kFirstWallY = 6.0f;
/// The first wall's values, left to right: a snake that climbs straight on, as a new player's does before
/// steering, meets the 1 with its two starting segments and gets through; the high values to the sides
/// show what steering into them costs.
constexpr int kFirstWall[5] = {9, 4, 1, 3, 8};
/// The generator stands this far above each new wall; a section is built when the snake passes it.
/// Just enough that the snake has broken through the wall first, so that the next wall's passable
/// box is drawn from the segments left after paying. No more: the black-hole map lays its star
/// trail from the generator and its block of suns from the wall below it, and a greater height
/// pushes the last trail rows into the suns, right under the exit.
constexpr Vec3 kGeneratorOffset{0.0f, 0.5f, 0.0f};

// Skill costs in stars: rocket, bomb, power.
constexpr int kSkillCosts[3] = {5, 8, 6};

constexpr const PlayLayout& kLayout = kPlayLayout;

const Color kTopBarColor{0.04f, 0.06f, 0.15f, 1.0f};
const Color kTopBarEdgeColor{0.23f, 0.44f, 0.82f, 1.0f};
/// The best score on the bar and the drag hint's words: pale, a little see-through.
const Color kBestColor{0.85f, 0.9f, 1.0f, 0.9f};
const Color kDragHintColor{0.8f, 0.85f, 1.0f, 0.9f};
const Color kReplayColor{1.0f, 0.35f, 0.3f, 1.0f};
/// The veils: over a skill while it cools down, behind the tutorial hand, over the world before the first tap.
const Color kCooldownVeil{0.0f, 0.0f, 0.0f, 0.55f};
const Color kGuideVeil{0.0f, 0.0f, 0.0f, 0.45f};
const Color kTapToPlayVeil{0.0f, 0.0f, 0.0f, 0.25f};

GameManager* Manager() { return GameManager::Instance(); }

void BuildPools(engine::Engine& engine, const GameContent& content) {
    GameObject* object = engine.CreateObject("ObjectPools");
    auto* pools = object->AddComponent<ObjectPools>();
    for (std::size_t i = 0; i < kPoolSlotCount; ++i)
        pools->theObjectPrefabs.push_back({content.slots.values[i], kPoolSizes.values[i]});
}

GameObject* BuildCamera(engine::Engine& engine) {
    GameObject* object = engine.CreateObject("Main Camera");
    object->SetPosition({0.0f, 4.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    camera->background = ui::kSpace;
    object->AddComponent<CameraController1>()->followOffset = 4.0f;
    return object;
}

/// The scrolling backdrops, the normal one over the black-hole map's.
GameObject* BuildBackgrounds(engine::Engine& engine, const GameContent& content, GameObject* camera) {
    auto backdrop = [&](const char* name, const GameContent::SpritePtr& sprite, int order, float speed,
                        bool fillViewWidth) {
        GameObject* object = engine.CreateObject(name, camera);
        object->SetLocalPosition({0.0f, 0.0f, 30.0f});
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = order;
        // Taller than any phone's view; the texture repeats as it scrolls.
        renderer->drawSize = {sprite->size.x, sprite->size.y * 1.5f};
        auto* scroll = object->AddComponent<ScrollBackground>();
        scroll->speed = speed;
        scroll->fillViewWidth = fillViewWidth;
        return object;
    };
    // Space fills a window wider than the lane; the lane's own picture keeps its width.
    backdrop("SpaceBackground", content.sprites.backgroundBlackHole, -101, 0.01f, true);
    return backdrop("Background", content.sprites.background, -100, 1.0f / 19.2f, false);
}

StyleBoxFull* BuildFirstWall(engine::Engine& engine, const GameContent& content) {
    GameObject* wall = engine.Instantiate(*content.slots[PoolSlot::Wall], {0.0f, kFirstWallY, 0.0f});
    auto* style = wall->GetComponent<StyleBoxFull>();
    for (int k = 0; k < 5; ++k) {
        auto* box = wall->Child(k)->GetComponent<BoxController>();
        box->indextDefault = box->indext = static_cast<float>(kFirstWall[k]);
        box->GetTheSprite();
    }
    return style;
}

/// Fills the rows above the scene's first wall the way the generator fills every later section.
class FirstSection : public engine::ComponentOf<FirstSection> {
public:
    void Start() override {
        if (auto* generator = Object().GetComponent<ObjectGenerator>()) generator->FillSection(0);
    }
};

/// A gentle opening below the first wall: food to grow on and stars to learn to catch.
void BuildOpening() {
    ObjectPools* pools = ObjectPools::Instance();
    Snake* snake = Snake::Instance();
    auto food = [&](Vec3 at, int index) {
        auto* f = pools->GetPooledObject(PoolSlot::Food, at)->GetComponent<Food>();
        f->index = index;
        if (snake) f->SetSprite(snake->spriteTailSnake);
        f->GetText();
    };
    // Kept above the tap-to-play hint so that the words stay clear.
    food({-2.0f, 4.3f, 0.0f}, 3);
    food({2.0f, 4.6f, 0.0f}, 2);
    pools->GetPooledObject(PoolSlot::Star, {0.0f, 3.8f, 0.0f});
    pools->GetPooledObject(PoolSlot::Star, {0.0f, 5.0f, 0.0f});
}

ImageButtonSkill* BuildSkillButton(engine::Engine& engine, const GameContent& content, GameObject* parent,
                                   StyleBttnSKill style, bool isLeft, Vec2 at) {
    const auto& s = content.sprites;
    const PlayLayout::Skill& place = kLayout.skill;
    const int index = static_cast<int>(style);
    engine::UiButton* button = ui::Button(engine, parent, "Skill", {{0.5f, 0.5f}, at, place.size},
                                          s.uiSkill[static_cast<std::size_t>(index)], nullptr);
    GameObject* object = &button->Object();
    auto* skill = object->AddComponent<ImageButtonSkill>();
    skill->style = style;
    skill->isLeft = isLeft;
    skill->stars_Activate = kSkillCosts[index];
    button->onClick = [skill] { skill->ClickSkill(); };
    // Child 0: the cost badge under the button.
    GameObject* badge = ui::Rect(engine, object, "Cost", place.cost);
    ui::Image(engine, badge, "Star", place.costStar, s.uiStar);
    ui::Text(engine, badge, "Amount", place.costAmount, std::to_string(kSkillCosts[index]), place.costFont, kGold);
    // Child 1: the cover shown while the stars do not suffice.
    skill->objectBlur = &ui::Image(engine, object, "Blur", {{0.5f, 0.5f}, {}, place.size}, s.uiCircle, kDim)->Object();
    // Child 2: the cooldown ring.
    engine::UiImage* ring =
        ui::Image(engine, object, "Cooldown", {{0.5f, 0.5f}, {}, place.size}, s.uiCircle, kCooldownVeil);
    ring->fillMethod = engine::UiFillMethod::Radial360;
    ring->SetFillAmount(0.0f);
    object->SetActive(false);
    return skill;
}

/// A plain rectangle across the width of `parent`, `height` canvas units tall, `down` below its top edge.
GameObject* Strip(engine::Engine& engine, GameObject* parent, const char* name, float down, float height, Color color) {
    engine::UiImage* image =
        ui::Image(engine, parent, name, {{0.5f, 1.0f}, {0.0f, -down - height * 0.5f}, {0.0f, height}}, nullptr, color);
    auto* rect = image->Object().GetComponent<engine::UiRect>();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    return &image->Object();
}

/// The opaque bar across the top of the field, with the counters and the pause button in its middle 1080 units.
GameObject* TopBar(engine::Engine& engine, GameObject* field) {
    const PlayLayout::TopBar& place = kLayout.topBar;
    GameObject* bar = Strip(engine, field, "PanelTop", 0.0f, place.height, kTopBarColor);
    Strip(engine, bar, "Edge", place.height - place.edge, place.edge, kTopBarEdgeColor);
    return ui::Rect(engine, bar, "Counters", {{0.5f, 0.5f}, {}, {engine::UiModule::kReferenceWidth, place.height}});
}

/// The swaying hand under the snake's head and its words: they outlast the tap that starts the run and go
/// at the first sideways move, so a player who only tapped still sees how to steer.
void BuildDragHint(engine::Engine& engine, const GameContent& content, GameObject* field, GameManager& manager) {
    const PlayLayout::Start& place = kLayout.start;
    GameObject* hint = ui::Rect(engine, field, "DragHint", {{0.5f, 0.5f}, {}, {0.0f, 0.0f}});
    hint->AddComponent<DragHint>()->heldBy = manager.Hand ? &manager.Hand->Object() : nullptr;
    // Fingertip up at the head, below it so that the head stays in sight.
    engine::UiImage* hand = ui::Image(engine, hint, "Hand", place.dragHand, content.sprites.uiHand);
    hand->Object().AddComponent<engine::Animator>()->program = [t = 0.0f](engine::Animator&, GameObject& o,
                                                                        float dt) mutable {
        t += dt;
        engine::UiRect* rect = o.GetComponent<engine::UiRect>();
        rect->anchoredPosition.x = kLayout.start.dragSway * std::sin(t * kLayout.start.dragSwaySpeed);
    };
    // Below the hand and between the skill buttons, where no box ahead of the head passes.
    ui::Text(engine, hint, "Help", place.dragHint, "drag sideways to steer", place.dragHintFont, kDragHintColor);
}

/// The mark of a recorded run playing back, under the bar, pulsing.
void BuildReplayBadge(engine::Engine& engine, GameObject* canvas) {
    const PlayLayout::Replay& place = kLayout.replay;
    engine::UiText* badge = ui::Text(engine, canvas, kReplayBadge, place.badge, "REPLAY", place.font, kReplayColor);
    badge->Object().AddComponent<engine::Animator>()->program = [t = 0.0f](engine::Animator&, GameObject& o,
                                                                           float dt) mutable {
        t += dt;
        const float scale = 1.0f + kLayout.replay.pulse * std::sin(t * kLayout.replay.pulseSpeed);
        o.SetLocalScale({scale, scale});
    };
}

/// The score, the best and the star counter on the bar, and the pause button at its end.
void BuildCounters(engine::Engine& engine, const GameContent& content, GameObject* field, GameManager& manager) {
    const auto& s = content.sprites;
    const PlayLayout::TopBar& place = kLayout.topBar;
    // An opaque bar across the top, whatever the screen's width: the world shows only below it, so the
    // numbers of the display never lie over a box's, and a wall coming into view is readable at once.
    GameObject* top = TopBar(engine, field);
    manager.panelTop = top->Parent();
    manager.textScore = ui::Text(engine, top, "Score", place.score, "0", place.scoreFont);
    manager.textHightScore = ui::Text(engine, top, "Best", place.best, "BEST: 0", place.bestFont, kBestColor);
    engine::UiImage* starIcon = ui::Image(engine, top, "StarIcon", place.starIcon, s.uiStar);
    manager.textStars =
        ui::Text(engine, top, "Stars", place.stars, "0", place.starsFont, kGold, engine::TextAlign::Left);
    engine::UiButton* pause = ui::Button(engine, top, "Pause", place.pause, s.uiPause, [] { Manager()->Pause(); });
    // A video's close button lies over it: the second tap of a double tap on the close must not pause the
    // run the video just continued (GameManager guards it again at the close).
    pause->appearGuardSeconds = ui::kDoubleTapGuardSeconds;
    manager.buttonPause = &pause->Object();
    if (const Replays* replays = Replays::Of(engine); replays && replays->Playing()) BuildReplayBadge(engine, field);

    // The world point the picked stars fly to, kept under the star icon.
    GameObject* target = engine.CreateObject("StarTarget");
    target->AddComponent<UiWorldAnchor>()->target = starIcon->Object().GetComponent<engine::UiRect>();
    manager.imageStars = target;
}

/// The tutorial hand, which presses a skill button and bobs, over `dim` (its dimming overlay, holding
/// the caption).
Guide* BuildGuideHand(engine::Engine& engine, const GameContent& content, GameObject* field, GameObject* dim,
                      engine::UiText* caption) {
    const PlayLayout::Hand& place = kLayout.hand;
    engine::UiImage* hand = ui::Image(engine, field, "Hand", {{0.5f, 0.5f}, place.start, place.size},
                                      content.sprites.uiHand);
    // Turned to point down from above the button, so that the cost under it stays in sight.
    hand->Object().SetLocalRotation(180.0f);
    auto* guide = hand->Object().AddComponent<Guide>();
    guide->panel = dim;
    guide->caption = caption;
    guide->placeStart = place.start;
    guide->placeLeft = kLayout.skill.left - place.tip;
    guide->placeRight = kLayout.skill.right - place.tip;
    auto* animator = hand->Object().AddComponent<engine::Animator>();
    animator->program = [t = 0.0f](engine::Animator& a, GameObject& o, float dt) mutable {
        if (a.ConsumeTrigger("TriggerItem") || a.ConsumeTrigger("TriggerStart")) t = 0.0f;
        t += dt;
        const float s = 1.0f + kLayout.hand.press * std::fabs(std::sin(t * kLayout.hand.pressSpeed));
        o.SetLocalScale({s, s});
    };
    guide->theAnimator = animator;
    hand->Object().SetActive(false);
    return guide;
}

/// The skill buttons, and the tutorial hand with its dim and caption.
void BuildSkillsAndGuide(engine::Engine& engine, const GameContent& content, GameObject* field, GameManager& manager) {
    const PlayLayout::Hand& place = kLayout.hand;
    // The hand's dimming overlay sits under the skill buttons so that they stay pressable. A plain fill: a
    // picture stretched over a dim this far beyond the screen is scaled whole every frame.
    engine::UiImage* handPanel =
        ui::Image(engine, field, "GuidePanel", {{0.5f, 0.5f}, {}, place.dim}, nullptr, kGuideVeil);
    // On the dim above the skill buttons, so it shows and goes with it.
    engine::UiText* guideCaption =
        ui::Text(engine, &handPanel->Object(), "GuideCaption", place.caption, "", place.captionFont, kGold);
    handPanel->Object().SetActive(false);

    // Two button places, matching the tutorial hand's two places: its fingertip lands on their faces.
    // No snake shows the rocket and the power together, so they share the left place; the bomb, the
    // only skill paired with either, takes the right. Both are centred like the hand, so they stay
    // under it on every screen shape.
    const Vec2 left = kLayout.skill.left;
    const Vec2 right = kLayout.skill.right;
    manager.listImageButtonTypeSnake[0] = BuildSkillButton(engine, content, field, StyleBttnSKill::Rocket, true, left);
    manager.listImageButtonTypeSnake[1] = BuildSkillButton(engine, content, field, StyleBttnSKill::Boomb, false, right);
    manager.listImageButtonTypeSnake[2] = BuildSkillButton(engine, content, field, StyleBttnSKill::Power, true, left);
    manager.Hand = BuildGuideHand(engine, content, field, &handPanel->Object(), guideCaption);
}

/// The overlay that waits for the first tap; it acts on the press so the same finger steers at once.
void BuildTapToPlay(engine::Engine& engine, GameObject* field, GameManager& manager) {
    GameObject* tap = ui::Fill(engine, field, "PanelTapToPlay");
    tap->AddComponent<engine::UiImage>()->color = kTapToPlayVeil;
    tap->AddComponent<engine::UiPressArea>()->onPress = [] { Manager()->TapToPlay(); };
    ui::Text(engine, tap, "Hint", kLayout.start.tapHint, "TAP TO PLAY", kLayout.start.tapHintFont);
    manager.panelTaptoPlay = tap;
}

void BuildPause(engine::Engine& engine, const GameContent& content, GameObject* field, GameManager& manager) {
    const auto& s = content.sprites;
    const PlayLayout::Pause& place = kLayout.pause;
    GameObject* pause = ui::Fill(engine, field, "PanelPause");
    auto* dim = pause->AddComponent<engine::UiImage>();
    dim->sprite = s.uiWhite;
    dim->color = kDim;
    dim->raycastTarget = true;
    ui::Image(engine, pause, "Panel", place.panel, s.uiPanel);
    ui::Text(engine, pause, "Title", place.title, "PAUSED", place.titleFont, kGold);
    ui::Button(engine, pause, "Resume", place.resume, s.uiButtonGreen, [] { Manager()->Continue_Pause(); });
    ui::Text(engine, pause, "ResumeLabel", place.resume, "RESUME", place.buttonFont);
    ui::Button(engine, pause, "Menu", place.menu, s.uiButtonBlue, [] { Manager()->BackMenu(); });
    ui::Text(engine, pause, "MenuLabel", place.menu, "MENU", place.buttonFont);
    manager.buttonMusic =
        &ui::Button(engine, pause, "Music", place.music, s.uiMusic[0], [] { Manager()->ClickButtonMusic(); })->Object();
    manager.buttonSound =
        &ui::Button(engine, pause, "Sound", place.sound, s.uiSound[0], [] { Manager()->ClickButtonSound(); })->Object();
    manager.spriteButtonMusic = {s.uiMusic[0], s.uiMusic[1]};
    manager.spriteButtonSound = {s.uiSound[0], s.uiSound[1]};
    pause->SetActive(false);
    manager.panelPause = pause;
}

void BuildDisplay(engine::Engine& engine, const GameContent& content, GameManager& manager) {
    GameObject* display = ui::Fill(engine, nullptr, "Display");
    // The banner's band is as opaque as the bar, so that no box number shows around the banner; the
    // display keeps to the rest of the window.
    ui::Field(engine, display, "BannerBand", FieldRect::Part::Band)->AddComponent<engine::UiImage>()->color =
        kTopBarColor;
    GameObject* field = ui::Field(engine, display, "Field", FieldRect::Part::Window);
    // In drawing order: each later part lies over the ones before.
    BuildCounters(engine, content, field, manager);
    BuildSkillsAndGuide(engine, content, field, manager);
    BuildTapToPlay(engine, field, manager);
    BuildDragHint(engine, content, field, manager);
    manager.panelGameOver = BuildPanelGameOver(engine, content, field);
    BuildPause(engine, content, field, manager);
}

}  // namespace

void BuildPlayScene(engine::Engine& engine) {
    const GameContent& content = GameContent::Of(engine);
    BuildLevelGame(engine, content);
    BuildServices(engine);
    BuildPools(engine, content);
    BuildAudio(engine, content);
    BuildBackStack(engine, [] { Manager()->Back(); });
    auto* hub = engine.CreateObject("EventDispatcher")->AddComponent<engine::EventHub>();

    GameObject* camera = BuildCamera(engine);
    GameObject* background = BuildBackgrounds(engine, content, camera);

    // The controller copies the chosen snake as it is created, so its display is wired first.
    GameObject* managerObject = engine.CreateObject("GameManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->events = &hub->dispatcher;
    BuildDisplay(engine, content, *manager);
    managerObject->SetActive(true);

    StyleBoxFull* firstWall = BuildFirstWall(engine, content);
    GameObject* generatorObject = engine.CreateObject("ObjectGenerator");
    generatorObject->SetPosition(firstWall->Object().Position() + kGeneratorOffset);
    auto* generator = generatorObject->AddComponent<ObjectGenerator>();
    generator->styleBoxFull = firstWall;
    generator->backGrounds = {background};
    // Added after the generator, so that it starts once the generator has measured the grid.
    generatorObject->AddComponent<FirstSection>();
    BuildOpening();
}

}  // namespace game
