#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/LevelGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/events/EventHub.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiText.h"
#include "platform/storage/PrefsModule.h"
#include "play/GameManager.h"
#include "services/AudioManager.h"
#include "services/Guide.h"
#include "snake/ImageButtonSkill.h"
#include "snake/Snake.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using game::EventID;
using game::GameManager;
using game::GameState;
using game::StyleBttnSKill;

// The two places differ only in x, which is enough for a test to tell from the hand's position
// which side was chosen.
constexpr Vec2 kHandLeft{-390.0f, -700.0f};
constexpr Vec2 kHandRight{518.0f, -700.0f};

/// The play scene's controller with its display, the chosen snake, an audio manager and the pool, on
/// in-memory storage that outlives each play scene (as the device's does).
class GameManagerTest : public ::testing::Test {
public:
    // Resets the static values a previous test may have left behind. Storage is ready before
    // Build, so a test can save values first and have the manager read them as it starts.
    GameManagerTest() {
        GameManager::gameState = GameState::Play;
        game::LevelGame::numberAdsInterstitial = 0;
        engine.AddModule(std::make_unique<engine::PrefsModule>(engine::PrefsStore::InMemory()));
        store = &engine.GetModule<engine::PrefsModule>()->Store();
        on = std::make_shared<engine::Sprite>();
        off = std::make_shared<engine::Sprite>();
        // Registered so that going back to the menu has a scene to load. Tests recognise it by its
        // name.
        engine.Scenes().Register("SceneMenu", [](engine::Engine& e) { e.CreateObject("Menu"); });
    }
    // Removes the sink because a test may have set one that writes to its own local variables,
    // which are gone by now.
    ~GameManagerTest() override { engine::SetLogSink(nullptr); }

