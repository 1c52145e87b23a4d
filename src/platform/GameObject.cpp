/*
 * Runs the life cycle of a scene object and its components, from attaching to destruction.
 * Activity flows down the tree through RefreshHierarchyActivity, and RefreshLive combines it with
 * a component's own switch, calling OnLiveChanged only on a real change. A behaviour is woken
 * once, when its object is first active, and before it goes live. Destruction takes two passes in
 * fixed order: BeginDestroy switches the subtree off, then FinishDestroy ends it, children first.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(world), transform_(*this), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition, while the object is still whole.
    while (!components_.empty())
        components_.pop_back();
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Must come before the assignment, while tag_ still holds the old tag.
    world_.NoteTag(*this, tag_, tag);
    tag_ = std::move(tag);
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = std::clamp(layer, 0, 31);
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    RefreshHierarchyActivity();
}

void GameObject::RefreshHierarchyActivity() {
    Transform* parent = transform_.parent();
    bool should = activeSelf_ && !destroying_ && (!parent || parent->gameObject().activeInHierarchy());
    // Children depend on this object only through activeInHierarchy_, so if that stays the same
    // the walk can end here.
    if (should == activeInHierarchy_) return;
    ApplyActivity(should);
    auto children = transform_.children();
    for (Transform* child : children)
        child->gameObject().RefreshHierarchyActivity();
}

void GameObject::ApplyActivity(bool active) {
    // Set first because RefreshLive reads it. If a callback turns the activity round, the nested
    // call has already gone over the components, and the loop below stops.
    activeInHierarchy_ = active;
    // Index loops: callbacks may add components.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
        Component& component = *components_[i];
        if (active) Wake(component);
        RefreshLive(component);
    }
    if (!active)
        for (size_t i = 0; i < behaviours_.size(); ++i)
            world_.routines().StopAllOf(behaviours_[i]);
}

void GameObject::Wake(Component& component) {
    Behaviour* behaviour = component.AsBehaviour();
    if (!behaviour || behaviour->awakened_ || component.removed_) return;
    // Marked before the call, so that an Awake which toggles its own object is not run again.
    behaviour->awakened_ = true;
    behaviour->Awake();
}

void GameObject::RefreshLive(Component& component) {
    bool live = component.enabled_ && !component.removed_ && activeInHierarchy_ && !destroying_;
    if (live == component.live_) return;
    // Stored before the callbacks, so a nested refresh compares against the new state.
    component.live_ = live;
    world_.NoteLive(component, live);
    component.OnLiveChanged(live);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // These pointers must be set before any callback below, as the component's accessors
    // dereference them.
    c.owner_ = this;
    c.transform_ = &transform_;
    c.world_ = &world_;
    components_.push_back(std::move(component));
    lookups_.clear();
    if (Behaviour* behaviour = c.AsBehaviour()) {
        behaviour->attachOrder_ = world_.NextAttachOrder();
        behaviours_.push_back(behaviour);
    }
    world_.NoteAttached(c, true);
    c.OnAttached();
    // On an inactive object Awake waits until ApplyActivity first switches it on.
    if (activeInHierarchy_) {
        Wake(c);
        RefreshLive(c);
    }
}

void GameObject::RemoveComponentNow(Component& component) {
    if (component.removed_) return;
    // Stops a second removal asked for from a callback, and makes RefreshLive below switch the
    // component off before OnDestroy.
    component.removed_ = true;
    lookups_.clear();
    world_.NoteAttached(component, false);
    RefreshLive(component);
    if (Behaviour* behaviour = component.AsBehaviour()) {
        world_.routines().StopAllOf(behaviour);
        world_.CancelDelayedCalls(*behaviour);
        if (behaviour->awakened_) behaviour->OnDestroy();
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), behaviour), behaviours_.end());
    }
    component.OnDetaching();
    // Looked up only now, because the callbacks above may have changed the list.
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) components_.erase(it);
}

void GameObject::BeginDestroy() {
    // From here on SetActive is ignored and the object can only be inactive.
    destroying_ = true;
    RefreshHierarchyActivity();
    auto children = transform_.children();
    for (Transform* child : children)
        child->gameObject().BeginDestroy();
}

void GameObject::FinishDestroy() {
    auto children = transform_.children();
    for (Transform* child : children)
        child->gameObject().FinishDestroy();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        world_.routines().StopAllOf(b);
        world_.CancelDelayedCalls(*b);
        if (b->awakened_) b->OnDestroy();
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        // A component already marked as removed has been reported to the world, so it is not
        // reported twice. The components themselves are deleted later, by the destructor.
        if (!std::exchange(components_[i]->removed_, true)) world_.NoteAttached(*components_[i], false);
        lookups_.clear();
        components_[i]->OnDetaching();
        components_[i]->Expire();
    }
    transform_.DetachFromParent();
    Expire();
    world_.NoteGone();
}

} // namespace engine
