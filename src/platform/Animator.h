#pragma once
// An animation state machine seen from the game: triggers, flags and numbers. The engine keeps
// the parameters and a record of fired triggers; handlers let game code react to a trigger the
// way a state's animation would.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {

class Animator : public Component {
public:
    /// Fires a trigger: it is recorded, its handler runs (consuming it), else it stays set.
    void SetTrigger(const std::string& name);
    /// Clears a trigger that is still set.
    void ResetTrigger(const std::string& name) { pendingTriggers_.erase(name); }
    /// True while a fired trigger has not been consumed or reset.
    bool IsTriggerSet(const std::string& name) const { return pendingTriggers_.count(name) > 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// A flag's value; false when never set.
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    /// A number's value; 0 when never set.
    float GetFloat(const std::string& name) const;
    /// Runs `handler` whenever the trigger fires (replaces an earlier handler of that trigger).
    void OnTrigger(const std::string& name, std::function<void()> handler);

    /// Every trigger fired so far, in order.
    const std::vector<std::string>& firedTriggers() const { return fired_; }
    /// How often a trigger fired.
    int TriggerCount(const std::string& name) const;

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> pendingTriggers_;
    std::map<std::string, std::function<void()>> handlers_;
    std::vector<std::string> fired_;
};

} // namespace engine
