/*
 * Keeps parameters by name and runs a trigger's handler inside SetTrigger; a trigger without a
 * handler stays pending.
 */
#include "platform/Animator.h"

#include <algorithm>

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    // Recorded first, so a handler asking for TriggerCount already sees this firing.
    fired_.push_back(name);
    auto handler = handlers_.find(name);
    if (handler == handlers_.end()) {
        pendingTriggers_[name] = true;
        return;
    }
    pendingTriggers_.erase(name);
    // Copied so that a handler may replace itself through OnTrigger while it runs.
    auto call = handler->second;
    call();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::OnTrigger(const std::string& name, std::function<void()> handler) {
    handlers_[name] = std::move(handler);
}

int Animator::TriggerCount(const std::string& name) const {
    return static_cast<int>(std::count(fired_.begin(), fired_.end(), name));
}

} // namespace engine
