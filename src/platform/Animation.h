#pragma once
// Clip animations: a clip samples its object at a time and may carry timed events. The playing
// clip advances with the game clock every frame; when a clip that does not loop reaches its end,
// Finished is raised with its name.

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::function<void()> call;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    /// Poses the object at `time` seconds into the clip.
    std::function<void(float time, GameObject& object)> sample;
    std::vector<AnimationEvent> events;
};

class Animation : public Behaviour {
public:
    /// Adds a clip (replacing one of the same name); the first one becomes the default clip.
    void AddClip(AnimationClip clip);
    /// The clip of that name; nullptr when there is none.
    const AnimationClip* GetClip(const std::string& name) const;
    /// Name of the clip Play() plays.
    std::string defaultClip;
    /// Plays the default clip from its start; false when there is none.
    bool Play() { return Play(defaultClip); }
    /// Plays a clip from its start; false (logged) when there is no such clip.
    bool Play(const std::string& name);
    /// Stops where it is; no end event.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    /// Name of the clip playing (or last played).
    const std::string& currentClip() const { return current_; }
    /// Seconds into the playing clip.
    float time() const { return time_; }
    /// Moves the playing clip on by `seconds` (the engine calls it every frame).
    void Advance(float seconds);

    /// Raised with the clip's name when a clip that does not loop has played to its end.
    Event<const std::string&> Finished;

protected:
    void Update() override;

private:
    void FireEventsUpTo(const AnimationClip& clip, float time);
    AnimationClip* Find(const std::string& name);

    std::vector<AnimationClip> clips_;
    std::string current_;
    float time_ = 0;
    size_t nextEvent_ = 0;
    bool playing_ = false;
};

} // namespace engine
