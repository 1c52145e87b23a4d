#pragma once
// Weak references to scene objects and components. The scene owns its objects and the objects
// own their components; everybody else holds a Ref, which reads as empty once its target has
// been destroyed. "Does it still exist?" is one load and one compare.

#include <memory>

namespace engine {

/// Shared liveness flag of one engine object.
struct LifeToken {
    bool alive = true;
};

/// Base of everything a Ref can point at.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    /// False once the object has been destroyed (its references read empty).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    void Expire() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) token_ = target->Life();
    }
    Ref(T& target) : token_(target.Life()), target_(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : token_(other.Token()), target_(other.Raw()) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        token_.reset();
        target_ = nullptr;
    }

    /// Same target (also when both are destroyed or empty).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    /// Reference to the same target seen as another type; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    T* Raw() const { return target_; }

private:
    std::shared_ptr<LifeToken> token_;
    T* target_ = nullptr;
};

} // namespace engine
