#pragma once
// Plat::AudioMixer: our mixer. A fixed set of voices, each with a clip, a
// play state, a position, a loop switch, a volume and a pitch (resampled by
// linear interpolation), plus a pool of one-shot voices that play a clip
// once over a voice at that voice's volume and pitch times their own volume
// scale. The output is interleaved stereo float at the device's rate.
//
// Threads: the main thread owns the voices' state and only sends commands
// through a fixed-size single-producer queue; Mix runs on the audio thread
// (SDL's callback), takes the commands at the start of each call and
// publishes positions, ends and the processed command count through atomics.
// Nothing is locked and Mix allocates nothing: every buffer is made on the
// main thread, and clips and decoders that a voice gives up are freed on
// the main thread once Mix has taken the command that dropped them.
//
// Reads on the main thread answer with what it last commanded until Mix has
// taken the command (a position just set reads back at once), then with
// what Mix published. Offline (no device at all) commands change only that
// state, so the app runs on silently.
//
// Paced mode (tests): Mix waits until the main thread has granted the
// frames it is about to produce, so a disk-driver capture advances in steps
// the test chooses, faster than real time.

#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisStream.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Plat {

class AudioMixer {
public:
    static constexpr int MaxVoices = 64;
    static constexpr int MaxOneShots = 32;
    static constexpr int QueueCapacity = 4096;
    // Frames mixed per block (gain changes ramp over one block).
    static constexpr int BlockFrames = 512;
    // Output frames of channel 0 kept per captured voice (spectrum input).
    static constexpr int CaptureFrames = 16384;
    static constexpr float MaxPitch = 4.0f;

    explicit AudioMixer(int outputRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int outputRate() const { return rate_; }

    // --- main thread ---
    // A free voice (stopped, no clip, volume 1, pitch 1, no loop); -1 when
    // all are in use (logged).
    int CreateVoice();
    void DestroyVoice(int voice);

    // Changing the clip stops the voice and puts it back at the start.
    void SetClip(int voice, AudioClipPtr clip);
    const AudioClipPtr& clip(int voice) const;
    // Plays from the current position (the start after Stop or an end).
    void Play(int voice);
    void Pause(int voice);
    void Unpause(int voice);
    // Stops the voice and its one-shots; the position returns to 0.
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    // Seconds into the clip; a set position is clamped into the clip.
    double Position(int voice) const;
    void SetPosition(int voice, double seconds);
    void SetLoop(int voice, bool loop);
    bool loop(int voice) const;
    void SetVolume(int voice, float volume);
    float volume(int voice) const;
    // Clamped to 0..MaxPitch.
    void SetPitch(int voice, float pitch);
    float pitch(int voice) const;
    // Plays clip once over the voice; false (dropped) when every one-shot
    // voice is busy.
    bool PlayOneShot(int voice, AudioClipPtr clip, float volumeScale);
    // Keeps the voice's recent output (channel 0, after its volume).
    void SetCapture(int voice, bool capture);
    // The last n captured frames, oldest first; false when the voice does
    // not capture or n exceeds CaptureFrames.
    bool ReadCapture(int voice, float* out, int n) const;
    // Frees what Mix no longer uses; called by every command.
    void Collect();

    void SetOffline() { online_ = false; }
    bool online() const { return online_; }

    // Paced mode: Mix produces only granted frames (tests).
    void SetPaced(bool paced);
    void Grant(std::uint64_t frames) { granted_.fetch_add(frames, std::memory_order_release); }
    std::uint64_t mixedFrames() const { return mixed_.load(std::memory_order_acquire); }
    // Lets a waiting Mix return (device closing).
    void Release() { releasing_.store(true, std::memory_order_release); }

    // --- audio thread ---
    void Mix(float* out, int frames);

private:
    enum class Op : std::uint8_t {
        Reset,
        SetClip,
        Play,
        Pause,
        Unpause,
        Stop,
        SetPosition,
        SetLoop,
        SetVolume,
        SetPitch,
        OneShot,
        SetCapture
    };
    struct Command {
        Op op = Op::Reset;
        std::int16_t voice = 0;
        std::int16_t slot = 0;
        std::uint64_t seq = 0;
        const AudioClip* clip = nullptr;
        VorbisStream* stream = nullptr;
        std::atomic<float>* ring = nullptr;
        double value = 0;
    };
    struct Playhead {
        const AudioClip* clip = nullptr;
        VorbisStream* stream = nullptr;
        double pos = 0;  // frames
        bool loop = false;
    };
    // Mixer-thread state.
    struct Voice {
        Playhead head;
        bool playing = false;
        bool paused = false;
        float volume = 1;
        float pitch = 1;
        float gain = 0;  // volume reached at the end of the last block
        std::uint64_t playSeq = 0;
        std::atomic<float>* ring = nullptr;
    };
    struct OneShot {
        Playhead head;
        int parent = -1;
        float scale = 1;
        float gain = 0;
        std::uint64_t seq = 0;
        bool active = false;
    };
    // Published by Mix.
    struct VoiceOut {
        std::atomic<double> position{0};  // seconds
        std::atomic<std::uint64_t> endedSeq{0};
        std::atomic<std::uint64_t> ringWrite{0};
    };
    // Main-thread state.
    struct VoiceMain {
        bool used = false;
        AudioClipPtr clip;
        std::unique_ptr<VorbisStream> stream;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float volume = 1;
        float pitch = 1;
        std::uint64_t playSeq = 0;
        std::uint64_t positionSeq = 0;
        double positionSet = 0;
        std::unique_ptr<std::atomic<float>[]> ring;
        bool capture = false;
    };
    struct OneShotMain {
        AudioClipPtr clip;
        std::unique_ptr<VorbisStream> stream;
        std::uint64_t seq = 0;  // 0: never used
        int parent = -1;
    };
    struct Retired {
        std::uint64_t seq = 0;
        AudioClipPtr clip;
        std::unique_ptr<VorbisStream> stream;
    };

    bool Valid(int voice) const { return voice >= 0 && voice < MaxVoices && main_[voice].used; }
    std::uint64_t Send(Command c);
    void Retire(std::uint64_t seq, AudioClipPtr clip, std::unique_ptr<VorbisStream> stream);
    std::uint64_t processed() const { return processed_.load(std::memory_order_acquire); }

    void Apply(const Command& c);
    // Adds head's clip over n frames into out at a gain ramping from g0 to
    // g1; true when a head that does not loop ran past the clip's end.
    bool Render(Playhead& head, float step, float g0, float g1, float* out, int n);

    const int rate_;
    bool online_ = true;
    std::uint64_t nextSeq_ = 1;
    std::array<VoiceMain, MaxVoices> main_;
    std::array<OneShotMain, MaxOneShots> shotsMain_;
    std::vector<Retired> retired_;
    bool reportedFull_ = false;

    std::vector<Command> queue_;
    std::atomic<std::uint32_t> head_{0};  // written by the main thread
    std::atomic<std::uint32_t> tail_{0};  // written by Mix

    std::array<Voice, MaxVoices> voices_;
    std::array<OneShot, MaxOneShots> shots_;
    std::array<VoiceOut, MaxVoices> out_;
    std::array<std::atomic<std::uint64_t>, MaxOneShots> shotDone_;
    std::vector<float> scratch_;
    std::atomic<std::uint64_t> processed_{0};
    std::atomic<std::uint64_t> mixed_{0};
    std::atomic<bool> paced_{false};
    std::atomic<std::uint64_t> granted_{0};
    std::atomic<bool> releasing_{false};
};

}  // namespace Plat
