#pragma once

class ITargetCheck {
public:
    virtual ~ITargetCheck() = default;
    virtual bool CheckTargetComplete() = 0;
};
