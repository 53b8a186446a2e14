#pragma once

#include "platform/core/Engine.h"

namespace game {

/// Base of the scene controllers: one live instance per type, found again after a scene change.
/// `Base` is the component class it extends: engine::Component, or a view that other folders find it by.
template <class T, class Base = engine::Component>
class Singleton : public Base {
public:
    /// The live instance; looked up among the loaded objects when unknown or destroyed. May be nullptr.
    static T* Instance() {
        if (T* known = instance.Get()) return known;
        return Lookup();
    }
    /// The stored instance, without a lookup.
    static T* getInstance() { return instance.Get(); }

    static inline engine::Ref<T> instance;

private:
    /// Kept out of line: the world's objects ask for the controllers every frame and nearly always know them.
    [[gnu::noinline]] static T* Lookup() {
        engine::Engine* e = engine::Engine::Current();
        T* found = e ? e->template FindObjectOfType<T>() : nullptr;
        instance = found ? engine::MakeRef(found) : engine::Ref<T>();
        return found;
    }

protected:
    /// The keep-one rule of the long-lived controllers: the first registers and survives scene loads,
    /// a later duplicate destroys its own object. Returns false for the duplicate.
    bool RegisterOrDestroy() {
        if (T* known = instance.Get(); known && known != static_cast<T*>(this)) {
            this->GetEngine().Destroy(&this->Object());
            return false;
        }
        instance = engine::MakeRef(static_cast<T*>(this));
        this->Object().DontDestroyOnLoad();
        return true;
    }
};

}  // namespace game
