#include "snake/Snake.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "core/Controls.h"
#include "core/PlayController.h"
#include "core/SoundName.h"
#include "platform/audio/AudioSource.h"
#include "platform/events/EventDispatcher.h"
#include "platform/input/Input.h"
#include "platform/physics/Body2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "services/AudioManager.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"

namespace game {

namespace {
bool Playing(const Snake& snake) {
    return snake.stateSnake == StateSnake::Alive && PlayController::gameState == GameState::Play;
}

/// One row of the distance bands: reached at `from` while the alternating flag equals `flagBefore`.
/// `type` is the stage it sets; a band at or below the stage already reached never applies again.
struct DistanceBand {
    float from;
    float to;
    bool flagBefore;
    float type;
    float raise;
};

/// How fast the keys, the d-pad and a stick pushed all the way carry the head sideways, world units a
/// second: a column in about a sixth of a second, the lane in under a second.
constexpr float kSteadySteerSpeed = 12.0f;
/// World units the physics may nudge the head forward in a frame without it counting as a throw.
constexpr float kForwardSlack = 1e-4f;

constexpr DistanceBand kBands[] = {
    {50.0f, 150.0f, false, 1.0f, 0.5f},  {150.0f, 450.0f, true, 2.0f, 0.5f},  {450.0f, 800.0f, false, 3.0f, 0.25f},
    {800.0f, 1500.0f, true, 4.0f, 0.25f}, {1500.0f, std::numeric_limits<float>::infinity(), false, 5.0f, 0.25f},
};
}  // namespace

void Snake::Start() {
    theRenderer = Object().GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* holder = Object().Child(0))
        if (engine::GameObject* label = holder->Child(0)) theLabel = label->GetComponent<engine::TextMesh>();
    if (theRenderer) spriteDefault = theRenderer->sprite;
    Reset();
    stateSnake = StateSnake::Alive;
    PlayController* manager = PlayController::Instance();
    if (manager && manager->events) Listen(*manager->events);
    if (theRenderer) {
        const engine::WorldRect bounds = theRenderer->Bounds();
        sizeY = (bounds.max.y - bounds.min.y) * 0.5f;
    }
    theBody = Object().GetComponent<engine::Body2D>();
    restPosition = Object().Position().XY();
    if (ObjectPools* pools = ObjectPools::Instance())
        for (int i = 0; i < 2; ++i)
            listTailSnake.push_back(
                pools->GetPooledObject(PoolSlot::Segment, {100.0f, 100.0f, -3.0f}, Object().Rotation()));
    GetText();
    theAudio = Object().GetComponent<engine::AudioSource>();
}

std::uint64_t Snake::NewBoxesInViewStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Snake::Listen(engine::EventDispatcher& events) {
    events.RegisterListener(EventID::OnClickRocket, [this](const std::any&) { ClickRocKet(); });
    events.RegisterListener(EventID::OnClickBoomb, [this](const std::any&) { ClickBoomb(); });
    events.RegisterListener(EventID::OnClickPower, [this](const std::any&) { ClickPower(); });
    // The world's requests: the boxes keep the list of those in view, the black hole warps the head.
    events.RegisterListener(EventID::OnBoxEnterView, [this](const std::any& box) {
        listBoxInView.push_back(std::any_cast<engine::GameObject*>(box));
        BoxesInViewChanged();
    });
    events.RegisterListener(EventID::OnBoxLeaveView, [this](const std::any& box) {
        std::erase(listBoxInView, std::any_cast<engine::GameObject*>(box));
        BoxesInViewChanged();
    });
    events.RegisterListener(EventID::OnWarpHead, [this](const std::any& to) {
        MoveHeadTo(std::any_cast<engine::Vec2>(to));
        PlaySound(SoundName::Hoden);
    });
}

