#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/BotWidgets.h"
#include "platform/core/Engine.h"
#include "platform/render/UiRect.h"
#include "screens/ImageGem.h"

namespace {

using engine::GameObject;

/// One change to the objects between two looks, named for the failure message.
struct Step {
    const char* step;
    std::function<void()> act;
};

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
    const Step steps[] = {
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

// Whatever happens to the flying gems between two looks, the kept answer is the engine's search.
TEST_F(BotWidgetsTest, SeesAFlyingGemWhenTheEnginesSearchFindsOne) {
    GameObject* gem = nullptr;
    GameObject* second = nullptr;
    const Step steps[] = {
        {"none yet", [] {}},
        {"one made hidden", [&] { (gem = Make("Gem", false, true))->AddComponent<game::ImageGem>(); }},
        {"it shows", [&] { gem->SetActive(true); }},
        {"a second one is made", [&] { (second = Make("Gem", true, true))->AddComponent<game::ImageGem>(); }},
        {"the first is being destroyed", [&] { engine.Destroy(gem); }},
        {"it is gone", [&] { engine.RunFrame(1.0f / 60.0f); }},
        {"the second hides", [&] { second->SetActive(false); }},
        {"it shows again", [&] { second->SetActive(true); }},
        {"it is destroyed", [&] {
             engine.Destroy(second);
             engine.RunFrame(1.0f / 60.0f);
         }},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(widgets.GemFlying(), engine.FindObjectOfType<game::ImageGem>() != nullptr) << step.step;
    }
}

}  // namespace
