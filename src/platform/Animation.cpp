/*
 * Plays one clip at a time by name: Play starts it at 0, and Update passes frame time to Advance,
 * which moves time_, samples the pose and then fires events. nextEvent_ is the first event not yet
 * fired in this pass, which works because AddClip sorts events by time.
 */
#include "platform/Animation.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace engine {

void Animation::AddClip(AnimationClip clip) {
    // Stable, so events with equal times fire in the order they were given.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (defaultClip.empty()) defaultClip = clip.name;
    if (AnimationClip* existing = Find(clip.name))
        *existing = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

AnimationClip* Animation::Find(const std::string& name) {
    for (AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    const AnimationClip* clip = GetClip(name);
    if (!clip) {
        Log::Warning("Animation clip not found: " + name);
        return false;
    }
    current_ = name;
    time_ = 0;
    nextEvent_ = 0;
    playing_ = true;
    if (clip->sample) clip->sample(0, gameObject());
    FireEventsUpTo(*clip, 0);
    return true;
}

void Animation::Stop() {
    playing_ = false;
}

void Animation::Update() {
    Advance(world().time().deltaTime());
}

void Animation::Advance(float seconds) {
    if (!playing_ || seconds <= 0) return;
    const AnimationClip* clip = GetClip(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    // Copied because an event below may call Play and change current_.
    std::string name = current_;
    time_ += seconds;
    // With length 1, going from 0.9 by 0.3 fires events up to 1, wraps to 0.2 and starts again at
    // the first event.
    while (clip->loop && clip->length > 0 && time_ >= clip->length) {
        FireEventsUpTo(*clip, clip->length);
        time_ -= clip->length;
        nextEvent_ = 0;
    }
    bool ended = !clip->loop && time_ >= clip->length;
    // Clamped so the last sample is the exact end pose.
    if (ended) time_ = clip->length;
    if (clip->sample) clip->sample(time_, gameObject());
    FireEventsUpTo(*clip, time_);
    // An event may have started another clip; then this one no longer ends here.
    if (ended && playing_ && current_ == name && time_ >= clip->length) {
        playing_ = false;
        Finished.Raise(name);
    }
}

void Animation::FireEventsUpTo(const AnimationClip& clip, float time) {
    std::string name = current_;
    while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time <= time) {
        // The index moves on before the call, so a Play made inside it can reset nextEvent_ to 0.
        auto call = clip.events[nextEvent_++].call;
        if (call) call();
        if (!playing_ || current_ != name) return;
    }
}

} // namespace engine