    /// Builds the play scene for a snake of type `indexSnake` with the skill costs rocket, bomb, power.
    void Build(int indexSnake, std::array<int, 3> costs = {5, 8, 6}) {
        // The chosen snake is a template, as the manager is expected to make its own copy of it
        // for the scene.
        GameObject* snakeTemplate = engine.CreateTemplate("Snake");
        auto* chosen = snakeTemplate->AddComponent<game::Snake>();
        chosen->indexSnake = indexSnake;
        chosen->positionFinal = engine.CreateTemplate("Point", snakeTemplate);

        GameObject* levelObject = engine.CreateObject("LevelGame");
        // Inactive while the component is added and filled in, so that activation comes only once
        // `snake` is set. The audio object and the manager below are built in the same order for
        // the same reason.
        levelObject->SetActive(false);
        levelObject->AddComponent<game::LevelGame>()->snake = chosen;
        levelObject->SetActive(true);

        GameObject* audioObject = engine.CreateObject("AudioManager");
        audioObject->SetActive(false);
        audio = audioObject->AddComponent<game::AudioManager>();
        // The two defaults differ from each other, so a test can tell which one was restored.
        audio->musicVolumeDefault = 0.6f;
        audio->effectVolumeDefault = 0.8f;
        audioObject->SetActive(true);

        GameObject* poolObject = engine.CreateObject("ObjectPools");
        pools = poolObject->AddComponent<game::ObjectPools>();
        // Every slot the game addresses; the snake takes its segments from one of them.
        GameObject* piece = engine.CreateTemplate("Piece");
        for (std::size_t slot = 0; slot < game::kPoolSlotCount; ++slot) pools->theObjectPrefabs.push_back({piece, 2});

        hub = engine.CreateObject("EventDispatcher")->AddComponent<engine::EventHub>();
        // Records the skill events in the order they are posted. A test clears `posted` before the
        // action it wants to check.
        for (EventID id : {EventID::OnClickRocket, EventID::OnClickBoomb, EventID::OnClickPower})
            hub->dispatcher.RegisterListener(id, [this, id](const std::any&) { posted.push_back(id); });

        GameObject* managerObject = engine.CreateObject("GameManager");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<GameManager>();
        manager->events = &hub->dispatcher;
        manager->textScore = Text("Score");
        manager->textStars = Text("Stars");
        manager->textHightScore = Text("Best");
        // Indexed like the skills: only the rocket's button is on the left, while bomb and power
        // share the right. The hand's expected places depend on this.
        const bool left[3] = {true, false, false};
        for (int i = 0; i < 3; ++i) {
            GameObject* button = engine.CreateObject("Skill");
            auto* skill = button->AddComponent<game::ImageButtonSkill>();
            // The loop index doubles as the skill's style, so 0, 1 and 2 must stay rocket, bomb
            // and power in every array used here.
            skill->style = static_cast<StyleBttnSKill>(i);
            skill->isLeft = left[i];
            skill->stars_Activate = costs[static_cast<std::size_t>(i)];
            engine.CreateObject("Cost", button)->AddComponent<engine::UiText>();
            skill->objectBlur = engine.CreateObject("Blur", button);
            overlays[i] = engine.CreateObject("Cooldown", button)->AddComponent<engine::UiImage>();
            // All three start hidden, so the ones a test finds shown were put there by the manager
            // for the snake's type.
            button->SetActive(false);
            buttons[i] = skill;
            manager->listImageButtonTypeSnake[static_cast<std::size_t>(i)] = skill;
        }
        GameObject* hand = engine.CreateObject("Hand");
        handRect = hand->AddComponent<engine::UiRect>();
        guide = hand->AddComponent<game::Guide>();
        guide->theAnimator = hand->AddComponent<engine::Animator>();
        guide->panel = engine.CreateObject("GuidePanel");
        guide->caption = engine.CreateObject("GuideCaption", guide->panel)->AddComponent<engine::UiText>();
        guide->panel->SetActive(false);
        guide->placeLeft = kHandLeft;
        guide->placeRight = kHandRight;
        // The hand also starts hidden, so a test that finds it active knows the manager brought it
        // up.
        hand->SetActive(false);
        manager->Hand = guide;
        manager->panelTaptoPlay = engine.CreateObject("TapToPlay");
        manager->panelPause = engine.CreateObject("Pause");
        manager->panelPause->SetActive(false);
        manager->buttonMusic = engine.CreateObject("Music");
        manager->buttonMusic->AddComponent<engine::UiImage>();
        manager->buttonSound = engine.CreateObject("Sound");
        manager->buttonSound->AddComponent<engine::UiImage>();
        // The first picture stands for on and the second for off. The pause panel test compares
        // against these same pointers.
        manager->spriteButtonMusic = {on, off};
        manager->spriteButtonSound = {on, off};
        // Activated last, after the references above are in place.
        managerObject->SetActive(true);
        // Lets the scene finish starting, so tests see the texts, buttons and snake already set
        // up.
        engine.RunFrame(1.0f / 60.0f);
    }

    engine::UiText* Text(const char* name) { return engine.CreateObject(name)->AddComponent<engine::UiText>(); }

    // Returns the indices of the active buttons in ascending order, so a snake with bomb and power
    // gives {1, 2}.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i)
            if (buttons[i]->Object().ActiveSelf()) shown.push_back(i);
        return shown;
    }
    bool HandShown() const { return guide->Object().ActiveSelf(); }
    // Collects one star the way the game reports it, as an event and not by writing `stars`, so
    // that whatever the manager does on a new star runs too.
    void Star() { hub->dispatcher.PostEvent(EventID::OnTriggerStars, 1); }

    engine::Engine engine;
    engine::PrefsStore* store = nullptr;
    std::shared_ptr<engine::Sprite> on, off;
    // This and the pointers below stay null until Build sets them. The objects belong to the
    // engine, so nothing here frees them.
    GameManager* manager = nullptr;
    game::AudioManager* audio = nullptr;
    game::ObjectPools* pools = nullptr;
    engine::EventHub* hub = nullptr;
    std::array<game::ImageButtonSkill*, 3> buttons{};
    std::array<engine::UiImage*, 3> overlays{};
    game::Guide* guide = nullptr;
    engine::UiRect* handRect = nullptr;
    std::vector<EventID> posted;
};

