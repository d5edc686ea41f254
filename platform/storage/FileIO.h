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
    // Creates missing parent folders.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text);
};

}  // namespace Plat
