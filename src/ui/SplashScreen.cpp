/*
 * Awake and ButtonPlay set the two screens to opposite states, and either reference may be unset.
 */
#include "ui/SplashScreen.h"

#include "platform/GameObject.h"

void SplashScreen::Awake() {
    if (splashScreen) splashScreen->SetActive(true);
    if (loadingScreen) loadingScreen->SetActive(false);
}

void SplashScreen::ButtonPlay() {
    if (splashScreen) splashScreen->SetActive(false);
    if (loadingScreen) loadingScreen->SetActive(true);
}
