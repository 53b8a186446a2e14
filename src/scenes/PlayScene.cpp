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

/// Height of the bar across the top of the screen and of the bright line along its lower edge, canvas units.
constexpr float kTopBarHeight = 150.0f;
constexpr float kTopBarEdge = 5.0f;

// Skill costs in stars: rocket, bomb, power.
constexpr int kSkillCosts[3] = {5, 8, 6};
/// Centres of the left and right skill buttons, canvas units from the canvas centre.
constexpr Vec2 kSkillLeft{-410.0f, -660.0f};
constexpr Vec2 kSkillRight{410.0f, -660.0f};

/// The tutorial hand's size, where it first stands, and where its fingertip lies from its centre once
/// turned to point down (canvas units): the picture's fingertip is 0.15 of its width left of its centre
/// and 0.39 above.
constexpr Vec2 kHandSize{180.0f, 180.0f};
constexpr Vec2 kHandStart{-192.0f, 346.0f};
constexpr Vec2 kHandTip{0.148f * kHandSize.x, -0.393f * kHandSize.y};

const Color kTopBarColor{0.04f, 0.06f, 0.15f, 1.0f};
const Color kTopBarEdgeColor{0.23f, 0.44f, 0.82f, 1.0f};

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
    camera->background = {0.03f, 0.04f, 0.10f, 1.0f};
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
    const int index = static_cast<int>(style);
    engine::UiButton* button = ui::Button(engine, parent, "Skill", {{0.5f, 0.5f}, at, {200.0f, 200.0f}},
                                          s.uiSkill[static_cast<std::size_t>(index)], nullptr);
    GameObject* object = &button->Object();
    auto* skill = object->AddComponent<ImageButtonSkill>();
    skill->style = style;
    skill->isLeft = isLeft;
    skill->stars_Activate = kSkillCosts[index];
    button->onClick = [skill] { skill->ClickSkill(); };
    // Child 0: the cost badge under the button.
    GameObject* badge = ui::Rect(engine, object, "Cost", {{0.5f, 0.0f}, {0.0f, -30.0f}, {150.0f, 60.0f}});
    ui::Image(engine, badge, "Star", {{0.0f, 0.5f}, {28.0f, 0.0f}, {52.0f, 52.0f}}, s.uiStar);
    ui::Text(engine, badge, "Amount", {{0.5f, 0.5f}, {22.0f, 0.0f}, {100.0f, 60.0f}}, std::to_string(kSkillCosts[index]),
             46.0f, kGold);
    // Child 1: the cover shown while the stars do not suffice.
    skill->objectBlur =
        &ui::Image(engine, object, "Blur", {{0.5f, 0.5f}, {}, {200.0f, 200.0f}}, s.uiCircle, kDim)->Object();
    // Child 2: the cooldown ring.
    engine::UiImage* ring =
        ui::Image(engine, object, "Cooldown", {{0.5f, 0.5f}, {}, {200.0f, 200.0f}}, s.uiCircle, {0, 0, 0, 0.55f});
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
    GameObject* bar = Strip(engine, field, "PanelTop", 0.0f, kTopBarHeight, kTopBarColor);
    Strip(engine, bar, "Edge", kTopBarHeight - kTopBarEdge, kTopBarEdge, kTopBarEdgeColor);
    return ui::Rect(engine, bar, "Counters", {{0.5f, 0.5f}, {}, {engine::UiModule::kReferenceWidth, kTopBarHeight}});
}

/// The swaying hand under the snake's head and its words: they outlast the tap that starts the run and go
/// at the first sideways move, so a player who only tapped still sees how to steer.
void BuildDragHint(engine::Engine& engine, const GameContent& content, GameObject* field) {
    GameObject* hint = ui::Rect(engine, field, "DragHint", {{0.5f, 0.5f}, {}, {0.0f, 0.0f}});
    hint->AddComponent<DragHint>();
    // Fingertip up at the head, below it so that the head stays in sight.
    engine::UiImage* hand = ui::Image(engine, hint, "Hand", {{0.5f, 0.5f}, {0.0f, -560.0f}, {180.0f, 180.0f}},
                                      content.sprites.uiHand);
    hand->Object().AddComponent<engine::Animator>()->program = [t = 0.0f](engine::Animator&, GameObject& o,
                                                                        float dt) mutable {
        t += dt;
        engine::UiRect* rect = o.GetComponent<engine::UiRect>();
        rect->anchoredPosition.x = 160.0f * std::sin(t * 2.5f);
    };
    // Below the hand and between the skill buttons, where no box ahead of the head passes.
    ui::Text(engine, hint, "Help", {{0.5f, 0.5f}, {0.0f, -720.0f}, {600.0f, 70.0f}}, "drag sideways to steer", 46.0f,
             {0.8f, 0.85f, 1.0f, 0.9f});
}

