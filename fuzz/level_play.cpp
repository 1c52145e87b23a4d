// A level the reader accepts is played: the real game scene is built on it and the autoplay
// shoots for a while under the rules checker. Whatever the file holds, the game must neither
// crash nor break one of its rules.

#include <string>

#include "FuzzSupport.h"
#include "ShippedCatalogue.h"
#include "app/Autoplay.h"
#include "app/RulesChecker.h"
#include "app/Scenes.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace {

// Ten seconds of play: the opening scroll and a few shots.
constexpr int kFrames = 600;

engine::World* reader = nullptr;
LevelEditorBase* catalogue = nullptr;

void Play(const std::string& text) {
    engine::World world;
    RegisterScenes(world);
    world.DontDestroyOnLoad(fuzz::ShippedCatalogue(world).gameObject());
    world.assets().AddText("Levels/1", text);
    world.store().SetInt("OpenLevel", 1);
    world.LoadSceneNow("game");
    world.Frame();
    fuzz::Expect(LevelData::lastError().empty(),
                 "the game refused what the reader accepted: " + LevelData::lastError());
    RulesChecker checker(world);
    Autoplay bot(world);
    world.SetFrameDriver([&bot](engine::World&) { bot.Step(); });
    for (int frame = 0; frame < kFrames && bot.Outcome().empty() && checker.Broken().empty(); ++frame)
        world.Frame();
    world.SetFrameDriver(nullptr);
    fuzz::Expect(checker.Broken().empty(), "a rule broke: " + checker.Broken());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    reader = new engine::World();
    catalogue = &fuzz::ShippedCatalogue(*reader);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    // Only what the reader accepts gets as far as a game scene; the rest is the reader's target.
    LevelEditorBase::THIS = catalogue;
    if (!LevelData::ProcessGameDataFromString(*reader, text, "Levels/1.txt")) return 0;
    Play(text);
    LevelData::Reset();
    return 0;
}
