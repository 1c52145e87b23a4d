#pragma once
// The current level's parameters: process-wide static state, read from a level file.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "board/ItemKind.h"

class TargetManager;

namespace engine {
class World;
}

class LevelData {
public:
    using Callback = std::function<void(int rows, int columns)>;

    static constexpr int kMapCells = 770;

    static std::array<std::int32_t, kMapCells> map;
    static std::int32_t maxCols, maxRows;
    static float limitAmount;
    static std::int32_t colors;
    static std::int32_t star1, star2, star3;
    static std::array<std::int32_t, 4> powerups;
    static std::map<std::int32_t, ItemColor> colorsDict;
    static std::unique_ptr<TargetManager> targetManager;

    /// Moves left; a negative value stores 0.
    static float LimitAmount() { return limitAmount; }
    static void SetLimitAmount(float value) { limitAmount = value < 0 ? 0 : value; }

    /// Full load of the level being started ("OpenLevel" of the world's store), then callback.
    static void LoadLevel(engine::World& world, const Callback& callback);
    /// Reads only the goal of a level; returns true.
    static bool LoadLevel(engine::World& world, int currentLevel);
    static TargetType GetTargetOnLevel(engine::World& world, int levelNumber);
    /// Reads the level's asset and parses it in full; false when it could not be read or parsed.
    static bool LoadDataFromLocal(engine::World& world, int currentLevel);
    /// Goal-only parse: empties the palette, handles only MODE lines.
    static void ProcesDataFromString(const std::string& mapText);
    /// The full parser; false (with lastError set and logged) when a line could not be parsed.
    static bool ProcessGameDataFromString(const std::string& mapText);

    static void SetTarget(int targetType);
    static TargetType GetTarget();
    static bool IsTargetCubs();
    static int GetTargetCount();
    static int GetTotalTargetCount();
    static void SetTotalTargetCount(int count);
    static void AddTargetCount(int inc);
    static bool CheckTargetComplete();

    /// The error of the last failed load or parse ("" after a successful one), with its line.
    static const std::string& lastError() { return lastError_; }
    /// Back to the initial values (tests, and a fresh process).
    static void Reset();

private:
    static std::string lastError_;
};
