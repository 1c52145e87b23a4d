#include "app/KeyboardAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/mainscript.h"

namespace {

using Kind = engine::InputEvent::Kind;

// The pointer is held where the aim crosses this height above the lowest a release may be.
constexpr float kAimAboveLowest = 2.0f;
// Or, for a wide aim, nearer to that height, so that the point stays on the screen.
constexpr float kAboveLowest = 0.2f;
constexpr float kOnScreen = 0.95f;

bool Playing() {
    GameState state = GameEvent::Status();
    return state == GameState::Playing || state == GameState::WaitForTarget2;
}

} // namespace

void KeyboardAim::Update() {
    engine::Input& input = world().input();
    if (releaseNextFrame_) {
        releaseNextFrame_ = false;
        LetGo();
        return;
    }
    // The player took the mouse: it is the pointer again.
    if (aiming_ && input.mousePosition() != sent_) aiming_ = false;
    if (!Playing()) {
        if (aiming_) LetGo();
        wasPlaying_ = false;
        return;
    }
    // The key that closed a window (Space on its main button) does not also shoot.
    if (!std::exchange(wasPlaying_, true)) return;
    if (input.GetKeyDown(engine::KeyCode::Tab))
        if (mainscript* controller = mainscript::Instance()) controller->ChangeBall();
    bool turned = Turn();
    bool shoot = input.GetKeyDown(engine::KeyCode::Space);
    if (!aiming_ && (turned || shoot)) {
        // The guide needs a frame with the pointer down before the release.
        Send(Kind::MouseMove, AimPoint());
        Send(Kind::MouseDown, AimPoint());
        aiming_ = true;
        releaseNextFrame_ = shoot;
        return;
    }
    if (!aiming_) return;
    if (turned) Send(Kind::MouseMove, AimPoint());
    if (shoot) LetGo();
}

bool KeyboardAim::Turn() {
    engine::Input& input = world().input();
    float before = angle_;
    if (input.GetKeyDown(engine::KeyCode::Up)) angle_ = 0;
    int way = (input.GetKey(engine::KeyCode::Right) ? 1 : 0) - (input.GetKey(engine::KeyCode::Left) ? 1 : 0);
    float speed = input.GetKey(engine::KeyCode::Shift) ? kFineTurnSpeed : kTurnSpeed;
    angle_ = std::clamp(angle_ + static_cast<float>(way) * speed * world().time().deltaTime(), -kMaxAngle,
                        kMaxAngle);
    return angle_ != before || input.GetKeyDown(engine::KeyCode::Left) ||
           input.GetKeyDown(engine::KeyCode::Right);
}

engine::Vector2 KeyboardAim::AimPoint() const {
    mainscript* controller = mainscript::Instance();
    engine::Camera* camera = world().mainCamera();
    if (!controller || !controller->boxCatapult || !camera) return sent_;
    engine::Vector3 from = controller->boxCatapult->transform().position();
    float slope = std::tan(std::abs(angle_) * std::numbers::pi_v<float> / 180);
    // Where a finger could be: on the screen, and above the lowest height a release may have.
    float lowest = controller->lowerLineAngle + kAboveLowest - from.y;
    float rise = controller->lowerLineAngle + kAimAboveLowest - from.y;
    if (slope > 0) rise = std::clamp(kOnScreen * camera->HalfWidth() / slope, lowest, rise);
    float side = angle_ < 0 ? -1.0f : 1.0f;
    return camera->WorldToScreenPoint({from.x + side * rise * slope, from.y + rise, 0}).xy();
}

void KeyboardAim::Send(Kind kind, engine::Vector2 at) {
    engine::InputEvent event{kind, 0, at};
    event.derived = true;
    world().input().Push(event);
    sent_ = at;
}

void KeyboardAim::LetGo() {
    Send(Kind::MouseUp, sent_);
    aiming_ = false;
}
