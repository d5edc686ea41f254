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
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write [" + path.string() + "]: " + ErrnoText(errno));
        return false;
    }
    int err = 0;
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

bool FileIO::WriteAtomic(const std::filesystem::path& path, std::string_view text)
{
    return WriteAtomic(path,
                       std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Plat
