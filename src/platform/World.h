#pragma once
// One running game: the scene objects and every engine service, and the frame in its fixed order.
// Everything is reached through the World of an object; there is no global engine state.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/Time.h"

namespace engine {

class Camera;
class Physics2D;
class Input;
class Audio;
class Tweens;
class SettingsStore;
class Gui;
class UiDrawList;

struct WorldConfig {
    /// Headless worlds advance by a fixed frame time and draw nothing.
    bool headless = true;
    float headlessFrameTime = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    /// Store file; empty keeps the store in memory.
    std::filesystem::path storeFile;
    std::vector<std::filesystem::path> assetRoots = Assets::DefaultRoots();
    int screenWidth = 540;
    int screenHeight = 960;
};

/// The components of one exact type: switched on ones on shown objects, and all attached to
/// living objects; each in creation order of the objects.
struct ComponentLists {
    std::vector<Component*> live;
    std::vector<Component*> attached;
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects -------------------------------------------------------------------------
    /// Creates an active object at the root (or under `parent`, keeping local values zero).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Copies a template into the scene: built inactive, placed, then activated (Awake and
    /// OnEnable run inside this call, Start before the object's first Update).
    GameObject& Instantiate(const Template& original, Vector3 position, float rotation = 0,
                            Transform* parent = nullptr);
    /// Instantiate by template name; nullptr (logged) when there is no such template.
    GameObject* Instantiate(const std::string& templateName, Vector3 position, float rotation = 0,
                            Transform* parent = nullptr);
    /// Destroys at the end of this frame, or `delay` seconds of game time later.
    void Destroy(GameObject& object, float delay = 0);
    /// Removes a component at the end of this frame.
    void Destroy(Component& component);
    /// Destroys at once: callbacks run and references read empty before this returns.
    void DestroyImmediate(GameObject& object);
    /// Keeps the object (a root) when another scene is loaded.
    void DontDestroyOnLoad(GameObject& object);

