/*
 * Drives the back stack with injected Escape presses and checks which layers answer, and in what
 * order. Layers and the empty-stack callback append their names to one list, so its contents are
 * the order of events. A press takes effect only when a frame runs, which is why Escape() pairs
 * the two.
 */
#include <SDL_keycode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/input/Input.h"
#include "services/BackStack.h"

namespace {

using game::BackStack;
using testing::ElementsAre;

/// A scene with the input module and its back stack, whose empty answer is written down as "quit".
class BackStackTest : public ::testing::Test {
protected:
    BackStackTest() {
        input = engine.AddModule(std::make_unique<engine::Input>(engine));
        keys = input->AddBackend(std::make_unique<engine::InjectedInputBackend>());
        stack = engine.CreateObject("BackStack")->AddComponent<BackStack>();
        stack->onEmpty = [this] { ran.push_back("quit"); };
        engine.RunFrame(1.0f / 60.0f);
    }

    void Escape() {
        keys->PressKey(SDLK_ESCAPE);
        engine.RunFrame(1.0f / 60.0f);
    }
    int Layer(const std::string& name) {
        // The returned number identifies the layer, so a test can later remove it from the middle
        // of the stack.
        return stack->Push([this, name] { ran.push_back(name); });
    }

    engine::Engine engine;
    engine::Input* input = nullptr;
    engine::InjectedInputBackend* keys = nullptr;
    BackStack* stack = nullptr;
    std::vector<std::string> ran;
};

TEST_F(BackStackTest, EachEscapeClosesTheLastOpenLayerThenTheSceneAnswers) {
    Layer("shop");
    const int notice = Layer("notice");
    Layer("dialog");
    stack->Pop(notice);  // closed by its own button: Escape never reaches it
    // The second Pop with a used number must change nothing; if it removed whatever lay on top,
    // "dialog" would be missing from the list below.
    stack->Pop(notice);
    Escape();
    EXPECT_THAT(ran, ElementsAre("dialog"));
    Escape();
    Escape();
    EXPECT_THAT(ran, ElementsAre("dialog", "shop", "quit"));
    EXPECT_TRUE(stack->Empty());
    // A frame without a new press must add nothing, so the count stays at three.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ran.size(), 3u) << "one press, one step back";
}

TEST_F(BackStackTest, AClosingLayerMayOpenAnother) {
    // The callback pushes while its own layer is being closed. The new layer must survive that and
    // wait for the second Escape.
    stack->Push([this] {
        ran.push_back("shop");
        Layer("are you sure");
    });
    Escape();
    Escape();
    EXPECT_THAT(ran, ElementsAre("shop", "are you sure"));
    EXPECT_TRUE(stack->Empty());
}

}  // namespace
