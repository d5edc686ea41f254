#pragma once
// Plat::LogRepeats: many log lines of one kind (bad records of a file, equal
// ids...) without flooding the log. The first `shown` lines are written in
// full; the others are only counted, and one closing line tells how many
// were left out:
//   "<kind>: N more not shown"
// written by Finish() or on destruction. Not thread-safe: one per reader.

#include "platform/core/Log.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Plat {

class LogRepeats {
public:
    static constexpr std::size_t DefaultShown = 10;

    explicit LogRepeats(std::string kind, LogLevel level = LogLevel::Error, std::size_t shown = DefaultShown)
        : kind_(std::move(kind)), level_(level), shown_(shown)
    {
    }
    LogRepeats(const LogRepeats&) = delete;
    LogRepeats& operator=(const LogRepeats&) = delete;
    ~LogRepeats() { Finish(); }

    // True when the line was written (false: only counted).
    bool Add(std::string_view line)
    {
        ++count_;
        if (count_ > shown_) return false;
        Log::Write(level_, line);
        return true;
    }
    // Lines added so far, shown or not.
    std::size_t count() const { return count_; }
    // Writes the closing line once, when lines were left out.
    void Finish()
    {
        if (finished_) return;
        finished_ = true;
        if (count_ > shown_) Log::Write(level_, kind_ + ": " + std::to_string(count_ - shown_) + " more not shown");
    }

private:
    std::string kind_;
    LogLevel level_;
    std::size_t shown_;
    std::size_t count_ = 0;
    bool finished_ = false;
};

}  // namespace Plat
