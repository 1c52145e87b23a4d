/*
 * Feeds SDL events into Input as touches, keys, focus and pause. Poll drains the queue and passes
 * each event to Handle, which sorts it by type and sends window, stick and gamepad device events
 * on to methods of their own. Pointer positions are first turned into logical coordinates through
 * the letterbox asked for at that moment, so a resize takes effect at once. Finger indices, open
 * gamepads, the held stick arrow and the minimised flag live on between events, so events have to
 * be handled in the order they came.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"

namespace engine {

namespace {

// Stick deflections, as fractions of the full throw: past the first an arrow goes down, back
// inside the second it comes up again (so a stick resting near the edge does not flicker).
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.3f;

} // namespace

// Focus and pause go through the input like every other event, not to the world directly.
SdlInput::SdlInput(World&, SDL_Window* window, std::function<SdlLetterbox()> letterbox)
    : window_(window), letterbox_(std::move(letterbox)) {}

SdlInput::~SdlInput() {
    // The map holds one open handle per gamepad. This has to run before SDL's controller support
    // is shut down; the window is not closed here.
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
}

std::optional<KeyCode> SdlInput::MapKey(SDL_Keycode key) {
    // Matches key codes, not scan codes, so a letter follows the keyboard layout. Several SDL keys
    // may give one engine key.
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_F11:
        return KeyCode::F11;
    case SDLK_w:
        return KeyCode::W;
    case SDLK_l:
        return KeyCode::L;
    case SDLK_d:
        return KeyCode::D;
    case SDLK_m:
        return KeyCode::M;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyCode::Shift;
    default:
        return std::nullopt;
    }
}

std::optional<KeyCode> SdlInput::MapButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::Space;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::Tab;
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyCode::Shift;
    default:
        return std::nullopt;
    }
}

void SdlInput::Poll(Input& input) {
    polled_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Set for events that Handle ignores too; calling Handle directly leaves the flag alone.
        polled_ = true;
        Handle(event, input);
    }
}

Vector2 SdlInput::WindowToLogical(float x, float y) const {
    // Mouse positions come in window points; HiDPI outputs have more pixels than points.
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SdlLetterbox box = letterbox_();
    Rect view = box.viewport();
    // The output size is rebuilt from the viewport, taking the bars on opposite sides as equal: x
    // 240 and width 1440 give 1920. In a window 960 points wide, a mouse at 480 is then output
    // pixel 960. The max below keeps a window of size 0 from dividing by zero.
    float outputWidth = view.width + 2 * view.x, outputHeight = view.height + 2 * view.y;
    return box.ToLogical(
        {x * outputWidth / std::max(1, windowWidth), y * outputHeight / std::max(1, windowHeight)});
}

Vector2 SdlInput::NormalizedToLogical(float x, float y) const {
    SdlLetterbox box = letterbox_();
    Rect view = box.viewport();
    // Touches come as fractions of the window, so its size in points is not needed: 0.5 of a 1920
    // pixel output is 960.
    return box.ToLogical({x * (view.width + 2 * view.x), y * (view.height + 2 * view.y)});
}

int SdlInput::FingerIndex(SDL_FingerID id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    // The lowest index no finger down holds, so the first finger is always 0.
    int index = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == index; }))
        ++index;
    // The index stays with the finger until it lifts. If fingers 0 and 1 are down and 0 lifts, the
    // next one down gets 0 while the other keeps 1.
    fingers_[id] = index;
    return index;
}

void SdlInput::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_QUIT:
        // Only noted for quitRequested to report; nothing in this class clears it again.
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        input.Pause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        input.Pause(false);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window, input);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // A target reset loses only what was drawn into render targets, while a device reset loses
        // the textures as well, hence the flag.
        if (onScreenLost) onScreenLost(event.type == SDL_RENDER_DEVICE_RESET);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Other mouse buttons are ignored, here and on release, so a press and its release stay
        // paired.
        if (event.button.button == SDL_BUTTON_LEFT)
            input.MouseDown(
                WindowToLogical(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.MouseUp(
                WindowToLogical(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        input.MouseMove(
            WindowToLogical(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_FINGERDOWN:
        input.TouchDown(FingerIndex(event.tfinger.fingerId),
                        NormalizedToLogical(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        input.TouchMove(FingerIndex(event.tfinger.fingerId),
                        NormalizedToLogical(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        input.TouchUp(FingerIndex(event.tfinger.fingerId),
                      NormalizedToLogical(event.tfinger.x, event.tfinger.y));
        // Erased only after TouchUp has used the index. The other way round, FingerIndex would
        // register the lifted finger again and its entry would stay, keeping an index taken.
        fingers_.erase(event.tfinger.fingerId);
        break;
    case SDL_KEYDOWN:
        // A held key repeats its down event; dropping the repeats gives one KeyDown per press and
        // stops a held F11 from toggling over and over.
        if (event.key.repeat) break;
        if (auto key = MapKey(event.key.keysym.sym)) {
            input.KeyDown(*key);
            // F11 reaches the input as a key as well as calling the callback, which may be unset.
            if (*key == KeyCode::F11 && onToggleFullscreen) onToggleFullscreen();
        }
        break;
    case SDL_KEYUP:
        if (auto key = MapKey(event.key.keysym.sym)) input.KeyUp(*key);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        HandleControllerDevice(event.cdevice);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (auto key = MapButton(event.cbutton.button)) input.KeyDown(*key);
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (auto key = MapButton(event.cbutton.button)) input.KeyUp(*key);
        break;
    case SDL_CONTROLLERAXISMOTION:
        HandleStick(event.caxis, input);
        break;
    default:
        break;
    }
}

void SdlInput::HandleControllerDevice(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added pad `which` is the device index; from then on events carry its instance id.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.which)) {
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // A gamepad can be announced more than once. SDL counts the opens of a device, so the
            // extra one is closed again and the handle in the map stays valid.
            if (controllers_.count(id))
                SDL_GameControllerClose(controller);
            else
                controllers_[id] = controller;
        }
        return;
    }
    // On removal `which` is the instance id, the key of the map. Gamepads that were not opened
    // here are passed over.
    auto it = controllers_.find(event.which);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

void SdlInput::HandleStick(const SDL_ControllerAxisEvent& event, Input& input) {
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
    float deflection = static_cast<float>(event.value) / 32767.0f;
    // Starts from the arrow now held, so a deflection between the two limits changes nothing. A
    // value of 20000 (0.61) presses right, 13000 (0.40) keeps it down and 9000 (0.27) lets it up.
    int arrow = stickArrow_;
    if (deflection >= kStickPress)
        arrow = 1;
    else if (deflection <= -kStickPress)
        arrow = -1;
    else if (std::abs(deflection) <= kStickRelease)
        arrow = 0;
    if (arrow == stickArrow_) return;
    // The old arrow goes up before the new one goes down. A stick thrown from right to left within
    // one event thus sends Right up, then Left down, and both are never held together.
    if (stickArrow_ != 0) input.KeyUp(stickArrow_ < 0 ? KeyCode::Left : KeyCode::Right);
    if (arrow != 0) input.KeyDown(arrow < 0 ? KeyCode::Left : KeyCode::Right);
    stickArrow_ = arrow;
}

void SdlInput::HandleWindowEvent(const SDL_WindowEvent& event, Input& input) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        input.Focus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        input.Focus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimized_ = true;
        input.Pause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // SDL also reports a restore when a maximised window returns to its normal size. Without
        // the flag that would send an end of pause that no minimising had begun.
        if (!minimized_) break;
        minimized_ = false;
        input.Pause(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The picture needs drawing again but the textures are still there, hence false.
        if (onScreenLost) onScreenLost(false);
        break;
    default:
        break;
    }
}

} // namespace engine
