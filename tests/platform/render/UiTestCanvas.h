#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"

namespace engine {

/// An engine with a render module (no renderer unless a test gives one) and the UI canvas over it.
class UiTestCanvas : public testing::Test {
protected:
    explicit UiTestCanvas(std::unique_ptr<Renderer> renderer = nullptr)
        : render(engine.AddModule(std::make_unique<RenderModule>(std::move(renderer)))),
          ui(engine.AddModule(std::make_unique<UiModule>(*render))) {}

    /// A UI object of `size` canvas units whose centre sits `position` from the centre of its parent.
    GameObject* Box(const std::string& name, Vec2 position, Vec2 size, GameObject* parent = nullptr) {
        GameObject* object = engine.CreateObject(name, parent);
        UiRect* rect = object->AddComponent<UiRect>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    static UiRect& RectOf(GameObject* object) { return *object->GetComponent<UiRect>(); }

    Engine engine;
    RenderModule* render;
    UiModule* ui;
};

inline void ExpectRect(FRect actual, FRect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

}  // namespace engine
