#pragma once
// The goal of one loaded level file: its kind and its counter.
// RescuePets levels count freed cubs (CubTarget), Top levels cleared top-row bubbles
// (TopTarget), Round levels the bubbles around the centre (RoundTarget): the HUD, the
// end-of-level check and the rules checker all read the one counter.

#include <memory>

#include "board/ItemKind.h"
#include "rules/Target.h"

class TargetManager {
public:
    /// A fresh goal of that kind with its counter at 0.
    explicit TargetManager(TargetType type);

    std::unique_ptr<Target> target;
    TargetType targetType;

    /// The goal kind.
    TargetType GetTarget() const { return targetType; }
    /// Units reached so far; 0 without a counter.
    int GetTargetCount() const;
    /// Units needed; 0 without a counter.
    int GetTotalTargetCount() const;
    /// Adds to the units reached (nothing without a counter).
    void AddTargetCount(int inc);
    /// Stores the units needed (nothing without a counter).
    void SetTotalTargetCount(int count);
    /// The counter's completion; false without a counter.
    bool CheckTargetComplete() const;
};
