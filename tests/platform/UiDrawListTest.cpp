// The world's one user-interface list is kept between frames, its moved elements placed again
// when elements only moved, and built again only when the interface changed otherwise.
// Whatever changed, the kept list must equal one built from scratch.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiDrawList.h"
#include "platform/UiImage.h"
#include "platform/UiMask.h"
#include "platform/UiOutline.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"

namespace engine {
namespace {

// The members are set up in the order they are declared, and the constructor relies on it: the
// world must exist before an object is made in it, the panel before the icon that hangs under it,
// the holder before the world canvas. The references point at objects living in the scene's own
// world, so they must not be used once a case has destroyed what they name.
struct Scene {
    World world;
    Camera& camera;
    UiCanvas& overlay;
    UiCanvas& onCamera;
    GameObject& holder;
    UiCanvas& inWorld;
    UiImage& panel;
    UiImage& icon;
    UiImage& label;
    UiMask& mask;
    GameObject& bubble;

    // With no parent the object becomes a root of the world, outside any canvas until something
    // re-parents it.
    static GameObject& Object(World& world, const std::string& name, GameObject* parent = nullptr) {
        return world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
    // Gives every image the same 80 by 40 size. The case that sets a rectangle to the size it
    // already has depends on these numbers, so change both together.
    static UiImage& Image(World& world, const std::string& name, GameObject& parent, Vector2 at) {
        auto& image = Object(world, name, &parent).AddComponent<UiImage>();
        image.rectTransform().setSizeDelta({80, 40});
        image.rectTransform().setAnchoredPosition(at);
        return image;
    }

    // Each lambda runs on the spot, in its member's turn, so a component can be configured before
    // its reference is bound.
    Scene()
        : camera([this]() -> Camera& {
              auto& object = Object(world, "Main Camera");
              object.setTag("MainCamera");
              return object.AddComponent<Camera>();
          }()),
          overlay(Object(world, "Overlay").AddComponent<UiCanvas>()), onCamera([this]() -> UiCanvas& {
              auto& canvas = Object(world, "OnCamera").AddComponent<UiCanvas>();
              canvas.renderMode = UiRenderMode::ScreenSpaceCamera;
              return canvas;
          }()),
          holder(Object(world, "Holder")), inWorld([this]() -> UiCanvas& {
              auto& canvas = Object(world, "InWorld", &holder).AddComponent<UiCanvas>();
              canvas.renderMode = UiRenderMode::WorldSpace;
              // This canvas is only 2 by 2, which is why the marker below is cut down from the
              // usual 80 by 40 to 1 by 1.
              canvas.GetComponent<UiRectTransform>()->setSizeDelta({2, 2});
              return canvas;
          }()),
          panel(Image(world, "Panel", overlay.gameObject(), {0, 200})),
          icon(Image(world, "Icon", panel.gameObject(), {10, 0})),
          label(Image(world, "Label", onCamera.gameObject(), {0, -100})),
          mask(panel.gameObject().AddComponent<UiMask>()), bubble(Object(world, "Bubble")) {
        Image(world, "Marker", inWorld.gameObject(), {0, 0}).rectTransform().setSizeDelta({1, 1});
        icon.gameObject().AddComponent<UiOutline>();
        // One frame runs here so that no test starts with a world that has never been through a
        // frame.
        world.Frame();
    }
};

// The assertions that stop do so only for this function; the calling test carries on. The sizes
// must be checked first, since the loop reads the fresh list by the kept list's indices.
void ExpectSameList(const std::vector<UiDrawItem>& kept, const std::vector<UiDrawItem>& fresh) {
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        // Names the element in any failure below, as an index alone would not tell which one went
        // wrong.
        SCOPED_TRACE(kept[i].graphic->name());
        // Compares addresses, so both lists must hold the very same objects in the same drawing
        // order.
        EXPECT_EQ(kept[i].graphic, fresh[i].graphic);
        EXPECT_EQ(kept[i].screenRect, fresh[i].screenRect);
        EXPECT_FLOAT_EQ(kept[i].screenScale, fresh[i].screenScale);
        EXPECT_EQ(kept[i].clipped, fresh[i].clipped);
        // The clip rectangle counts only for a clipped item. Where the two flags differ, the check
        // above has already failed.
        if (kept[i].clipped) {
            EXPECT_EQ(kept[i].clip, fresh[i].clip);
        }
        EXPECT_EQ(kept[i].visible, fresh[i].visible);
        // A differing count ends the comparison, because the inner loop would otherwise read past
        // the shorter list of effects.
        ASSERT_EQ(kept[i].effects.size(), fresh[i].effects.size());
        for (size_t k = 0; k < kept[i].effects.size(); ++k) {
            EXPECT_EQ(kept[i].effects[k].offset, fresh[i].effects[k].offset);
            EXPECT_EQ(kept[i].effects[k].color, fresh[i].effects[k].color);
        }
    }
}

/// A test's name from the case's description.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // Test names may hold only letters, digits and underscores, so the rest is dropped: "an
    // element moves" becomes "anelementmoves". Names must also be unique within a suite, so two
    // descriptions may not differ in spaces or punctuation alone.
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// Told from the two counters, not from the items: Built means the build count moved, Placed that
// only the change count did, Kept that neither did. An item may still differ after Kept, as when
// an element that catches no pointer moves.
enum class Outcome { Kept, Placed, Built };

// Cases fill the fields by position, so the optional preparation stands last and may be left out.
struct ListCase {
    const char* what;
    std::function<void(Scene&)> change;
    Outcome outcome;
    /// Done before the list is taken as it was.
    std::function<void(Scene&)> prepare = nullptr;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Failures then show the description instead of raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.what;
}

class UiDrawListKept : public ::testing::TestWithParam<ListCase> {};

TEST_P(UiDrawListKept, EqualsAFreshListAndIsRebuiltOnlyWhenTheInterfaceChanged) {
    Scene scene;
    // An empty std::function throws when called, so a case without preparation has to be skipped
    // here.
    if (GetParam().prepare) GetParam().prepare(scene);
    // Takes in the preparation before the counters are read; otherwise its effects would be blamed
    // on the change under test.
    scene.world.Frame();
    UiDrawList& list = scene.world.uiDrawList();
    list.ItemsToDraw();
    std::uint64_t builds = list.builds(), changes = list.changes();
    // A frame with no change comes first as a control. If the change count rose by itself, Placed
    // could not be told from Kept, so the test stops there.
    scene.world.Frame();
    list.ItemsToDraw();
    ASSERT_EQ(list.changes(), changes) << "an unchanged frame keeps the list";

    GetParam().change(scene);
    scene.world.Frame();
    // The items are asked for before the counters are read again, so work done by this call counts
    // towards the outcome too.
    const std::vector<UiDrawItem>& kept = list.ItemsToDraw();
    // Builds are looked at first, so a build is reported as Built even if the change count rose
    // along with it.
    Outcome outcome = list.builds() != builds     ? Outcome::Built
                      : list.changes() != changes ? Outcome::Placed
                                                  : Outcome::Kept;
    EXPECT_EQ(outcome, GetParam().outcome);
    // Runs for every outcome. For Kept it is the check that leaving the counters alone did not
    // leave stale items behind.
    ExpectSameList(kept, UiDrawList::Collect(scene.world));
}

const ListCase kListCases[] = {
    {"an element moves",
     [](Scene& s) {
         s.icon.rectTransform().setAnchoredPosition({30, 5});
     },
     Outcome::Placed},
    {"a parent moves its children",
     [](Scene& s) {
         // Moves the panel by its plain transform, not its anchored position. The icon under it
         // and the panel's mask have to follow.
         s.panel.transform().setLocalPosition({100, 100, 0});
     },
     Outcome::Placed},
    {"an element grows",
     [](Scene& s) {
         s.panel.rectTransform().setSizeDelta({300, 90});
     },
     Outcome::Built},
    {"an element hides", [](Scene& s) { s.icon.gameObject().SetActive(false); }, Outcome::Built},
    {"a graphic is switched off", [](Scene& s) { s.label.setEnabled(false); }, Outcome::Built},
    {"a new element appears",
     [](Scene& s) {
         Scene::Image(s.world, "New", s.panel.gameObject(), {0, 0});
     },
     Outcome::Built},
    {"an element is destroyed", [](Scene& s) { s.world.Destroy(s.icon.gameObject()); }, Outcome::Built},
    {"a canvas is drawn in another order", [](Scene& s) { s.overlay.sortingOrder = 5; }, Outcome::Built},
    {"the camera moves under a camera canvas",
     [](Scene& s) {
         s.camera.transform().setPosition({3, 1, -10});
     },
     Outcome::Placed},
    {"the camera moves over a world canvas alone",
     [](Scene& s) {
         // The camera canvas is hidden in the preparation, so the change must be noticed through
         // the world canvas alone.
         s.camera.transform().setPosition({-2, 1, -10});
     },
     Outcome::Placed, [](Scene& s) { s.onCamera.gameObject().SetActive(false); }},
    {"the camera zooms", [](Scene& s) { s.camera.orthographicSize = 4; }, Outcome::Built},
    {"the plain object holding a world canvas moves",
     [](Scene& s) {
         // The holder has no interface component of its own; the canvas moves only because an
         // ancestor did.
         s.holder.transform().setPosition({1, 2, 0});
     },
     Outcome::Placed},
    {"the screen changes size", [](Scene& s) { s.world.screen().SetSize(600, 900); }, Outcome::Built},
    {"an element is re-parented",
     [](Scene& s) { s.icon.transform().SetParent(&s.overlay.transform(), false); }, Outcome::Built},
    {"an object outside the interface is re-parented",
     [](Scene& s) { s.world.CreateGameObject("Mesh").transform().SetParent(&s.bubble.transform(), false); },
     Outcome::Kept},
    {"an element leaves for an object outside the interface",
     [](Scene& s) { s.icon.transform().SetParent(&s.bubble.transform(), false); }, Outcome::Built},
    {"a plain object holding an element is put into the interface",
     [](Scene& s) { s.bubble.transform().SetParent(&s.panel.transform(), false); }, Outcome::Built,
     [](Scene& s) {
         // The bubble is a root object, so this image starts under no canvas and enters the
         // interface only when the bubble is put under the panel.
         Scene::Image(s.world, "Carried", s.bubble, {0, 0});
     }},
    {"an element appears as its parent grows",
     [](Scene& s) {
         // Two changes fall in one frame, and the new size must not hide the new element: the
         // outcome has to cover both.
         Scene::Image(s.world, "New", s.overlay.gameObject(), {0, -50});
         s.panel.rectTransform().setSizeDelta({200, 60});
     },
     Outcome::Built},
    {"an element hides as the canvas it sits on changes size",
     [](Scene& s) {
         s.label.gameObject().SetActive(false);
         s.overlay.referenceResolution = {1080, 1920};
     },
     Outcome::Built},
    {"the rectangle that elements are laid out in goes",
     [](Scene& s) { s.world.Destroy(*s.bubble.GetComponent<UiRectTransform>()); }, Outcome::Built,
     [](Scene& s) {
         // The change removes only the bubble's rectangle. The bubble and the filler stay, so the
         // filler loses the rectangle it was stretched over without being touched itself.
         s.bubble.transform().SetParent(&s.overlay.transform(), false);
         s.bubble.AddComponent<UiRectTransform>().setSizeDelta({300, 300});
         // Stretched over its parent, so its size is read from the parent's rectangle.
         Scene::Image(s.world, "Filler", s.bubble, {0, 0}).rectTransform().setAnchors({0, 0}, {1, 1});
     }},
    {"the mask stops showing its own graphic", [](Scene& s) { s.mask.showMaskGraphic = false; },
     Outcome::Kept},
    {"a colour changes",
     [](Scene& s) {
         // The icon carries an outline, so the comparison covers its effect colours as well as its
         // place.
         s.icon.color = Color{1, 0, 0, 0.5f};
     },
     Outcome::Kept},
    {"a rectangle is set to the size it has",
     [](Scene& s) {
         // The panel got 80 by 40 from the scene, so the setter receives an equal value, which
         // must not count as a change.
         s.panel.rectTransform().setSizeDelta({80, 40});
     },
     Outcome::Kept},
    // Only drawing needs where it stands: hit tests answer as before.
    {"an element that catches no pointer moves",
     [](Scene& s) {
         // The counters must stand still although the icon goes from (10, 0) to (-25, 5), yet the
         // kept item's rectangle must match the fresh one.
         s.icon.rectTransform().setAnchoredPosition({-25, 5});
     },
     Outcome::Kept, [](Scene& s) { s.icon.raycastTarget = false; }},
    // The hover test must run again: the control under the pointer may be another now.
    {"a button is switched off",
     [](Scene& s) { s.icon.gameObject().GetComponent<UiButton>()->setEnabled(false); }, Outcome::Built,
     [](Scene& s) { s.icon.gameObject().AddComponent<UiButton>(); }},
    {"an object outside the interface moves",
     [](Scene& s) {
         s.bubble.transform().setPosition({2, 2, 0});
     },
     Outcome::Kept},
    {"an object outside the interface comes and goes",
     [](Scene& s) {
         // Adding a component, creating an object and switching both off touch no canvas, so none
         // of it may disturb the list.
         s.bubble.AddComponent<SpriteRenderer>().setEnabled(false);
         s.world.CreateGameObject("Dot").SetActive(false);
     },
     Outcome::Kept},
};

INSTANTIATE_TEST_SUITE_P(Changes, UiDrawListKept, ::testing::ValuesIn(kListCases), CaseName<ListCase>);

// A rebuild visits again only the branches where something changed and takes the others over
// whole. Each change here happens in the frame where an element appears in another canvas, so
// the list is built again around it; then the masks and what they cut move, so the elements
// taken over are placed again through their new places in the list.
struct TakeOverCase {
    const char* what;
    // There is no expected outcome to fill in, since every case here must lead to exactly one
    // build.
    std::function<void(Scene&)> change;
    std::function<void(Scene&)> prepare = nullptr;
};

void PrintTo(const TakeOverCase& c, std::ostream* os) {
    *os << c.what;
}

class UiDrawListTakeOver : public ::testing::TestWithParam<TakeOverCase> {};

TEST_P(UiDrawListTakeOver, MissesNoChangeInTheBranchesItTakesOver) {
    Scene scene;
    // A second mask, drawn after the first: its area moves in the list when one comes before it.
    scene.label.gameObject().AddComponent<UiMask>();
    // Gives the second mask something to cut, so a wrong clip shows up in the comparison.
    Scene::Image(scene.world, "Clipped", scene.label.gameObject(), {5, 5});
    if (GetParam().prepare) GetParam().prepare(scene);
    scene.world.Frame();
    UiDrawList& list = scene.world.uiDrawList();
    list.ItemsToDraw();
    std::uint64_t builds = list.builds();

    GetParam().change(scene);
    // No case touches the world canvas, so this addition lies in a different branch from the
    // change being tested.
    Scene::Image(scene.world, "Elsewhere", scene.inWorld.gameObject(), {0, 0});
    scene.world.Frame();
    // The change and the new element must share a single build. The count is read before the items
    // are asked for, so that build has to happen within the frame.
    EXPECT_EQ(list.builds(), builds + 1);
    {
        // The braces end this trace before the second half, whose failures carry their own label.
        SCOPED_TRACE("built again");
        ExpectSameList(list.ItemsToDraw(), UiDrawList::Collect(scene.world));
    }

    builds = list.builds();
    // Moves both masked elements, which carry their children along. The icon is not used here
    // because one case has destroyed it by now.
    scene.panel.transform().setLocalPosition({-40, 120, 0});
    scene.label.rectTransform().setAnchoredPosition({30, -60});
    scene.world.Frame();
    EXPECT_EQ(list.builds(), builds) << "moves alone place again";
    SCOPED_TRACE("placed again");
    ExpectSameList(list.ItemsToDraw(), UiDrawList::Collect(scene.world));
}

const TakeOverCase kTakeOverCases[] = {
    {"an element moves",
     [](Scene& s) {
         s.icon.rectTransform().setAnchoredPosition({30, 5});
     }},
    {"an element moves through its parent",
     [](Scene& s) {
         s.panel.transform().setLocalPosition({90, 10, 0});
     }},
    {"an element is re-parented",
     [](Scene& s) { s.icon.transform().SetParent(&s.label.transform(), false); }},
    {"an element goes to the end of its siblings",
     [](Scene& s) {
         // Leaving and coming back within one frame ends with the same parent, but the icon now
         // comes after the sibling instead of before it. Only the order differs, so comparing
         // parents would miss it.
         s.icon.transform().SetParent(&s.overlay.transform(), false);
         s.icon.transform().SetParent(&s.panel.transform(), false);
     },
     [](Scene& s) {
         Scene::Image(s.world, "Sibling", s.panel.gameObject(), {-20, 0});
     }},
    {"an element hides", [](Scene& s) { s.icon.gameObject().SetActive(false); }},
    {"a hidden element is shown", [](Scene& s) { s.icon.gameObject().SetActive(true); },
     [](Scene& s) { s.icon.gameObject().SetActive(false); }},
    {"a plain object holding an element is shown", [](Scene& s) { s.bubble.SetActive(true); },
     [](Scene& s) {
         // Hidden again before the first frame of the test, so the carried image is not yet shown
         // when the list is first taken.
         s.bubble.transform().SetParent(&s.label.transform(), false);
         Scene::Image(s.world, "Carried", s.bubble, {0, 0});
         s.bubble.SetActive(false);
     }},
    {"an element is re-sized",
     [](Scene& s) {
         s.icon.rectTransform().setSizeDelta({12, 70});
     }},
    {"the parent of a stretched element is re-sized",
     [](Scene& s) {
         // Only the label is touched. The filler is anchored to its corners, so its size must
         // follow although nothing was set on it.
         s.label.rectTransform().setSizeDelta({200, 10});
     },
     [](Scene& s) {
         Scene::Image(s.world, "Filler", s.label.gameObject(), {0, 0})
             .rectTransform()
             .setAnchors({0, 0}, {1, 1});
     }},
    {"the canvases are drawn in another order", [](Scene& s) { s.overlay.sortingOrder = 3; }},
    {"an outline is switched off", [](Scene& s) { s.icon.GetComponent<UiOutline>()->setEnabled(false); }},
    {"an outline is added", [](Scene& s) { s.label.gameObject().AddComponent<UiOutline>(); }},
    {"a mask is switched off", [](Scene& s) { s.mask.setEnabled(false); }},
    {"a mask comes before the one that stays",
     [](Scene& s) {
         // Added last in the overlay, this mask comes after the panel's and before the label's, so
         // the label's mask goes from second to third.
         auto& front = Scene::Image(s.world, "FrontMask", s.overlay.gameObject(), {0, -300});
         front.gameObject().AddComponent<UiMask>();
         Scene::Image(s.world, "InFront", front.gameObject(), {0, 0});
     }},
    {"an element is destroyed", [](Scene& s) { s.world.Destroy(s.icon.gameObject()); }},
    {"an element that catches no pointer moves",
     [](Scene& s) {
         s.icon.rectTransform().setAnchoredPosition({7, 7});
     },
     [](Scene& s) { s.icon.raycastTarget = false; }},
    {"nothing else changes", [](Scene&) {}},
};

INSTANTIATE_TEST_SUITE_P(Changes, UiDrawListTakeOver, ::testing::ValuesIn(kTakeOverCases),
                         CaseName<TakeOverCase>);

// The hover test is skipped while neither the pointer nor the interface moves; a button that
// slides under a resting pointer must still be entered, and left when it slides away.
TEST(UiHoverWithARestingPointer, FollowsTheInterfaceMovingUnderIt) {
    World world;
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto& object = world.CreateGameObject("Button", &canvas.transform());
    object.AddComponent<UiImage>().rectTransform().setSizeDelta({100, 100});
    auto& button = object.AddComponent<UiButton>();
    object.GetComponent<UiRectTransform>()->setAnchoredPosition({200, 0});
    // The middle of the canvas. The button, 100 wide and 200 to the right, spans x from 420 to 520
    // and so misses the pointer at 270.
    world.input().MouseMove({270, 480});
    // Several frames let the pointer come to rest, so what follows cannot lean on the mouse having
    // just moved.
    world.RunFrames(3);
    EXPECT_EQ(button.state(), UiSelectable::State::Normal);

    // Now the button spans 220 to 320, over the pointer. No mouse event is sent, so only the
    // interface's own movement can cause the highlight, and one frame must be enough.
    object.GetComponent<UiRectTransform>()->setAnchoredPosition({0, 0});
    world.Frame();
    EXPECT_EQ(button.state(), UiSelectable::State::Highlighted);
    // With nothing moving, the highlight must last through the frames in which the hover test may
    // be skipped.
    world.RunFrames(3);
    EXPECT_EQ(button.state(), UiSelectable::State::Highlighted);

    // The button now spans 20 to 120, so the resting pointer is outside it again.
    object.GetComponent<UiRectTransform>()->setAnchoredPosition({-200, 0});
    world.Frame();
    EXPECT_EQ(button.state(), UiSelectable::State::Normal);
}

// A graphic that catches no pointer is placed only when drawn; made to catch it, it is found
// where it stands now, not where it stood when it was last placed.
TEST(UiHitTest, FindsAGraphicMadeToCatchThePointerWhereItStandsNow) {
    World world;
    auto& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto& label = world.CreateGameObject("Label", &canvas.transform()).AddComponent<UiImage>();
    label.raycastTarget = false;
    label.rectTransform().setSizeDelta({100, 100});
    label.rectTransform().setAnchoredPosition({200, 0});
    // 470 is the middle, 270, plus the label's offset of 200, so the pointer stands on the label's
    // centre.
    world.input().MouseMove({470, 480});
    world.RunFrames(2);
    // No frame runs between the switch and the question, so the answer must come from the flag and
    // place as they are at the call.
    label.raycastTarget = true;
    EXPECT_TRUE(world.input().IsPointerOverUI());
    label.raycastTarget = false;

    // Moved while it catches nothing, which is when its place for hit tests could fall behind.
    label.rectTransform().setAnchoredPosition({0, 0});
    world.RunFrames(2);
    EXPECT_FALSE(world.input().IsPointerOverUI());
    label.raycastTarget = true;
    // The pointer is still at 470 and the label now spans 220 to 320. A true answer here would
    // mean the old place was used.
    EXPECT_FALSE(world.input().IsPointerOverUI()) << "where it stood";
    world.input().MouseMove({270, 480});
    world.Frame();
    EXPECT_TRUE(world.input().IsPointerOverUI()) << "where it stands";
}

} // namespace
} // namespace engine
