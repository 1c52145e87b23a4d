#pragma once
// A part of a scene object. Components are owned by their object and die with it.

#include <cstdint>
#include <string>

#include "platform/Ref.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class World;
struct ComponentLists;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    const std::string& name() const;

    /// Switched on or off. Behaviours get OnEnable/OnDisable; engine parts react in OnEnabledChanged.
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    bool removed() const { return removed_; }
    /// This component as a behaviour, or nullptr: known from its construction, no type test.
    Behaviour* AsBehaviour() { return behaviour_; }

protected:
    Component() = default;
    /// Engine components react here to their own switch or to their object's activation.
    virtual void OnLiveChanged(bool live) { (void)live; }
    virtual void OnEnabledChanged() {}
    /// Called once the component is attached to its object.
    virtual void OnAttached() {}
    /// Called while its object is still whole, just before the component is deleted.
    virtual void OnDetaching() {}
    /// Called after the object's layer changed.
    virtual void OnLayerChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
    // The owner's transform and world, asked for all the time.
    Transform* transform_ = nullptr;
    World* world_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    /// The world's lists of this component's exact type, found once when it is attached.
    ComponentLists* lists_ = nullptr;
    /// Where it stood in those lists when last looked up (checked before use).
    std::uint32_t livePlace_ = 0;
    std::uint32_t attachedPlace_ = 0;
    bool enabled_ = true;
    bool live_ = false;
    bool removed_ = false;
};

} // namespace engine
