/*
 * Turns the catalogue's JSON text into the entries and settings that other code reaches through
 * THIS. Building the registered template creates the component, has LoadCatalogue find and read
 * the file, and resolves sprites only if that succeeded. LoadFromJson does the parsing: the Read
 * helpers throw a CatalogueError at the first mistake, and it catches that and returns it as a
 * message. Values reach the object only after the whole text has passed, so a failed load changes
 * nothing.
 */
#include "board/LevelEditorBase.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

using nlohmann::json;

LevelEditorBase* LevelEditorBase::THIS = nullptr;

namespace {

// A designer mistake found while reading the catalogue; caught at the top and turned into a message.
struct CatalogueError {
    std::string message;
};

// `where` is the path of the faulty value, built by the callers from a prefix and a key, as in
// "items[3]." + "color". The exception must stay inside LoadFromJson, the one place that catches
// it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw CatalogueError{where + ": " + what};
}

bool IsComment(const std::string& key) {
    return !key.empty() && key.front() == '_';
}

void ReadBool(const json& object, const char* key, bool& out) {
    if (!object.contains(key)) return;
    if (!object[key].is_boolean()) Fail(key, "expected true or false");
    out = object[key].get<bool>();
}

// An absent key leaves `out` alone, so the value the caller put there serves as the default. The
// number is taken as 64 bits first so that 3000000000 is refused rather than narrowed to a wrong
// 32-bit value; 12.0 is refused too, being a float to the JSON library.
void ReadInt(const json& object, const std::string& where, const char* key, std::int32_t& out) {
    if (!object.contains(key)) return;
    const json& value = object[key];
    if (!value.is_number_integer()) Fail(where + key, "expected a whole number");
    const auto number = value.get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) Fail(where + key, "number out of range");
    out = static_cast<std::int32_t>(number);
}

void ReadText(const json& object, const std::string& where, const char* key, std::string& out) {
    if (!object.contains(key)) return;
    if (!object[key].is_string()) Fail(where + key, "expected a text");
    out = object[key].get<std::string>();
}

// `parse` maps a name to its enum value, or to nullopt for an unknown name, which becomes an error
// instead of a silent default.
template <class Enum>
void ReadEnum(const json& object, const std::string& where, const char* key,
              std::optional<Enum> (*parse)(std::string_view), Enum& out) {
    std::string name;
    if (!object.contains(key)) return;
    ReadText(object, where, key, name);
    auto value = parse(name);
    if (!value) Fail(where + key, "unknown name \"" + name + "\"");
    out = *value;
}

// The readers skip absent keys, so without this check a misspelled field would pass unnoticed and
// its default would be used.
void CheckKeys(const json& object, const std::string& where, std::initializer_list<const char*> known) {
    for (const auto& [key, value] : object.items()) {
        if (IsComment(key)) continue;
        bool found = false;
        for (const char* k : known)
            found = found || key == k;
        if (!found) Fail(where + key, "unknown field");
    }
}

ItemKind ReadItem(const json& entry, const std::string& where) {
    // `where` ends in a dot, ready for a field name; it is cut off here because the entry itself
    // is at fault, giving "items[3]".
    if (!entry.is_object()) Fail(where.substr(0, where.size() - 1), "expected an object");
    CheckKeys(entry, where,
              {"sprite", "color", "itemType", "powerUp", "prefab", "applyingPrefab", "onDestroyEffect",
               "appearBallAfterDestroyNum"});
    ItemKind kind;
    ReadText(entry, where, "sprite", kind.spriteName);
    ReadEnum(entry, where, "color", &ItemColorFromString, kind.color);
    ReadEnum(entry, where, "itemType", &ItemTypesFromString, kind.itemType);
    ReadEnum(entry, where, "powerUp", &PowerupsFromString, kind.powerUp);
    ReadText(entry, where, "prefab", kind.prefab);
    ReadEnum(entry, where, "applyingPrefab", &ApplyingPrefabTypesFromString, kind.applyingPrefab);
    ReadText(entry, where, "onDestroyEffect", kind.onDestroyEffect);
    ReadInt(entry, where, "appearBallAfterDestroyNum", kind.appearBallAfterDestroyNum);
    return kind;
}

