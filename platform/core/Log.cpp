/*
 * Sends each message to stderr, when that is enabled, and then to the sinks in the order they were
 * added. One process-wide state is guarded by a non-recursive mutex, which Write holds while sinks
 * run, so a sink must not write to the log or add or remove sinks.
 */
#include "platform/core/Log.h"

#include "platform/core/TerminalText.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Plat {

namespace {

struct SinkEntry {
    std::uint64_t id;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    // Counts up and is not reused after a removal, so an old id cannot remove a newer sink.
    std::uint64_t nextId = 1;
    bool toStderr = true;
};

LogState& State()
{
    // Built on first use, so static constructors elsewhere can already log.
    static LogState state;
    return state;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Info";
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.toStderr) {
        std::string_view name = LevelName(level);
        // Values from outside (arguments, file names, file contents) reach
        // the terminal with their control characters escaped.
        std::string escaped;
        std::string_view shown = message;
        // The view points into escaped, which is declared outside this statement to last until the
        // print.
        if (TerminalText::NeedsEscape(message, true)) shown = escaped = TerminalText::Printable(message, true);
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(shown.size()), shown.data());
    }
    for (const SinkEntry& e : s.sinks) {
        // Sinks get the original message, not the escaped text.
        if (e.sink) e.sink(level, message);
    }
}

std::uint64_t Log::AddSink(Sink sink)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::uint64_t id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(std::uint64_t id)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto it = s.sinks.begin(); it != s.sinks.end(); ++it) {
        if (it->id == id) {
            s.sinks.erase(it);
            return;
        }
    }
}

// Returns the previous setting so that a caller can restore it.
bool Log::SetStderrEnabled(bool enabled)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    bool old = s.toStderr;
    s.toStderr = enabled;
    return old;
}

}  // namespace Plat
