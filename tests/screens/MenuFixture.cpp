/*
 * Builds, drives and tears down a complete game for the screen tests. Launch assembles a new
 * engine over the same folder each time, which is how saves survive a restart. The other helpers
 * then find objects by name, send pointer events to their centres and advance time in fixed
 * frames. Static hooks feed log lines, gem changes and the clock into the fixture's members.
 */
#include "screens/MenuFixture.h"

#include "core/LevelGame.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "screens/GameMenu.h"
#include "services/GameHelper.h"

namespace menutest {

MenuFixture::MenuFixture() {
    game::GameHelper::localClock = [this] { return now; };
    engine::SetLogSink([this](const std::string& line) { logLines.push_back(line); });
    game::GameMenu::onGemsChanged = [this](int amount, int balance) { gemChanges.emplace_back(amount, balance); };
}

// The engine goes first, while the hooks still point at a live fixture; clearing them then keeps
// later code from calling into a destroyed one.
MenuFixture::~MenuFixture() {
    engine.reset();
    game::GameHelper::localClock = nullptr;
    game::GameMenu::onGemsChanged = nullptr;
    engine::SetLogSink(nullptr);
}

void MenuFixture::Launch(const std::string& scene) {
    // Assigning the new engine directly would keep the old one alive during construction, so two
    // would exist over one folder.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    game::EngineDef def;
    def.prefs = engine::PrefsStore::Open(dir.Path());
    def.adNetworks = adNetworks;
    def.games = games;
    def.games.clock = [this] { return now; };
    def.games.storePath = dir / engine::PrefsStore::FileName;
    auto recorder = std::make_unique<engine::RecordingAudioDevice>();
    sounds.clear();
    recorder->onPlay = [this](const std::string& name) { sounds.push_back(name); };
    def.audio = std::move(recorder);
    def.scene = scene;
    modules = game::BuildEngine(*engine, std::move(def));
    // A failed assertion returns from Launch only; the calling test carries on.
    ASSERT_TRUE(modules.sceneFound);
    Frames(2);
}

void MenuFixture::ReturnToMenu(int score, bool finishedRun) {
    game::LevelGame& level = Level();
    level.isShowHightScore = true;
    level.score = score;
    // Passing false leaves an earlier true in place.
    if (finishedRun) level.isBonusDue = true;
    engine->Scenes().LoadScene("SceneMenu");
    sounds.clear();
    Frames(2);
}

void MenuFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
}

engine::GameObject* MenuFixture::Find(const std::string& name) const {
    // The first match wins, and hidden objects of the same name are passed over.
    for (engine::GameObject* object : engine->AllObjects())
        if (object->name == name && object->ActiveInHierarchy() && !object->IsDestroying()) return object;
    return nullptr;
}

bool MenuFixture::Shown(const std::string& name) const { return Find(name) != nullptr; }

bool MenuFixture::Tap(const std::string& name) {
    // Looks the object up again for each frame, since a frame may destroy it.
    auto guarding = [this, &name] {
        const engine::GameObject* object = Find(name);
        const auto* button = object ? object->GetComponent<engine::UiButton>() : nullptr;
        return button && button->Guarding();
    };
    // Waits at most 60 frames, one second of game time, then taps regardless.
    for (int frame = 0; frame < 60 && guarding(); ++frame) Frames(1);
    return QuickTap(name);
}

bool MenuFixture::QuickTap(const std::string& name) {
    engine::GameObject* object = Find(name);
    if (!object) return false;
    const engine::Vec2 centre = object->GetComponent<engine::UiRect>()->ScreenCentre();
    // Both events arrive before the next frame runs.
    modules.ui->PointerDown(9, centre);
    modules.ui->PointerUp(9, centre);
    Frames(1);
    return true;
}

game::GameMenu& MenuFixture::Menu() const { return *game::GameMenu::Instance(); }
game::LevelGame& MenuFixture::Level() const { return *game::LevelGame::Instance(); }
std::vector<std::string> MenuFixture::Sounds() const { return sounds; }

}  // namespace menutest
