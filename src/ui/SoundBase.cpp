/*
 * Keeps one sound player alive across scenes and plays clips on its audio source. Awake settles
 * which instance stays, then hands the JSON text to LoadClips, which asks SingleByRole and
 * ListByRole for the members to fill. The play methods go through PlaySound, so an absent clip or
 * source means silence. Repeats are held back by state that timed coroutines undo: the
 * clipsPlaying queue and the two playing flags.
 */
#include "ui/SoundBase.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/World.h"

engine::Ref<SoundBase> SoundBase::instance_;

void SoundBase::Awake() {
    // A second player destroys its own object and returns before touching instance_ or loading
    // clips. The check in OnDestroy then keeps its removal from clearing the reference to the live
    // one.
    if (instance_ && instance_.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
    world().DontDestroyOnLoad(gameObject());
    audioSource = GetComponent<engine::AudioSource>();
    if (auto file = world().assets().Resolve("Sounds/sounds", ".json")) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        LoadClips(text.str());
    }
}

void SoundBase::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void SoundBase::PlaySound(const Clip& clip) {
    if (clip && audioSource) audioSource->PlayOneShot(clip);
}

void SoundBase::PlayLimitSound(const Clip& clip) {
    // Each accepted clip adds one entry at the back and starts one coroutine that removes one from
    // the front. Keep the two paired, or a clip could stay blocked or be released early.
    if (!clip || std::find(clipsPlaying.begin(), clipsPlaying.end(), clip) != clipsPlaying.end()) return;
    clipsPlaying.push_back(clip);
    PlaySound(clip);
    StartCoroutine(WaitForCompleteSound(clip));
}

engine::Routine SoundBase::WaitForCompleteSound(Clip clip) {
    (void)clip;
    co_await engine::WaitForSeconds{0.01f};
    // Every entry waits the same time, so the oldest is the one that is due.
    if (!clipsPlaying.empty()) clipsPlaying.erase(clipsPlaying.begin());
}

void SoundBase::PlayBallFall() {
    // The flag drops calls instead of queueing them: with calls at 0, 0.3 and 0.6 s, the first and
    // third play.
    if (!playingBallFall) StartCoroutine(BallFallGuard());
}

engine::Routine SoundBase::BallFallGuard() {
    playingBallFall = true;
    PlaySound(ballFall);
    co_await engine::WaitForSeconds{0.5f};
    playingBallFall = false;
}

void SoundBase::PlayOutOfMoves() {
    if (!playingOutOfMoves) StartCoroutine(OutOfMovesGuard());
}

engine::Routine SoundBase::OutOfMovesGuard() {
    playingOutOfMoves = true;
    PlaySound(outOfMoves);
    co_await engine::WaitForSeconds{3.0f};
    playingOutOfMoves = false;
}

SoundBase::Clip SoundBase::At(const std::vector<Clip>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

SoundBase::Clip SoundBase::Random(const std::vector<Clip>& list, engine::Random& random, std::size_t among) {
    // With among = 3 and five clips, count is 3 and the index is 0, 1 or 2. This relies on Range
    // excluding its upper bound. The default among leaves the list's own size as the limit.
    std::size_t count = std::min(among, list.size());
    if (count == 0) return nullptr;
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(count)))];
}

SoundBase::Clip* SoundBase::SingleByRole(const std::string& role) {
    // Maps role names to members rather than to clips, so the caller gets the address of this
    // object's own slot and can assign to it. An unknown role gives nullptr.
    const std::map<std::string, Clip SoundBase::*> singles = {
        {"click", &SoundBase::click},
        {"failSound", &SoundBase::failSound},
        {"shopEnter", &SoundBase::shopEnter},
        {"endGame", &SoundBase::endGame},
        {"coins", &SoundBase::coins},
        {"ballFall", &SoundBase::ballFall},
        {"outOfMoves", &SoundBase::outOfMoves},
        {"hit", &SoundBase::hit},
        {"tutorial", &SoundBase::tutorial},
        {"winSound", &SoundBase::winSound},
        {"aplauds", &SoundBase::aplauds},
        {"alert", &SoundBase::alert},
        {"changeBalls", &SoundBase::changeBalls},
        {"powerup_fill", &SoundBase::powerup_fill},
        {"hitFire", &SoundBase::hitFire},
        {"hitIce", &SoundBase::hitIce},
        {"ballDestroyOnFall", &SoundBase::ballDestroyOnFall},
        {"pops", &SoundBase::pops},
        {"explosion", &SoundBase::explosion},
        {"bubble_cannon", &SoundBase::bubble_cannon},
        {"cannon_reload", &SoundBase::cannon_reload},
        {"leaf", &SoundBase::leaf},
        {"wave", &SoundBase::wave},
    };
    auto it = singles.find(role);
    return it == singles.end() ? nullptr : &(this->*(it->second));
}

std::vector<SoundBase::Clip>* SoundBase::ListByRole(const std::string& role) {
    const std::map<std::string, std::vector<Clip> SoundBase::*> lists = {
        {"swish", &SoundBase::swish},
        {"starsAfterWin", &SoundBase::starsAfterWin},
        {"powerup_click", &SoundBase::powerup_click},
        {"powerup_shoot", &SoundBase::powerup_shoot},
        {"combo", &SoundBase::combo},
        {"baby", &SoundBase::baby},
        {"starsGameplay", &SoundBase::starsGameplay},
    };
    auto it = lists.find(role);
    return it == lists.end() ? nullptr : &(this->*(it->second));
}

bool SoundBase::LoadClips(const std::string& json) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // turns into a logged failure.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Sounds/sounds.json could not be parsed");
        return false;
    }
    auto load = [this](const std::string& name) {
        return world().audio().LoadClip(world().assets(), "Sounds/" + name);
    };
    // The two sections are keyed differently: "clips" goes from file name to an object holding the
    // role, "lists" from role to an array of file names. If two clips name one role, the later one
    // visited stays.
    if (auto clips = doc.find("clips"); clips != doc.end() && clips->is_object())
        for (const auto& [name, entry] : clips->items())
            if (entry.is_object() && entry.contains("role") && entry["role"].is_string())
                if (Clip* slot = SingleByRole(entry["role"].get<std::string>())) *slot = load(name);
    if (auto lists = doc.find("lists"); lists != doc.end() && lists->is_object())
        for (const auto& [role, names] : lists->items()) {
            std::vector<Clip>* list = ListByRole(role);
            if (!list || !names.is_array()) continue;
            list->clear();
            // Array order becomes the index used by At. An entry that is not a string is skipped,
            // which moves the following clips down by one.
            for (const auto& name : names)
                if (name.is_string()) list->push_back(load(name.get<std::string>()));
        }
    return true;
}
