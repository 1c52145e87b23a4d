#pragma once
// Holds the price labels of a window or a row of boost buttons, so they are found and filled in
// one place. It has no behaviour of its own.

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class UiText;
}

class PriceLocalisation : public engine::Component {
public:
    std::vector<engine::Ref<engine::UiText>> prices;
};
