#pragma once
// Window tests draw through SDL's offscreen video driver; where it is missing they are skipped.

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {

/// Selects the offscreen driver for the test; skips the test when it cannot start.
#define USE_OFFSCREEN_VIDEO_OR_SKIP()                                                                        \
    do {                                                                                                     \
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);                       \
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)                                                          \
            GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();                                 \
        SDL_QuitSubSystem(SDL_INIT_VIDEO);                                                                   \
    } while (false)

} // namespace engine
