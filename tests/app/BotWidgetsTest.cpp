#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/BotWidgets.h"
#include "platform/core/Engine.h"
#include "platform/render/UiRect.h"

namespace {

using engine::GameObject;

class BotWidgetsTest : public ::testing::Test {
protected:
    GameObject* Make(const std::string& name, bool active, bool rect) {
        GameObject* object = engine.CreateObject(name);
        if (rect) object->AddComponent<engine::UiRect>();
        object->SetActive(active);
        return object;
    }
    /// What the bot pressed before it kept anything: a walk over every object.
    GameObject* Walked(const std::string& name) const {
        for (GameObject* object : engine.AllObjects())
            if (object->name == name && object->ActiveInHierarchy() && object->GetComponent<engine::UiRect>())
                return object;
        return nullptr;
    }

    engine::Engine engine;
    game::BotWidgets widgets{engine};
};

// Whatever happens to the objects of a name between two looks, the kept lookup finds what a walk over
// every object finds: the first shown one with a rectangle, in the engine's order.
TEST_F(BotWidgetsTest, FindsWhatAWalkOverEveryObjectFinds) {
    GameObject* hidden = Make("Ok", false, true);
    GameObject* bare = Make("Ok", true, false);
    GameObject* shown = Make("Ok", true, true);
    Make("Other", true, true);
    GameObject* later = nullptr;
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"as made", [] {}},
        {"an earlier one shows", [&] { hidden->SetActive(true); }},
        {"it is being destroyed", [&] { engine.Destroy(hidden); }},
        {"it is gone", [&] { engine.RunFrame(1.0f / 60.0f); }},
        {"a later one is made", [&] { later = Make("Ok", true, true); }},
        {"the first shown one hides", [&] { shown->SetActive(false); }},
        {"an earlier one gains a rectangle", [&] { bare->AddComponent<engine::UiRect>(); }},
        {"every one hides", [&] {
             bare->SetActive(false);
             later->SetActive(false);
         }},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(widgets.Shown("Ok"), Walked("Ok")) << step.step;
        EXPECT_EQ(widgets.Shown("None"), nullptr) << step.step;
    }
    EXPECT_EQ(widgets.Shown("Ok"), nullptr);
}

}  // namespace
