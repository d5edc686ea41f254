#pragma once
// Element sets for the satellite tests (from the sets packed with the app).

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "platform/sgp4/Tle.h"

namespace TleTest {

inline const std::string kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
inline const std::string kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
inline const std::string kHst1 = "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991";
inline const std::string kHst2 = "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135";

// Line 1 with its epoch field (characters 19-32) replaced and the checksum
// set again. `epoch` is "YYDDD.DDDDDDDD" (14 characters).
inline std::string WithEpoch(std::string line1, std::string_view epoch)
{
    line1.replace(18, 14, epoch.substr(0, 14));
    const int sum = Plat::Sgp4::Tle::Checksum(line1);
    if (sum >= 0) {
        line1[68] = static_cast<char>('0' + sum);
    }
    return line1;
}

// An epoch text for a day of the year 2000 (engine day number = that day).
inline std::string Epoch2000(double dayOfYear) { return fmt::format("00{:012.8f}", dayOfYear); }

// "name\nline1\nline2\n" for each record.
inline std::string Record(std::string_view name, std::string_view line1, std::string_view line2)
{
    std::string s;
    s.append(name).append("\n").append(line1).append("\n").append(line2).append("\n");
    return s;
}

}  // namespace TleTest
