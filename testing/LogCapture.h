#pragma once
// Plat::Testing::LogCapture: records every log line written while it is
// alive (RAII). Lines keep their level and exact text. Captures nest: each
// sees every line. The stderr copy is silenced while any capture is alive
// unless `echo` is true.
//
//   Plat::Testing::LogCapture log;
//   ... code under test ...
//   EXPECT_TRUE(log.Contains(Plat::LogLevel::Warning, "Unknown component type [X]"));

#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Plat::Testing {

struct LogLine {
    LogLevel level;
    std::string message;
    bool operator==(const LogLine&) const = default;
};

class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the lines so far, in order.
    std::vector<LogLine> Lines() const;
    // Exact message at that level.
    bool Contains(LogLevel level, std::string_view message) const;
    // Exact message at any level.
    bool Contains(std::string_view message) const;
    // Lines with that exact message at that level.
    std::size_t Count(LogLevel level, std::string_view message) const;
    // Lines at that level.
    std::size_t Count(LogLevel level) const;
    // Lines whose message contains `part`.
    std::size_t CountContaining(std::string_view part) const;
    void Clear();
    // All lines as "[Level] message\n" text, for failure output.
    std::string Dump() const;

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    std::uint64_t sinkId_ = 0;
    bool oldStderr_ = true;
};

}  // namespace Plat::Testing
