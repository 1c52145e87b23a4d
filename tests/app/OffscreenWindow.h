#pragma once
// Tests that open the game's real window use SDL's offscreen driver with software drawing: the
// GL drivers behind the offscreen one leak under the sanitizer.

#include <SDL.h>

inline void UseOffscreenSoftwareWindow() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
}
