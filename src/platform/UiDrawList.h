#pragma once
// Every graphic of every shown root canvas in drawing order (back to front): canvases by their
// sorting order, then the hierarchy depth first. The window draws this list; the event system
// walks it from the front to find what the pointer is over. The world keeps one list, shared by
// both, and builds it again only when the user interface changed, visiting only the branches
// where something changed (the others are taken over whole); when elements only moved, it
// places again just the moved ones.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Camera;
class GameObject;
class UiCanvas;
class UiGraphic;
class UiMask;
class UiShadow;
class World;

struct UiEffectCopy {
    /// Screen pixels.
    Vector2 offset;
    Color color;
    /// The effect that makes this copy.
    const UiShadow* source = nullptr;
};

struct UiDrawItem {
    UiGraphic* graphic = nullptr;
    /// Screen pixels, lower-left origin.
    Rect screenRect;
    /// Screen pixels per canvas unit.
    float screenScale = 1;
    /// Masks above the graphic: it shows only inside `clip`.
    bool clipped = false;
    Rect clip;
    /// False for a mask that hides its own graphic.
    bool visible = true;
    /// The mask on the graphic's own object, if any.
    const UiMask* mask = nullptr;
    /// Shadow and outline copies, drawn before the graphic.
    std::vector<UiEffectCopy> effects;

    /// The point is inside the graphic and inside its clip.
    bool Contains(Vector2 screen) const;
};

class UiDrawList {
public:
    explicit UiDrawList(World& world) : world_(world) {}

    /// Brings the list up to date for hit tests and returns changes(). It is built again only
    /// when an element appeared, disappeared, was re-parented or changed its rectangle, or the
    /// screen, the camera's zoom or the order of the canvases changed; when elements only moved
    /// (or the camera did), the moved ones that catch the pointer are placed again; the others
    /// wait until the list is drawn.
    std::uint64_t UpdateForHits();
    /// The frontmost graphic under a screen point that catches the pointer; nullptr when none.
    UiGraphic* Raycast(Vector2 screen);
    /// The whole list up to date and placed, with the colours of the effect copies and the
    /// masks' own visibility as they are now (those may change without the list changing).
    const std::vector<UiDrawItem>& ItemsToDraw();
    /// How many times the list was built from scratch.
    std::uint64_t builds() const { return builds_; }
    /// How many times the list was built or graphics that catch the pointer were placed again;
    /// while it stays, hit tests answer as before (unless a graphic was made to catch the
    /// pointer or not).
    std::uint64_t changes() const { return changes_; }

    /// Places every root canvas on the screen, then lists its graphics back to front.
    static std::vector<UiDrawItem> Collect(World& world);

    /// A mask's screen rectangle, cut by the masks above it.
    struct ClipArea {
        const GameObject* owner = nullptr;
        /// Index of the area above, or -1.
        int parent = -1;
        Rect screen;
    };
    enum class Wait : std::uint8_t {
        None,
        /// It moved since it was placed.
        Moved,
        /// It was never placed: its effects are not found yet either.
        Unplaced,
    };
    /// One visited object and the part of the list that its branch holds.
    struct Branch {
        const GameObject* object = nullptr;
        std::uint64_t id = 0;
        /// The clip area the branch is cut by from above, or -1.
        int clipIn = -1;
        /// The area of the object's own mask, or -1.
        int ownClip = -1;
        /// Its items: the object's own first, then those of the objects below it.
        std::uint32_t itemBegin = 0, ownItemEnd = 0, itemEnd = 0;
        std::uint32_t clipBegin = 0, clipEnd = 0;
        /// The index after the last branch below it.
        std::uint32_t branchEnd = 0;
    };
    /// The list with what placing its elements again needs.
    struct Layout {
        std::vector<UiDrawItem> items;
        std::vector<ClipArea> clips;
        /// For each item, the index of the area it is cut by, or -1.
        std::vector<int> itemClips;
        /// For each item, the id of its object.
        std::vector<std::uint64_t> itemObjects;
        /// For each item, whether it waits to be placed (it catches no pointer, so only drawing
        /// needs it), and how many do.
        std::vector<Wait> itemWaits;
        size_t waiting = 0;
        std::vector<UiCanvas*> roots;
        /// Depth first, as visited.
        std::vector<Branch> branches;
    };

private:
    /// What the list depends on beyond the elements' own changes.
    struct Key {
        std::uint64_t uiVersion = ~std::uint64_t{0};
        int screenWidth = 0;
        int screenHeight = 0;
        const Camera* camera = nullptr;
        float cameraSize = 0;
        bool operator==(const Key&) const = default;
        /// Seen on the same screen through the same camera.
        bool SameView(const Key& other) const {
            return screenWidth == other.screenWidth && screenHeight == other.screenHeight &&
                   camera == other.camera && cameraSize == other.cameraSize;
        }
    };
    Key CurrentKey() const;
    bool CanvasOrderChanged() const;
    /// Lists the graphics into `layout`; with the last list, branches where nothing changed are
    /// taken from it and graphics that did not move keep their rectangles; with `placeAll`
    /// false, graphics that catch no pointer wait to be placed.
    static void Build(World& world, Layout* last, std::uint64_t lastPlaced, std::uint64_t lastShapes,
                      bool placeAll, Layout& layout);
    void Update();
    void Rebuild(bool keepPlaced);
    /// Places again the elements whose transforms moved since the list was last placed.
    void PlaceMoved();
    /// PlaceMoved within one branch; true when a graphic that catches the pointer was placed.
    bool PlaceMovedIn(const Branch& branch, bool all);
    /// Places an item that waited to be placed.
    void PlaceWaiting(size_t item);

    World& world_;
    Key key_;
    Layout layout_;
    /// The list before the last, kept for its room.
    Layout spare_;
    std::vector<std::pair<const UiCanvas*, int>> canvasOrders_;
    /// The world's count of interface moves and its transform version when the list was placed.
    std::uint64_t movesSeen_ = 0;
    /// The world's count of rectangle shape changes when the list was placed.
    std::uint64_t shapesSeen_ = 0;
    std::uint64_t placedAt_ = 0;
    std::uint64_t builds_ = 0;
    std::uint64_t changes_ = 0;
};

} // namespace engine
