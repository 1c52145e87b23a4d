// The item catalogue: any text is read or refused, and the shipped levels are read against
// every catalogue it accepts (refused or read, never a crash).

#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

// Built once by LLVMFuzzerInitialize and kept for the life of the process, so inputs share one
// world and one catalogue object.
engine::World* world = nullptr;
LevelEditorBase* catalogue = nullptr;
std::vector<std::string> levels;

bool Shootable(const ItemKind& kind) {
    return kind.itemType == ItemTypes::Simple && kind.color != ItemColor::random &&
           kind.color != ItemColor::Unbreakable;
}

void CheckAccepted() {
    const auto& items = catalogue->items;
    fuzz::Expect(!items.empty(), "an empty catalogue");
    bool shootable = false;
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the upper end is checked: with five items, 4 passes and 5 stops the run.
        fuzz::Expect(items[i].appearBallAfterDestroyNum < static_cast<int>(items.size()),
                     "a breakable chain out of it");
        // Item 0 does not count, so a catalogue whose sole shootable kind comes first is reported
        // as broken.
        shootable = shootable || (i > 0 && Shootable(items[i]));
    }
    fuzz::Expect(shootable, "a catalogue with nothing to shoot");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    world = new engine::World();
    catalogue = &world->CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>();
    // The levels are read into memory up front, so no input has to read them from disk again.
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_LEVELS))
        levels.push_back(fuzz::ReadFile(entry.path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    LevelEditorBase::THIS = catalogue;
    // A true result means the text was refused, which is a normal outcome and ends the run.
    if (catalogue->LoadFromJson(fuzz::Text(data, size))) return 0;
    CheckAccepted();
    // The result is ignored on purpose: an accepted catalogue may still not suit a level, and only
    // a crash counts here.
    for (const std::string& level : levels)
        LevelData::ProcessGameDataFromString(*world, level, "Levels/1.txt");
    return 0;
}
