#pragma once
// The score bar at the top of the screen with the markers of the first two star thresholds.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class UiSlider;
}

class ProgressBarScript : public engine::Behaviour {
public:
    /// The most recently created bar, or nullptr.
    static ProgressBarScript* Instance() { return instance_.Get(); }

    engine::Ref<engine::UiSlider> slider;
    /// The bar's value when full.
    float maxWidth = 0;

    void Awake() override;

    /// Fills the bar to `fraction` of its length (never beyond full).
    void UpdateDisplay(float fraction);
    /// Places the markers "Star1" and "Star2" at their thresholds along the bar.
    void PrepareStars();

private:
    void PlaceMarker(const char* name, int threshold, float width);

    static engine::Ref<ProgressBarScript> instance_;
};
