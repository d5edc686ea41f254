/*
 * Turns package-list JSON into entries for the registries, dropping bad entries one at a time so
 * that one of them does not cost the rest of the list. ReadList finds and parses the list file;
 * ReadEntries walks an array of entries and puts their paths through IsSafeRelativePath and their
 * sources through ReadSource. No state is kept between calls, and bad input comes back as nothing,
 * false or a shorter list.
 */
#include "startup/base/BundleIndex.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PackedData.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace BundleIndex {

bool IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::string_view rest = path;
    // Whole parts between slashes are compared: "a/../b" is cut into "a", then "..", and refused,
    // while "a..b" passes. On the last part s is npos, and substr then takes all that is left.
    for (;;) {
        const std::size_t s = rest.find('/');
        if (rest.substr(0, s) == "..") return false;
        if (s == std::string_view::npos) return true;
        rest.remove_prefix(s + 1);
    }
}

bool ReadSource(const nlohmann::json& j, Source& out)
{
    static constexpr std::pair<const char*, Source> names[] = {
        {"Default", Source::Default},
        {"StreamingAssets", Source::StreamingAssets},
        {"PersistentData", Source::PersistentData},
        {"DownloadFromHomepage", Source::DownloadFromHomepage},
        {"DownloadFromCloud", Source::DownloadFromCloud},
    };
    if (j.is_string()) {
        for (const auto& [n, v] : names) {
            if (j.get_ref<const std::string&>() == n) {
                out = v;
                return true;
            }
        }
        return false;
    }
    if (j.is_number_integer()) {
        // An unsigned number too large for int64 turns negative here and fails the range check. A
        // value written as 4.0 is a float to the parser and does not get this far.
        const auto v = j.get<std::int64_t>();
        if (v < 0 || v > 4) return false;
        out = static_cast<Source>(v);
        return true;
    }
    return false;
}

std::vector<Entry> ReadEntries(const nlohmann::json& j, std::string_view registry)
{
    std::vector<Entry> list;
    if (!j.is_array()) return list;
    const std::string refused = std::string(registry) + " Bundle Source Refused : ";
    for (const nlohmann::json& e : j) {
        if (!e.is_object() || !e.contains("path") || !e["path"].is_string()) {
            Plat::Log::Error(refused + "entry without a path");
            continue;
        }
        const std::string& path = e["path"].get_ref<const std::string&>();
        if (!IsSafeRelativePath(path)) {
            Plat::Log::Error(refused + "path[" + path + "]");
            continue;
        }
        Entry entry{path, 0, Source::StreamingAssets};
        // A missing or non-integer size leaves 0 and a missing source leaves StreamingAssets, but
        // a source that is present and not recognised drops the entry.
        if (e.contains("size") && e["size"].is_number_integer()) entry.size = e["size"].get<std::int64_t>();
        if (e.contains("source") && !ReadSource(e["source"], entry.source)) {
            Plat::Log::Error(refused + "source of path[" + path + "]");
            continue;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

std::optional<nlohmann::json> ReadList(const char* indexPath, const char* what, std::string_view registry)
{
    // No list at all leaves the scene's own sources; a list that is there
    // but cannot be read (a folder, a FIFO, a device...) is logged with its
    // path, since the packages it names are then missing.
    const auto path = Plat::PackedData::Resolve(indexPath);
    std::error_code ec;
    // The error code keeps exists from throwing; a lookup that fails then counts as no list.
    if (!path || !std::filesystem::exists(*path, ec)) return std::nullopt;
    const auto text = Plat::FileIO::ReadText(*path, Plat::DataFile::SmallJsonMaxBytes, what);
    if (!text) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Plat::Log::Error(std::string(registry) + " : package list [" + indexPath + "] does not parse");
        return std::nullopt;
    }
    return j;
}

}  // namespace BundleIndex
