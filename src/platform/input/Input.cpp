/*
 * Turns the backends' raw events into one consistent state per frame. BeginFrame drops last
 * frame's transitions, polls the backends into `gathered`, lets the hook alter it, then applies
 * deferred pointer events before new ones, and keys and controller buttons after that. Apply sends
 * a pointer event to the touch or mouse handler, or back to `deferred` when it would put a press
 * and a release of the same pointer in one frame. Positions are stored with a bottom-left origin
 * and flipped back for the user-interface hooks.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace engine {

const int Input::kKeyEscape = SDLK_ESCAPE;
const int Input::kKeyF11 = SDLK_F11;
const int Input::kKeyLeft = SDLK_LEFT;
const int Input::kKeyRight = SDLK_RIGHT;
const int Input::kKeyA = SDLK_a;
const int Input::kKeyD = SDLK_d;
const int Input::kKeyP = SDLK_p;
const int Input::kKeySpace = SDLK_SPACE;
const int Input::kKeyReturn = SDLK_RETURN;
const int Input::kKeyKeypadEnter = SDLK_KP_ENTER;
const int Input::kKey1 = SDLK_1;
const int Input::kKey2 = SDLK_2;
const int Input::kKey3 = SDLK_3;

namespace {

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

/// One number per button of one controller.
ButtonStates::Id PadButtonId(int pad, int button) {
    // `button` must be below kGamepadButtonCount and `pad` not negative; then division gives back
    // the pad and the remainder the button.
    return static_cast<ButtonStates::Id>(pad) * kGamepadButtonCount + button;
}

int PadOf(ButtonStates::Id id) { return static_cast<int>(id / kGamepadButtonCount); }

int ButtonOf(ButtonStates::Id id) { return static_cast<int>(id % kGamepadButtonCount); }

}  // namespace

Input::Input(Engine& engine) : engine(engine) {}

void Input::SetScreenSize(int width, int height) {
    // At least 1, because BottomLeft clamps to the range from 0 to this size and a negative upper
    // bound would break std::clamp.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < mouseButtonCount && buttons[button].down;
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < mouseButtonCount && buttons[button].held;
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < mouseButtonCount && buttons[button].up;
}

float Input::ReadPointerAxisX() {
    const float value = axisX;
    axisX = 0.0f;
    return value;
}

bool Input::IsPointerOverUi() const {
    if (!pointerOverUi) return false;
    // A touch that ended this frame is still listed, so a tap's last frame is tested at the finger
    // and not at the mouse.
    const Vec2 pointer = touches.empty() ? mousePosition : touches.front().position;
    return pointerOverUi(TopLeft(pointer));
}

bool Input::GamepadButtonPressed(GamepadButton button) const {
    // Only the button part of the id is compared, which makes the pad irrelevant.
    return padButtons.AnyPressed([button](ButtonStates::Id id) { return ButtonOf(id) == static_cast<int>(button); });
}

bool Input::GamepadButtonHeld(GamepadButton button) const {
    return padButtons.AnyHeld([button](ButtonStates::Id id) { return ButtonOf(id) == static_cast<int>(button); });
}

float Input::GamepadAxisValue(GamepadAxis axis) const {
    float value = 0.0f;
    for (const PadAxes& pad : padAxes) {
        const float v = pad.values[static_cast<int>(axis)];
        // Compares size but keeps the sign: 0.5 and -0.8 give -0.8. On a tie the pad listed first
        // wins.
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    return value;
}

void Input::BeginFrame() {
    for (Button& button : buttons) button.down = button.up = false;
    // Ended touches stayed listed for one frame so callers could see them. They go before new
    // events are applied, so a waiting press of the same finger finds its id free.
    std::erase_if(touches, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& touch : touches) touch.phase = TouchPhase::Stationary;

    InputFrame& frame = gathered;
    frame.pointers.clear();
    frame.keys.clear();
    frame.gamepads.clear();
    frame.focusLost = frame.quitRequested = false;
    // Zero means that no backend reported a size, and the current one is then kept.
    frame.screenWidth = frame.screenHeight = 0;
    const int frameNumber = engine.GetTime().frameCount;
    for (const auto& backend : backends) backend->Poll(frameNumber, frame);
    if (onGathered) onGathered(frame);
    // Must come before the events are applied, since BottomLeft uses the size to flip their
    // positions.
    if (frame.screenWidth > 0 && frame.screenHeight > 0) SetScreenSize(frame.screenWidth, frame.screenHeight);

    std::vector<PointerEvent> waiting;
    // Apply may push into `deferred` again, so the loop runs over a separate list. Older events go
    // first, which keeps each pointer's order.
    waiting.swap(deferred);
    for (const PointerEvent& event : waiting) Apply(event, deferred);
    for (const PointerEvent& event : frame.pointers) Apply(event, deferred);

    if (frame.focusLost) {
        // The system stops reporting fingers it took away, so every touch, held or still queued, ends.
        std::vector<PointerEvent> cancels;
        // One cancel per finger, even if it is both held and has events queued.
        auto addCancel = [&cancels](int id, Vec2 pxTopLeft) {
            if (std::none_of(cancels.begin(), cancels.end(), [id](const PointerEvent& c) { return c.id == id; }))
                cancels.push_back({PointerDevice::Touch, PointerAction::Cancel, id, pxTopLeft});
        };
        for (const Touch& touch : touches)
            if (!IsOver(touch.phase)) addCancel(touch.fingerId, TopLeft(touch.position));
        // Covers a finger whose new press is still waiting: its cancel queues behind that press
        // and ends it later.
        for (const PointerEvent& event : deferred)
            if (event.device == PointerDevice::Touch) addCancel(event.id, event.position);
        for (const PointerEvent& cancel : cancels) Apply(cancel, deferred);
    }

    // Applies the key and button events left from the last frame before the new ones below.
    keys.BeginFrame();
    padButtons.BeginFrame();
    for (const KeyEvent& key : frame.keys) keys.Apply(key.key, key.down);
    for (const GamepadEvent& event : frame.gamepads) ApplyGamepad(event);
    // Runs after this frame's events, so a key pressed in the same frame is released too, one
    // frame later. Axis values that came with the frame are dropped.
    if (frame.focusLost) ReleaseAll();

    focusLost = frame.focusLost;
    // Stays set once raised, while `focusLost` is renewed each frame.
    quitRequested = quitRequested || frame.quitRequested;
}

void Input::Apply(const PointerEvent& event, std::vector<PointerEvent>& later) {
    if (Deferred(event, later)) {
        later.push_back(event);
        return;
    }
    if (event.device == PointerDevice::Touch)
        ApplyTouch(event, later);
    else
        ApplyMouse(event, later);
}

bool Input::Deferred(const PointerEvent& event, const std::vector<PointerEvent>& later) const {
    // Events of a pointer keep their order: once one waits, the ones after it wait too.
    return std::any_of(later.begin(), later.end(), [&event](const PointerEvent& waiting) {
        if (waiting.device != event.device) return false;
        // The mouse has one position shared by all its buttons, so its events wait as a single
        // stream; touches wait finger by finger.
        return event.device == PointerDevice::Mouse || waiting.id == event.id;
    });
}

void Input::ApplyTouch(const PointerEvent& event, std::vector<PointerEvent>& later) {
    const Vec2 position = BottomLeft(event.position);
    Touch* touch = FindTouch(event.id);
    const bool over = touch && IsOver(touch->phase);

    switch (event.action) {
    case PointerAction::Down:
        // The finger came down again in the frame its touch ended. Waiting keeps the ended touch
        // visible and leaves one entry per finger id.
        if (over) {
            later.push_back(event);
            return;
        }
        if (!touch) {
            // The ignored finger gets no entry, so its later moves and lift stop at the null
            // checks below. Touches that ended this frame do not count towards the limit.
            if (TouchesHeld() == maxTouches) return;
            if (!AnyTouchHeld()) axisX = 0.0f;
            touches.push_back({event.id, TouchPhase::Began, position});
            NotifyUi(event.id, TouchPhase::Began, position);
            return;
        }
        [[fallthrough]];  // a second press of a finger already down is a move
    case PointerAction::Move:
        if (!touch || over || touch->position == position) return;
        if (touch == &touches.front()) axisX += position.x - touch->position.x;
        touch->position = position;
        // A touch that moves in its first frame still reads Began, so the press is not missed; the
        // hook is told of the move anyway.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        NotifyUi(event.id, TouchPhase::Moved, position);
        return;
    case PointerAction::Up:
    case PointerAction::Cancel: {
        if (!touch || over) return;
        // By the next frame the phase is no longer Began, and the waiting release goes through.
        if (touch->phase == TouchPhase::Began) {
            later.push_back(event);
            return;
        }
        const bool lifted = event.action == PointerAction::Up;
        // A lift brings a final position, which counts as motion; a cancel keeps the last known
        // one.
        if (lifted) {
            if (touch == &touches.front()) axisX += position.x - touch->position.x;
            touch->position = position;
        }
        touch->phase = lifted ? TouchPhase::Ended : TouchPhase::Canceled;
        NotifyUi(event.id, touch->phase, touch->position);
        return;
    }
    }
}

void Input::ApplyMouse(const PointerEvent& event, std::vector<PointerEvent>& later) {
    const Vec2 position = BottomLeft(event.position);
    // While a finger is down the mouse adds nothing to the axis, though its position is still
    // tracked.
    const bool isPointer = !AnyTouchHeld();
    // Updates the position and the axis, and returns whether the mouse really moved.
    auto moveTo = [&] {
        if (position == mousePosition) return false;
        if (isPointer) axisX += position.x - mousePosition.x;
        mousePosition = position;
        return true;
    };

    const bool validButton = event.id >= 0 && event.id < mouseButtonCount;
    // An untracked button still tells where the mouse is, so only its position is used.
    if (event.action == PointerAction::Move || !validButton) {
        if (moveTo() && buttons[0].held && event.action == PointerAction::Move)
            NotifyUi(mousePointerId, TouchPhase::Moved, position);
        return;
    }

    Button& button = buttons[event.id];
    const bool primary = event.id == 0;
    if (event.action == PointerAction::Down) {
        // Checked before moveTo, so a press that has to wait does not move the mouse early.
        if (button.up) {
            later.push_back(event);
            return;
        }
        moveTo();
        if (button.held) return;
        // Follows moveTo so that the jump to the press point is discarded: from x 100 to a press
        // at 300, the 200 is dropped.
        if (primary && isPointer) axisX = 0.0f;
        button.held = button.down = true;
        if (primary) NotifyUi(mousePointerId, TouchPhase::Began, position);
        return;
    }

    if (!button.held) {
        moveTo();
        return;
    }
    // Pressed in this same frame, so the release waits; `down` is cleared at the next BeginFrame.
    if (button.down) {
        later.push_back(event);
        return;
    }
    moveTo();
    button.held = false;
    button.up = true;
    if (primary)
        NotifyUi(mousePointerId, event.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled,
                 position);
}

void Input::ApplyGamepad(const GamepadEvent& event) {
    if (event.pad < 0) return;  // controller ids are never negative; the button numbering relies on it
    switch (event.kind) {
    case GamepadEvent::Kind::Button:
        // An index out of range would be numbered as a button of another controller.
        if (event.index >= 0 && event.index < kGamepadButtonCount)
            padButtons.Apply(PadButtonId(event.pad, event.index), event.down);
        return;
    case GamepadEvent::Kind::Axis: {
        if (event.index < 0 || event.index >= kGamepadAxisCount) return;
        auto it = std::find_if(padAxes.begin(), padAxes.end(), [&event](const PadAxes& p) { return p.pad == event.pad; });
        // A controller gets its entry with its first axis event, all axes at 0.
        if (it == padAxes.end()) it = padAxes.insert(padAxes.end(), PadAxes{event.pad, {}});
        it->values[event.index] = std::clamp(event.value, -1.0f, 1.0f);
        return;
    }
    case GamepadEvent::Kind::Removed:
        // Goes through ButtonStates, so a button pressed in this frame is still seen pressed and
        // is released in the next. The axes are forgotten at once.
        padButtons.ReleaseAll([pad = event.pad](ButtonStates::Id id) { return PadOf(id) == pad; });
        std::erase_if(padAxes, [&event](const PadAxes& p) { return p.pad == event.pad; });
        return;
    }
}

void Input::ReleaseAll() {
    keys.ReleaseAll();
    padButtons.ReleaseAll();
    padAxes.clear();
}

bool Input::AnyTouchHeld() const {
    return std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return !IsOver(t.phase); });
}

int Input::TouchesHeld() const {
    return static_cast<int>(std::count_if(touches.begin(), touches.end(), [](const Touch& t) { return !IsOver(t.phase); }));
}

Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    // Points into `touches`, so it is valid only until that list changes.
    return it == touches.end() ? nullptr : &*it;
}

Vec2 Input::BottomLeft(Vec2 pxTopLeft) const {
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    // With a height of 1920, y 200 becomes 1720, and y -5 is first clamped to 0 and becomes 1920.
    return {std::clamp(pxTopLeft.x, 0.0f, width), height - std::clamp(pxTopLeft.y, 0.0f, height)};
}

Vec2 Input::TopLeft(Vec2 pxBottomLeft) const {
    return {pxBottomLeft.x, static_cast<float>(screenHeight) - pxBottomLeft.y};
}

void Input::NotifyUi(int id, TouchPhase phase, Vec2 pxBottomLeft) const {
    // Flips the position back to the top-left origin the hook expects; does nothing while no hook
    // is set.
    if (uiPointer) uiPointer(id, static_cast<int>(phase), TopLeft(pxBottomLeft));
}

}  // namespace engine
