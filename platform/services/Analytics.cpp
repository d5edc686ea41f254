/*
 * Turns screen changes and events into one-line text records and appends them to a log that is
 * moved aside when the next line would pass its cap. The public logging calls build a record from
 * cleaned parts and hand it to Write, which gives it to the test sink if one is set and otherwise
 * adds the time and goes to disk. The readiness check runs apart from this on a detached thread
 * and reports through a shared atomic. The sink state has no lock and stays with the calling
 * thread; the reason text is written by the worker too, so it sits behind a mutex.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace Plat {

namespace {

struct SinkState {
    std::function<void(std::string_view)> sink;
    Analytics::DependencyStatus readiness = Analytics::DependencyStatus::Available;
};

SinkState& Sink()
{
    static SinkState state;
    return state;
}

// One line, whatever the caller passed.
std::string Clean(std::string_view text)
{
    // Each replaced character becomes one space, so the length stays the same: "a|b" gives "a b".
    std::string out(text);
    for (char& c : out) {
        if (c == '\n' || c == '\r' || c == '|') c = ' ';
    }
    return out;
}

std::string Now()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's struct, so no static buffer is shared with other threads.
    gmtime_r(&t, &utc);
    // The formatted time takes 20 characters and a terminator, which fits in 32.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

std::mutex& ReasonMutex()
{
    static std::mutex m;
    return m;
}

// Hold ReasonMutex while using the returned reference; the function itself takes no lock.
std::string& Reason()
{
    static std::string reason;
    return reason;
}

void SetReason(std::string reason)
{
    std::lock_guard lock(ReasonMutex());
    Reason() = std::move(reason);
}

// Whether the log's folder exists (or can be made) and takes a file; why
// says what stops it when not.
bool FolderWritable(const std::filesystem::path& folder, std::string& why)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code is tested, not the return value: create_directories also returns false when
    // the folder already exists.
    if (ec) {
        why = "the folder [" + folder.string() + "] cannot be made: " + ec.message();
        return false;
    }
    const std::filesystem::path probe = folder / ".write-test";
    // Opened without blocking and only as a regular file (see FileIO::Append).
    std::string failure;
    if (!FileIO::Append(probe, {}, &failure)) {
        why = "the folder [" + folder.string() + "] cannot be written: " + failure;
        return false;
    }
    // A failed removal is ignored, since the append has already shown that the folder takes a
    // file.
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace

std::shared_ptr<const Analytics::CheckState> Analytics::CheckDependencies()
{
    auto state = std::make_shared<CheckState>(DependencyStatus::Pending);
    if (Sink().sink) {
        state->store(Sink().readiness);
        return state;
    }
    // Cleared before the worker starts, so a reason from an earlier check is not read as this
    // one's.
    SetReason({});
    const std::filesystem::path root = DataFolder::Path();
    if (root.empty()) {
        SetReason("there is no data folder to keep the events in");
        state->store(DependencyStatus::Unavailable);
        return state;
    }
    // The worker holds its own copies of the folder path and of the shared pointer, so the state
    // outlives a caller that drops its result early.
    std::thread([state, folder = (root / LogPath).parent_path()] {
        std::string why;
        const bool writable = FolderWritable(folder, why);
        // The reason first: whoever sees Unavailable finds it set.
        if (!writable) SetReason(why);
        state->store(writable ? DependencyStatus::Available : DependencyStatus::Unavailable);
    }).detach();
    return state;
}

std::string Analytics::UnavailableReason()
{
    std::lock_guard lock(ReasonMutex());
    // The copy is made while the lock is held, so the caller gets a string the worker cannot
    // change.
    return Reason();
}

std::string_view Analytics::StatusName(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Pending: return "Pending";
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Unavailable: return "Unavailable";
    }
    // Reached for a value cast from an integer outside the enum.
    return "Unavailable";
}

void Analytics::SetCurrentScreen(std::string_view screenName, std::string_view screenClass)
{
    Write("screen " + Clean(screenName) + "|" + Clean(screenClass));
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue)
{
    Write("event " + Clean(name) + " " + Clean(parameterName) + "=" + Clean(parameterValue));
}

void Analytics::LogEvent(std::string_view name) { Write("event " + Clean(name)); }

void Analytics::SetSink(std::function<void(std::string_view)> sink, DependencyStatus readiness)
{
    Sink().sink = std::move(sink);
    Sink().readiness = readiness;
}

// Assigning a fresh state also puts the readiness back to Available.
void Analytics::ClearSink() { Sink() = SinkState{}; }

void Analytics::Write(const std::string& record)
{
    if (Sink().sink) {
        // The sink gets the bare record, without time or line break, and the disk is not touched.
        Sink().sink(record);
        return;
    }
    const std::filesystem::path root = DataFolder::Path();
    if (root.empty()) return;
    const std::filesystem::path file = root / LogPath;
    const std::string line = Now() + " " + record + "\n";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto size = std::filesystem::file_size(file, ec);
    // A missing file sets ec and skips the move. With a cap of 1048576, a file of 1048536 bytes
    // still takes a 40-byte line; at 1048537 it is moved first.
    if (!ec && size + line.size() > MaxLogBytes) {
        std::filesystem::path old = file;
        old += ".1";
        // On POSIX, rename replaces an earlier ".1" file, which is how just one old file is kept.
        std::filesystem::rename(file, old, ec);
        if (ec) {
            // The log stays at its cap: what would pass it is dropped.
            static bool rotationLogged = false;
            if (!rotationLogged)
                Log::Warning("analytics log [" + file.string() + "] is full and cannot be moved to [" + old.string() +
                             "]: " + ec.message() + "; further records are dropped");
            rotationLogged = true;
            return;
        }
    }
    // Never blocks the frame: a FIFO or device in the log's place is refused.
    std::string why;
    if (!FileIO::Append(file, line, &why)) {
        static bool logged = false;
        if (!logged) Log::Warning("analytics log cannot be written [" + file.string() + "]: " + why);
        logged = true;
    }
}

}  // namespace Plat
