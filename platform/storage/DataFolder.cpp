/*
 * Finds and creates the app's data folder and runs file operations on relative paths inside it.
 * Each operation first resolves its path, which turns away unsafe text before the folder is
 * touched, and then works on the full path through FileIO or the standard library. The override
 * path and the last logged failure are shared between threads, under one mutex that is never held
 * across a call that takes it again.
 */
#include "platform/storage/DataFolder.h"

#include "platform/storage/FileIO.h"
#include "platform/storage/SafePath.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace Plat {

namespace {

std::mutex& FolderMutex()
{
    static std::mutex m;
    return m;
}

std::filesystem::path& OverridePath()
{
    static std::filesystem::path p;
    return p;
}

// An empty result means that neither source gave an absolute path.
std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::string buffer(16384, '\0');
    // getpwuid_r also returns 0 for an unknown user, with found left null, hence both tests.
    // pw_dir points into buffer, so the path is built before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath()
{
    {
        std::lock_guard lock(FolderMutex());
        if (!OverridePath().empty()) return OverridePath();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / AppFolderName;
    const std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / AppFolderName;
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    // The last resort is a shared folder, so the user id keeps users apart, as in
    // /tmp/caelix-1000.
    return (ec ? std::filesystem::path("/tmp") : temp) /
           (std::string(AppFolderName) + "-" + std::to_string(::getuid()));
}

std::filesystem::path DataFolder::Path()
{
    const std::filesystem::path path = DefaultPath();
    std::error_code ec;
    // A folder that already exists is used as it is, with its permissions untouched.
    if (std::filesystem::is_directory(path, ec)) return path;
    if (std::filesystem::create_directories(path, ec); ec) {
        // Every user of the folder asks again: the log says it once a folder.
        bool first = false;
        {
            static std::filesystem::path logged;
            std::lock_guard lock(FolderMutex());
            first = logged != path;
            logged = path;
        }
        if (first) Log::Error("Cannot create data folder [" + path.string() + "]: " + ec.message());
        return {};
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    return path;
}

void DataFolder::SetOverride(const std::filesystem::path& path)
{
    std::lock_guard lock(FolderMutex());
    OverridePath() = path;
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relative)
{
    // Tested before Path(), so that a refused path does not create the folder.
    if (!SafePath::IsSafeRelative(relative)) return SafePath::Join({}, relative);  // logs the refusal
    const std::filesystem::path root = Path();
    if (root.empty()) return std::nullopt;
    return SafePath::Join(root, relative);
}

// A folder at that path gives false. Asking can create the data folder, since Resolve goes through
// Path().
bool DataFolder::Exists(std::string_view relative)
{
    const auto path = Resolve(relative);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> DataFolder::ReadText(std::string_view relative)
{
    const auto path = Resolve(relative);
    if (!path) return std::nullopt;
    return FileIO::ReadText(*path);
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view relative)
{
    const auto path = Resolve(relative);
    if (!path) return std::nullopt;
    return FileIO::ReadBytes(*path);
}

bool DataFolder::WriteText(std::string_view relative, std::string_view text)
{
    const auto path = Resolve(relative);
    return path && FileIO::WriteAtomic(*path, text);
}

bool DataFolder::WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes)
{
    const auto path = Resolve(relative);
    return path && FileIO::WriteAtomic(*path, bytes);
}

bool DataFolder::Delete(std::string_view relative)
{
    const auto path = Resolve(relative);
    if (!path) return false;
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    // A file that was not there sets no error, so deleting it twice gives true both times.
    if (ec) {
        Log::Error("Cannot delete [" + path->string() + "]: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace Plat
