/*
 * Shows the score as a share of the slider's full value and sets the star markers along it. Awake
 * reads that full value before its first UpdateDisplay call, which scales by it.
 */
#include "rules/ProgressBarScript.h"

#include <cstdint>

#include "board/LevelData.h"
#include "platform/GameObject.h"
#include "platform/UiRectTransform.h"
#include "platform/UiSlider.h"

engine::Ref<ProgressBarScript> ProgressBarScript::instance_;

void ProgressBarScript::Awake() {
    instance_ = this;
    slider = GetComponent<engine::UiSlider>();
    if (slider) maxWidth = slider->maxValue();
    UpdateDisplay(0);
    PrepareStars();
}

void ProgressBarScript::UpdateDisplay(float fraction) {
    if (!slider) return;
    float value = maxWidth * fraction;
    if (value >= maxWidth) value = maxWidth;
    slider->setValue(value);
}

// Star3 gets no marker because its threshold is the full length of the bar.
void ProgressBarScript::PrepareStars() {
    auto* rect = GetComponent<engine::UiRectTransform>();
    float width = rect ? rect->rect().width : 0;
    PlaceMarker("Star1", LevelData::star1, width);
    PlaceMarker("Star2", LevelData::star2, width);
}

void ProgressBarScript::PlaceMarker(const char* name, int threshold, float width) {
    engine::Transform* marker = transform().Find(name);
    if (!marker) return;
    // In 64 bits: a threshold above 21,474,836 times 100 does not fit an int.
    std::int64_t percent = LevelData::star3 != 0 ? std::int64_t{threshold} * 100 / LevelData::star3 : 0;
    engine::Vector3 local = marker->localPosition();
    // Measured from the bar's centre: on a width of 400, a threshold of 500 with star3 at 2000 is
    // 25 percent, so x = 100 - 200 = -100.
    marker->setLocalPosition({width * static_cast<float>(percent) / 100 - width / 2, local.y, 0});
}
