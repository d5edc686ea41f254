#pragma once

#include "platform/core/Log.h"

#include <string>
#include <vector>

// Collects the log lines written while it lives (and keeps them off stderr).
class LogLines {
public:
    LogLines() {
        stderrWas_ = Plat::Log::SetStderrEnabled(false);
        id_ = Plat::Log::AddSink([this](Plat::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() {
        Plat::Log::RemoveSink(id_);
        Plat::Log::SetStderrEnabled(stderrWas_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines;

private:
    std::uint64_t id_ = 0;
    bool stderrWas_ = true;
};
