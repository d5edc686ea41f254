/*
 * Answers questions about the package cache folder and empties it. Everything starts from Root,
 * which is looked up afresh on each call and is empty without a data folder. Types are read with
 * symlink_status, which does not follow a link at the end of the path, so a linked root or entry
 * is seen as a link.
 */
#include "platform/storage/PackageCache.h"

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

#include <system_error>
#include <vector>

namespace Plat {

std::filesystem::path PackageCache::Root()
{
    const std::filesystem::path data = DataFolder::Path();
    return data.empty() ? std::filesystem::path() : data / FolderName;
}

bool PackageCache::ready()
{
    // An existing default folder settles the answer without calling DataFolder::Path.
    std::error_code ec;
    if (std::filesystem::is_directory(DataFolder::DefaultPath(), ec)) return true;
    return !DataFolder::Path().empty();
}

bool PackageCache::HoldsAnyVersion(std::string_view fileName)
{
    // The length 3 is given explicitly because the set itself contains a NUL, at which a plain C
    // string would end.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    const std::filesystem::path root = Root();
    if (root.empty()) return false;
    std::error_code ec;
    if (std::filesystem::symlink_status(root, ec).type() != std::filesystem::file_type::directory) return false;
    const std::filesystem::path entry = root / std::filesystem::path(std::string(fileName));
    const std::filesystem::file_type type = std::filesystem::symlink_status(entry, ec).type();
    if (ec) return false;
    if (type == std::filesystem::file_type::regular) return true;
    if (type != std::filesystem::file_type::directory) return false;
    // An empty folder holds no version, so the iterator must not start at the end.
    std::filesystem::directory_iterator it(entry, ec);
    return !ec && it != std::filesystem::directory_iterator();
}

bool PackageCache::Clear()
{
    const std::filesystem::path root = Root();
    if (root.empty()) return false;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(root, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return true;
    if (status.type() != std::filesystem::file_type::directory) {
        Log::Error("Package cache root is not a folder; nothing cleared [{}]", root.string());
        return false;
    }
    // Entries are listed in full before the first removal, as deleting during iteration may or may
    // not show up in the iterator. A failed listing therefore removes nothing.
    std::vector<std::filesystem::path> entries;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        Log::Error("Package cache could not be listed [{}] [{}]", root.string(), ec.message());
        return false;
    }
    bool ok = true;
    std::uintmax_t removed = 0;
    for (const std::filesystem::path& p : entries) {
        // remove_all removes a link itself and never descends through one.
        std::error_code rec;
        // Counts nested items too: a folder with 3 files adds 4. On error the result is not a
        // count, so it is left out, and the loop goes on with the other entries.
        const std::uintmax_t n = std::filesystem::remove_all(p, rec);
        if (rec) {
            Log::Error("Package cache entry could not be removed [{}] [{}]", p.string(), rec.message());
            ok = false;
        } else {
            removed += n;
        }
    }
    Log::Info("Package cache cleared [{}]", removed);
    return ok;
}

}  // namespace Plat
