/*
 * Owns the game objects, advances the clock and runs the steps of a frame in a fixed order.
 * Objects are kept by rising id, and the lists by type, tag and pass follow the same order, so
 * they can be searched by bisection. Destroy and LoadScene record requests that Frame carries out
 * near its end, after its passes. A destroyed object stays in place as a dead entry until
 * CompactObjects frees it, and two counters tell a running pass that its list was edited or that
 * objects were freed.
 */
#include "platform/World.h"

#include <algorithm>
#include <bit>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/SettingsStore.h"
#include "platform/Tweens.h"
#include "platform/UiCanvas.h"
#include "platform/UiDrawList.h"
#include "platform/UiRectTransform.h"

namespace engine {

namespace {

// Kept in creation order of the objects, as the searches over all objects would find them; a
// component coming comes after those of its object already there. `place` is where the
// component stood or was to stand when last looked up: checked, and searched for when stale.
void KeepListed(std::vector<Component*>& list, Component& component, bool listed, std::uint32_t& place) {
    std::uint64_t id = component.gameObject().id();
    auto idAt = [&list](size_t i) { return list[i]->gameObject().id(); };
    if (!listed) {
        // The remembered place is a hint: inserting or erasing nearer the front shifts this
        // component without updating it. It is believed only if the component really stands there.
        if (place >= list.size() || list[place] != &component) {
            auto first =
                std::lower_bound(list.begin(), list.end(), id, [](const Component* c, std::uint64_t i) {
                    return c->gameObject().id() < i;
                });
            auto last = std::find_if(first, list.end(),
                                     [id](const Component* c) { return c->gameObject().id() != id; });
            auto it = std::find(first, last, &component);
            // Not listed, so taking it out a second time does nothing.
            if (it == last) return;
            place = static_cast<std::uint32_t>(it - list.begin());
        }
        list.erase(list.begin() + place);
        return;
    }
    // Its place is the first one after every component of an object made no later.
    bool fits = place <= list.size() && (place == 0 || idAt(place - 1) <= id) &&
                (place == list.size() || idAt(place) > id);
    // For object ids 3, 3, 5, 8 and another component of object 5, place 3 fits: the id before it
    // is 5 and the one at it is 8.
    if (!fits) {
        auto after = std::upper_bound(list.begin(), list.end(), id, [](std::uint64_t i, const Component* c) {
            return i < c->gameObject().id();
        });
        place = static_cast<std::uint32_t>(after - list.begin());
    }
    // Components of one object stand side by side just before `place`, so stepping back over equal
    // ids finds a component that is already listed, and it isn't inserted twice.
    for (size_t i = place; i > 0 && idAt(i - 1) == id; --i)
        if (list[i - 1] == &component) return;
    list.insert(list.begin() + place, &component);
}

} // namespace

World::World(WorldConfig config)
    : config_(std::move(config)), random_(config_.seed), routines_([this] { return time_.time_; }),
      assets_(config_.assetRoots) {
    screen_.SetSize(config_.screenWidth, config_.screenHeight);
    store_ = std::make_unique<SettingsStore>(config_.storeFile);
    physics_ = std::make_unique<Physics2D>(*this);
    input_ = std::make_unique<Input>(*this);
    audio_ = std::make_unique<Audio>();
    tweens_ = std::make_unique<Tweens>(*this);
    gui_ = std::make_unique<Gui>();
    uiDrawList_ = std::make_unique<UiDrawList>(*this);
    // Creates the camera list, empty for now, so mainCamera can read it without a lookup. This
    // pointer and those kept by ListsOf need byType_ to leave its values where they are when
    // further types are added.
    cameras_ = &byType_[std::type_index(typeid(Camera))].live;
}

World::~World() {
    // Objects go first, while every service they may call in OnDestroy still exists.
    tearingDown_ = true;
    // BeginDestroy reaches every object before FinishDestroy is called on any of them here. Roots
    // are finished next, and the last loop takes whatever is still alive after that.
    for (auto& o : objects_)
        if (o && !o->destroying()) o->BeginDestroy();
    for (auto& o : objects_)
        if (o && o->IsAlive() && !o->transform().parent()) o->FinishDestroy();
    for (auto& o : objects_)
        if (o && o->IsAlive()) o->FinishDestroy();
    // The tag lists hold raw pointers to the objects, so they go before the objects are freed.
    tagged_.clear();
    objects_.clear();
    Ended.Raise();
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::CreateObject(std::string name, Transform* parent, bool active) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++);
    GameObject& ref = *object;
    ref.activeSelf_ = active;
    objects_.push_back(std::move(object));
    // The new object has the highest id so far, so appending keeps the tag's list in id order,
    // which NoteTag's searches rely on.
    tagged_[ref.tag()].push_back(&ref);
    if (parent) ref.transform().SetParent(parent, false);
    ref.RefreshHierarchyActivity();
    return ref;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    return CreateObject(std::move(name), parent, true);
}