// The type number 3 carried over from the template shows that the manager made a copy, while
// IsTemplate being false shows that the copy is a live object.
TEST_F(GameManagerTest, SetUpCopiesTheChosenSnakeAndWaitsForTheFirstTap) {
    Build(3);
    ASSERT_NE(manager->snake, nullptr);
    EXPECT_FALSE(manager->snake->Object().IsTemplate());
    EXPECT_EQ(manager->snake->Object().Position(), (engine::Vec3{0.0f, 0.0f, -4.0f}));
    EXPECT_EQ(manager->snake->indexSnake, 3);
    // The game is held until the first tap, though the fixture's constructor had set it to Play.
    EXPECT_EQ(GameManager::gameState, GameState::Pause);
    EXPECT_TRUE(game::LevelGame::Instance()->isCheckDialog);
    EXPECT_EQ(manager->imageButtonRocket, overlays[0]);
    EXPECT_EQ(manager->imageButtonBoomb, overlays[1]);
    EXPECT_EQ(manager->imageButtonPower, overlays[2]);
    EXPECT_EQ(manager->textScore->text, "0");

    manager->TapToPlay();
    EXPECT_FALSE(manager->panelTaptoPlay->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Play);
    EXPECT_TRUE(manager->snake->isMoving) << "steering starts from the tapping finger";
}

// Types 1 to 5 have their own sets of buttons. The values 0 and 6 lie outside that range and get
// the rocket alone.
TEST(GameManagerSkillButtons, ShownBySnakeTypeAndRestoredAfterHiding) {
    struct Case {
        int indexSnake;
        std::vector<int> shown;
    };
    const Case cases[] = {{1, {0}}, {2, {1}}, {3, {2}}, {4, {0, 1}}, {5, {1, 2}}, {0, {0}}, {6, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indexSnake);
        // The empty TestBody makes the fixture a concrete class, so each case can have a scene of
        // its own. It is destroyed at the end of the pass, together with its engine and storage.
        struct Scene : GameManagerTest {
            void TestBody() override {}
        } scene;
        scene.Build(c.indexSnake);
        EXPECT_EQ(scene.Shown(), c.shown);
        scene.manager->HideListImageButton();
        EXPECT_TRUE(scene.Shown().empty());
        // Hiding must not lose the choice: asking for the snake's type again brings back the same
        // buttons.
        scene.manager->GetTypeSnake();
        EXPECT_EQ(scene.Shown(), c.shown);
    }
}

TEST_F(GameManagerTest, SkillPressPaysOnlyWithEnoughStarsAndPaysDuringTheCooldownToo) {
    Build(4, {5, 8, 6});
    manager->TapToPlay();
    // Marks the tutorial as already seen, so that the hand cannot come up and hold the game in the
    // middle of the cases.
    store->SetInt(game::Common::STR_GUIDE_ITEM, 1);
    struct Case {
        StyleBttnSKill style;
        int stars;
        bool pays;
    };
    // Each cost is tried one star short and exactly met; the rocket also with stars to spare,
    // where 12 - 5 leaves 7. The snake of type 4 shows no power button, yet its press pays with 6
    // stars: ClickSkill does not depend on the button being shown.
    const Case cases[] = {
        {StyleBttnSKill::Rocket, 4, false}, {StyleBttnSKill::Rocket, 5, true}, {StyleBttnSKill::Rocket, 12, true},
        {StyleBttnSKill::Boomb, 7, false},  {StyleBttnSKill::Boomb, 8, true},  {StyleBttnSKill::Power, 5, false},
        {StyleBttnSKill::Power, 6, true},
    };
    const EventID events[3] = {EventID::OnClickRocket, EventID::OnClickBoomb, EventID::OnClickPower};
    const int costs[3] = {5, 8, 6};
    for (const Case& c : cases) {
        const int i = static_cast<int>(c.style);
        SCOPED_TRACE(testing::Message() << "skill " << i << " with " << c.stars << " stars");
        posted.clear();
        manager->stars = c.stars;
        buttons[i]->ClickSkill();
        EXPECT_EQ(manager->stars, c.pays ? c.stars - costs[i] : c.stars);
        // An unaffordable press must post nothing at all, not merely leave the stars alone.
        EXPECT_EQ(posted, c.pays ? std::vector<EventID>{events[i]} : std::vector<EventID>{});
        if (c.pays) {
            EXPECT_EQ(manager->textStars->text, std::to_string(c.stars - costs[i]));
        }
    }

    // During the rocket's cooldown the stars are still taken; the snake fires nothing.
    game::Snake* snake = manager->snake;
    // No frame runs before the last check, so the delay can differ from 3 only if the press itself
    // changed it.
    snake->timeDelayRocket = 3.0f;
    manager->stars = 5;
    posted.clear();
    manager->ClickButtonRocket(5);
    EXPECT_EQ(manager->stars, 0);
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_FLOAT_EQ(snake->timeDelayRocket, 3.0f);
}

