#pragma once
// Platform facts: which platform runs the game, the screen, the system language, quitting.

#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void SetDpi(float dpi) { dpi_ = dpi; }

private:
    int width_ = 540;
    int height_ = 960;
    float dpi_ = 96;
};

class Application {
public:
    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform p) { platform_ = p; }
    /// Phones count only their first touch; desktops use the mouse.
    bool IsMobile() const {
        return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhonePlayer;
    }
    /// System language as an English name ("German", "Portuguese", ...).
    const std::string& systemLanguage() const { return language_; }
    /// Country name in English ("Brazil", ...), empty when unknown.
    const std::string& systemCountry() const { return country_; }
    void SetSystemLocale(std::string language, std::string country) {
        language_ = std::move(language);
        country_ = std::move(country);
    }
    /// Whether the game may end itself: a web page cannot close, it would only stop.
    bool CanQuit() const { return canQuit_; }
    void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }
    /// Asks the runner to end the application after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isFocused() const { return focused_; }
    bool isPaused() const { return paused_; }

private:
    friend class World;
    RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
    std::string language_ = "English";
    std::string country_;
    bool quitRequested_ = false;
    bool canQuit_ = true;
    bool focused_ = true;
    bool paused_ = false;
};

} // namespace engine
