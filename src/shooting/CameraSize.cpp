/*
 * Sizes the camera of the "map" scene so that the map's width fills the screen whatever its
 * proportions.
 */
#include "shooting/CameraSize.h"

#include "platform/Camera.h"
#include "platform/World.h"

float CameraSize::MapHalfHeight(int screenWidth, int screenHeight) const {
    // Avoids dividing by zero; the result is that of a square screen.
    if (screenWidth <= 0) return mapWidth / 2;
    return static_cast<float>(screenHeight) / static_cast<float>(screenWidth) * mapWidth / 2;
}

void CameraSize::Awake() {
    if (world().ActiveSceneName() != "map") return;
    world().time().setTargetFrameRate(60);
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = MapHalfHeight(world().screen().width(), world().screen().height());
}
