// The level reader: any text is read or refused with a printable message, and a level it
// accepts keeps every promise the game builds on.

#include <string>

#include "FuzzSupport.h"
#include "ShippedCatalogue.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "rules/TargetManager.h"

namespace {

engine::World* world = nullptr;
LevelEditorBase* catalogue = nullptr;

// Looks at the static state LevelData holds after a successful ProcessGameDataFromString, so it
// may only run straight after one. The first promise that does not hold aborts the process through
// Expect.
void CheckAccepted() {
    using fuzz::Expect;
    Expect(LevelData::maxCols == LevelData::kColumns, "SIZE columns");
    Expect(LevelData::maxRows >= 1 && LevelData::maxRows <= LevelData::kMaxRows, "SIZE rows");
    Expect(LevelData::LimitAmount() >= 1 && LevelData::LimitAmount() <= LevelData::kMaxMoves, "moves");
    // The thresholds must be positive and strictly rising: 100, 100, 300 would stop the run.
    Expect(0 < LevelData::star1 && LevelData::star1 < LevelData::star2 &&
               LevelData::star2 < LevelData::star3 && LevelData::star3 <= LevelData::kMaxStarScore,
           "stars");
    // Zero is accepted as a value of its own beside the range from kMinColors to kMaxColors.
    Expect(LevelData::colors == 0 ||
               (LevelData::colors >= LevelData::kMinColors && LevelData::colors <= LevelData::kMaxColors),
           "colour limit");
    for (int lamp : LevelData::powerups)
        Expect(lamp == 0 || lamp == 1, "lamp switch");
    // A cell is an index into the catalogue's items, so one outside the list would read past its
    // end.
    for (int cell : LevelData::map)
        Expect(cell >= 0 && static_cast<size_t>(cell) < catalogue->items.size(), "map cell");
    Expect(LevelData::targetManager != nullptr, "goal");
    Expect(!LevelData::colorsDict.empty(), "palette");
    // Each palette colour must lead to an item kind, as a null here means nothing could be shot in
    // that colour.
    for (const auto& [key, color] : LevelData::colorsDict)
        Expect(creatorBall::GetItemKindByColor(color) != nullptr, "a palette colour that cannot be shot");
    if (LevelData::IsTargetCubs())
        Expect(LevelData::GetTotalTargetCount() > 0, "a rescue level without cubs");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    world = new engine::World();
    catalogue = &fuzz::ShippedCatalogue(*world);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    LevelEditorBase::THIS = catalogue;
    // Run only to see that it survives any text. It comes before the full read, so that
    // CheckAccepted sees what the full read left behind.
    LevelData::ProcesDataFromString(text);
    if (LevelData::ProcessGameDataFromString(*world, text, "Levels/1.txt")) {
        CheckAccepted();
    } else {
        // A refusal has to name at least one problem. Printable also rejects line breaks and tabs,
        // so the message must fit on one line; bytes from 0x80 up, as in UTF-8 text, pass.
        fuzz::Expect(!LevelData::lastProblems().empty(), "refused without a reason");
        fuzz::Expect(fuzz::Printable(LevelData::lastError()),
                     "a raw control byte in " + LevelData::lastError());
    }
    // Warnings are checked whether the level was accepted or refused, since they can quote the
    // input as well.
    for (const auto& warning : LevelData::lastWarnings())
        fuzz::Expect(fuzz::Printable(warning.text) && fuzz::Printable(warning.reason),
                     "a raw control byte in a warning");
    return 0;
}
