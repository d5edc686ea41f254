/*
 * Puts a regular sign of life into the log from the hub's date and the Earth's calculated
 * position.
 */
#include "control/render/solar/SolarSystemStatus.h"

#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace CaelixControl {

void SolarSystemStatus::LateUpdate()
{
    // The count is tested before it rises, so lines fall on calls 1, 61 and 121. A call that finds
    // no date or Earth is still counted, and the next try comes 60 frames later.
    if (frames_++ % kFramesPerLogLine != 0) return;
    const Control* hub = Control::A;
    const SCSolarSystem* root = hub != nullptr ? hub->solarSystem.get() : nullptr;
    const DateControl* date = hub != nullptr ? hub->date.get() : nullptr;
    const CalcOrbital* earth = root != nullptr ? root->Find("Earth") : nullptr;
    if (date == nullptr || earth == nullptr) return;
    const Plat::Vector3 p = earth->position;
    // Formatted into the component's own buffer: no allocation here.
    const auto end = fmt::format_to_n(line_.data(), line_.size(),
                                      "Control: day {:.4f}, {} bodies placed, Earth at ({:.4f}, {:.4f}, {:.4f}) AU",
                                      date->JDate, root->SolarBodies.size(), p.x, p.z, p.y);
    // end.size is the length the whole text needs, even beyond the buffer, so it is capped to the
    // characters actually written.
    Plat::Log::Info(std::string_view(line_.data(), std::min(end.size, line_.size())));
}

}  // namespace CaelixControl
