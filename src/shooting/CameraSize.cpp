#include "shooting/CameraSize.h"

#include "platform/Camera.h"
#include "platform/World.h"

float CameraSize::MapHalfHeight(int screenWidth, int screenHeight) {
    return static_cast<float>(screenHeight) / static_cast<float>(screenWidth) / 1.7777778f * 13.6f;
}

void CameraSize::Awake() {
    if (world().ActiveSceneName() != "map") return;
    world().time().setTargetFrameRate(60);
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = MapHalfHeight(world().screen().width(), world().screen().height());
}
