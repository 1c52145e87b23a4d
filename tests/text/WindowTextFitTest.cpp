// Every window title, banner and button caption of both real scenes, laid out in each language by
// the game's own text layout in the box the window code gives it. The English sets the bar: where
// it fits on one line, every translation must too, at no less than kSmallestShare of the English
// size. A label whose English does not fit is the box's fault and is listed as a note. Tutorial
// lines may wrap, but not shrink below kSmallestShare of their designed size.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "board/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/TextMeasure.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "text/LangLabel.h"
#include "text/LanguagePack.h"
#include "text/ScrollText.h"
#include "text/TextsSource.h"
#include "ui/BoostShop.h"
#include "ui/Tutorial.h"

namespace QuillonGames {
namespace {

// A title or caption may come out at three quarters of its English size, and no smaller: below
// that it reads as a different kind of text than the same line in English.
constexpr float kSmallestShare = 0.75f;

struct Device {
    const char* name; // as in the texts source
    const char* language;
    const char* country;
};
const Device kDevices[] = {
    {"English", "English", ""},
    {"German", "German", ""},
    {"Spanish", "Spanish", ""},
    {"Italian", "Italian", ""},
    {"French", "French", ""},
    {"Portuguese", "Portuguese", "Portugal"},
    {"Brazilian Portuguese", "Portuguese", "Brazil"},
    {"Turkish", "Turkish", ""},
};

// How one text came out in its label.
struct Fit {
    std::string text;
    int size = 0;
    int designed = 0;
    bool oneLine = true;

