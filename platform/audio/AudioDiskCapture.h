#pragma once
// Plat::AudioDiskCapture: opens the shared audio device on SDL's disk
// driver in paced mode, so that what the mixer produces goes to a file and
// advances only when Step says, faster than real time (tests, tools).
//
//   Plat::AudioDiskCapture capture(folder / "out.raw");
//   ... sources play ...
//   capture.Step();                 // one device buffer more
//   std::vector<float> pcm = capture.Finish();   // interleaved stereo
//
// Main thread only; one capture at a time (it owns the shared device).

#include "platform/audio/AudioDevice.h"

#include <filesystem>
#include <vector>

namespace Plat {

class AudioDiskCapture {
public:
    explicit AudioDiskCapture(std::filesystem::path file, int rate = 48000, int bufferFrames = 400);
    ~AudioDiskCapture();
    AudioDiskCapture(const AudioDiskCapture&) = delete;
    AudioDiskCapture& operator=(const AudioDiskCapture&) = delete;

    // True when the disk driver opened.
    bool ok() const { return ok_; }
    int bufferFrames() const { return buffer_; }
    int rate() const { return rate_; }
    // Seconds of one Step.
    double stepSeconds() const { return static_cast<double>(buffer_) / rate_; }
    // Lets the mixer produce one more device buffer and waits for it.
    void Step();
    // Lets the mixer produce seconds more and waits for the whole device
    // buffers among them (a part buffer waits for the next grant).
    void Advance(double seconds);
    // Seconds produced so far.
    double seconds() const;
    // Closes the device and returns the captured frames (interleaved stereo).
    std::vector<float> Finish();

private:
    std::filesystem::path file_;
    int rate_;
    int buffer_;
    bool ok_ = false;
    bool finished_ = false;
    std::uint64_t target_ = 0;
    double grantedSeconds_ = 0;
};

}  // namespace Plat
