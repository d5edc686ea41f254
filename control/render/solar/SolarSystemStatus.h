#pragma once
// CaelixControl::SolarSystemStatus: once every 60 frames one log line with
// the day, the number of bodies drawn and where the Earth stands (AU,
// ecliptic axes), so that a run without a window shows that the solar
// system lives. The line is formatted into a buffer of its own.

#include <array>

#include "platform/core/Behaviour.h"

namespace CaelixControl {

class SolarSystemStatus : public Plat::Behaviour {
public:
    static constexpr int kFramesPerLogLine = 60;

protected:
    void LateUpdate() override;

private:
    int frames_ = 0;
    std::array<char, 160> line_{};
};

}  // namespace CaelixControl
