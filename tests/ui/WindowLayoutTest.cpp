// Everything every window says fits its panel, in each of the eight languages: no line is cut
// off or wider than its box, no text shrinks to small print, no text leaves the picture it sits
// on, and no text runs into
// another text or into a picture beside it (a picture that holds the whole text is one it sits
// on). Every window of the title screen, the map and a
// level is opened as the screenshots open it, with long numbers where numbers count up.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/GameWindows.h"
#include "board/GameWorldFixture.h"
#include "platform/TextMeasure.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "text/LanguagePack.h"
#include "ui/BoostShop.h"
#include "ui/Help.h"
#include "ui/MenuManager.h"
#include "ui/Tutorial.h"

namespace {

using engine::GameObject;
using engine::Rect;

struct Language {
    const char* name;
    const char* country;
};
const Language kLanguages[] = {{"English", ""},          {"German", ""}, {"Spanish", ""},
                               {"Italian", ""},          {"French", ""}, {"Portuguese", "Portugal"},
                               {"Portuguese", "Brazil"}, {"Turkish", ""}};

// Best fit may take a window's text down to this share of its designed size, no further, or it
// reads as small print. Titles and banners are large enough to shrink inside their ribbon.
constexpr float kSmallestShare = 0.75f;

bool IsDisplayText(const engine::UiText& text) {
    const engine::Transform* parent = text.transform().parent();
    const std::string holder = parent ? parent->gameObject().name() : "";
    return holder == "Header" || holder == "Ribbon";
}

// A local rectangle of an element in screen pixels.
Rect OnScreen(const engine::UiRectTransform& element, Rect local) {
    Rect own = element.rect(), screen = element.ScreenRect();
    float sx = own.width > 0 ? screen.width / own.width : 1,
          sy = own.height > 0 ? screen.height / own.height : 1;
    return {screen.x + (local.x - own.x) * sx, screen.y + (local.y - own.y) * sy, local.width * sx,
            local.height * sy};
}

float Overlap(const Rect& a, const Rect& b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const Rect& inner, const Rect& outer, float slack = 1.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

bool IsAncestor(const GameObject& ancestor, const GameObject& of) {
    for (engine::Transform* at = of.transform().parent(); at; at = at->parent())
        if (&at->gameObject() == &ancestor) return true;
    return false;
}

void Collect(GameObject& object, const Rect& screen, std::vector<engine::UiText*>& texts,
             std::vector<engine::UiImage*>& images) {
    if (!object.activeInHierarchy()) return;
    if (auto* text = object.GetComponent<engine::UiText>(); text && !text->text.empty())
        texts.push_back(text);
    // A cover or a backdrop over the whole window lies under everything on purpose.
    if (auto* image = object.GetComponent<engine::UiImage>();
        image && image->sprite && !Inside(screen, image->rectTransform().ScreenRect(), 0))
        images.push_back(image);
    for (engine::Transform* child : object.transform().children())
        Collect(child->gameObject(), screen, texts, images);
}

// Where a text's lines are drawn, in screen pixels.
Rect DrawnText(const engine::UiText& text) {
    engine::UiText::Layout layout = text.ComputeLayout();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& line : layout.lines) {
        x0 = std::min(x0, line.topLeft.x);
        x1 = std::max(x1, line.topLeft.x + line.width);
        y1 = std::max(y1, line.topLeft.y);
        y0 = std::min(y0, line.topLeft.y - layout.lineHeight);
    }
    if (layout.lines.empty()) return {};
    return OnScreen(text.rectTransform(), {x0, y0, x1 - x0, y1 - y0});
}

// The nearest picture under a text: what it must stay on.
engine::UiImage* Backing(const engine::UiText& text) {
    for (engine::Transform* at = text.transform().parent(); at; at = at->parent())
        if (auto* image = at->gameObject().GetComponent<engine::UiImage>(); image && image->sprite)
            return image;
    return nullptr;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (engine::Transform* at = object.transform().parent(); at && at->parent(); at = at->parent())
        path = at->gameObject().name() + "/" + path;
    return path;
}

// What is wrong with the look of `window` as it is now; `where` names it in the messages.
std::vector<std::string> Audit(GameObject& window, const std::string& where) {
    std::vector<engine::UiText*> texts;
    std::vector<engine::UiImage*> images;
    Collect(window, window.GetComponent<engine::UiRectTransform>()->ScreenRect(), texts, images);
    std::vector<std::string> problems;
    auto report = [&](const engine::UiText& text, const std::string& what) {
        problems.push_back(where + ": " + PathOf(text.gameObject()) + " \"" + text.text + "\" " + what);
    };
    for (engine::UiText* text : texts) {
        engine::UiText::Layout layout = text->ComputeLayout();
        Rect box = text->rectTransform().rect();
        bool wraps = text->horizontalOverflow == engine::HorizontalWrapMode::Wrap;
        auto lines =
            engine::TextMeasure::Shared().BreakLines(text->text, layout.fontSize, wraps ? box.width : 0);
        bool scrolls = text->verticalOverflow == engine::VerticalWrapMode::Overflow;
        if (layout.lines.size() < lines.size()) report(*text, "loses lines at the bottom of its box");
        int designed = text->resizeTextForBestFit ? text->resizeTextMaxSize : text->fontSize;
        if (!IsDisplayText(*text) &&
            static_cast<float>(layout.fontSize) < kSmallestShare * static_cast<float>(designed))
            report(*text, "shrinks to small print: " + std::to_string(layout.fontSize) + " of " +
                              std::to_string(designed));
        for (const auto& line : layout.lines)
            if (line.width > box.width + 0.5f) report(*text, "has a line wider than its box: " + line.text);
        if (scrolls) continue;
        Rect drawn = DrawnText(*text);
        // A picture that holds the whole text is one it sits on (a pill, a tray), not one it hits.
        auto holds = [&](engine::UiImage* image) {
            return Inside(drawn, OnScreen(image->rectTransform(), image->DrawRect()));
        };
        bool onAPicture = std::any_of(images.begin(), images.end(), holds);
        if (engine::UiImage* backing = Backing(*text); backing && !holds(backing) && !onAPicture)
            report(*text, "leaves " + PathOf(backing->gameObject()));
        for (engine::UiText* other : texts)
            if (other < text && other->verticalOverflow != engine::VerticalWrapMode::Overflow &&
                Overlap(drawn, DrawnText(*other)) > 2)
                report(*text, "runs into \"" + other->text + "\"");
        // Images are listed in drawing order: a picture the text sits on, drawn after another,
        // covers that one under the text (a badge on an icon).
        auto coveredUnderText = [&](size_t below) {
            return std::any_of(images.begin() + static_cast<std::ptrdiff_t>(below) + 1, images.end(), holds);
        };
        for (size_t i = 0; i < images.size(); ++i) {
            engine::UiImage* image = images[i];
            if (!IsAncestor(image->gameObject(), text->gameObject()) && !holds(image) &&
                !coveredUnderText(i) &&
                Overlap(drawn, OnScreen(image->rectTransform(), image->DrawRect())) > 4)
                report(*text, "runs into the picture " + PathOf(image->gameObject()));
        }
    }
    return problems;
}

class WindowLayoutTest : public gameworld::GameWorld, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        QuillonGames::LanguagePack::Reset();
        QuillonGames::LanguagePack::SetDeviceLanguage(GetParam().name, GetParam().country);
        world.assets().AddText("Levels/9",
                               gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)));
    }
    void TearDown() override { QuillonGames::LanguagePack::Reset(); }

    std::string Where(const std::string& scene, const std::string& window) {
        return std::string(GetParam().name) + GetParam().country + " " + scene + "/" + window;
    }
    void Scene(const std::string& scene) {
        if (scene == "game") {
            LevelData::Reset();
            world.store().SetInt("OpenLevel", 9);
        }
        world.LoadSceneNow(scene);
        world.RunFrames(3);
    }
    std::vector<std::string> WindowNames() {
        std::vector<std::string> names;
        for (engine::Transform* child : MenuManager::Instance()->transform().children())
            names.push_back(child->gameObject().name());
        return names;
    }
    void Check(GameObject& window, const std::string& where) {
        for (const std::string& problem : Audit(window, where))
            problems.push_back(problem);
    }
    /// Opens each window of the scene in a fresh copy of the scene and checks it, with its pages.
    void CheckScene(const std::string& scene) {
        Scene(scene);
        std::vector<std::string> names = WindowNames();
        names.push_back("Help");
        for (const std::string& name : names) {
            Scene(scene);
            mainscript::score = 1234567;
            mainscript::reward = 1234;
            world.store().SetInt("Score1", 1234567);
            if (!OpenWindowByName(world, name)) continue;
            world.RunFrames(3);
            if (name == "Help") {
                CheckHelp();
                continue;
            }
            if (name == "MenuWin") world.RunUntil([] { return false; }, 240);
            GameObject& window = MenuManager::Instance()->transform().Find(name)->gameObject();
            if (auto* tutorial = window.GetComponent<Tutorial>(); tutorial && tutorial->label)
                for (const std::string& line : tutorial->labels) {
                    tutorial->label->text = line;
                    Check(window, Where(scene, name) + " line");
                }
            else if (auto* shop = window.GetComponent<BoostShop>())
                for (int type = 0; type < static_cast<int>(BoostShop::kBoostTypes); ++type) {
                    shop->SetBoost(type, {});
                    world.RunFrames(2);
                    Check(window, Where(scene, name) + " boost " + std::to_string(type));
                }
            else
                Check(window, Where(scene, name));
        }
    }
    void CheckHelp() {
        auto* help = world.FindObjectOfType<Help>();
        ASSERT_TRUE(help);
        for (size_t page = 0; page < help->windows.size(); ++page) {
            Check(help->gameObject(),
                  Where(world.ActiveSceneName(), "Help page " + std::to_string(page + 1)));
            help->Next();
        }
    }

    std::vector<std::string> problems;
};

TEST_P(WindowLayoutTest, EveryWindowOfEverySceneFitsItsPanel) {
    CheckScene("splash");
    CheckScene("map");
    CheckScene("game");
    // The banners across a level.
    for (const char* banner : {"LevelCleared", "OutOfMoves"}) {
        GameObject& shown = world.Find("Canvas")->transform().Find(banner)->gameObject();
        shown.SetActive(true);
        world.Frame();
        Check(shown, Where("game", banner));
        shown.SetActive(false);
    }
    std::string all;
    for (const std::string& problem : problems)
        all += problem + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLayoutTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             std::string name = std::string(info.param.name) + info.param.country;
                             return name;
                         });

} // namespace
