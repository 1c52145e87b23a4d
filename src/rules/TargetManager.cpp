/*
 * Picks the counter class that fits the goal kind and forwards counts and checks to it.
 */
#include "rules/TargetManager.h"

#include "rules/CubTarget.h"
#include "rules/RoundTarget.h"
#include "rules/TopTarget.h"

TargetManager::TargetManager(TargetType type) : targetType(type) {
    // A kind without a case here leaves no counter, so its goal can never be complete.
    switch (type) {
    case TargetType::RescuePets:
        target = std::make_unique<CubTarget>();
        break;
    case TargetType::Top:
        target = std::make_unique<TopTarget>();
        break;
    case TargetType::Round:
        target = std::make_unique<RoundTarget>();
        break;
    }
}

int TargetManager::GetTargetCount() const {
    return target ? target->target_count : 0;
}

int TargetManager::GetTotalTargetCount() const {
    return target ? target->total_target_count : 0;
}

void TargetManager::AddTargetCount(int inc) {
    if (target) target->AddTargetCount(inc);
}

void TargetManager::SetTotalTargetCount(int count) {
    if (target) target->total_target_count = count;
}

bool TargetManager::CheckTargetComplete() const {
    // Until a total is stored, a Top or Round goal reads as complete, since 0 <= 0.
    return target && target->CheckTargetComplete();
}