    /// First shown object with that name, in creation order.
    GameObject* Find(std::string_view name) const;
    /// First shown object with that tag, in creation order.
    GameObject* FindWithTag(std::string_view tag) const;
    /// Every shown object with that tag, in creation order.
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// First switched-on component of type T on a shown object.
    template <class T> T* FindObjectOfType() const {
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy() && !o->destroying())
                for (T* t : o->GetComponents<T>())
                    if (t->enabled()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o && o->activeInHierarchy() && !o->destroying())
                for (T* t : o->GetComponents<T>())
                    if (t->enabled()) out.push_back(t);
        return out;
    }
    /// Switched-on components of exactly type T on shown objects, in creation order; a lookup
    /// kept up to date as components come and go, for the per-frame questions (cameras, canvases).
    template <class T> std::vector<T*> LiveOfType() const {
        std::vector<T*> out;
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it == byType_.end()) return out;
        for (Component* c : it->second.live)
            out.push_back(static_cast<T*>(c));
        return out;
    }
    /// The same index itself, without a copy: valid until a component comes, goes or is switched.
    template <class T> const std::vector<Component*>& LiveList() const {
        static const std::vector<Component*> none;
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? none : it->second.live;
    }
    /// Components of exactly type T, switched on or not, on living objects, in creation order
    /// of the objects: valid until a component of that type comes or goes.
    template <class T> const std::vector<Component*>& AttachedList() const {
        static const std::vector<Component*> none;
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? none : it->second.attached;
    }
    /// Every living object in creation order (tests, renderers).
    std::vector<GameObject*> AllObjects() const;
    size_t ObjectCount() const;

    // --- scenes --------------------------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    /// Loads the scene at the end of this frame: every object not kept is destroyed, the
    /// builder runs, then SceneLoaded is raised.
    void LoadScene(const std::string& name);
    /// Loads at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    /// True while a scene's objects are being removed for the next scene, or the world ends:
    /// nothing made then would belong anywhere.
    bool TearingDown() const { return tearingDown_; }
    /// Raised with the scene name once the old scene is gone, before the new one is built (the
    /// window fits the screen to its shape here, so the new scene lays out for it).
    Event<const std::string&> SceneLoading;
    /// Raised with the scene name after a scene has loaded.
    Event<const std::string&> SceneLoaded;
    /// Raised with the scene name once the old scene is gone, before the new one is built.
    Event<const std::string&> SceneBuilding;

    // --- the frame -----------------------------------------------------------------------
    /// Runs one frame. Headless worlds use the fixed frame time; otherwise `frameSeconds`.
    void Frame(float frameSeconds = -1);
    /// Seconds of game time until the world next needs a frame although nothing happens to it
    /// (no input): 0 while something moves or waits frame by frame (a routine, a tween, a body);
    /// otherwise the time to the first timed routine, delayed call or timed destruction;
    /// infinity when nothing is due. A window waits that long when its picture stands still.
    double SecondsUntilDue() const;
    /// Runs `count` frames.
    void RunFrames(int count);
    /// Runs frames until `done` holds or `maxFrames` have run; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    /// Called in the render step of every frame (the window backend draws there).
    void SetRenderer(std::function<void(World&)> renderer) { renderer_ = std::move(renderer); }
    /// Hook run after the input step, before Start/Update (scripted drivers such as the autoplay).
    void SetFrameDriver(std::function<void(World&)> driver) { driver_ = std::move(driver); }
    /// Raised at the very end of every frame, after destruction and scene loads (rule checks).
    Event<> FrameEnded;
    /// Raised once as the world goes, after its last object: class-wide game state resets here.
    Event<> Ended;

    // --- platform notifications ------------------------------------------------------------
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // --- services --------------------------------------------------------------------------
    Time& time() { return time_; }
    /// Puts the clock where another run's stood after `frames` frames (a replay starting mid-session).
    void RestoreClock(double time, double fixedTime, std::int64_t frames, std::int64_t fixedSteps);
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    TemplateLibrary& templates() { return templates_; }
    Assets& assets() { return assets_; }
    Application& application() { return application_; }
    Screen& screen() { return screen_; }
    SettingsStore& store() { return *store_; }
    Physics2D& physics() { return *physics_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    Tweens& tweens() { return *tweens_; }
    Gui& gui() { return *gui_; }
    /// The user interface's graphics in drawing order, shared by input and rendering.
    UiDrawList& uiDrawList() { return *uiDrawList_; }
    const WorldConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    /// The camera tagged "MainCamera", else the first camera; nullptr when none.
    Camera* mainCamera() const;

    /// Bumped whenever any transform changes; physics re-syncs contact areas when it moved.
    std::uint64_t transformVersion() const { return transformVersion_; }
    /// Returns the new version.
    std::uint64_t NoteTransformChanged(const Transform& transform) {
        if (transform.feedsUi()) ++uiMoves_;
        return ++transformVersion_;
    }
    /// Bumped whenever the user interface may have changed shape: an element was re-parented or
    /// resized, or a component came, went or was switched.
    std::uint64_t uiVersion() const { return uiVersion_; }
    /// Bumped whenever a transform the user interface's list depends on moved.
    std::uint64_t uiMoves() const { return uiMoves_; }
    void NoteUiChanged() { ++uiVersion_; }
    /// Counts the changes of shape of the interface's rectangles (resized, anchored anew, a
    /// canvas resized, a rectangle or canvas came or went): screen rectangles placed before may
    /// no longer hold below that transform even where nothing moved.
    std::uint64_t uiShapes() const { return uiShapes_; }
    void NoteUiShapeChanged(Transform& transform) {
        transform.NoteReshaped(++uiShapes_);
        ++uiVersion_;
    }
    /// Bumped whenever a component comes, goes or is switched on or off (the live index changed).
    std::uint64_t liveChanges() const { return liveChanges_; }
    /// A behaviour turned out to have no code for a frame hook: that pass leaves it out.
    void NoteUnhooked(Behaviour& behaviour, FrameHook hook);

    // Engine-internal bookkeeping, called by objects and behaviours.
    void NoteLive(Component& component, bool live);
    /// An object was destroyed: it stays in the lists, passed over, until they are compacted.
    void NoteGone() { ++gone_; }
    /// A component came to or left an object (for AttachedList).
    void NoteAttached(Component& component, bool attached);
    /// An object's tag changes from `from` to `to` (the searches by tag go by it).
    void NoteTag(GameObject& object, const std::string& from, const std::string& to);
    /// Numbers behaviours as they are attached.
    std::uint64_t NextAttachOrder() { return ++attachOrders_; }
    void QueueStart(Behaviour& behaviour);
    void AddDelayedCall(Behaviour& owner, std::function<void()> call, double due, float repeat);
    void CancelDelayedCalls(const Behaviour& owner);
    bool HasDelayedCalls(const Behaviour& owner) const;

private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        std::function<void()> call;
        double due;
        float repeat;
        std::uint64_t order;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        double due;
    };

    GameObject& CreateObject(std::string name, Transform* parent, bool active);
    /// True when a change of this component may change the user interface's list.
    static bool ShapesUi(const Component& component);
    void AdvanceClock(float frameSeconds);
    void RunFixedStep();
    void RunStarts();
    /// Which of the behaviour lists a pass goes through: one per frame hook.
    enum class Pass { Update, LateUpdate, FixedUpdate, OnGUI, Count };
    template <class Call> void ForEachLiveBehaviour(Pass pass, Call&& call);
    /// Every started behaviour on a shown object, in the passes' order.
    template <class Call> void ForEachShownBehaviour(Call&& call);
    /// Where a behaviour stands in a pass: its object's creation, then its place on the object.
    using PassOrder = std::pair<std::uint64_t, std::uint64_t>;
    static PassOrder OrderOf(const Behaviour& behaviour);
    /// One place in a pass list; a behaviour that left keeps its place empty until the lists
    /// are tidied between passes, so a running pass keeps its footing.
    struct PassEntry {
        Behaviour* behaviour;
        PassOrder order;
    };
    using PassList = std::vector<PassEntry>;
    /// Puts a behaviour that came or went into or out of the pass lists of its hooks.
    void KeepInPasses(Behaviour& behaviour, bool live);
    void KeepInPass(Pass pass, Behaviour& behaviour, bool listed);
    /// Drops the empty places once enough have gathered.
    void TidyPassLists();
    /// Index of the first place of `list` after that position.
    static size_t PlaceAfter(const PassList& list, PassOrder order);
    /// Index of the behaviour's place in that pass's list (it must have one).
    size_t PlaceOf(Pass pass, Behaviour& behaviour);
    void RunDelayedCalls();
    void FlushDestruction();
    void DestroyNow(GameObject& object);
    void ProcessSceneLoad();
    /// Drops the destroyed objects from the lists (a scene load always; the end of a frame
    /// once they are a good part of them, as every search passes over them until then).
    void CompactObjects();

    WorldConfig config_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    TemplateLibrary templates_;
    Assets assets_;
    Application application_;
    Screen screen_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<UiDrawList> uiDrawList_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t nextObjectId_ = 1;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t delayedOrder_ = 0;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentRemovals_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::string activeScene_;
    std::string pendingScene_;
    std::function<void(World&)> renderer_;
    std::function<void(World&)> driver_;
    std::uint64_t transformVersion_ = 0;
    std::uint64_t uiVersion_ = 0;
    std::uint64_t uiMoves_ = 0;
    std::uint64_t uiShapes_ = 0;
    std::uint64_t liveChanges_ = 0;
    /// By exact type; a component keeps a pointer to its entry (the map's entries stay put).
    std::unordered_map<std::type_index, ComponentLists> byType_;
    ComponentLists& ListsOf(Component& component);
    /// The objects of each tag in creation order, the destroyed ones until they are compacted.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    const std::vector<GameObject*>& Tagged(std::string_view tag) const;
    /// The live cameras' list, asked for many times a frame.
    const std::vector<Component*>* cameras_ = nullptr;
    /// Objects destroyed since the lists were last compacted.
    size_t gone_ = 0;
    std::uint64_t compactions_ = 0;
    // The switched-on behaviours of shown objects each pass goes through, in pass order, kept
    // up to date as they come and go.
    std::array<PassList, static_cast<size_t>(Pass::Count)> behaviourLists_;
    /// Bumped by every change of those lists and every compaction: a running pass finds its
    /// place again, or stops.
    std::uint64_t behaviourListEdits_ = 0;
    size_t emptyPlaces_ = 0;
    int passDepth_ = 0;
    std::uint64_t attachOrders_ = 0;
    bool tearingDown_ = false;
};

} // namespace engine
