#pragma once
// Plat::Log: the process-wide log with three levels.
//
// Every line goes to stderr with a level prefix ("[Info] ", "[Warning] ",
// "[Error] ") unless stderr output is switched off, and to every registered
// sink. Lines are plain text; callers format values with fmt-style patterns:
//
//     Plat::Log::Warning("Unknown field [{}] on [{}]", field, type);
//     Plat::Log::Error(messageBuiltAtRunTime);   // a single text is written as is
//
// A single argument is never read as a pattern, so text that contains braces
// is safe. Safe to call from any thread: sinks run under a lock, in the order
// they were added, on the calling thread. A sink must not log itself.
// Formatting never throws: a bad pattern writes the pattern text.

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Plat {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Writes one line at the given level.
    static void Write(LogLevel level, std::string_view message);

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... Args>
    requires(sizeof...(Args) > 0) static void Info(fmt::format_string<Args...> pattern, Args&&... args)
    {
        Write(LogLevel::Info, Format(pattern, std::forward<Args>(args)...));
    }
    template <class... Args>
    requires(sizeof...(Args) > 0) static void Warning(fmt::format_string<Args...> pattern, Args&&... args)
    {
        Write(LogLevel::Warning, Format(pattern, std::forward<Args>(args)...));
    }
    template <class... Args>
    requires(sizeof...(Args) > 0) static void Error(fmt::format_string<Args...> pattern, Args&&... args)
    {
        Write(LogLevel::Error, Format(pattern, std::forward<Args>(args)...));
    }

    // Adds a sink; returns its id (never 0) for RemoveSink.
    static std::uint64_t AddSink(Sink sink);
    static void RemoveSink(std::uint64_t id);

    // Switches the stderr copy on or off (on by default). Returns the old setting.
    static bool SetStderrEnabled(bool enabled);

    // "Info", "Warning" or "Error".
    static std::string_view LevelName(LogLevel level);

private:
    template <class... Args>
    static std::string Format(fmt::format_string<Args...> pattern, Args&&... args)
    {
        try {
            return fmt::format(pattern, std::forward<Args>(args)...);
        } catch (...) {
            const fmt::string_view text = pattern;
            return std::string(text.data(), text.size());
        }
    }
};

}  // namespace Plat
