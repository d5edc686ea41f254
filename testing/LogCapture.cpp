/*
 * Registers a log sink that appends each line to a list, and answers questions about that list.
 * The sink and the readers take the same mutex, so lines may arrive from other threads while a
 * test looks at them.
 */
#include "testing/LogCapture.h"

namespace Plat::Testing {

LogCapture::LogCapture(bool echo)
{
    // The sink keeps a pointer to this object, and copies the text because a string_view doesn't
    // own it.
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view message) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back({level, std::string(message)});
    });
    // Each capture puts back the setting it found, so nested captures have to end in reverse
    // order.
    oldStderr_ = Log::SetStderrEnabled(echo);
}

LogCapture::~LogCapture()
{
    // Removed before the members go, since the sink writes to them.
    Log::RemoveSink(sinkId_);
    Log::SetStderrEnabled(oldStderr_);
}

std::vector<LogLine> LogCapture::Lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

// Takes no lock itself: Count does, and a std::mutex can't be locked twice by one thread.
bool LogCapture::Contains(LogLevel level, std::string_view message) const { return Count(level, message) > 0; }

bool LogCapture::Contains(std::string_view message) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const LogLine& l : lines_)
        if (l.message == message) return true;
    return false;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view message) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const LogLine& l : lines_)
        if (l.level == level && l.message == message) ++n;
    return n;
}

std::size_t LogCapture::Count(LogLevel level) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const LogLine& l : lines_)
        if (l.level == level) ++n;
    return n;
}

// An empty part is found in every message, so it counts all lines.
std::size_t LogCapture::CountContaining(std::string_view part) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const LogLine& l : lines_)
        if (l.message.find(part) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

std::string LogCapture::Dump() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    for (const LogLine& l : lines_) {
        out += "[";
        out += Log::LevelName(l.level);
        out += "] ";
        out += l.message;
        out += "\n";
    }
    return out;
}

}  // namespace Plat::Testing
