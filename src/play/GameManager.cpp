/*
 * Runs the play screen: score, stars, skill buttons, pausing and the way back to the menu. Awake
 * makes the snake and leaves the game paused until StartRun. Score and star events raise the
 * counters, and PayAndPost spends stars on a skill and announces it with an event. `gameState`,
 * the visible panels and the tutorial hand together decide which input counts, and CanPause is the
 * shared test for pausing.
 */
#include "play/GameManager.h"

#include <optional>
#include <string>

#include "core/Common.h"
#include "core/Controls.h"
#include "core/LevelGame.h"
#include "core/SoundName.h"
#include "core/StoredValues.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/input/Input.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/storage/PrefsModule.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/Guide.h"
#include "snake/ImageButtonSkill.h"
#include "snake/Snake.h"
#include "world/ObjectGenerator.h"

namespace game {

namespace {
// Null when the engine has no preferences module, so callers test the result before use.
engine::PrefsStore* Store(const engine::Component& c) {
    auto* prefs = c.GetEngine().GetModule<engine::PrefsModule>();
    return prefs ? &prefs->Store() : nullptr;
}

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

bool IsShown(const engine::GameObject* object) { return object && object->ActiveSelf(); }

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundName::ClickButton);
}

// Expects the overlay image on the button's third child. A missing button, child or image gives
// null.
engine::UiImage* CooldownOverlay(ImageButtonSkill* button) {
    engine::GameObject* child = button ? button->Object().Child(2) : nullptr;
    return child ? child->GetComponent<engine::UiImage>() : nullptr;
}
}  // namespace

void GameManager::Awake() {
    LevelGame* level = LevelGame::Instance();
    if (level && level->snake) {
        engine::GameObject* copy = GetEngine().Instantiate(level->snake->Object(), {0.0f, 0.0f, -4.0f}, 0.0f);
        snake = copy->GetComponent<Snake>();
    }
    // Must follow the creation of the snake: the skills to show are those of its index, and
    // without a snake nothing is turned on.
    GetTypeSnake();
    gameState = GameState::Pause;
}

