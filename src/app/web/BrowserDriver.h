#pragma once
// The game in a web page: the page's animation frame calls Frame(), one game frame each, instead
// of a loop that would never give the browser its thread back.

#include <memory>

#include "app/RunOptions.h"

class Runner;

class BrowserDriver {
public:
    /// Starts the game for the page and returns at once; the driver lives as long as the page.
    /// Headless runs (under node) keep the ordinary blocking loop.
    static int Start(RunOptions options);

private:
    explicit BrowserDriver(RunOptions options);
    /// One game frame; ends the run when the game is over.
    void Frame();
    static void FrameCallback(void* driver);

    std::unique_ptr<Runner> runner_;
};
