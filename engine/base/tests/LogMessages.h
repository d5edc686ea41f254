#pragma once

#include "testing/LogCapture.h"

#include <string>
#include <vector>

// The messages a capture holds, in order, for comparing with a list.
inline std::vector<std::string> Messages(const Plat::Testing::LogCapture& log)
{
    std::vector<std::string> messages;
    for (const Plat::Testing::LogLine& line : log.Lines()) {
        messages.push_back(line.message);
    }
    return messages;
}
