/*
 * Passes a component's own switch on to its object, which decides whether it is live.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace engine {

const std::string& Component::name() const {
    return owner_->name();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Runs before RefreshLive, so ahead of any OnLiveChanged.
    OnEnabledChanged();
    owner_->RefreshLive(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && owner_->activeInHierarchy();
}

} // namespace engine
