/*
 * Checks the component that replaces a label's text with the translation of its id. It looks for
 * the language pack frame by frame, fills the label once a pack is there, and leaves it untouched
 * until then. Each test decides whether the pack is created before or after the label, which is
 * why the fixture starts with none loaded.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "text/LangLabel.h"
#include "text/LanguagePack.h"
#include "text/PackBytes.h"

namespace QuillonGames {
namespace {

class LangLabelTest : public ::testing::Test {
protected:
    // No "gameTexts" anywhere: the pack stays unloaded until a test creates it.
    void SetUp() override {
        LanguagePack::Reset();
        LanguagePack::SetAssets(&noAssets);
    }
    // Runs before the members are destroyed, so the static pack is reset while noAssets still
    // exists.
    void TearDown() override { LanguagePack::Reset(); }

    // Selects block 1, so the expected texts are the German ones; each block lists its texts in
    // the order of the ids.
    static void LoadPack() {
        LanguagePack::Create(
            testing::PackBytes({"TID_PLAY", "TID_QUIT"},
                               {{u"English", {u"Play", u"Quit"}}, {u"Deutsch", {u"Spielen", u"Ende"}}}),
            1);
    }

    // The UiText is added before the LangLabel that writes to it, and the id is set before the
    // first frame runs. The placeholder tells an untouched label from a filled one.
    engine::UiText& Label(const std::string& id) {
        auto& object = world.CreateGameObject("label");
        auto& text = object.AddComponent<engine::UiText>();
        text.text = "placeholder";
        object.AddComponent<LangLabel>().stringID = id;
        return text;
    }

    engine::Assets noAssets{{}};
    engine::LogCapture log;
    engine::World world;
};

TEST_F(LangLabelTest, WaitsFrameByFrameUntilThePackIsLoaded) {
    engine::UiText& text = Label("TID_QUIT");
    world.RunFrames(5);
    ASSERT_FALSE(LanguagePack::IsLanguageLoaded());
    EXPECT_EQ(text.text, "placeholder");

    LoadPack();
    EXPECT_EQ(text.text, "placeholder"); // filled at its next check, not at once
    world.Frame();
    EXPECT_EQ(text.text, "Ende");
    // The component also keeps a reference to the label it found on its own object.
    EXPECT_EQ(text.GetComponent<LangLabel>()->text.Get(), &text);
}

TEST_F(LangLabelTest, ALoadedPackFillsTheLabelInItsFirstFrame) {
    LoadPack();
    engine::UiText& text = Label("TID_PLAY");
    world.Frame();
    EXPECT_EQ(text.text, "Spielen");
}

// The lookup falls back to the id itself, so a missing translation is visible on screen.
TEST_F(LangLabelTest, AnIdThePackLacksShowsTheId) {
    LoadPack();
    engine::UiText& text = Label("TID_MISSING");
    world.Frame();
    EXPECT_EQ(text.text, "TID_MISSING");
}

// An empty id means no translation is wanted, so the designed text stays.
TEST_F(LangLabelTest, AnEmptyIdLeavesTheLabelAlone) {
    LoadPack();
    engine::UiText& text = Label("");
    world.RunFrames(2);
    EXPECT_EQ(text.text, "placeholder");
}

TEST_F(LangLabelTest, AnObjectWithoutLabelLogsTheSetUpError) {
    LoadPack();
    auto& object = world.CreateGameObject("bare");
    object.AddComponent<LangLabel>().stringID = "TID_PLAY";
    world.RunFrames(2);
    EXPECT_TRUE(log.HasFragment("no text label for TID_PLAY"));
}

} // namespace
} // namespace QuillonGames