GameObject& World::Instantiate(const Template& original, Vector3 position, float rotation,
                               Transform* parent) {
    // Created inactive and switched on last, so the components built into it don't come alive
    // before the parent, position and rotation are set.
    GameObject& root = CreateObject(original.name(), nullptr, false);
    root.transform().setLocalScale(original.localScale);
    root.transform().setLocalRotation(original.localRotation);
    original.BuildInto(root);
    if (parent) root.transform().SetParent(parent, false);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    root.SetActive(true);
    return root;
}

GameObject* World::Instantiate(const std::string& templateName, Vector3 position, float rotation,
                               Transform* parent) {
    Template* found = templates_.Find(templateName);
    return found ? &Instantiate(*found, position, rotation, parent) : nullptr;
}

void World::Destroy(GameObject& object, float delay) {
    if (object.destroying()) return;
    // Acted on by the first FlushDestruction at or after the due time; with delay 0 during a
    // frame, that is at this frame's end. A negative delay counts as 0. A second request for the
    // same object does no harm, as entries for objects already going are dropped there.
    pendingDestroys_.push_back({Ref<GameObject>(object), time_.time_ + std::max(0.0f, delay)});
}

void World::Destroy(Component& component) {
    pendingComponentRemovals_.push_back(Ref<Component>(component));
}

void World::DestroyImmediate(GameObject& object) {
    if (object.destroying()) return;
    DestroyNow(object);
}

void World::DestroyNow(GameObject& object) {
    // The object's memory is kept until CompactObjects, so a list that still points to it meets a
    // dead object and not freed memory.
    object.BeginDestroy();
    object.FinishDestroy();
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because LoadSceneNow looks for it on roots; marking a child alone
    // would not keep its tree.
    Transform* root = &object.transform();
    while (root->parent())
        root = root->parent();
    root->gameObject().survivesSceneLoad_ = true;
}

GameObject* World::Find(std::string_view name) const {
    // Creation order decides between equal names: the oldest active object wins. Each call may
    // look at every object.
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && !o->destroying() && o->name() == name) return o.get();
    return nullptr;
}

const std::vector<GameObject*>& World::Tagged(std::string_view tag) const {
    // Gives an unknown tag a list to refer to without adding an entry to the map.
    static const std::vector<GameObject*> none;
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? none : it->second;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // Destroyed objects remain in the tag lists until CompactObjects runs, so each entry is
    // checked.
    for (GameObject* o : Tagged(tag))
        if (o->activeInHierarchy() && !o->destroying()) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : Tagged(tag))
        if (o->activeInHierarchy() && !o->destroying()) out.push_back(o);
    return out;
}

void World::NoteTag(GameObject& object, const std::string& from, const std::string& to) {
    // Both lists are in id order, so the old place and the new one are found by bisection. When
    // the two tags are equal, the object is taken out and put back at the same place.
    auto byId = [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); };
    std::vector<GameObject*>& old = tagged_[from];
    auto it = std::lower_bound(old.begin(), old.end(), &object, byId);
    if (it != old.end() && *it == &object) old.erase(it);
    std::vector<GameObject*>& now = tagged_[to];
    now.insert(std::upper_bound(now.begin(), now.end(), &object, byId), &object);
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o && o->IsAlive()) out.push_back(o.get());
    return out;
}

size_t World::ObjectCount() const {
    return static_cast<size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && o->IsAlive(); }));
}

Camera* World::mainCamera() const {
    if (cameras_->empty()) return nullptr;
    // Cameras are in creation order, so the oldest tagged one wins, or else the oldest of all. The
    // casts hold because this list takes components whose exact type is Camera.
    for (Component* camera : *cameras_)
        if (camera->gameObject().CompareTag("MainCamera")) return static_cast<Camera*>(camera);
    return static_cast<Camera*>(cameras_->front());
}

