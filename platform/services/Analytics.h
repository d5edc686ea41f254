#pragma once
// Plat::Analytics: the app's analytics service, kept local. Screen changes
// and events are appended, one line each, to "analytics/events.log" in the
// data folder; nothing leaves the machine and no key is needed. Lines:
//   <UTC time> screen <name>|<class>
//   <UTC time> event <name> <parameter>=<value>   (or without the parameter)
// Names and values are written as given, with line breaks and "|" replaced
// by spaces so every record stays one line. The file is kept under 1 MB: when
// it would grow past that it becomes "events.log.1" (one old file kept); when
// it cannot (something that is no file stands there), the records that
// would pass the cap are dropped, with one warning.
//
// CheckDependencies runs the service's readiness check (can the log folder be
// written?) on a worker thread; the result arrives in the returned state,
// read on the main thread, and UnavailableReason says why it is not
// available (the data folder is read-only, the disk is full, ...). Tests may set a sink that receives each record
// instead of the file. Main thread only, except the check's worker.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Plat {

class Analytics {
public:
    enum class DependencyStatus : int { Pending = 0, Available = 1, Unavailable = 2 };

    // Shared between the check's worker and the main thread.
    using CheckState = std::atomic<DependencyStatus>;

    static std::shared_ptr<const CheckState> CheckDependencies();
    static std::string_view StatusName(DependencyStatus status);
    // Why the last check found the service unavailable, as a short phrase
    // ("the data folder [/x] cannot be written: Read-only file system");
    // empty while it has not. Read once the state says Unavailable.
    static std::string UnavailableReason();

    static void SetCurrentScreen(std::string_view screenName, std::string_view screenClass);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
    static void LogEvent(std::string_view name);

    // Records go to `sink` instead of the file while it is set (tests);
    // `readiness` then answers the check in place of the folder test.
    static void SetSink(std::function<void(std::string_view record)> sink,
                        DependencyStatus readiness = DependencyStatus::Available);
    static void ClearSink();

    static constexpr const char* LogPath = "analytics/events.log";
    static constexpr std::size_t MaxLogBytes = 1u << 20;

private:
    static void Write(const std::string& record);
};

}  // namespace Plat
