/*
 * Turns what happens in a running game into lines of text, one frame at a time. The installed
 * callbacks write nothing themselves: each queues a small function in `pending`, and EndFrame
 * calls those functions with the frame's number, writes their lines and then adds the captured
 * state of the scene. The order of calls is Open, Attach, the frames, then Close, which commits
 * the file only if no write failed. The pool, menu, dialog and ad hooks are static members, so one
 * Trace at a time can hold them.
 */
#include "app/Trace.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "app/TraceLines.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/net/HttpModule.h"
#include "play/GameManager.h"
#include "screens/GameMenu.h"
#include "screens/PanelGameOver.h"
#include "screens/Scrollview.h"
#include "services/AdsManager.h"
#include "services/DialogManager.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"

namespace game {

// The message names the path the caller asked for, although the file that failed to open is the
// staged one.
std::unique_ptr<Trace> Trace::Open(const std::string& path, bool withSegments, std::string& error) {
    auto output = std::make_unique<engine::StagedOutput>(path);
    std::FILE* file = std::fopen(output->Path().c_str(), "w");
    if (!file) {
        error = "cannot write the trace file " + engine::Quote(path) + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Trace>(new Trace(std::move(output), file, withSegments));
}

Trace::Trace(std::unique_ptr<engine::StagedOutput> staged, std::FILE* out, bool segments)
    : output(std::move(staged)), file(out), withSegments(segments) {
    // From the start, so what the run logs while it sets up is kept too; it goes out with the first frame.
    engine::SetLogSink([this](const std::string& text) {
        // The text is copied into the queued function because the reference need not outlive this
        // call, while the line is made only at the end of the frame.
        pending.push_back([text](int n) { return LogEventLine(n, text); });
    });
}

// These callbacks capture `this`, so they are cleared before the object goes. A file still open
// here means Close did not run; it is closed without Commit.
Trace::~Trace() {
    engine::SetLogSink(nullptr);
    ObjectPools::onTake = nullptr;
    GameMenu::onGemsChanged = nullptr;
    DialogManager::onDialog = nullptr;
    AdsManager::onAdReport = nullptr;
    AdsManager::onHookReport = nullptr;
    if (file) std::fclose(file);
}

void Trace::Close() {
    if (!file) return;
    // fclose writes out what is still buffered, so its result counts as the last write of the run.
    const bool closed = std::fclose(file) == 0;
    // Cleared even when fclose failed: the stream may not be used again, and a second Close or the
    // destructor then leaves it alone.
    file = nullptr;
    if (!closed && writeProblem.empty()) writeProblem = std::strerror(errno);
    // The first test short-circuits, so after any failed write Commit is not called at all.
    if (std::string problem; writeProblem.empty() && !output->Commit(problem)) writeProblem = problem;
}

void Trace::Attach(engine::Engine& engine) {
    // The callback already installed is moved into the new one before the assignment replaces it.
    // It runs first, so events it causes are still in `pending` when EndFrame writes this frame.
    engine.onFrameEnd = [this, &engine, before = std::move(engine.onFrameEnd)] {
        if (before) before();
        EndFrame(engine);
    };
    auto& scenes = engine.Scenes();
    scenes.onSceneLoaded = [this, before = std::move(scenes.onSceneLoaded)](const std::string& name) {
        if (before) before(name);
        pending.push_back([name](int n) { return SceneEventLine(n, name); });
    };
    ObjectPools::onTake = [this](PoolSlot slot, engine::GameObject* object) { Taken(slot, object); };
    GameMenu::onGemsChanged = [this](int amount, int balance) {
        pending.push_back([amount, balance](int n) { return GemEventLine(n, amount, balance); });
    };
    AttachServices(engine);
}

void Trace::AttachServices(engine::Engine& engine) {
    // An engine without an HTTP module leaves no request lines in the trace.
    if (auto* http = engine.GetModule<engine::HttpModule>()) {
        http->onCompleted = [this, before = std::move(http->onCompleted)](const std::string& url,
                                                                            const engine::HttpResponse& response) {
            if (before) before(url, response);
            // A transfer that failed has no usable status; leaving it empty makes HttpEventLine
            // write the error instead.
            const std::optional<long> status =
                response.networkError ? std::nullopt : std::optional<long>(response.status);
            // Only the length of the body is kept, so a large response is not copied into the
            // queue.
            pending.push_back([url, status, error = response.error, bytes = response.body.size()](int n) {
                return HttpEventLine(n, url, status, error, bytes);
            });
        };
    }
    DialogManager::onDialog = [this](const std::string& name, bool shown) {
        pending.push_back([name, shown](int n) { return DialogEventLine(n, name, shown); });
    };
    AdsManager::onAdReport = [this](const AdReport& report) {
        pending.push_back([report](int n) { return AdEventLine(n, report); });
    };
    // The earlier hook is kept and called first, as with the engine's callbacks in Attach.
    AdsManager::onHookReport = [this, before = std::move(AdsManager::onHookReport)](const AdHookReport& report) {
        if (before) before(report);
        pending.push_back([report](int n) { return AdHookLine(n, report); });
    };
}

void Trace::Sound(const std::string& name) {
    pending.push_back([name](int n) { return SoundEventLine(n, name); });
}

void Trace::Replay(const std::string& kept, const std::string& path, int score) {
    pending.push_back([kept, path, score](int n) { return ReplayEventLine(n, kept, path, score); });
}

// The object is looked up again when the line is made, so the line shows where it stands after the
// frame's work, not where it stood when taken. Taken at (0, 0) and moved to (2, 5) in the same
// frame, it is recorded at (2, 5).
void Trace::Taken(PoolSlot slot, engine::GameObject* object) {
    if (!object) return;
    const engine::Vec3 at = object->Position();
    pending.push_back([slot, ref = object->GetRef(), at](int n) {
        engine::GameObject* live = ref.Get();
        // If the object is gone by the end of the frame, the position from the moment it was taken
        // stands in, and the line carries no value.
        const engine::Vec3 p = live ? live->Position() : at;
        std::optional<float> value;
        if (live) {
            if (const auto* box = live->GetComponent<BoxController>()) value = box->indext;
            // Checked after the box, so the food's number wins should an object have both
            // components.
            if (const auto* food = live->GetComponent<Food>()) value = static_cast<float>(food->index);
        }
        return SpawnEventLine(n, static_cast<int>(slot), p.x, p.y, value);
    });
}

void Trace::EndFrame(engine::Engine& engine) {
    // Raised before the lines are made, so the first frame is 1 and its events carry the same
    // number as its state line.
    ++frame;
    // Making a line must not cause a new event: the hooks append to `pending`, and growing the
    // vector would invalidate this loop.
    for (const PendingEvent& event : pending) Write(event(frame));
    pending.clear();
    Write(Capture(engine, frame, withSegments).ToJson());
    // Cleared so that an error number left by earlier, unrelated calls is not reported as the
    // cause of a failed write.
    errno = 0;
    // The stream's error flag stays set, so this also catches a failure in any of the frame's
    // Write calls. Only the first problem is kept, since later ones tend to follow from it.
    if ((std::fflush(file) != 0 || std::ferror(file)) && writeProblem.empty())
        writeProblem = errno ? std::strerror(errno) : "write failed";
}

// Results are not checked here; a failure stays in the stream's error flag until EndFrame tests
// it.
void Trace::Write(const std::string& line) {
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
}

// Each optional part is filled only when its singleton exists, so the same function serves the
// menu and the play scene. It reads the scene without changing it.
TraceFrame Trace::Capture(engine::Engine& engine, int frame, bool withSegments) {
    const engine::Time& time = engine.GetTime();
    TraceFrame out;
    out.frame = frame;
    out.time = time.timeSinceLevelLoad;
    out.scene = engine.Scenes().ActiveScene();
    out.gameState = GameManager::gameState;
    out.timeScale = time.timeScale;
    if (const Snake* snake = Snake::Instance()) {
        // Assigned, not emplace(): clang before 16 does not see the nested struct as constructible there.
        TraceFrame::SnakeState& s = *(out.snake = TraceFrame::SnakeState{});
        const engine::Vec3 head = snake->Object().Position();
        s.x = head.x;
        s.y = head.y;
        s.segments = snake->SegmentCount();
        s.speed = snake->speed;
        s.speedDefault = snake->speedDefault;
        s.type_Distance = snake->type_Distance;
        s.stateSnake = snake->stateSnake;
        s.isMoving = snake->isMoving;
        s.isPower = snake->isPower;
        s.timePower = snake->timePower;
        s.isMagnet = snake->isMagnet;
        // Segments are optional because they make each line grow with the length of the snake.
        if (withSegments) {
            auto& list = s.segments_xy.emplace();
            list.reserve(snake->listTailSnake.size());
            for (const engine::GameObject* segment : snake->listTailSnake) {
                const engine::Vec3 p = segment->Position();
                list.push_back({p.x, p.y});
            }
        }
    }
    if (const GameManager* manager = GameManager::Instance()) {
        const PanelGameOver* panel = manager->panelGameOver;
        // The panel counts as shown only when its parents are active too, and the countdown is
        // read only then.
        const bool shown = panel && panel->Object().ActiveInHierarchy();
        out.play = TraceFrame::PlayState{manager->score, manager->stars, manager->hightScore, shown,
                                         shown ? std::optional<float>(panel->RemainingSeconds()) : std::nullopt};
    }
    if (const ObjectGenerator* generator = ObjectGenerator::Instance())
        out.generator = TraceFrame::GeneratorState{generator->checkBlackHole, generator->numberSnakeBlackHoleDistance};
    if (const GameMenu* menu = GameMenu::Instance()) {
        TraceFrame::MenuState& m = *(out.menu = TraceFrame::MenuState{});
        m.gem = menu->gem;
        m.shopOpen = menu->IsShopOpen();
        // A negative entry means none is at rest, so `centred` stays empty, as it does while the
        // shop is closed.
        if (const Scrollview* carousel = Scrollview::Instance(); carousel && m.shopOpen && carousel->CentredEntry() >= 0)
            m.centred = carousel->CentredEntry();
        // The flag is inverted: the gift is ready while `isReward` is false.
        m.timedGiftReady = !menu->isReward;
        m.noticeOpen = menu->panelAdvertise && menu->panelAdvertise->ActiveInHierarchy();
    }
    return out;
}

}  // namespace game