bool World::ShapesUi(const Component& component) {
    // Every element of a user interface has a rectangle; objects the list went through are
    // marked (a plain container hides the elements below it).
    const GameObject& object = component.gameObject();
    return object.transform().feedsUi() || object.GetComponent<UiRectTransform>() ||
           typeid(component) == typeid(UiRectTransform);
}

void World::NoteLive(Component& component, bool live) {
    if (ShapesUi(component)) {
        ++uiVersion_;
        // The interface's list visits again only the branches where something changed.
        component.transform().NoteDrawingChanged();
    }
    ++liveChanges_;
    // The frame passes list behaviours alone: a sprite or a collider coming or going leaves them.
    if (Behaviour* b = component.AsBehaviour()) KeepInPasses(*b, live);
    KeepListed(ListsOf(component).live, component, live, component.livePlace_);
}

ComponentLists& World::ListsOf(Component& component) {
    // The lookup by type is done once for each component, which then keeps the pointer.
    if (!component.lists_) component.lists_ = &byType_[std::type_index(typeid(component))];
    return *component.lists_;
}

void World::NoteAttached(Component& component, bool attached) {
    // Rectangles below lay out in this one, or in this canvas.
    Transform& at = component.gameObject().transform();
    if (at.feedsUi() && (typeid(component) == typeid(UiRectTransform) || dynamic_cast<UiCanvas*>(&component)))
        at.NoteReshaped(++uiShapes_);
    KeepListed(ListsOf(component).attached, component, attached, component.attachedPlace_);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
    // A later request before the load replaces this one, so the last name wins.
    pendingScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Log::Error("Scene not found: " + name);
        return;
    }
    // A snapshot: what goes may still create objects (which the flag tells it not to).
    std::vector<GameObject*> leaving;
    // Roots alone are gathered, as their children leave with them.
    for (auto& o : objects_)
        if (o && o->IsAlive() && !o->destroying() && !o->transform().parent() && !o->survivesSceneLoad_)
            leaving.push_back(o.get());
    tearingDown_ = true;
    // Destroying one object may have destroyed another in the snapshot, hence the second check.
    // The pointers can still be asked because CompactObjects comes after the loop.
    for (GameObject* o : leaving)
        if (o->IsAlive() && !o->destroying()) DestroyNow(*o);
    tearingDown_ = false;
    CompactObjects();
    activeScene_ = name;
    SceneBuilding.Raise(name);
    // Copied, since the builder may register a scene under this same name and so replace the
    // function while it runs.
    SceneBuilder builder = it->second;
    SceneLoading.Raise(name);
    builder(*this);
    SceneLoaded.Raise(name);
}

void World::ProcessSceneLoad() {
    if (pendingScene_.empty()) return;
    // Cleared before loading, so that a LoadScene call made by the builder is kept for the next
    // frame instead of being wiped afterwards.
    std::string name = std::exchange(pendingScene_, {});
    LoadSceneNow(name);
}

// ---------------------------------------------------------------------------------------------
// The frame. Every step goes over objects in creation order.

