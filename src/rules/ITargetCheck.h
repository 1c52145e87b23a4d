#pragma once
// Anything that can tell whether a level's goal has been reached.

class ITargetCheck {
public:
    virtual ~ITargetCheck() = default;
    /// True when the goal is reached.
    virtual bool CheckTargetComplete() = 0;
};
