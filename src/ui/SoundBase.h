#pragma once
// The sound-effect player: one for the whole run, every effect a one-shot on its audio source.
// Clips are designer content, loaded by role from Sounds/sounds.json.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Random.h"
#include "platform/Ref.h"

class SoundBase : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    /// The effects' mixer parameter, in decibels.
    static constexpr const char* kMixerParameter = "soundVolume";
    /// Its level with sound on or off: 1 dB on (not 0: stored settings and the switches have always
    /// used 1), -80 dB off.
    static constexpr float MixerDecibels(bool soundOn) { return soundOn ? 1.0f : -80.0f; }

    /// The live player, or nullptr.
    static SoundBase* Instance() { return instance_.Get(); }

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<Clip> clipsPlaying;
    bool playingBallFall = false;
    bool playingOutOfMoves = false;

    Clip click, failSound, shopEnter, endGame, coins, ballFall, outOfMoves, hit, tutorial, winSound, aplauds,
        alert, changeBalls, powerup_fill, hitFire, hitIce, ballDestroyOnFall, pops, explosion, bubble_cannon,
        cannon_reload, leaf, wave;
    std::vector<Clip> swish, starsAfterWin, powerup_click, powerup_shoot, combo, baby, starsGameplay;

    void Awake() override;
    void OnDestroy() override;

    /// Plays a clip once; an empty clip plays nothing.
    void PlaySound(const Clip& clip);
    /// Plays a clip once unless the same clip was started within the last 0.01 s.
    void PlayLimitSound(const Clip& clip);
    /// The falling-bubble sound, at most once per 0.5 s.
    void PlayBallFall();
    /// The out-of-moves sound, at most once per 3 s.
    void PlayOutOfMoves();
    /// Entry `index` of a clip list, or an empty clip when the list is shorter.
    static Clip At(const std::vector<Clip>& list, std::size_t index);
    /// One of the first `among` clips of a list, drawn from `random`; an empty clip (and no draw)
    /// when the list is empty.
    static Clip Random(const std::vector<Clip>& list, engine::Random& random, std::size_t among = SIZE_MAX);
    /// Reads the clips by role from a sounds.json text; false (logged) when it cannot be read.
    bool LoadClips(const std::string& json);

private:
    engine::Routine WaitForCompleteSound(Clip clip);
    engine::Routine BallFallGuard();
    engine::Routine OutOfMovesGuard();
    Clip* SingleByRole(const std::string& role);
    std::vector<Clip>* ListByRole(const std::string& role);

    static engine::Ref<SoundBase> instance_;
};