void World::Frame(float frameSeconds) {
    // A headless world, or a negative argument, takes the configured frame time, so the game's
    // clock doesn't depend on how long a frame really took.
    AdvanceClock(config_.headless || frameSeconds < 0 ? config_.headlessFrameTime : frameSeconds);
    // 2. physics steps of 0.02 s while due
    while (time_.fixedTime_ + time_.fixedDeltaTime_ <= time_.time_ + 1e-9)
        RunFixedStep();
    // 3. input for the frame
    input_->BeginFrame();
    if (driver_) driver_(*this);
    // 4. Start where due, then Update
    RunStarts();
    ForEachLiveBehaviour(Pass::Update, [](Behaviour& b) { b.Update(); });
    // 5. routines waiting for the next frame, seconds or a condition; tweens; delayed calls
    routines_.ResumeFrameWaits();
    tweens_->Update(time_.deltaTime_);
    RunDelayedCalls();
    // 6.
    ForEachLiveBehaviour(Pass::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    // 7. render and GUI pass
    gui_->BeginFrame();
    ForEachLiveBehaviour(Pass::OnGUI, [](Behaviour& b) { b.OnGUI(); });
    if (renderer_) renderer_(*this);
    // 8.
    routines_.ResumeDue(WaitKind::EndOfFrame);
    // 9. what was destroyed this frame goes; a requested scene loads
    FlushDestruction();
    // Comes after the passes and the flush, so this frame's lists are no longer being walked when
    // the scene's objects are replaced.
    ProcessSceneLoad();
    FrameEnded.Raise();
}

double World::SecondsUntilDue() const {
    // Any of these needs the very next frame, so the answer is 0. Otherwise the soonest timed item
    // counts: at time 10, a call due at 12.5 and a destruction due at 11 give 1. Overdue items
    // would give a negative number, which the last line raises to 0.
    if (tweens_->ActiveCount() > 0 || physics_->HasMovingBodies() || !startQueue_.empty() ||
        !pendingScene_.empty())
        return 0;
    double soonest = routines_.SecondsUntilDue();
    for (const DelayedCall& c : delayedCalls_)
        if (c.call) soonest = std::min(soonest, c.due - time_.time_);
    for (const PendingDestroy& d : pendingDestroys_)
        soonest = std::min(soonest, d.due - time_.time_);
    return std::max(0.0, soonest);
}

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

bool World::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame, so a condition that already holds runs none; the test after
        // the loop covers the last frame.
        if (done()) return true;
        Frame();
    }
    return done();
}

void World::RestoreClock(double time, double fixedTime, std::int64_t frames, std::int64_t fixedSteps) {
    // The two clocks belong together: a fixed time left far behind would make the next Frame run
    // every step in between.
    time_.time_ = time;
    time_.fixedTime_ = fixedTime;
    time_.frameCount_ = frames;
    time_.fixedStepCount_ = fixedSteps;
}

void World::AdvanceClock(float frameSeconds) {
    // The upper limit also bounds the fixed steps that one long frame can ask for; time beyond it
    // is dropped and not made up later.
    float dt = std::clamp(frameSeconds, 0.0f, time_.maximumDeltaTime_);
    time_.deltaTime_ = dt;
    time_.time_ += dt;
    ++time_.frameCount_;
}

void World::RunFixedStep() {
    // Frame repeats this until the fixed clock has caught up. With the time at 0.05 and steps of
    // 0.02 it runs twice, to 0.04, and the remaining 0.01 counts towards a later frame.
    time_.fixedTime_ += time_.fixedDeltaTime_;
    ++time_.fixedStepCount_;
    time_.inFixedStep_ = true;
    RunStarts();
    ForEachLiveBehaviour(Pass::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
    physics_->Simulate(time_.fixedDeltaTime_);
    routines_.ResumeDue(WaitKind::FixedStep);
    time_.inFixedStep_ = false;
}

void World::QueueStart(Behaviour& behaviour) {
    startQueue_.push_back(Ref<Behaviour>(behaviour));
}

void World::RunStarts() {
    // Starts may queue further starts; they run in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].Get();
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            // Switched off before its turn: it isn't started, and it no longer counts as queued.
            b->startQueued_ = false;
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    startQueue_.clear();
}

template <class Call> void World::ForEachLiveBehaviour(Pass pass, Call&& call) {
    // Tidying moves entries, which would upset an outer pass going by index, so it waits for the
    // outermost one.
    if (passDepth_ == 0) TidyPassLists();
    const PassList& list = behaviourLists_[static_cast<size_t>(pass)];
    ++passDepth_;
    std::uint64_t compactions = compactions_, edits = behaviourListEdits_;
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i].behaviour;
        // Skips places left empty by behaviours that went off, and behaviours whose Start hasn't
        // run yet.
        if (!b || !b->started_) continue;
        call(*b);
        // The usual case: the list is untouched, so the index is still right and no lookup is
        // needed.
        if (edits == behaviourListEdits_) continue;
        // A scene loaded inside the call: the objects this pass was going through are gone.
        if (compactions != compactions_) break;
        // Behaviours came or went during the call: the pass goes on after the one just
        // called, so one switched on again further on still gets its turn.
        edits = behaviourListEdits_;
        count = list.size();
        // If the call at place 4 inserted an entry at place 2, this behaviour now stands at 5, and
        // the loop's increment goes on to 6.
        i = PlaceOf(pass, *b);
    }
    --passDepth_;
}