// The event with payload 1 and the direct call with 7 make 8. OnTriggerScore_IndexBox is posted
// without a payload and adds nothing to the score.
TEST_F(GameManagerTest, StarsAndScoreFollowTheSnakesEvents) {
    Build(1);
    Star();
    Star();
    hub->dispatcher.PostEvent(EventID::OnTriggerScore, 1);
    hub->dispatcher.PostEvent(EventID::OnTriggerScore_IndexBox);
    manager->GetScore_IndexBox(7);
    EXPECT_EQ(manager->stars, 2);
    EXPECT_EQ(manager->textStars->text, "2");
    EXPECT_EQ(manager->score, 8);
    EXPECT_EQ(manager->textScore->text, "8");
}

TEST_F(GameManagerTest, AffordabilityDimsAndUndimsTheShownButtons) {
    Build(4, {4, 8, 6});
    store->SetInt(game::Common::STR_GUIDE_ITEM, 1);
    // With 3 stars neither the rocket at 4 nor the bomb at 8 can be paid for, so both are dimmed.
    // The fourth star clears the rocket alone.
    for (int n = 0; n < 3; ++n) Star();
    EXPECT_TRUE(buttons[0]->objectBlur->ActiveSelf());
    EXPECT_TRUE(buttons[1]->objectBlur->ActiveSelf());
    Star();
    EXPECT_FALSE(buttons[0]->objectBlur->ActiveSelf());
    EXPECT_TRUE(buttons[1]->objectBlur->ActiveSelf());
}