void Snake::Reset() {
    listVt3.clear();
    listVt3.push_back(positionFinal->Position());
    timeCurrent = -10.0f;
    stateSnake = StateSnake::Alive;
    speed = speedDefault;
    GetText();
    timeDelayPower = 0.0f;
    timeDelayBoomb = 0.0f;
    timeDelayRocket = 0.0f;
}

void Snake::Continue() {
    Reset();
    StartPower();
    timeDelayPower = timeDelayPowerDefault;
    ObjectGenerator* generator = ObjectGenerator::Instance();
    if (generator && generator->checkBlackHole) {
        generator->checkBlackHole = false;
        generator->BackMapDefault();
        if (PlayController* manager = PlayController::Instance()) manager->GetTypeSnake();
        listVt3.clear();
        listVt3.push_back(positionFinal->Position());
    } else {
        MoveHeadTo({0.0f, Object().Position().y});
    }
    if (ObjectPools* pools = ObjectPools::Instance())
        for (int i = 0; i < 3; ++i)
            listTailSnake.push_back(pools->GetPooledObject(PoolSlot::Segment, positionFinal->Position(), 0.0f));
    GetText();
}

void Snake::StartPower() {
    if (timePower <= 0.0f) speed = speedDefault * speedPower;
    timePower = 6.0f;
    isPower = true;
}

void Snake::MoveHeadTo(engine::Vec2 position) {
    restPosition = position;
    if (theBody) {
        theBody->Teleport(position);
    } else {
        const engine::Vec3 p = Object().Position();
        Object().SetPosition({position.x, position.y, p.z});
    }
}

float Snake::FrontLine() const { return positionFinal->Position().y + sizeY; }

void Snake::PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name, theAudio);
}

void Snake::GetText() {
    if (theLabel) theLabel->text = std::to_string(SegmentCount());
}

engine::Vec3 Snake::PointerWorld() const {
    auto* input = GetEngine().GetModule<engine::Input>();
    engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (!input || !camera) return {};
    return PointerWorld(*input, *camera);
}

engine::Vec3 Snake::PointerWorld(const engine::Input& input, const engine::Camera& camera) {
    const engine::Vec2 screen = input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
    return camera.ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void Snake::MouseButtonDown() {
    previousMouse = PointerWorld();
    isMoving = true;
}

void Snake::Update() {
    if (!Playing(*this)) return;
    const engine::Time& time = GetEngine().GetTime();
    const float climb = speed * time.smoothDeltaTime;
    HoldAgainstCornerThrow(climb);
    Object().Translate({0.0f, climb, 0.0f});
    HitBox();
    ObjectGenerator* generator = ObjectGenerator::Instance();
    if (!generator || !generator->checkBlackHole) ApplyDistanceBands();
    ReadInput();
    RunMagnetTimer(time.deltaTime);
    if (isBoomb) DetonateBomb();
    RunPowerTimer(time.deltaTime);
    RunCooldowns(time.deltaTime);
    DrawAllSnake();
    UpdateListPositionHeader(isUpdate);
    restPosition = Object().Position().XY();
}

void Snake::HoldAgainstCornerThrow(float climb) {
    // A quick sideways move along a box's corner makes the physics slide the head round it, backwards or
    // forwards. The head never goes down by more than a frame's climb, and only its own climb takes it
    // forward (power mode aside, which smashes its way): past that the corner stops the move instead.
    const float y = Object().Position().y;
    const bool thrownBack = y < restPosition.y - climb;
    const bool thrownForward = timePower <= 0.0f && y > restPosition.y + kForwardSlack;
    if (thrownBack || thrownForward) MoveHeadTo(restPosition);
}

void Snake::ApplyDistanceBands() {
    ObjectGenerator* generator = ObjectGenerator::Instance();
    const float d = Object().Position().y - (generator ? generator->numberSnakeBlackHoleDistance : 0.0f);
    for (const DistanceBand& band : kBands) {
        if (d < band.from || d >= band.to) continue;
        // Boxes can push the head back below a band's start; the stage and the base speed only rise.
        if (isChangeSpeedSnake != band.flagBefore || band.type <= type_Distance) return;
        type_Distance = band.type;
        speedDefault += band.raise;
        speed = speedDefault;
        isChangeSpeedSnake = !band.flagBefore;
        return;
    }
}

void Snake::ApplyPowerSpeed() {
    if (timePower > 0.0f) {
        if (speed == 0.0f || speed == speedDefault) speed = speedDefault * speedPower;
    } else {
        speed = speedDefault;
    }
}

void Snake::ReadInput() {
    auto* input = GetEngine().GetModule<engine::Input>();
    if (!input) return;
    if (input->TouchCount() > 0) {
        const engine::Touch& touch = input->GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began && !input->IsPointerOverUi()) MouseButtonDown();
        if (touch.phase == engine::TouchPhase::Ended) isMoving = false;
    } else {
        if (input->GetMouseButtonDown(0) && !input->IsPointerOverUi()) MouseButtonDown();
        if (input->GetMouseButtonUp(0)) isMoving = false;
    }
}

