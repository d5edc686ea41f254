#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

// Whole-file reads and writes for the storage services. Paths here are
// already trusted (joined through SafePath by the callers that take outside
// input). Failures are logged and reported as an empty optional or false.
// Reads go through DataFile (regular files only, never blocking, capped);
// `kind` names the file in the log lines ("Data file not found [path]").
struct FileIO {
    // Reads refuse files larger than this (256 MiB) unless told otherwise.
    static constexpr std::size_t DefaultMaxBytes = std::size_t{256} << 20;

    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path,
                                                              std::size_t maxBytes = DefaultMaxBytes,
                                                              std::string_view kind = "Data file");
    static std::optional<std::string> ReadText(const std::filesystem::path& path,
                                               std::size_t maxBytes = DefaultMaxBytes,
                                               std::string_view kind = "Data file");

    // Writes to a temporary file beside path, flushes it to disk and renames
    // it over path, so readers see the old or the new content, never a part.
    // Creates missing parent folders. A path that names something other
    // than a regular file (a folder, FIFO, device) is left as it is:
    // "Cannot write [path]: not a regular file".
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text);

    // Appends text to the file at path (made when missing, parent folders
    // too). The open never blocks, and only a regular file is written: a
    // FIFO, device or folder in its place is refused before a byte goes
    // out. False with *why set ("not a regular file", "No space left on
    // device"...) on failure; nothing is logged (the callers decide how
    // often a failure is worth a line).
    static bool Append(const std::filesystem::path& path, std::string_view text, std::string* why = nullptr);

    // "not a regular file" when something other than a regular file stands
    // at path (links followed), else empty (also when nothing is there).
    static std::string NotRegularFile(const std::filesystem::path& path);
};

}  // namespace Plat
