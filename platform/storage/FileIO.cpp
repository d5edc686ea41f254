/*
 * Moves whole files between memory and disk. Reads go to DataFile, whose bool and out parameter
 * become an optional here. Both writers create parent folders, refuse anything but a regular file
 * and push their bytes through WriteAll, which leaves errno set for them on failure. WriteAtomic
 * logs what went wrong, while Append hands the reason back through why.
 */
#include "platform/storage/FileIO.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Plat {

namespace {

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Loops because write may take only part of the data: of 10 bytes with 4 taken, the next round
// sends 6 from data + 4. A call interrupted by a signal is repeated; an empty buffer succeeds
// without a write.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FileIO::ReadBytes(const std::filesystem::path& path, std::size_t maxBytes,
                                                           std::string_view kind)
{
    std::vector<std::uint8_t> out;
    if (!DataFile::ReadBytes(path.string(), maxBytes, kind, out)) return std::nullopt;
    return out;
}

std::optional<std::string> FileIO::ReadText(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::string_view kind)
{
    std::string out;
    if (!DataFile::ReadText(path.string(), maxBytes, kind, out)) return std::nullopt;
    return out;
}

bool FileIO::WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Cannot write [" + path.string() + "]: " + ec.message());
        return false;
    }
    if (const std::string why = NotRegularFile(path); !why.empty()) {
        Log::Error("Cannot write [" + path.string() + "]: " + why);
        return false;
    }
    std::filesystem::path temp = path;
    // Process id plus counter keep concurrent writers, in this process or another, off each
    // other's temporary file. Being in the same folder, it is on the same file system, which
    // rename needs.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write [" + path.string() + "]: " + ErrnoText(errno));
        return false;
    }
    int err = 0;
    // From here err keeps the first failure, and a later step never overwrites it. The flush comes
    // before the rename, so the new name never stands for data that is still unwritten.
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        Log::Error("Cannot write [" + path.string() + "]: " + ErrnoText(err));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::string FileIO::NotRegularFile(const std::filesystem::path& path)
{
    struct stat st {};
    // A failing stat counts as nothing there, so the caller's own open reports the real error.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return "not a regular file";
}

bool FileIO::Append(const std::filesystem::path& path, std::string_view text, std::string* why)
{
    const auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail(ec.message());
    // Non-blocking: a FIFO opens at once (or fails without a reader) and is
    // refused on its type below, before anything is written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved first, since the stat inside NotRegularFile may overwrite errno.
        const int err = errno;
        // A FIFO without a reader (ENXIO), a folder (EISDIR)...
        if (const std::string odd = NotRegularFile(path); !odd.empty()) return fail(odd);
        return fail(ErrnoText(err));
    }
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file tested is the very one written
    // to, even if the path is replaced meanwhile.
    int err = ::fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (err == 0 && !WriteAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) return fail(ErrnoText(err));
    return true;
}

bool FileIO::WriteAtomic(const std::filesystem::path& path, std::string_view text)
{
    return WriteAtomic(path,
                       std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Plat
