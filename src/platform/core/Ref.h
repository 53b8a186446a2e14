#pragma once

#include <memory>

namespace engine {

/// A reference to a scene object or component that can tell when its object has been destroyed.
/// It never keeps the object alive; Get() returns nullptr once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target, std::weak_ptr<const void> life) : ptr(target), token(std::move(life)) {}

    T* Get() const { return token.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the reference was set and its object has since been destroyed.
    bool IsDestroyed() const { return ptr != nullptr && token.expired(); }

private:
    T* ptr = nullptr;
    std::weak_ptr<const void> token;
};

}  // namespace engine
