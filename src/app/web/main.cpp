/*
 * Passes the command line to RunCommandLine, with BrowserDriver::Start to launch the game.
 */
#include "app/CommandLine.h"
#include "app/web/BrowserDriver.h"

int main(int argc, char** argv) {
    return RunCommandLine(argc, argv, BrowserDriver::Start);
}
