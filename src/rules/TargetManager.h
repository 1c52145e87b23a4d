#pragma once
// The goal of one loaded level file: its kind and its counter.

#include <memory>

#include "board/ItemKind.h"
#include "rules/Target.h"

class TargetManager {
public:
    explicit TargetManager(TargetType type);

    std::unique_ptr<Target> target;
    TargetType targetType;

    TargetType GetTarget() const { return targetType; }
    int GetTargetCount() const;
    int GetTotalTargetCount() const;
    void AddTargetCount(int inc);
    void SetTotalTargetCount(int count);
    bool CheckTargetComplete() const;
};
