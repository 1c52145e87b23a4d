/*
 * Hides the lids at the start, then shows them for a moment after each gap in kGaps, going round
 * the list.
 */
#include "progress/MapBlink.h"

#include <iterator>

#include "platform/World.h"

void MapBlink::Start() {
    nextBlink_ = world().time().timeAsDouble() + kGaps[0];
    if (lids) lids->SetActive(false);
}

void MapBlink::Update() {
    double now = world().time().timeAsDouble();
    if (now >= nextBlink_ + closed) {
        gap_ = (gap_ + 1) % static_cast<int>(std::size(kGaps));
        // Counting from the scheduled time keeps late frames from adding up: after a blink at 3.2
        // s the next is due at 3.2 + 0.14 + 4.6 = 7.94 s.
        nextBlink_ += closed + kGaps[gap_];
    }
    if (lids) lids->SetActive(now >= nextBlink_ && now < nextBlink_ + closed);
}
