#pragma once
// A scene object: name, tag, layer, active flag, transform, parent and children, components.
// Objects are created and owned by their World; components by their object.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace engine {

class Behaviour;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name, std::uint64_t id);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    /// Creation number; earlier objects have smaller ids.
    std::uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Collision layer 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Active and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object; OnEnable/OnDisable follow for the whole hierarchy.
    void SetActive(bool active);
    /// Destroyed (now, or queued for the end of the frame).
    bool destroying() const { return destroying_; }

    /// Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// First component of type T (or derived from it); answered from a per-object cache that
    /// forgets everything when a component is added or removed.
    template <class T> T* GetComponent() const { return static_cast<T*>(LookUp<T>().found); }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        return out;
    }
    /// Calls `visit` with each component of type T (or derived from it), as GetComponents
    /// lists them, without making the list; `visit` must not add or remove components.
    template <class T, class Visit> void ForEachComponent(Visit&& visit) const {
        // The cached answer spares the type tests on objects that have none or just one.
        Lookup& seen = LookUp<T>();
        if (!seen.found) return;
        if (seen.matches == Lookup::kUncounted) seen.matches = CountOf<T>();
        if (seen.matches == 1) {
            visit(*static_cast<T*>(seen.found));
            return;
        }
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed_) visit(*t);
    }
    /// First component of type T on this object or below (depth first).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    /// One answer of GetComponent: the type asked for, the first component found (nullptr:
    /// none) and, once asked for all of them, how many there are.
    struct Lookup {
        static constexpr std::uint32_t kUncounted = ~0u;
        const std::type_info* type;
        void* found;
        std::uint32_t matches = kUncounted;
    };
    template <class T> Lookup& LookUp() const {
        const std::type_info* type = &typeid(T);
        for (Lookup& seen : lookups_)
            if (seen.type == type) return seen;
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed_) {
                found = t;
                break;
            }
        lookups_.push_back({type, found});
        return lookups_.back();
    }
    template <class T> std::uint32_t CountOf() const {
        std::uint32_t n = 0;
        for (const auto& c : components_)
            if (dynamic_cast<T*>(c.get()) && !c->removed_) ++n;
        return n;
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshHierarchyActivity();
    void ApplyActivity(bool active);
    void RefreshLive(Component& component);
    void Wake(Component& component);
    void RemoveComponentNow(Component& component);
    void BeginDestroy();
    void FinishDestroy();

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool survivesSceneLoad_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
    mutable std::vector<Lookup> lookups_;
};

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace engine