void GameManager::Start() {
    if (LevelGame* level = LevelGame::Instance()) level->isCheckDialog = true;
    imageButtonRocket = CooldownOverlay(listImageButtonTypeSnake[0]);
    imageButtonBoomb = CooldownOverlay(listImageButtonTypeSnake[1]);
    imageButtonPower = CooldownOverlay(listImageButtonTypeSnake[2]);
    InstallAdHooks();
    engine::PrefsStore* store = Store(*this);
    // Without a store the best score shown is 0.
    hightScore = store ? StoredBest(*store) : 0;
    if (textHightScore) textHightScore->text = std::string(Common::STR_BEST) + ": " + std::to_string(hightScore);
    score = 0;
    ShowScore();
    ShowStars();
    if (events) {
        events->RegisterListener(EventID::OnTriggerStars, [this](const std::any&) { GetStars(); });
        events->RegisterListener(EventID::OnTriggerScore, [this](const std::any&) { GetScore(); });
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void GameManager::Update() {
    auto* input = GetEngine().GetModule<engine::Input>();
    if (!input) return;
    // Leaving the window mid-run pauses as the pause button would.
    if (input->FocusLost() && CanPause()) Pause();
    // At most one branch acts in a frame, with the pause key ahead of start and start ahead of the
    // skills. Start counts only while the tap-to-play panel is up and the pause panel is not.
    if (PausePressed(*input))
        TogglePause();
    else if (StartPressed(*input) && IsShown(panelTaptoPlay) && !IsShown(panelPause))
        StartRun();
    else if (const std::optional<StyleBttnSKill> skill = SkillPressed(*input))
        PressSkill(*skill);
}

void GameManager::PressSkill(StyleBttnSKill skill) {
    // As a tap on its button would: only a button on the screen, in a live run or under the hand.
    ImageButtonSkill* button = listImageButtonTypeSnake[static_cast<std::size_t>(skill)];
    if (!button || !button->Object().ActiveInHierarchy() || !snake || snake->stateSnake != StateSnake::Alive) return;
    // The tutorial hand sets the state to Pause, so without this exception the skill it asks for
    // could not be pressed.
    if (gameState != GameState::Play && !IsHandHolding()) return;
    button->ClickSkill();
}

bool GameManager::CanPause() const {
    // Never over a full-screen ad: it holds the game itself and is closed by its own button.
    const AdsManager* ads = AdsManager::Instance();
    return gameState == GameState::Play && snake && snake->stateSnake == StateSnake::Alive && !IsHandHolding() &&
           !(ads && ads->IsShowingFullScreenAd());
}

bool GameManager::IsHandHolding() const { return Hand && Hand->Object().ActiveSelf(); }

// An open pause panel is closed without further conditions; opening it depends on CanPause.
void GameManager::TogglePause() {
    if (IsShown(panelPause))
        Continue_Pause();
    else if (CanPause())
        Pause();
}

void GameManager::Back() {
    // Before the first tap no run has started, so going back to the menu loses nothing.
    if (!IsShown(panelPause) && IsShown(panelTaptoPlay))
        BackMenu();
    else
        TogglePause();
}

void GameManager::ShowStars() {
    if (textStars) textStars->text = std::to_string(stars);
}

void GameManager::ShowScore() {
    if (textScore) textScore->text = std::to_string(score);
}

// Turns on the buttons of this snake's skills and leaves the others as they are. The array is
// indexed by the skill's enum value.
void GameManager::GetTypeSnake() {
    if (!snake) return;
    for (StyleBttnSKill skill : SkillsOfSnake(snake->indexSnake))
        if (ImageButtonSkill* button = listImageButtonTypeSnake[static_cast<std::size_t>(skill)])
            button->Object().SetActive(true);
}

void GameManager::HideListImageButton() {
    for (ImageButtonSkill* button : listImageButtonTypeSnake)
        if (button && button->Object().ActiveSelf()) button->Object().SetActive(false);
}

void GameManager::TapToPlay() {
    StartRun();
    // The tap that starts the run is also handed to the snake as a press; the start key calls
    // StartRun alone and skips this.
    if (snake) snake->MouseButtonDown();
}

void GameManager::StartRun() {
    Show(panelTaptoPlay, false);
    gameState = GameState::Play;
    if (Hand) Hand->Object().SetActive(false);
}

void GameManager::GetStars() {
    stars += 1;
    ShowStars();
    // The buttons are judged by the star count, so they are refreshed after it changes.
    BlurListImageButtonSkill();
}

void GameManager::GetScore() {
    score += 1;
    ShowScore();
}

void GameManager::GetScore_IndexBox(int n) {
    score += n;
    ShowScore();
}

// Does nothing when there are too few stars: with 5 stars, a cost of 3 leaves 2 and a cost of 6
// posts no event. A cost equal to the count is allowed.
void GameManager::PayAndPost(int cost, EventID event) {
    if (stars < cost) return;
    if (events) events->PostEvent(event);
    stars -= cost;
    ShowStars();
    BlurListImageButtonSkill();
}

void GameManager::ClickButtonRocket(int StarsActivate) { PayAndPost(StarsActivate, EventID::OnClickRocket); }
void GameManager::ClickBoomb(int StarsActivate) { PayAndPost(StarsActivate, EventID::OnClickBoomb); }
void GameManager::ClickPower(int StarsActivate) { PayAndPost(StarsActivate, EventID::OnClickPower); }

// Passes the star count to each active button, then decides whether to bring up the tutorial hand.
// `number` and `isGuideLeft` go through the buttons in array order, and their values after the
// loop steer the hand.
void GameManager::BlurListImageButtonSkill() {
    int number = 0;
    bool isGuideLeft = true;
    for (ImageButtonSkill* button : listImageButtonTypeSnake)
        if (button && button->Object().ActiveSelf())
            button->SetStatus_Blur(static_cast<float>(stars), isGuideLeft, number);
    engine::PrefsStore* store = Store(*this);
    ObjectGenerator* generator = ObjectGenerator::Instance();
    const bool inMap = generator && generator->checkBlackHole;
    // The hand appears once per store, because the key is written as soon as it shows. With no
    // store there is no way to remember that, so it stays hidden.
    if (number >= 1 && store && !store->HasKey(Common::STR_GUIDE_ITEM) && !inMap && Hand) {
        Hand->Object().SetActive(true);
        // Holds the game without opening the pause panel; StartRun is what hides the hand and sets
        // Play again.
        gameState = GameState::Pause;
        // 2 is passed only when exactly one button was counted and `isGuideLeft` ended false;
        // otherwise 1.
        Hand->Init(number == 1 && !isGuideLeft ? 2 : 1);
        ShowHandCaption();
        store->SetInt(Common::STR_GUIDE_ITEM, 1);
    }
}

// The caller must have checked Hand. Only active buttons whose cost the stars cover are listed:
// key captions "1" and "2" would end the text with "PRESS 1 or 2".
void GameManager::ShowHandCaption() {
    if (!Hand->caption) return;
    std::string keys;
    for (ImageButtonSkill* button : listImageButtonTypeSnake)
        if (button && button->Object().ActiveSelf() && button->stars_Activate <= stars)
            keys += (keys.empty() ? "" : " or ") + SkillKeyCaption(button->style);
    Hand->caption->text = "TAP THE SKILL, OR PRESS " + keys;
}

void GameManager::SetButtonPicture(engine::GameObject* button, const SpritePair& pictures, bool on) {
    if (!button) return;
    // The first picture of a pair is the on state, the second the off state.
    if (auto* image = button->GetComponent<engine::UiImage>()) image->sprite = pictures[on ? 0 : 1];
}

void GameManager::Pause() {
    // The button is held as P and Escape are: by the tutorial hand (only a skill press lets it go), and
    // while the snake dies, when the game-over panel is on its way.
    if (!CanPause()) return;
    PlayClick();
    Show(panelPause, true);
    gameState = GameState::Pause;
    AudioManager* audio = AudioManager::Instance();
    // Read afresh at each pause, so the buttons match the audio settings. With no audio manager
    // both show as off.
    isShowMusic = audio && audio->IsOn(AudioChannel::Music);
    isShowSound = audio && audio->IsOn(AudioChannel::Effects);
    SetButtonPicture(buttonMusic, spriteButtonMusic, isShowMusic);
    SetButtonPicture(buttonSound, spriteButtonSound, isShowSound);
}

void GameManager::ClickButtonMusic() {
    ClickAudioToggle(isShowMusic, buttonMusic, spriteButtonMusic, AudioChannel::Music);
}

void GameManager::ClickButtonSound() {
    ClickAudioToggle(isShowSound, buttonSound, spriteButtonSound, AudioChannel::Effects);
}

// `isShown` is a reference to the caller's field, so the flip is kept for the next click. The
// picture and the audio channel both get the new value.
void GameManager::ClickAudioToggle(bool& isShown, engine::GameObject* button, const SpritePair& pictures,
                                   AudioChannel channel) {
    PlayClick();
    isShown = !isShown;
    SetButtonPicture(button, pictures, isShown);
    if (AudioManager* audio = AudioManager::Instance()) audio->SwitchOn(channel, isShown);
}

void GameManager::Continue_Pause() {
    PlayClick();
    Show(panelPause, false);
    // Pause opens the panel only from Play, so Play is the state to return to.
    gameState = GameState::Play;
}

void GameManager::BackMenu() {
    PlayClick();
    LoadSceneMenu();
}

void GameManager::LoadSceneMenu() {
    isLeaving = true;
    const Snake* snake = Snake::Instance();
    // Only a run whose snake is no longer alive is recorded; leaving a live run from the pause
    // panel drops its score.
    if (snake && snake->stateSnake != StateSnake::Alive) RecordRunScore();
    GetEngine().Scenes().LoadScene("SceneMenu");
}

void GameManager::RecordRunScore() {
    // The level gets the score of every recorded run, best or not.
    if (LevelGame* level = LevelGame::Instance()) level->score = score;
    auto* prefs = GetEngine().GetModule<engine::PrefsModule>();
    // Compares with the stored best, not with `hightScore` read in Start. A tie writes nothing:
    // with 40 stored, 40 is skipped and 41 is saved.
    if (prefs && score > StoredBest(prefs->Store()))
        prefs->Store().SetInt(Common::STR_HIGHTSCORE, score);
}

// Passes the references to scene objects through the clone map, one by one, so a new field of that
// sort needs its own line. `snake` is not among them, as Awake creates it.
void GameManager::RemapReferences(const engine::CloneMap& map) {
    map.Fix(textHightScore);
    map.Fix(imageStars);
    map.Fix(textStars);
    map.Fix(textScore);
    map.Fix(buttonPause);
    map.Fix(panelPause);
    map.Fix(panelGameOver);
    for (auto*& button : listImageButtonTypeSnake) map.Fix(button);
    map.Fix(panelTop);
    map.Fix(buttonMusic);
    map.Fix(buttonSound);
    map.Fix(panelTaptoPlay);
    map.Fix(Hand);
}

}  // namespace game