TEST(GameManagerTutorial, HandPointsAtTheFirstAffordableSkillOnceAndLeftWhenTwoComeTogether) {
    struct Case {
        const char* what;
        int indexSnake;
        std::array<int, 3> costs;
        int starsNeeded;
        Vec2 at;
    };
    // `starsNeeded` is the lowest cost among the buttons shown. For type 5 with costs 8 and 6 the
    // sixth star makes only power affordable, so the hand goes right. With both at 7 the same star
    // brings two skills, and the hand goes left though both buttons are on the right.
    const Case cases[] = {
        {"rocket, on the left", 1, {5, 8, 6}, 5, kHandLeft},
        {"bomb, on the right", 2, {5, 8, 6}, 8, kHandRight},
        {"power before bomb, both right", 5, {5, 8, 6}, 6, kHandRight},
        {"bomb and power by the same star", 5, {5, 7, 7}, 7, kHandLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Scene : GameManagerTest {
            void TestBody() override {}
        } scene;
        scene.Build(c.indexSnake, c.costs);
        scene.manager->TapToPlay();
        // Stops one star short, so the checks below prove that the hand does not come early. The
        // next star is the one that brings it.
        for (int n = 1; n < c.starsNeeded; ++n) scene.Star();
        EXPECT_FALSE(scene.HandShown());
        EXPECT_EQ(GameManager::gameState, GameState::Play);
        scene.Star();
        ASSERT_TRUE(scene.HandShown());
        EXPECT_EQ(GameManager::gameState, GameState::Pause);
        EXPECT_EQ(scene.handRect->anchoredPosition, c.at);
        EXPECT_TRUE(scene.guide->panel->ActiveSelf());
        // The key is written as the hand appears, not when it is dismissed, so the tutorial counts
        // as seen even if the run ends here.
        EXPECT_TRUE(scene.store->HasKey(game::Common::STR_GUIDE_ITEM));
        EXPECT_EQ(scene.store->GetInt(game::Common::STR_GUIDE_ITEM, 0), 1);

        // A skill press hides the hand and resumes; the hand never comes back on this device.
        const std::vector<int> shown = scene.Shown();
        // Presses the first shown button, which need not be the affordable one. In the
        // power-before-bomb case that is the bomb at 8 with only 6 stars, so a press lets the hand
        // go even when it cannot be paid for.
        scene.buttons[static_cast<std::size_t>(shown.front())]->ClickSkill();
        EXPECT_FALSE(scene.HandShown());
        EXPECT_FALSE(scene.guide->panel->ActiveSelf());
        EXPECT_EQ(GameManager::gameState, GameState::Play);
        // Ten more stars are enough to pay for a skill again in every case, so it is the stored
        // key that keeps the hand away, not a lack of stars.
        for (int n = 0; n < 10; ++n) scene.Star();
        EXPECT_FALSE(scene.HandShown());
        EXPECT_EQ(GameManager::gameState, GameState::Play);
    }
}

TEST_F(GameManagerTest, HandStaysHiddenInsideTheBlackHoleMapAndOnceTheKeyExists) {
    Build(1);
    manager->TapToPlay();
    auto* generator = engine.CreateObject("ObjectGenerator")->AddComponent<game::ObjectGenerator>();
    generator->checkBlackHole = true;
    // Five stars pay for the rocket, so outside this map the hand would come up now. The key must
    // stay unwritten as well, or the player would never get the tutorial.
    for (int n = 0; n < 5; ++n) Star();
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(store->HasKey(game::Common::STR_GUIDE_ITEM));
    EXPECT_EQ(GameManager::gameState, GameState::Play);

    // With the map flag off again, the stored key is the only thing left to keep the hand hidden.
    generator->checkBlackHole = false;
    store->SetInt(game::Common::STR_GUIDE_ITEM, 1);
    Star();
    EXPECT_FALSE(HandShown());
}

TEST_F(GameManagerTest, BestScoreLineShowsTheStoredBestAndDoesNotFollowTheRun) {
    // Saved before Build because the manager reads the best score as it starts.
    store->SetInt(game::Common::STR_HIGHTSCORE, 42);
    Build(1);
    EXPECT_EQ(manager->hightScore, 42);
    EXPECT_EQ(manager->textHightScore->text, "BEST: 42");
    // Both the run's score and the stored best now reach 100, and a frame passes, but the line
    // keeps the value read at the start.
    manager->GetScore_IndexBox(100);
    store->SetInt(game::Common::STR_HIGHTSCORE, 100);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(manager->hightScore, 42);
    EXPECT_EQ(manager->textHightScore->text, "BEST: 42");
}

// A best saved as text is still the best: shown, and never replaced by a lower run. One below zero,
// which the game never saves, counts as 0.
TEST_F(GameManagerTest, TheBestLineReadsWhatTheSaveHoldsAndALowerRunNeverReplacesIt) {
    store->SetString(game::Common::STR_HIGHTSCORE, "10815");
    Build(1);
    EXPECT_EQ(manager->textHightScore->text, "BEST: 10815");
    // 500 is below 10815, so recording the run must leave the saved value as it is.
    manager->score = 500;
    manager->RecordRunScore();
    EXPECT_EQ(store->GetInt(game::Common::STR_HIGHTSCORE), 10815);

    store->SetInt(game::Common::STR_HIGHTSCORE, -5);
    // Called by hand to read the storage again without building a second scene.
    manager->Start();
    EXPECT_EQ(manager->textHightScore->text, "BEST: 0");
    // The negative value counted as 0, so a run of 3 beats it and is stored.
    manager->score = 3;
    manager->RecordRunScore();
    EXPECT_EQ(store->GetInt(game::Common::STR_HIGHTSCORE), 3);
}

// Nothing was saved, so the line falls back to 0 and is not left blank.
TEST_F(GameManagerTest, FreshDeviceShowsBestZero) {
    Build(1);
    EXPECT_EQ(manager->textHightScore->text, "BEST: 0");
}

TEST_F(GameManagerTest, LosingTheWindowMidRunOpensThePausePanel) {
    // The input module is added before Build, so it is there when the manager starts. The engine
    // owns the module and the module owns the backend; the test keeps plain pointers to them.
    auto* input = engine.AddModule(std::make_unique<engine::Input>(engine));
    auto* focus = input->AddBackend(std::make_unique<engine::InjectedInputBackend>());
    Build(1);
    // Waiting for the first tap is already a pause: nothing to open.
    focus->LoseFocus();
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(manager->panelPause->ActiveSelf());
    manager->TapToPlay();
    // The same loss of focus now falls in a running game. It is only queued here and takes effect
    // in the next frame.
    focus->LoseFocus();
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(manager->panelPause->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Pause);
    manager->Continue_Pause();
    EXPECT_EQ(GameManager::gameState, GameState::Play);
}

/// One way of starting a run and one of pausing it, from the keyboard or a pad.
struct ControlCase {
    // Used as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(engine::InjectedInputBackend&)> start;
    std::function<void(engine::InjectedInputBackend&)> pause;
};

// Press and release both arrive before the next frame, so these tests also require that a press
// shorter than a frame is not lost.
void PadPress(engine::InjectedInputBackend& in, engine::GamepadButton button) {
    in.PadButton(0, button, true);
    in.PadButton(0, button, false);
}

// The fixture is already a test class, so the parameter comes from WithParamInterface. Deriving
// from TestWithParam as well would bring in a second copy of testing::Test.
class GameManagerControlsTest : public GameManagerTest, public testing::WithParamInterface<ControlCase> {
protected:
    /// Gives `press` to the input and runs the frame that reads it.
    void Press(const std::function<void(engine::InjectedInputBackend&)>& press) {
        press(*keys);
        engine.RunFrame(1.0f / 60.0f);
    }
    // Set by the test body before the first Press, which uses it unchecked. The input module owns
    // it.
    engine::InjectedInputBackend* keys = nullptr;
};

TEST_P(GameManagerControlsTest, StartAtTheTapToPlayScreenAndPauseAndResumeARun) {
    auto* input = engine.AddModule(std::make_unique<engine::Input>(engine));
    keys = input->AddBackend(std::make_unique<engine::InjectedInputBackend>());
    Build(1);
    const ControlCase& c = GetParam();

    // Before the first tap the game is already held, so the pause control must not open the panel
    // over the start screen.
    Press(c.pause);
    EXPECT_FALSE(manager->panelPause->ActiveSelf()) << "no run to pause before the first tap";
    Press(c.start);
    EXPECT_EQ(GameManager::gameState, GameState::Play);
    EXPECT_FALSE(manager->panelTaptoPlay->ActiveSelf());
    // Differs from a start by tapping, where `isMoving` is true because a finger is already down.
    EXPECT_FALSE(manager->snake->isMoving) << "no finger is down to steer with";

    Press(c.pause);
    EXPECT_TRUE(manager->panelPause->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Pause);
    // The start control works only on the start screen. While the panel is open, the pause control
    // is the one that resumes.
    Press(c.start);
    EXPECT_EQ(GameManager::gameState, GameState::Pause) << "starting is no way out of the pause panel";
    Press(c.pause);
    EXPECT_FALSE(manager->panelPause->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Play);
}

// Every start control is paired with one pause control and not with both, which still covers each
// of them at least once.
INSTANTIATE_TEST_SUITE_P(
    KeysAndPad, GameManagerControlsTest,
    testing::Values(
        ControlCase{"Space_P", [](auto& in) { in.PressKey(SDLK_SPACE); }, [](auto& in) { in.PressKey(SDLK_p); }},
        ControlCase{"Enter_P", [](auto& in) { in.PressKey(SDLK_RETURN); }, [](auto& in) { in.PressKey(SDLK_p); }},
        ControlCase{"KeypadEnter_P", [](auto& in) { in.PressKey(SDLK_KP_ENTER); },
                    [](auto& in) { in.PressKey(SDLK_p); }},
        ControlCase{"PadA_PadStart", [](auto& in) { PadPress(in, engine::GamepadButton::A); },
                    [](auto& in) { PadPress(in, engine::GamepadButton::Start); }}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// Keys and pad buttons press the skill buttons a snake has, when a tap could, and free the tutorial hand.
TEST_F(GameManagerTest, SkillKeysAndPadButtonsPressTheShownSkillButtonsAsATapWould) {
    auto* input = engine.AddModule(std::make_unique<engine::Input>(engine));
    auto* keys = input->AddBackend(std::make_unique<engine::InjectedInputBackend>());
    Build(4, {5, 8, 6});  // rocket and bomb
    manager->TapToPlay();

    // The first affordable skill: the hand's caption names its key, and the key lets the hand go.
    manager->stars = 4;
    Star();
    ASSERT_TRUE(HandShown());
    EXPECT_NE(guide->caption->text.find("1 / pad X"), std::string::npos) << guide->caption->text;
    EXPECT_EQ(guide->caption->text.find("2 / pad Y"), std::string::npos) << "the bomb is not affordable yet";
    posted.clear();
    // One key press does two things: it buys the rocket and lets the hand go, just as a tap on the
    // button does.
    keys->PressKey(SDLK_1);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(posted, std::vector<EventID>{EventID::OnClickRocket});
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(GameManager::gameState, GameState::Play);

    struct Case {
        const char* what;
        std::function<void(engine::InjectedInputBackend&)> press;
        std::vector<EventID> posted;
    };
    // Stars are set to 20 before each press, enough for any of the skills, so an empty result can
    // only come from the missing power button. Unlike a direct call of ClickSkill, a key or pad
    // button does nothing for a button that is not shown. The repeated rocket and bomb presses
    // post their event each time, whether or not a cooldown is running.
    const Case cases[] = {
        {"1", [](auto& in) { in.PressKey(SDLK_1); }, {EventID::OnClickRocket}},
        {"pad X", [](auto& in) { PadPress(in, engine::GamepadButton::X); }, {EventID::OnClickRocket}},
        {"2", [](auto& in) { in.PressKey(SDLK_2); }, {EventID::OnClickBoomb}},
        {"pad Y", [](auto& in) { PadPress(in, engine::GamepadButton::Y); }, {EventID::OnClickBoomb}},
        {"3, no power button", [](auto& in) { in.PressKey(SDLK_3); }, {}},
        {"pad B, no power button", [](auto& in) { PadPress(in, engine::GamepadButton::B); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        posted.clear();
        manager->stars = 20;
        c.press(*keys);
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(posted, c.posted);
    }

    // The stars left from the last case would still pay for a rocket, so the open panel is what
    // blocks the key.
    manager->Pause();
    posted.clear();
    keys->PressKey(SDLK_1);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(posted.empty()) << "the pause panel covers the buttons";
}

TEST_F(GameManagerTest, EscapeInPlayPausesAndResumesAndLeavesTheHandAndADeathAloneAsThePauseButtonDoes) {
    Build(1);
    // Starts the run without a tap. Before that, Back would leave for the menu.
    manager->StartRun();
    manager->Back();
    EXPECT_TRUE(manager->panelPause->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Pause);
    manager->Back();
    EXPECT_FALSE(manager->panelPause->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Play);

    // The tutorial hand holds the game still until a skill is pressed; neither Escape nor the on-screen
    // pause button breaks in (a RESUME would run the game under the hand).
    guide->Object().SetActive(true);
    GameManager::gameState = GameState::Pause;
    manager->Back();
    EXPECT_FALSE(manager->panelPause->ActiveSelf());
    manager->Pause();
    EXPECT_FALSE(manager->panelPause->ActiveSelf()) << "the pause button";
    // Hides the hand and sets Play again, so that the snake's death is the only thing left to stop
    // Back below.
    guide->Object().SetActive(false);
    GameManager::gameState = GameState::Play;
    manager->snake->stateSnake = game::StateSnake::Death;
    manager->Back();
    EXPECT_FALSE(manager->panelPause->ActiveSelf());
    EXPECT_EQ(engine.Scenes().ActiveScene(), "") << "a run is never thrown away";
}

TEST_F(GameManagerTest, EscapeBeforeTheFirstTapGoesBackToTheMenu) {
    Build(1);
    // No run has started, so there is nothing to lose and Back leaves at once. The frame after it
    // gives the scene change time to happen.
    manager->Back();
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.Scenes().ActiveScene(), "SceneMenu");
}

TEST_F(GameManagerTest, PausePanelTogglesStoreZeroAndRestoreTheDefaults) {
    Build(1);
    manager->TapToPlay();
    // Neither zero nor the default of 0.6. It counts as on when the panel opens, and it shows
    // further down that switching the music back on does not return to it.
    audio->SetMusicVolume(0.3f);
    manager->Pause();
    EXPECT_TRUE(manager->panelPause->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Pause);
    EXPECT_TRUE(manager->isShowMusic);
    EXPECT_TRUE(manager->isShowSound);
    // Looks up the picture on every call, so each check sees what the button shows at that moment.
    auto picture = [](GameObject* button) { return button->GetComponent<engine::UiImage>()->sprite; };
    EXPECT_EQ(picture(manager->buttonMusic), on);

    manager->ClickButtonMusic();
    EXPECT_FALSE(manager->isShowMusic);
    EXPECT_EQ(picture(manager->buttonMusic), off);
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(store->GetFloat("MUSIC_VOLUME", -1.0f), 0.0f);
    manager->ClickButtonMusic();
    EXPECT_EQ(picture(manager->buttonMusic), on);
    EXPECT_FLOAT_EQ(store->GetFloat("MUSIC_VOLUME", -1.0f), 0.6f) << "the default, not the last volume";

    manager->ClickButtonSound();
    EXPECT_EQ(picture(manager->buttonSound), off);
    EXPECT_EQ(store->GetFloat("EFFECT_VOLUME", -1.0f), 0.0f);
    manager->ClickButtonSound();
    EXPECT_FLOAT_EQ(store->GetFloat("EFFECT_VOLUME", -1.0f), 0.8f);

    // Opening the panel again reads the volumes: music off shows the off picture.
    manager->ClickButtonMusic();
    manager->Continue_Pause();
    EXPECT_FALSE(manager->panelPause->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Play);
    manager->Pause();
    EXPECT_FALSE(manager->isShowMusic);
    EXPECT_EQ(picture(manager->buttonMusic), off);
}

TEST_F(GameManagerTest, GameOverCountsLogsAndLoadsTheMenuWithThePoolReturned) {
    Build(1);
    std::vector<std::string> lines;
    // The sink writes into the local `lines`, which is why the fixture's destructor has to remove
    // it.
    engine::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    GameObject* piece = pools->GetPooledObject(game::PoolSlot::Food, {0.0f, 3.0f, 0.0f});
    // Taken out from under the pool, so that finding it there again at the end proves it was put
    // back and did not just stay.
    piece->SetParent(nullptr);
    // The reference turns false if the object is destroyed, so it can be tested before the plain
    // pointer is used.
    const engine::Ref<GameObject> pieceRef = piece->GetRef();

    // Starts at 2 and not 0, so the count of 3 shows that GameOver adds one to the running total.
    // The log line carries the new value.
    game::LevelGame::numberAdsInterstitial = 2;
    manager->GameOver();
    EXPECT_EQ(game::LevelGame::numberAdsInterstitial, 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "3" + std::string(42, '='));

    // GameOver only asks for the menu; the checks on the scene, the pool and the manager come
    // after the frame that loads it.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.Scenes().ActiveScene(), "SceneMenu");
    ASSERT_TRUE(pieceRef) << "pooled objects outlive the play scene";
    EXPECT_FALSE(piece->ActiveSelf());
    EXPECT_EQ(piece->Parent(), &pools->Object());
    // The manager goes away with the play scene and takes the static instance with it, while the
    // pool and its objects stay.
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