template <class Call> void World::ForEachShownBehaviour(Call&& call) {
    // Objects in creation order, each one's behaviours in attachment order: the order of the
    // passes, for the rare notifications that go to every behaviour.
    std::uint64_t compactions = compactions_;
    // Sizes are read again on each turn, because a call may create objects or attach behaviours.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        for (size_t j = 0; j < object.behaviours_.size(); ++j) {
            Behaviour* b = object.behaviours_[j];
            if (!b->live_ || !b->started_) continue;
            call(*b);
            // Compacting frees objects and shifts the rest, so neither `object` nor the index can
            // be used any more.
            if (compactions != compactions_) return;
        }
    }
}

World::PassOrder World::OrderOf(const Behaviour& behaviour) {
    // The pass lists take equal orders to mean the same behaviour, so the attachment order has to
    // differ between behaviours of one object.
    return {behaviour.gameObject().id(), behaviour.attachOrder_};
}

void World::KeepInPasses(Behaviour& behaviour, bool live) {
    constexpr std::array<std::pair<Pass, FrameHook>, 4> kHooks = {
        {{Pass::Update, FrameHook::Update},
         {Pass::LateUpdate, FrameHook::LateUpdate},
         {Pass::FixedUpdate, FrameHook::FixedUpdate},
         {Pass::OnGUI, FrameHook::OnGUI}}};
    // A hook found empty took the behaviour out of its pass then: it is in no other list.
    for (auto [pass, hook] : kHooks)
        if (behaviour.Hooks(hook)) KeepInPass(pass, behaviour, live);
}

void World::NoteUnhooked(Behaviour& behaviour, FrameHook hook) {
    constexpr std::array<Pass, 4> kPasses = {Pass::Update, Pass::LateUpdate, Pass::FixedUpdate, Pass::OnGUI};
    // The position of the hook's bit is the index: a value of 4 has two trailing zeros and picks
    // FixedUpdate. The table must follow the order of the bits, and `hook` must hold exactly one.
    KeepInPass(kPasses[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(hook)))], behaviour, false);
}

void World::KeepInPass(Pass pass, Behaviour& behaviour, bool listed) {
    PassList& list = behaviourLists_[static_cast<size_t>(pass)];
    std::uint32_t& known = behaviour.passPlaces_[static_cast<size_t>(pass)];
    PassOrder order = OrderOf(behaviour);
    // The remembered place is good only while the entry there has this behaviour's order;
    // otherwise it is searched for.
    if (known >= list.size() || list[known].order != order) {
        size_t after = PlaceAfter(list, order);
        // No place yet: there is nothing to take out, or a new place is inserted where the order
        // puts it.
        if (after == 0 || list[after - 1].order != order) {
            if (!listed) return;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(after), {&behaviour, order});
            known = static_cast<std::uint32_t>(after);
            ++behaviourListEdits_;
            return;
        }
        known = static_cast<std::uint32_t>(after - 1);
    }
    PassEntry& entry = list[known];
    // Already as asked. No edit is counted, so a running pass needn't look itself up again.
    if ((entry.behaviour != nullptr) == listed) return;
    // Going off empties the place and coming back fills it, so the entries after it don't move.
    entry.behaviour = listed ? &behaviour : nullptr;
    if (listed)
        --emptyPlaces_;
    else
        ++emptyPlaces_;
    ++behaviourListEdits_;
}

size_t World::PlaceOf(Pass pass, Behaviour& behaviour) {
    static_assert(sizeof(Behaviour::passPlaces_) / sizeof(std::uint32_t) == static_cast<size_t>(Pass::Count));
    const PassList& list = behaviourLists_[static_cast<size_t>(pass)];
    std::uint32_t& known = behaviour.passPlaces_[static_cast<size_t>(pass)];
    PassOrder order = OrderOf(behaviour);
    // PlaceAfter gives the position past the entry, hence the minus 1. The behaviour must have a
    // place, even an empty one; a running pass can rely on that, as nothing is tidied meanwhile.
    if (known >= list.size() || list[known].order != order)
        known = static_cast<std::uint32_t>(PlaceAfter(list, order) - 1);
    return known;
}

void World::TidyPassLists() {
    // An empty place costs a pass a look; tidying moves the places after it, which then have
    // to be searched for again. So the lists wait until half of them is empty.
    if (emptyPlaces_ < 64) return;
    size_t places = 0;
    for (const PassList& list : behaviourLists_)
        places += list.size();
    // With 100 of 300 places empty nothing happens yet; from 150 on, the lists are swept.
    if (emptyPlaces_ * 2 < places) return;
    for (PassList& list : behaviourLists_)
        std::erase_if(list, [](const PassEntry& e) { return !e.behaviour; });
    emptyPlaces_ = 0;
    ++behaviourListEdits_;
}