void Snake::FixedUpdate() {
    if (!Playing(*this)) return;
    // Moves made on the object since the last step reach the body in the physics step itself.
    auto* input = GetEngine().GetModule<engine::Input>();
    engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (!input || !camera) return;
    if (const float keys = SteerDirection(*input); keys != 0.0f) {
        SteerSteadily(*input, *camera, keys);
        return;
    }
    if (!isMoving) return;
    const float axis = input->ReadPointerAxisX();
    // A finger held still is most steps: only where it stands now is needed, not how far the lane reaches.
    if (axis == 0.0f) {
        isUpdate = false;
        previousMouse = PointerWorld(*input, *camera);
        return;
    }
    UpdateSteerLimit(*camera);
    const float x = Object().Position().x;
    if ((axis > 0.0f && x < steerLimit) || (axis < 0.0f && x >= -steerLimit)) {
        isUpdate = true;
        MoVing();
    }
}

void Snake::UpdateSteerLimit(const engine::Camera& camera) {
    // The view's right edge, but never wider than a 9:16 screen's: a wide window must not open a way
    // around the walls.
    const float edge = std::min(camera.ScreenToWorldPoint({camera.ScreenSize().x, 1.0f, 0.0f}).x,
                                camera.orthographicSize * 9.0f / 16.0f);
    steerLimit = edge - 0.5f;
}

void Snake::SteerSteadily(engine::Input& input, const engine::Camera& camera, float direction) {
    UpdateSteerLimit(camera);
    // The finger's motion meanwhile is spent, and it takes over from where the head is once the keys let go.
    input.ReadPointerAxisX();
    previousMouse = PointerWorld();
    const float step = GetEngine().GetTime().fixedDeltaTime;
    const float x = Object().Position().x;
    isUpdate = (direction > 0.0f && x < steerLimit) || (direction < 0.0f && x > -steerLimit);
    if (isUpdate) SlideHeadTo(x + direction * kSteadySteerSpeed * step);
}

void Snake::MoVing() {
    currentMouse = PointerWorld();
    const float dx = currentMouse.x - previousMouse.x;
    const float step = GetEngine().GetTime().fixedDeltaTime;
    SlideHeadTo(Object().Position().x + speedX * step * dx * 3.0f);
    previousMouse = currentMouse;
}

void Snake::SlideHeadTo(float x) {
    // A quick flick stops at the bound rather than carrying the head past the lane's edge.
    const engine::Vec2 target{std::clamp(x, -steerLimit, steerLimit), Object().Position().y};
    if (theBody)
        theBody->MovePosition(target);
    else
        MoveHeadTo(target);
}

void Snake::OnDestroy() {
    listBoxInView.clear();
    BoxesInViewChanged();
    listTailSnake.clear();
    listVt3.clear();
    instance = {};
    SnakeView::instance = {};
}

void Snake::RemapReferences(const engine::CloneMap& map) {
    map.Fix(positionFinal);
    map.Fix(rocKet);
}

}  // namespace game
