#include "platform/input/InjectedInputBackend.h"

namespace engine {

void InjectedInputBackend::Down(int id, Vec2 px, PointerDevice device) {
    queued.pointers.push_back({device, PointerAction::Down, id, px});
}

void InjectedInputBackend::Move(int id, Vec2 px, PointerDevice device) {
    queued.pointers.push_back({device, PointerAction::Move, id, px});
}

void InjectedInputBackend::Up(int id, Vec2 px, PointerDevice device) {
    queued.pointers.push_back({device, PointerAction::Up, id, px});
}

void InjectedInputBackend::PressKey(int sdlKeycode) { queued.keysPressed.push_back(sdlKeycode); }

void InjectedInputBackend::LoseFocus() { queued.focusLost = true; }

void InjectedInputBackend::RequestQuit() { queued.quitRequested = true; }

void InjectedInputBackend::Poll(int, InputFrame& out) {
    out.pointers.insert(out.pointers.end(), queued.pointers.begin(), queued.pointers.end());
    out.keysPressed.insert(out.keysPressed.end(), queued.keysPressed.begin(), queued.keysPressed.end());
    out.focusLost = out.focusLost || queued.focusLost;
    out.quitRequested = out.quitRequested || queued.quitRequested;
    queued = InputFrame();
}

}  // namespace engine