/// The mark of a recorded run playing back, under the bar, pulsing.
void BuildReplayBadge(engine::Engine& engine, GameObject* canvas) {
    engine::UiText* badge = ui::Text(engine, canvas, kReplayBadge, {{0.5f, 1.0f}, {0.0f, -215.0f}, {420.0f, 90.0f}},
                                     "REPLAY", 72.0f, {1.0f, 0.35f, 0.3f, 1.0f});
    badge->Object().AddComponent<engine::Animator>()->program = [t = 0.0f](engine::Animator&, GameObject& o,
                                                                           float dt) mutable {
        t += dt;
        const float scale = 1.0f + 0.06f * std::sin(t * 4.0f);
        o.SetLocalScale({scale, scale});
    };
}

void BuildDisplay(engine::Engine& engine, const GameContent& content, GameManager& manager) {
    const auto& s = content.sprites;
    GameObject* display = ui::Fill(engine, nullptr, "Display");
    // The banner's band is as opaque as the bar, so that no box number shows around the banner; the
    // display keeps to the rest of the window.
    ui::Field(engine, display, "BannerBand", FieldRect::Part::Band)->AddComponent<engine::UiImage>()->color =
        kTopBarColor;
    GameObject* canvas = ui::Field(engine, display, "Field", FieldRect::Part::Window);

    // An opaque bar across the top, whatever the screen's width: the world shows only below it, so the
    // numbers of the display never lie over a box's, and a wall coming into view is readable at once.
    GameObject* top = TopBar(engine, canvas);
    manager.panelTop = top->Parent();
    manager.textScore = ui::Text(engine, top, "Score", {{0.5f, 1.0f}, {0.0f, -58.0f}, {440.0f, 100.0f}}, "0", 92.0f);
    manager.textHightScore =
        ui::Text(engine, top, "Best", {{0.5f, 1.0f}, {0.0f, -122.0f}, {440.0f, 40.0f}}, "BEST: 0", 34.0f,
                 {0.85f, 0.9f, 1.0f, 0.9f});
    engine::UiImage* starIcon = ui::Image(engine, top, "StarIcon", {{0.0f, 1.0f}, {70.0f, -75.0f}, {80.0f, 80.0f}}, s.uiStar);
    manager.textStars = ui::Text(engine, top, "Stars", {{0.0f, 1.0f}, {225.0f, -75.0f}, {160.0f, 70.0f}}, "0", 60.0f,
                                 kGold, engine::TextAlign::Left);
    manager.buttonPause = &ui::Button(engine, top, "Pause", {{1.0f, 1.0f}, {-75.0f, -75.0f}, {110.0f, 110.0f}},
                                      s.uiPause, [] { Manager()->Pause(); })->Object();
    if (const Replays* replays = Replays::Of(engine); replays && replays->Playing()) BuildReplayBadge(engine, canvas);

    // The world point the picked stars fly to, kept under the star icon.
    GameObject* target = engine.CreateObject("StarTarget");
    target->AddComponent<UiWorldAnchor>()->target = starIcon->Object().GetComponent<engine::UiRect>();
    manager.imageStars = target;

    // The hand's dimming overlay sits under the skill buttons so that they stay pressable.
    engine::UiImage* handPanel = ui::Image(engine, canvas, "GuidePanel", {{0.5f, 0.5f}, {}, {4000.0f, 6000.0f}}, s.uiWhite,
                                           {0.0f, 0.0f, 0.0f, 0.45f});
    // On the dim above the skill buttons, so it shows and goes with it.
    engine::UiText* guideCaption = ui::Text(engine, &handPanel->Object(), "GuideCaption", {{0.5f, 0.5f}, {0.0f, -420.0f}, {1000.0f, 60.0f}},
                            "", 44.0f, kGold);
    handPanel->Object().SetActive(false);

    // Two button places, matching the tutorial hand's two places: its fingertip lands on their faces.
    // No snake shows the rocket and the power together, so they share the left place; the bomb, the
    // only skill paired with either, takes the right. Both are centred like the hand, so they stay
    // under it on every screen shape.
    manager.listImageButtonTypeSnake[0] =
        BuildSkillButton(engine, content, canvas, StyleBttnSKill::Rocket, true, kSkillLeft);
    manager.listImageButtonTypeSnake[1] =
        BuildSkillButton(engine, content, canvas, StyleBttnSKill::Boomb, false, kSkillRight);
    manager.listImageButtonTypeSnake[2] =
        BuildSkillButton(engine, content, canvas, StyleBttnSKill::Power, true, kSkillLeft);

    // The tutorial hand presses a skill button and bobs.
    engine::UiImage* hand = ui::Image(engine, canvas, "Hand", {{0.5f, 0.5f}, kHandStart, kHandSize}, s.uiHand);
    // Turned to point down from above the button, so that the cost under it stays in sight.
    hand->Object().SetLocalRotation(180.0f);
    auto* guide = hand->Object().AddComponent<Guide>();
    guide->panel = &handPanel->Object();
    guide->caption = guideCaption;
    guide->placeStart = kHandStart;
    guide->placeLeft = kSkillLeft - kHandTip;
    guide->placeRight = kSkillRight - kHandTip;
    auto* animator = hand->Object().AddComponent<engine::Animator>();
    animator->program = [t = 0.0f](engine::Animator& a, GameObject& o, float dt) mutable {
        if (a.ConsumeTrigger("TriggerItem") || a.ConsumeTrigger("TriggerStart")) t = 0.0f;
        t += dt;
        const float s = 1.0f + 0.1f * std::fabs(std::sin(t * 4.0f));
        o.SetLocalScale({s, s});
    };
    guide->theAnimator = animator;
    hand->Object().SetActive(false);
    manager.Hand = guide;

    // The overlay that waits for the first tap; it acts on the press so the same finger steers at once.
    GameObject* tap = ui::Fill(engine, canvas, "PanelTapToPlay");
    tap->AddComponent<engine::UiImage>()->color = {0.0f, 0.0f, 0.0f, 0.25f};
    tap->AddComponent<engine::UiPressArea>()->onPress = [] { Manager()->TapToPlay(); };
    ui::Text(engine, tap, "Hint", {{0.5f, 0.5f}, {0.0f, -120.0f}, {1000.0f, 100.0f}}, "TAP TO PLAY", 80.0f);
    manager.panelTaptoPlay = tap;
    BuildDragHint(engine, content, canvas);
    manager.panelGameOver = BuildPanelGameOver(engine, content, canvas);

    // The pause panel.
    GameObject* pause = ui::Fill(engine, canvas, "PanelPause");
    auto* dim = pause->AddComponent<engine::UiImage>();
    dim->sprite = s.uiWhite;
    dim->color = kDim;
    dim->raycastTarget = true;
    ui::Image(engine, pause, "Panel", {{0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 900.0f}}, s.uiPanel);
    ui::Text(engine, pause, "Title", {{0.5f, 0.5f}, {0.0f, 320.0f}, {700.0f, 120.0f}}, "PAUSED", 110.0f, kGold);
    ui::Button(engine, pause, "Resume", {{0.5f, 0.5f}, {0.0f, 110.0f}, {480.0f, 160.0f}}, s.uiButtonGreen,
               [] { Manager()->Continue_Pause(); });
    ui::Text(engine, pause, "ResumeLabel", {{0.5f, 0.5f}, {0.0f, 110.0f}, {480.0f, 160.0f}}, "RESUME", 64.0f);
    ui::Button(engine, pause, "Menu", {{0.5f, 0.5f}, {0.0f, -90.0f}, {480.0f, 160.0f}}, s.uiButtonBlue,
               [] { Manager()->BackMenu(); });
    ui::Text(engine, pause, "MenuLabel", {{0.5f, 0.5f}, {0.0f, -90.0f}, {480.0f, 160.0f}}, "MENU", 64.0f);
    manager.buttonMusic = &ui::Button(engine, pause, "Music", {{0.5f, 0.5f}, {-130.0f, -290.0f}, {150.0f, 150.0f}},
                                      s.uiMusic[0], [] { Manager()->ClickButtonMusic(); })->Object();
    manager.buttonSound = &ui::Button(engine, pause, "Sound", {{0.5f, 0.5f}, {130.0f, -290.0f}, {150.0f, 150.0f}},
                                      s.uiSound[0], [] { Manager()->ClickButtonSound(); })->Object();
    manager.spriteButtonMusic = {s.uiMusic[0], s.uiMusic[1]};
    manager.spriteButtonSound = {s.uiSound[0], s.uiSound[1]};
    pause->SetActive(false);
    manager.panelPause = pause;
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
