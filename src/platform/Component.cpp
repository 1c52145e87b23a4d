#include "platform/Component.h"

#include "platform/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    OnEnabledChanged();
    owner_->RefreshLive(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !removed_ && owner_->activeInHierarchy(); }

} // namespace engine