    std::string Describe() const {
        return "\"" + text + "\" " + (oneLine ? "on one line" : "on more lines") + " at " +
               std::to_string(size) + " of " + std::to_string(designed);
    }
};
using SceneFits = std::map<std::string, Fit>; // by scene and path of the label

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (engine::Transform* up = object.transform().parent(); up; up = up->parent())
        path = up->gameObject().name() + "/" + path;
    return path;
}

bool HasButton(const engine::Transform* transform) {
    return transform && transform->gameObject().GetComponent<engine::UiButton>();
}

bool IsTitleOrCaption(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().parent();
    const std::string parentName = parent ? parent->gameObject().name() : "";
    return object.name() == "Title" || parentName == "Header" || parentName == "Ribbon" ||
           HasButton(&object.transform()) || HasButton(parent);
}

Fit Measure(const engine::UiText& label) {
    Fit fit;
    fit.text = label.text;
    fit.designed = label.resizeTextForBestFit ? label.resizeTextMaxSize : label.fontSize;
    engine::UiText::Layout layout = label.ComputeLayout();
    fit.size = layout.fontSize;
    float boxWidth = label.rectTransform().size().x;
    auto& measure = engine::TextMeasure::Shared();
    // Lines cut by wrapping or by the text's own breaks, and an overflowing line wider than its box.
    fit.oneLine = layout.lines.size() <= 1 && measure.BreakLines(label.text, fit.size, 0).size() <= 1 &&
                  measure.Width(label.text, fit.size) <= boxWidth + 0.5f;
    return fit;
}

// A label filled by its text id when it is shown gets that text now, as the player will see it.
void FillFromId(engine::GameObject& object, engine::UiText& label) {
    if (auto* lang = object.GetComponent<LangLabel>(); lang && !lang->stringID.empty())
        label.text = LanguagePack::GetTranslatedString(lang->stringID);
}

void MeasureScene(engine::World& world, const std::string& scene, SceneFits& fits) {
    for (engine::GameObject* object : world.AllObjects()) {
        auto* label = object->GetComponent<engine::UiText>();
        if (!label || !IsTitleOrCaption(*object)) continue;
        FillFromId(*object, *label);
        if (!label->text.empty()) fits[scene + ": " + PathOf(*object)] = Measure(*label);
    }
    // The boost window's one title shows the title of the boost it offers.
    for (engine::GameObject* object : world.AllObjects()) {
        auto* shop = object->GetComponent<BoostShop>();
        if (!shop || !shop->header) continue;
        const std::string shown = shop->header->text;
        fits.erase(scene + ": " + PathOf(shop->header->gameObject()));
        for (const std::string& id : shop->headersIds) {
            shop->header->text = LanguagePack::GetTranslatedString(id);
            fits[scene + ": " + PathOf(shop->header->gameObject()) + " (" + id + ")"] =
                Measure(*shop->header);
        }
        shop->header->text = shown;
    }
}

// The real scenes of the game with the pack read for one device's language.
struct LocalWorld {
    explicit LocalWorld(const Device& device) {
        LanguagePack::Reset();
        LanguagePack::SetDeviceLanguage(device.language, device.country);
        LevelData::Reset();
        RegisterScenes(world);
        world.store().SetInt("OpenLevel", 1);
    }
    void Load(const char* scene) {
        world.LoadSceneNow(scene);
        world.RunFrames(3);
    }
    engine::LogCapture log;
    engine::World world;
};

SceneFits MeasureBothScenes(const Device& device) {
    LocalWorld local(device);
    SceneFits fits;
    for (const char* scene : {"map", "game"}) {
        local.Load(scene);
        MeasureScene(local.world, scene, fits);
    }
    EXPECT_EQ(LanguagePack::CurrentLanguageID(), LanguagePack::LanguageIdFor(device.language, device.country))
        << device.name;
    return fits;
}

class WindowTextFitTest : public ::testing::Test {
protected:
    void TearDown() override {
        LanguagePack::Reset();
        LevelData::Reset();
    }
};

TEST_F(WindowTextFitTest, TitlesAndButtonsFitOnOneLineWhereverTheEnglishDoes) {
    const SceneFits english = MeasureBothScenes(kDevices[0]);
    ASSERT_GT(english.size(), 10u) << "the scenes lost their windows";
    std::string notes;
    for (const auto& [where, fit] : english)
        if (!fit.oneLine) notes += "  " + where + ": " + fit.Describe() + "\n";

    std::string report;
    for (const Device& device : std::span(kDevices).subspan(1)) {
        const SceneFits fits = MeasureBothScenes(device);
        for (const auto& [where, fit] : fits) {
            auto reference = english.find(where);
            if (reference == english.end() || !reference->second.oneLine) continue;
            const Fit& bar = reference->second;
            if (!fit.oneLine || static_cast<float>(fit.size) < kSmallestShare * static_cast<float>(bar.size))
                report += std::string("  ") + device.name + ", " + where + ": " + fit.Describe() +
                          " (English " + bar.Describe() + ")\n";
        }
    }
    if (!notes.empty()) std::cout << "Boxes too small even for the English:\n" << notes;
    EXPECT_TRUE(report.empty()) << "Translations that do not fit where the English does:\n" << report;
}

// Every tutorial line, in every language, in the tutorial window's text box: best fit may take it
// down to kSmallestShare of the designed size, no further, or the window reads as small print.
TEST_F(WindowTextFitTest, EveryTutorialLineReadsAtAFairSizeInTheTutorialWindow) {
    std::string error;
    auto source =
        TextsSource::Load(std::filesystem::path(BUBBLECUB_ASSETS_DIR) / "texts/gameTexts.json", error);
    ASSERT_TRUE(source) << error;
    std::vector<std::string> lines;
    for (const std::string& id : source->ids)
        if (id.starts_with("TID_TUTORIAL_")) lines.push_back(id);
    ASSERT_GE(lines.size(), 20u);

    std::string report;
    for (const Device& device : kDevices) {
        LocalWorld local(device);
        local.Load("game");
        std::vector<Tutorial*> tutorials;
        for (engine::GameObject* object : local.world.AllObjects())
            if (auto* tutorial = object->GetComponent<Tutorial>(); tutorial && tutorial->label)
                tutorials.push_back(tutorial);
        ASSERT_FALSE(tutorials.empty()) << "the game scene has no tutorial window";
        for (Tutorial* tutorial : tutorials) {
            engine::UiText& label = *tutorial->label;
            for (const std::string& id : lines) {
                label.text = LanguagePack::GetTranslatedString(id);
                const Fit fit = Measure(label);
                if (static_cast<float>(fit.size) < kSmallestShare * static_cast<float>(fit.designed))
                    report += std::string("  ") + device.name + ", " + id + ": " + fit.Describe() + "\n";
            }
        }
    }
    EXPECT_TRUE(report.empty()) << "Tutorial lines shrunk to small print:\n" << report;
}

// The credits scroll in every language even in a panel taller than any window of the game has
// (the tallest is 560), with lines smaller than any window uses.
TEST_F(WindowTextFitTest, CreditsAreLongEnoughToScrollInEveryLanguage) {
    constexpr engine::Vector2 kTallPanel{460, 700};
    constexpr int kSmallLines = 24;
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        LanguagePack::Reset();
        LanguagePack::SetDeviceLanguage(device.language, device.country);
        engine::World world;
        auto& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<engine::UiCanvas>();
        auto& panel = world.CreateGameObject("Panel", &canvas.transform());
        panel.AddComponent<engine::UiRectTransform>().setSizeDelta(kTallPanel);
        auto& label = world.CreateGameObject("Text", &panel.transform()).AddComponent<engine::UiText>();
        label.rectTransform().setSizeDelta(kTallPanel);
        label.fontSize = kSmallLines;
        label.verticalOverflow = engine::VerticalWrapMode::Overflow;
        label.text = LanguagePack::GetTranslatedString("TID_CREDITS_TEXT");
        const std::string credits = label.text;
        auto& scroll = panel.AddComponent<ScrollText>();
        world.Frame();
        scroll.Rebuild();
        EXPECT_TRUE(scroll.vertical);
        EXPECT_EQ(label.text, credits + "\n\n" + credits + "\n") << "the text is doubled to scroll";
    }
}

} // namespace
} // namespace QuillonGames