// Order matters, since an entry is known by its position. The range of appearBallAfterDestroyNum
// is checked once the whole list is read, because an entry may point to a later one: with 10
// entries, 9 passes and 10 is refused.
std::vector<ItemKind> ReadItems(const json& root) {
    if (!root.contains("items") || !root["items"].is_array()) Fail("items", "expected a list of entries");
    std::vector<ItemKind> items;
    for (size_t i = 0; i < root["items"].size(); ++i)
        items.push_back(ReadItem(root["items"][i], "items[" + std::to_string(i) + "]."));
    // Must precede the search below, which starts at begin() + 1 and so needs at least one
    // element.
    if (items.empty()) Fail("items", "the catalogue needs at least entry 0");
    // The launcher loads only plain bubbles of a real colour; without one nothing can be shot.
    const bool shootable = std::any_of(items.begin() + 1, items.end(), [](const ItemKind& kind) {
        return kind.itemType == ItemTypes::Simple && kind.color != ItemColor::random &&
               kind.color != ItemColor::Unbreakable;
    });
    if (!shootable) Fail("items", "no entry can be shot: the launcher needs a Simple entry of a colour");
    // A breakable chain must stay inside the list; 0 or below means "pops at the last crack".
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].appearBallAfterDestroyNum >= static_cast<std::int32_t>(items.size()))
            Fail("items[" + std::to_string(i) + "].appearBallAfterDestroyNum",
                 std::to_string(items[i].appearBallAfterDestroyNum) + " is outside the catalogue (0.." +
                     std::to_string(items.size() - 1) + ")");
    return items;
}

} // namespace

LevelEditorBase::LevelEditorBase() {
    THIS = this;
}

LevelEditorBase::~LevelEditorBase() {
    // An older instance that dies after a newer one was created must not clear the newer one's
    // pointer.
    if (THIS == this) THIS = nullptr;
}

void LevelEditorBase::OnDestroy() {
    if (THIS == this) THIS = nullptr;
}

void LevelEditorBase::RegisterTemplate(engine::World& world) {
    world.templates().Register(kAssetName, [](engine::GameObject& root) {
        auto& base = root.AddComponent<LevelEditorBase>();
        // After a failed load the component still exists and is THIS, but with no items and the
        // default settings.
        if (base.LoadCatalogue(root.world().assets())) base.ResolveSprites(root.world().assets());
    });
}

std::vector<std::string> LevelEditorBase::GetItemsName() const {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto& item : items)
        names.push_back(item.spriteName);
    return names;
}

std::string LevelEditorBase::IndexRange() const {
    // Without this test, size() - 1 would wrap around to a huge unsigned number.
    if (items.empty()) return "empty";
    return "0.." + std::to_string(items.size() - 1);
}

std::optional<std::string> LevelEditorBase::LoadFromJson(const std::string& text) {
    // The last argument turns parse exceptions off; bad syntax yields a discarded value, tested
    // next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return "catalogue is not valid JSON";
    if (!root.is_object()) return "catalogue: expected an object at the top";
    try {
        CheckKeys(
            root, "",
            {"showPopupScores", "CostIfRefill", "FirstGems", "FailedCost", "ExtraFailedMoves", "items"});
        // Read into copies so a broken file leaves this object as it was.
        bool popups = showPopupScores;
        // The copies start from the current values, so a setting absent from the text keeps what
        // this object holds, while the item list is required and replaced whole.
        std::int32_t refill = CostIfRefill, firstGems = FirstGems, failedCost = FailedCost,
                     extraMoves = ExtraFailedMoves;
        ReadBool(root, "showPopupScores", popups);
        ReadInt(root, "", "CostIfRefill", refill);
        ReadInt(root, "", "FirstGems", firstGems);
        ReadInt(root, "", "FailedCost", failedCost);
        ReadInt(root, "", "ExtraFailedMoves", extraMoves);
        std::vector<ItemKind> list = ReadItems(root);
        // Nothing from here on can fail, so the settings and items change together.
        showPopupScores = popups;
        CostIfRefill = refill;
        FirstGems = firstGems;
        FailedCost = failedCost;
        ExtraFailedMoves = extraMoves;
        items = std::move(list);
    } catch (const CatalogueError& error) {
        return "catalogue: " + error.message;
    }
    return std::nullopt;
}

bool LevelEditorBase::LoadCatalogue(const engine::Assets& assets) {
    auto file = assets.Resolve(kAssetName, ".json");
    if (!file) {
        engine::Log::Error(std::string("Item catalogue not found: ") + kAssetName + ".json");
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives empty text, which LoadFromJson then reports as invalid
    // JSON.
    text << in.rdbuf();
    if (auto error = LoadFromJson(text.str())) {
        engine::Log::Error(file->string() + ": " + *error);
        return false;
    }
    return true;
}

// Needed again after each successful LoadFromJson, as that replaces the entries and their sprites
// with them.
void LevelEditorBase::ResolveSprites(const engine::Assets& assets) {
    for (auto& item : items)
        if (!item.spriteName.empty()) item.sprite = assets.LoadSprite(kSpriteFolder + item.spriteName);
}
