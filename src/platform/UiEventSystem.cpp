/*
 * Turns the frame's touches, or the mouse when there are none, into calls on the UiPointerHandler
 * components of scene objects. Update passes each pointer through Move and then, where it applies,
 * Down or Up, so hover is current before a press or release is judged. HandlerAt picks the
 * receiving object and ForHandlers calls its enabled handlers. Per-pointer state stays in
 * pointers_ between frames, keyed by finger id, or -1 for the mouse. Up also notes where and when
 * a click landed, which IsOverUI reads for the rest of that frame.
 */
#include "platform/UiEventSystem.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiGraphic.h"
#include "platform/World.h"

namespace engine {

namespace {

// A null object is accepted, so callers can pass an empty Ref or a missed hit unchecked. The
// dynamic_cast crosses from the handler interface to the Component side of the same object; a
// handler that is no Component gets no calls.
template <class Call> void ForHandlers(GameObject* object, Call&& call) {
    if (!object) return;
    for (UiPointerHandler* handler : object->GetComponents<UiPointerHandler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component && component->isActiveAndEnabled()) call(*handler);
    }
}

// An object whose handlers are all disabled answers false, so the climb in HandlerAt goes on to
// its parents.
bool Handles(GameObject& object, bool forDrag) {
    for (UiPointerHandler* handler : object.GetComponents<UiPointerHandler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component && component->isActiveAndEnabled() && (!forDrag || handler->HandlesDrag())) return true;
    }
    return false;
}

} // namespace

void UiEventSystem::Awake() {
    // The lambda holds a bare `this`, so OnDestroy has to take the provider away again.
    world().input().SetPointerOverUIProvider([this](Vector2 p) { return IsOverUI(p); });
    providing_ = true;
}

void UiEventSystem::OnDestroy() {
    // Without the flag, a system whose Awake never ran could remove a provider it did not install.
    if (providing_) world().input().SetPointerOverUIProvider(nullptr);
}

UiGraphic* UiEventSystem::Raycast(Vector2 screen) {
    return world().uiDrawList().Raycast(screen);
}

bool UiEventSystem::IsOverUI(Vector2 screen) {
    if (!isActiveAndEnabled()) return false;
    // A release that clicked a control belongs to it, even when the click hid what was there:
    // closing a window must not also act on the scene under it.
    if (clickFrame_ == world().time().frameCount() && screen == clickPosition_) return true;
    return Raycast(screen) != nullptr;
}

// Press and drag targets may differ: for a button inside a draggable list, the plain search stops
// at the button while the forDrag search passes it and reaches the list.
GameObject* UiEventSystem::HandlerAt(Vector2 screen, bool forDrag) {
    UiGraphic* hit = Raycast(screen);
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (Handles(t->gameObject(), forDrag)) return &t->gameObject();
    return nullptr;
}

void UiEventSystem::Update() {
    if (world().input().touchCount() > 0)
        ProcessTouches();
    else
        ProcessMouse();
}

void UiEventSystem::ProcessTouches() {
    for (const Touch& touch : world().input().touches()) {
        Pointer& p = pointers_[touch.fingerId];
        switch (touch.phase) {
        case TouchPhase::Began:
            // Hover is settled first, so a control gets OnPointerEnter before OnPointerDown.
            Move(touch.fingerId, p, touch.position);
            Down(touch.fingerId, p, touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(touch.fingerId, p, touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Move(touch.fingerId, p, touch.position);
            Up(touch.fingerId, p, touch.position);
            // A lifted finger hovers over nothing, so the exit is sent here; erasing the entry
            // then lets a reused finger id start afresh.
            ForHandlers(p.hovered.Get(), [&](UiPointerHandler& h) {
                h.OnPointerExit({touch.fingerId, touch.position, p.pressPosition, {}});
            });
            pointers_.erase(touch.fingerId);
            break;
        }
    }
}

void UiEventSystem::ProcessMouse() {
    const Input& input = world().input();
    Vector2 position = input.mousePosition();
    Pointer& p = pointers_[-1];
    Move(-1, p, position);
    if (input.GetMouseButtonDown(0)) Down(-1, p, position);
    if (input.GetMouseButtonUp(0)) Up(-1, p, position);
}

void UiEventSystem::Move(int id, Pointer& p, Vector2 position) {
    std::uint64_t listChanges = world().uiDrawList().UpdateForHits();
    // A still pointer over an unchanged list would find the same object again. `tracked` forces
    // the first pass, when `last` and `seenChange` hold only their defaults.
    if (p.tracked && position == p.last && listChanges == p.seenChange) return;
    p.tracked = true;
    p.seenChange = listChanges;
    UiPointerEvent e{id, position, p.pressPosition, position - p.last};
    GameObject* over = HandlerAt(position, false);
    if (over != p.hovered.Get()) {
        ForHandlers(p.hovered.Get(), [&](UiPointerHandler& h) { h.OnPointerExit(e); });
        p.hovered = Ref<GameObject>(over);
        ForHandlers(over, [&](UiPointerHandler& h) { h.OnPointerEnter(e); });
    }
    // Distance counts from the press, not from the last frame. At threshold 10, moves to 4, 8 and
    // 12 pixels start the drag at 12, and the OnDrag that follows carries only the last 4.
    if (p.down && !p.dragging && p.dragTarget &&
        Vector2::Distance(position, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        ForHandlers(p.dragTarget.Get(), [&](UiPointerHandler& h) { h.OnBeginDrag(e); });
    }
    if (p.dragging && e.delta != Vector2{})
        ForHandlers(p.dragTarget.Get(), [&](UiPointerHandler& h) { h.OnDrag(e); });
    p.last = position;
}

void UiEventSystem::Down(int id, Pointer& p, Vector2 position) {
    p.down = true;
    p.dragging = false;
    p.pressPosition = p.last = position;
    p.pressed = Ref<GameObject>(HandlerAt(position, false));
    p.dragTarget = Ref<GameObject>(HandlerAt(position, true));
    UiPointerEvent e{id, position, position, {}};
    ForHandlers(p.pressed.Get(), [&](UiPointerHandler& h) { h.OnPointerDown(e); });
}

void UiEventSystem::Up(int id, Pointer& p, Vector2 position) {
    if (!p.down) return;
    UiPointerEvent e{id, position, p.pressPosition, {}};
    GameObject* pressed = p.pressed.Get();
    ForHandlers(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
    // A click needs the release to resolve to the same object as the press, with no drag begun.
    if (!p.dragging && pressed && HandlerAt(position, false) == pressed) {
        // Recorded before the handlers run, so that IsOverUI already answers true if they ask it
        // or close their window.
        clickPosition_ = position;
        clickFrame_ = world().time().frameCount();
        ForHandlers(pressed, [&](UiPointerHandler& h) { h.OnPointerClick(e); });
    }
    if (p.dragging) ForHandlers(p.dragTarget.Get(), [&](UiPointerHandler& h) { h.OnEndDrag(e); });
    p.down = p.dragging = false;
    p.pressed.Reset();
    p.dragTarget.Reset();
}

} // namespace engine
