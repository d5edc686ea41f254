#include "platform/storage/FileIO.h"

#include "platform/core/Log.h"

#include <algorithm>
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

// Reads the whole file into out (a std::string or std::vector<uint8_t>).
template <typename Buffer>
bool ReadInto(const std::filesystem::path& path, std::size_t maxBytes, Buffer& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot read [" + path.string() + "]: " + ErrnoText(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error("Cannot read [" + path.string() + "]: not a regular file");
        ::close(fd);
        return false;
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        Log::Error("Cannot read [" + path.string() + "]: larger than " + std::to_string(maxBytes) + " bytes");
        ::close(fd);
        return false;
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // The file may change size while read: stop at its end, refuse growth past the cap.
    for (;;) {
        if (done == out.size()) {
            if (out.size() >= maxBytes) {
                char extra = 0;
                if (::read(fd, &extra, 1) > 0) {
                    Log::Error("Cannot read [" + path.string() + "]: grew past " + std::to_string(maxBytes) + " bytes");
                    ::close(fd);
                    return false;
                }
                break;
            }
            out.resize(std::min(maxBytes, out.size() + 65536));
        }
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Cannot read [" + path.string() + "]: " + ErrnoText(errno));
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return true;
}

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

std::optional<std::vector<std::uint8_t>> FileIO::ReadBytes(const std::filesystem::path& path, std::size_t maxBytes)
{
    std::vector<std::uint8_t> out;
    if (!ReadInto(path, maxBytes, out)) return std::nullopt;
    return out;
}

std::optional<std::string> FileIO::ReadText(const std::filesystem::path& path, std::size_t maxBytes)
{
    std::string out;
    if (!ReadInto(path, maxBytes, out)) return std::nullopt;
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
