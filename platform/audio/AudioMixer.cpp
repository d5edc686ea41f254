/*
 * Mixes voices and one-shots into stereo blocks on the audio thread while the main thread steers
 * them with numbered commands. A setter updates the main-thread copy of the state, and Send queues
 * a Command holding raw pointers; Mix drains the queue through Apply into voices_ and shots_, then
 * Render adds the sound of each active head. The command number ties both sides together: Mix
 * publishes the last one it took in processed_, and the main thread compares against it to choose
 * which position to report, when to free a dropped clip and when a one-shot slot can be reused.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace Plat {

namespace {

// clip() returns a reference, so an invalid voice needs an empty pointer that outlives the call.
const AudioClipPtr kNoClip;

}  // namespace

// A rate of zero or less falls back to 48000, which keeps the division by rate_ in Mix valid.
// scratch_ holds one full stereo block, so Mix never has to grow it.
AudioMixer::AudioMixer(int outputRate)
    : rate_(outputRate > 0 ? outputRate : 48000),
      queue_(QueueCapacity),
      scratch_(static_cast<std::size_t>(BlockFrames) * 2, 0.0f)
{
    for (auto& d : shotDone_) d.store(0, std::memory_order_relaxed);
}

AudioMixer::~AudioMixer() = default;

// --- main thread ---

std::uint64_t AudioMixer::Send(Command c)
{
    // Numbers start at 1, so 0 can stand for "none" in endedSeq, in a one-shot's seq and in Mix's
    // last.
    c.seq = nextSeq_++;
    if (!online_) return c.seq;
    Collect();
    const std::uint32_t h = head_.load(std::memory_order_relaxed);
    const std::uint32_t t = tail_.load(std::memory_order_acquire);
    // Both counters run freely and wrap, and the unsigned difference still gives the fill: with h
    // at 5 and t at 4294967293, h - t is 8. QueueCapacity divides 2^32, so the modulo below also
    // stays in step across the wrap.
    if (h - t >= static_cast<std::uint32_t>(QueueCapacity)) {
        if (!reportedFull_) Log::Error("[Audio] Mixer command queue full: commands dropped");
        reportedFull_ = true;
        return c.seq;
    }
    queue_[h % QueueCapacity] = c;
    // The release store follows the write to the slot, so a Mix that sees the new head also sees
    // the whole command.
    head_.store(h + 1, std::memory_order_release);
    return c.seq;
}

// seq is the command that replaced the clip and decoder. They are parked here because the audio
// thread works with raw pointers to them until it has taken that command.
void AudioMixer::Retire(std::uint64_t seq, AudioClipPtr clip, std::unique_ptr<VorbisStream> stream)
{
    if (!clip && !stream) return;
    if (!online_) return;  // nothing else holds them
    retired_.push_back(Retired{seq, std::move(clip), std::move(stream)});
}

void AudioMixer::Collect()
{
    if (retired_.empty()) return;
    const std::uint64_t done = processed();
    // With entries 7 and 9 waiting and 8 processed, 7 is freed and 9 stays.
    std::erase_if(retired_, [done](const Retired& r) { return r.seq <= done; });
}

int AudioMixer::CreateVoice()
{
    for (int v = 0; v < MaxVoices; ++v) {
        VoiceMain& m = main_[v];
        if (m.used) continue;
        // The ring must survive the reset of the slot: Mix may still write to it until it takes
        // the SetCapture sent by DestroyVoice, and the assignment below would free it.
        auto ring = std::move(m.ring);
        m = VoiceMain{};
        m.ring = std::move(ring);
        m.used = true;
        Command c;
        c.op = Op::Reset;
        c.voice = static_cast<std::int16_t>(v);
        Send(c);
        return v;
    }
    Log::Error("[Audio] No free voice ({} in use)", MaxVoices);
    return -1;
}

// used is cleared last, because the three calls return early on a voice that is not Valid. SetClip
// with null is what passes the clip on to Retire.
void AudioMixer::DestroyVoice(int voice)
{
    if (!Valid(voice)) return;
    Stop(voice);
    SetClip(voice, nullptr);
    SetCapture(voice, false);
    main_[voice].used = false;
}

void AudioMixer::SetClip(int voice, AudioClipPtr clip)
{
    if (!Valid(voice)) return;
    VoiceMain& m = main_[voice];
    std::unique_ptr<VorbisStream> stream;
    // Two voices playing the same Vorbis clip get a decoder each, since each reads at its own
    // place.
    if (clip && clip->kind() == AudioClip::Kind::Vorbis) stream = std::make_unique<VorbisStream>(clip);
    Command c;
    c.op = Op::SetClip;
    c.voice = static_cast<std::int16_t>(voice);
    c.clip = clip.get();
    c.stream = stream.get();
    // The command goes out first, because Retire needs its number to know when the old pointers
    // are out of use.
    const std::uint64_t seq = Send(c);
    Retire(seq, std::move(m.clip), std::move(m.stream));
    m.clip = std::move(clip);
    m.stream = std::move(stream);
    m.playing = false;
    m.paused = false;
    // Until Mix has taken this command, Position answers 0 and not the last time published for the
    // old clip.
    m.positionSeq = seq;
    m.positionSet = 0;
}

const AudioClipPtr& AudioMixer::clip(int voice) const { return Valid(voice) ? main_[voice].clip : kNoClip; }

void AudioMixer::Play(int voice)
{
    if (!Valid(voice)) return;
    VoiceMain& m = main_[voice];
    Command c;
    c.op = Op::Play;
    c.voice = static_cast<std::int16_t>(voice);
    // playSeq names this run, and Mix copies it to endedSeq when the run ends. If run 10 ends just
    // as a new Play numbered 14 is sent, the two numbers differ and IsPlaying stays true.
    m.playSeq = Send(c);
    m.playing = true;
    m.paused = false;
}

void AudioMixer::Pause(int voice)
{
    if (!Valid(voice)) return;
    VoiceMain& m = main_[voice];
    // The position where it stopped, until Mix has taken the pause.
    if (IsPlaying(voice)) {
        m.positionSet = Position(voice);
    }
    Command c;
    c.op = Op::Pause;
    c.voice = static_cast<std::int16_t>(voice);
    const std::uint64_t seq = Send(c);
    // Tested before paused is set, so a second Pause keeps the position and number held by the
    // first.
    if (m.playing && !m.paused) m.positionSeq = seq;
    m.paused = true;
}

void AudioMixer::Unpause(int voice)
{
    if (!Valid(voice)) return;
    Command c;
    c.op = Op::Unpause;
    c.voice = static_cast<std::int16_t>(voice);
    Send(c);
    main_[voice].paused = false;
}

void AudioMixer::Stop(int voice)
{
    if (!Valid(voice)) return;
    VoiceMain& m = main_[voice];
    Command c;
    c.op = Op::Stop;
    c.voice = static_cast<std::int16_t>(voice);
    const std::uint64_t seq = Send(c);
    m.playing = false;
    m.paused = false;
    m.positionSeq = seq;
    m.positionSet = 0;
}

// A voice started offline counts as playing until Pause, Stop or SetClip, because nothing
// publishes its end.
bool AudioMixer::IsPlaying(int voice) const
{
    if (!Valid(voice)) return false;
    const VoiceMain& m = main_[voice];
    if (!m.playing || m.paused || !m.clip) return false;
    return out_[voice].endedSeq.load(std::memory_order_acquire) != m.playSeq;
}

double AudioMixer::Position(int voice) const
{
    if (!Valid(voice)) return 0;
    const VoiceMain& m = main_[voice];
    // Mix stores positions before processed_, so once processed() reaches positionSeq the
    // published value already reflects that command.
    if (!online_ || processed() < m.positionSeq) return m.positionSet;
    return out_[voice].position.load(std::memory_order_acquire);
}

void AudioMixer::SetPosition(int voice, double seconds)
{
    if (!Valid(voice)) return;
    VoiceMain& m = main_[voice];
    const double len = m.clip ? m.clip->length() : 0.0;
    if (!(seconds > 0)) seconds = 0;  // also NaN
    // The upper limit is the largest double below the length: 5 in a 2 second clip becomes just
    // under 2. Without a clip the result is 0.
    if (seconds >= len) seconds = len > 0 ? std::nextafter(len, 0.0) : 0.0;
    Command c;
    c.op = Op::SetPosition;
    c.voice = static_cast<std::int16_t>(voice);
    c.value = seconds;
    m.positionSeq = Send(c);
    m.positionSet = seconds;
}

void AudioMixer::SetLoop(int voice, bool loop)
{
    // Repeating the current value sends nothing and takes no room in the queue.
    if (!Valid(voice) || main_[voice].loop == loop) return;
    Command c;
    c.op = Op::SetLoop;
    c.voice = static_cast<std::int16_t>(voice);
    c.value = loop ? 1 : 0;
    Send(c);
    main_[voice].loop = loop;
}

bool AudioMixer::loop(int voice) const { return Valid(voice) && main_[voice].loop; }

void AudioMixer::SetVolume(int voice, float volume)
{
    if (!Valid(voice)) return;
    // The negated test also catches NaN, which would pass a plain "volume < 0" and the upper limit
    // as well.
    if (!(volume > 0)) volume = 0;
    if (volume > 1) volume = 1;
    if (main_[voice].volume == volume) return;
    Command c;
    c.op = Op::SetVolume;
    c.voice = static_cast<std::int16_t>(voice);
    c.value = volume;
    Send(c);
    main_[voice].volume = volume;
}

float AudioMixer::volume(int voice) const { return Valid(voice) ? main_[voice].volume : 0.0f; }

void AudioMixer::SetPitch(int voice, float pitch)
{
    if (!Valid(voice)) return;
    // Pitch 0 is allowed: the step becomes 0, so the head stays on one point of the clip and does
    // not reach the end.
    if (!(pitch > 0)) pitch = 0;
    if (pitch > MaxPitch) pitch = MaxPitch;
    if (main_[voice].pitch == pitch) return;
    Command c;
    c.op = Op::SetPitch;
    c.voice = static_cast<std::int16_t>(voice);
    c.value = pitch;
    Send(c);
    main_[voice].pitch = pitch;
}

float AudioMixer::pitch(int voice) const { return Valid(voice) ? main_[voice].pitch : 1.0f; }

bool AudioMixer::PlayOneShot(int voice, AudioClipPtr clip, float volumeScale)
{
    if (!Valid(voice) || !clip) return false;
    // Offline the shot counts as played, so the caller does not see it as dropped.
    if (!online_) return true;
    int slot = -1;
    for (int s = 0; s < MaxOneShots; ++s) {
        const OneShotMain& o = shotsMain_[s];
        // A used slot is free again when its shot has finished and the Mix call that took the
        // command is complete. Comparing numbers, not a flag, keeps the end of the slot's previous
        // shot from freeing the current one.
        if (o.seq == 0 || (shotDone_[s].load(std::memory_order_acquire) == o.seq && processed() >= o.seq)) {
            slot = s;
            break;
        }
    }
    if (slot < 0) return false;
    OneShotMain& o = shotsMain_[slot];
    // Mix has finished with what the slot held.
    o.clip.reset();
    o.stream.reset();
    std::unique_ptr<VorbisStream> stream;
    if (clip->kind() == AudioClip::Kind::Vorbis) stream = std::make_unique<VorbisStream>(clip);
    if (!(volumeScale > 0)) volumeScale = 0;
    Command c;
    c.op = Op::OneShot;
    c.voice = static_cast<std::int16_t>(voice);
    c.slot = static_cast<std::int16_t>(slot);
    c.clip = clip.get();
    c.stream = stream.get();
    c.value = volumeScale;
    o.seq = Send(c);
    // The slot owns the clip and decoder, so Retire is not needed; they are kept until the slot is
    // next picked.
    o.clip = std::move(clip);
    o.stream = std::move(stream);
    o.parent = voice;
    return true;
}

void AudioMixer::SetCapture(int voice, bool capture)
{
    if (!Valid(voice) || main_[voice].capture == capture) return;
    VoiceMain& m = main_[voice];
    if (capture && !m.ring) {
        // The elements are atomic because ReadCapture may read while Mix writes. Zeroing makes
        // frames not yet recorded read as silence.
        m.ring = std::make_unique<std::atomic<float>[]>(CaptureFrames);
        for (int i = 0; i < CaptureFrames; ++i) m.ring[i].store(0, std::memory_order_relaxed);
    }
    Command c;
    c.op = Op::SetCapture;
    c.voice = static_cast<std::int16_t>(voice);
    c.ring = capture ? m.ring.get() : nullptr;
    Send(c);
    m.capture = capture;
}

bool AudioMixer::ReadCapture(int voice, float* out, int n) const
{
    if (!Valid(voice) || !main_[voice].capture || n <= 0 || n > CaptureFrames) return false;
    const std::atomic<float>* ring = main_[voice].ring.get();
    const std::uint64_t w = out_[voice].ringWrite.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i) {
        // Adding CaptureFrames before taking off n keeps the sum from dropping below zero early
        // on. With w at 100 and n at 128, i = 0 gives 16356 near the end of the ring, and i = 28
        // gives 16384, which wraps to index 0.
        const std::uint64_t at = w + static_cast<std::uint64_t>(CaptureFrames - n + i);
        out[i] = ring[at % CaptureFrames].load(std::memory_order_relaxed);
    }
    return true;
}

void AudioMixer::SetPaced(bool paced)
{
    // Grants count from what is already mixed: after 48000 frames, Grant(512) lets Mix reach
    // 48512. This is stored before paced_, so a Mix that sees the mode also sees the count.
    granted_.store(mixed_.load(std::memory_order_acquire), std::memory_order_release);
    paced_.store(paced, std::memory_order_release);
}

// --- audio thread ---

void AudioMixer::Apply(const Command& c)
{
    // One-shots are indexed by slot; voice only names the parent, whose volume and pitch Mix looks
    // up for each block.
    if (c.op == Op::OneShot) {
        OneShot& s = shots_[c.slot];
        s.head = Playhead{c.clip, c.stream, 0.0, false};
        s.parent = c.voice;
        s.scale = static_cast<float>(c.value);
        s.gain = -1;  // starts at its gain, no ramp
        s.seq = c.seq;
        s.active = true;
        return;
    }
    Voice& v = voices_[c.voice];
    VoiceOut& o = out_[c.voice];
    // SetPosition uses this to turn seconds into frames: 1.5 s at 44100 Hz is frame 66150.
    const double rate = v.head.clip ? v.head.clip->frequency() : 1;
    switch (c.op) {
    case Op::Reset:
        v = Voice{};
        o.position.store(0, std::memory_order_release);
        break;
    case Op::SetClip:
        v.head.clip = c.clip;
        v.head.stream = c.stream;
        v.head.pos = 0;
        v.playing = false;
        v.paused = false;
        o.position.store(0, std::memory_order_release);
        break;
    case Op::Play:
        // A head at or past the end would make Render report an end at once, so it restarts. A
        // playing or paused voice keeps its place, which lets Play resume it.
        if (v.head.clip && !v.playing && !v.paused && v.head.pos >= static_cast<double>(v.head.clip->samples()))
            v.head.pos = 0;
        v.playing = true;
        v.paused = false;
        v.playSeq = c.seq;
        break;
    case Op::Pause: v.paused = true; break;
    case Op::Unpause: v.paused = false; break;
    case Op::Stop:
        v.playing = false;
        v.paused = false;
        v.head.pos = 0;
        o.position.store(0, std::memory_order_release);
        // The slots are published as done just as at a natural end; otherwise PlayOneShot would go
        // on counting them as busy.
        for (int s = 0; s < MaxOneShots; ++s) {
            if (shots_[s].active && shots_[s].parent == c.voice) {
                shots_[s].active = false;
                shotDone_[s].store(shots_[s].seq, std::memory_order_release);
            }
        }
        break;
    case Op::SetPosition:
        v.head.pos = c.value * rate;
        o.position.store(c.value, std::memory_order_release);
        break;
    case Op::SetLoop: v.head.loop = c.value != 0; break;
    case Op::SetVolume: v.volume = static_cast<float>(c.value); break;
    case Op::SetPitch: v.pitch = static_cast<float>(c.value); break;
    case Op::SetCapture: v.ring = c.ring; break;
    case Op::OneShot: break;
    }
}

bool AudioMixer::Render(Playhead& head, float step, float g0, float g1, float* out, int n)
{
    const AudioClip* clip = head.clip;
    if (!clip || n <= 0) return false;
    const std::int64_t frames = clip->samples();
    // An empty clip ends even when looping, since fmod by 0 below would give NaN.
    if (frames <= 0) return true;
    const bool stream = clip->kind() == AudioClip::Kind::Vorbis;
    // The decoder's window is read as two floats per frame even for a mono clip, while data() is
    // stepped by the clip's own channel count. Beyond two channels, just the first two are heard.
    const int stride = stream ? 2 : clip->channels();
    const bool mono = clip->channels() == 1;
    const double end = static_cast<double>(frames);
    // Equal steps spread a volume change over the block: from 0 to 1 in 512 frames, each frame
    // adds 1/512.
    const float dg = (g1 - g0) / static_cast<float>(n);
    float gain = g0;
    int i = 0;
    while (i < n) {
        if (head.pos >= end) {
            if (!head.loop) return true;
            // Keeping the overshoot holds the pitch steady across the seam: in a 1000-frame clip,
            // 1000.75 becomes 0.75.
            head.pos = std::fmod(head.pos, end);
        }
        int chunk = n - i;
        const float* base = clip->data();
        std::int64_t baseFrame = 0;
        if (stream) {
            // A step above 1 uses up more source frames per output frame, so the chunk shrinks to
            // stay within about half a window. The lower limit of 1 keeps the loop moving.
            const int most = static_cast<int>((VorbisStream::WindowFrames / 2 - 2) / (step > 1 ? step : 1));
            chunk = std::min(chunk, std::max(most, 1));
            const auto first = static_cast<std::int64_t>(head.pos);
            // The range must include the right neighbour used for blending. From 100.5 with step 2
            // and 10 frames it is 100 to 121, and the last blend reads 118 and 119. If Ensure
            // fails, the head is treated as ended.
            const auto last = static_cast<std::int64_t>(head.pos + static_cast<double>(step) * chunk) + 1;
            if (!head.stream || !head.stream->Ensure(first, std::min(last, frames - 1))) return true;
            base = head.stream->window();
            baseFrame = head.stream->windowStart();
        }
        double pos = head.pos;
        float* o = out + static_cast<std::ptrdiff_t>(i) * 2;
        int k = 0;
        for (; k < chunk; ++k) {
            if (pos >= end) break;
            const auto idx = static_cast<std::int64_t>(pos);
            const float f = static_cast<float>(pos - static_cast<double>(idx));
            const float* a = base + (idx - baseFrame) * stride;
            // The last frame has no right neighbour, so it blends with itself and nothing is read
            // past the data.
            const float* b = idx + 1 < frames ? a + stride : a;
            // At position 10.25, between samples 0.4 and 0.8, this gives 0.4 + 0.4 * 0.25 = 0.5.
            const float l = a[0] + (b[0] - a[0]) * f;
            const float r = mono ? l : a[1] + (b[1] - a[1]) * f;
            o[0] += l * gain;
            o[1] += r * gain;
            o += 2;
            gain += dg;
            pos += step;
        }
        head.pos = pos;
        i += k;
    }
    return false;
}

void AudioMixer::Mix(float* out, int frames)
{
    if (frames <= 0) return;
    const auto total = static_cast<std::uint64_t>(frames);
    if (paced_.load(std::memory_order_acquire)) {
        const std::uint64_t target = mixed_.load(std::memory_order_relaxed) + total;
        // After 1000 mixed frames, a call for 512 waits until 1512 are granted. The queue is read
        // after the wait, so commands sent before a Grant act on the frames it allows.
        while (granted_.load(std::memory_order_acquire) < target && !releasing_.load(std::memory_order_acquire) &&
               paced_.load(std::memory_order_acquire))
            std::this_thread::yield();
    }
    // The commands sent so far.
    const std::uint32_t h = head_.load(std::memory_order_acquire);
    std::uint32_t t = tail_.load(std::memory_order_relaxed);
    std::uint64_t last = 0;
    for (; t != h; ++t) {
        const Command& c = queue_[t % QueueCapacity];
        Apply(c);
        last = c.seq;
    }
    // Slots go back to Send only now, because Apply read the commands in place and an earlier
    // store would let them be overwritten.
    tail_.store(t, std::memory_order_release);

    std::memset(out, 0, static_cast<std::size_t>(frames) * 2 * sizeof(float));
    for (int done = 0; done < frames;) {
        const int n = std::min(BlockFrames, frames - done);
        float* block = out + static_cast<std::ptrdiff_t>(done) * 2;
        for (int vi = 0; vi < MaxVoices; ++vi) {
            Voice& v = voices_[vi];
            const bool sounding = v.playing && !v.paused && v.head.clip;
            // A captured voice is rendered alone into scratch_, so its ring gets that voice and
            // not the mix. Clearing it for a silent voice too makes the ring record silence, and
            // old sound moves out.
            if (v.ring) {
                std::memset(scratch_.data(), 0, static_cast<std::size_t>(n) * 2 * sizeof(float));
            }
            if (sounding) {
                // Source frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz device
                // steps by 0.91875.
                const float step = v.pitch * static_cast<float>(v.head.clip->frequency()) / static_cast<float>(rate_);
                const float g0 = v.gain, g1 = v.volume;
                const bool ended = Render(v.head, step, g0, g1, v.ring ? scratch_.data() : block, n);
                v.gain = g1;
                if (ended) {
                    v.playing = false;
                    v.head.pos = 0;
                    out_[vi].endedSeq.store(v.playSeq, std::memory_order_release);
                }
                out_[vi].position.store(v.head.pos / v.head.clip->frequency(), std::memory_order_release);
            } else {
                // A silent voice's gain follows its volume, so the next start does not ramp from
                // an outdated level.
                v.gain = v.volume;
            }
            if (v.ring) {
                const std::uint64_t w = out_[vi].ringWrite.load(std::memory_order_relaxed);
                for (int k = 0; k < n; ++k) {
                    block[2 * k] += scratch_[2 * k];
                    block[2 * k + 1] += scratch_[2 * k + 1];
                    v.ring[(w + static_cast<std::uint64_t>(k)) % CaptureFrames].store(scratch_[2 * k],
                                                                                      std::memory_order_relaxed);
                }
                // Stored after the samples, so a reader that sees this count also sees the frames
                // it covers.
                out_[vi].ringWrite.store(w + static_cast<std::uint64_t>(n), std::memory_order_release);
            }
        }
        // These go straight into block, so captures do not contain them. The parent's paused flag
        // is not checked, so they sound on over a paused voice.
        for (int si = 0; si < MaxOneShots; ++si) {
            OneShot& s = shots_[si];
            if (!s.active) continue;
            const Voice& p = voices_[s.parent];
            const float step = p.pitch * static_cast<float>(s.head.clip->frequency()) / static_cast<float>(rate_);
            const float g1 = p.volume * s.scale;
            const float g0 = s.gain < 0 ? g1 : s.gain;
            if (Render(s.head, step, g0, g1, block, n)) {
                s.active = false;
                shotDone_[si].store(s.seq, std::memory_order_release);
            }
            s.gain = g1;
        }
        done += n;
    }
    mixed_.fetch_add(total, std::memory_order_acq_rel);
    // Zero means no command came in, and storing it would move processed_ backwards. Coming after
    // the blocks, the number also vouches for the positions and ends stored above.
    if (last) processed_.store(last, std::memory_order_release);
}

}  // namespace Plat
