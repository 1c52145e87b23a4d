#pragma once
// The game in a web page: the page's animation frame calls Frame(), one game frame each, instead
// of a loop that would never give the browser its thread back.

#include <memory>
#include <string>

#include "app/RunOptions.h"

class Runner;

class BrowserDriver {
public:
    /// Starts the game for the page and returns at once; the driver lives as long as the page.
    /// Headless runs (under node) keep the ordinary blocking loop.
    static int Start(RunOptions options);
    /// The page's running game; nullptr before it starts and after it ends.
    static BrowserDriver* Running() { return running_; }
    /// How the autoplay's level ended ("won" or "lost"), kept after the run ends, because the
    /// run stops on the frame after the outcome; "" while it plays, or without the autoplay.
    static std::string AutoplayOutcome();

    ~BrowserDriver();
    Runner& runner() { return *runner_; }
    /// Frames run since the start.
    long frames() const { return frames_; }
    /// Fingers that went down and mouse presses the game has seen, so a page can tell that a
    /// touch arrives as one finger and not also as a mouse press.
    int fingersDown() const { return fingersDown_; }
    int mousePresses() const { return mousePresses_; }

private:
    explicit BrowserDriver(RunOptions options);
    /// One game frame; ends the run when the game is over.
    void Frame();
    void CountPresses();
    static void FrameCallback(void* driver);

    static BrowserDriver* running_;
    static std::string endedOutcome_;
    std::unique_ptr<Runner> runner_;
    long frames_ = 0;
    int fingersDown_ = 0;
    int mousePresses_ = 0;
};