size_t World::PlaceAfter(const PassList& list, PassOrder order) {
    // The list is in pass order, so the places after that position form its tail.
    auto tail =
        std::partition_point(list.begin(), list.end(), [&](const PassEntry& e) { return e.order <= order; });
    return static_cast<size_t>(tail - list.begin());
}

void World::SendApplicationPause(bool paused) {
    // Set before the notifications, so the handlers already find the new state.
    application_.paused_ = paused;
    ForEachShownBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    application_.focused_ = focused;
    ForEachShownBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    ForEachShownBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------
// Delayed calls and destruction

void World::AddDelayedCall(Behaviour& owner, std::function<void()> call, double due, float repeat) {
    delayedCalls_.push_back({Ref<Behaviour>(owner), std::move(call), due, repeat, ++delayedOrder_});
}

void World::CancelDelayedCalls(const Behaviour& owner) {
    // Entries are emptied, not erased, because RunDelayedCalls may be going through the vector by
    // index; it erases them when it ends.
    for (auto& c : delayedCalls_)
        if (c.owner.Raw() == &owner) c.call = nullptr;
}

bool World::HasDelayedCalls(const Behaviour& owner) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                       [&](const DelayedCall& c) { return c.owner.Raw() == &owner && c.call; });
}

void World::RunDelayedCalls() {
    // Being stable, the sort leaves calls due at the same time in the order they already had.
    std::stable_sort(delayedCalls_.begin(), delayedCalls_.end(),
                     [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
    // Calls added while this runs are appended past the count and wait for the next run.
    size_t count = delayedCalls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (delayedCalls_[i].due > time_.time_ + 1e-9) break;
        DelayedCall& entry = delayedCalls_[i];
        Behaviour* owner = entry.owner.Get();
        if (!entry.call || !owner || owner->removed()) {
            entry.call = nullptr;
            continue;
        }
        // Copied, because the call may add entries, which can move the vector's storage, or cancel
        // itself while running.
        auto call = entry.call;
        // The entry is updated before the call, as the reference may be stale after it. Repeats
        // count from the due time and run once per frame: due at 1.0 with a repeat of 0.1, a call
        // run at 1.25 is next due at 1.1 and runs again in the next frame.
        if (entry.repeat > 0)
            entry.due += entry.repeat;
        else
            entry.call = nullptr;
        call();
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return !c.call; });
}

void World::FlushDestruction() {
    for (size_t i = 0; i < pendingComponentRemovals_.size(); ++i)
        if (Component* c = pendingComponentRemovals_[i].Get()) c->gameObject().RemoveComponentNow(*c);
    pendingComponentRemovals_.clear();

    // Those not yet due move up in place; what a destruction here asks for is handled in this
    // same pass (it is appended, so indices stay valid).
    size_t later = 0;
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        GameObject* o = pendingDestroys_[i].object.Get();
        // Such entries aren't counted in `later`, so they drop out of the list.
        if (!o || o->destroying()) continue;
        if (pendingDestroys_[i].due > time_.time_ + 1e-9) {
            // If the first and third of three entries aren't due, the first stays, the third moves
            // to index 1 and the list ends with two.
            if (later != i) pendingDestroys_[later] = std::move(pendingDestroys_[i]);
            ++later;
        } else {
            DestroyNow(*o);
        }
    }
    pendingDestroys_.resize(later);
    // Compacting walks all the objects, so it waits until a quarter are gone: with 40 objects, 10.
    if (gone_ * 4 >= objects_.size()) CompactObjects();
}

void World::CompactObjects() {
    if (gone_ == 0) return;
    gone_ = 0;
    ++compactions_;
    // Without this a running pass would take its list as unedited and not go on to compare
    // compactions_, which makes it stop.
    ++behaviourListEdits_;
    // The tag lists go first: the test asks the objects themselves, which the last line frees.
    for (auto& [tag, list] : tagged_)
        std::erase_if(list, [](const GameObject* o) { return !o->IsAlive(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o || !o->IsAlive(); });
}

} // namespace engine
