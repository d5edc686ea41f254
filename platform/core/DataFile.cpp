/*
 * Reads a whole file into a string or byte vector through one shared template. The path is opened
 * first, and the type and size are then checked on the descriptor before the content is copied in
 * blocks. A failure at any step logs its reason, leaves the output empty and returns false. An
 * empty regular file succeeds with empty output.
 */
#include "platform/core/DataFile.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Plat {

namespace {

template <class Buffer>
bool ReadInto(const std::string& path, std::size_t maxBytes, std::string_view kind, Buffer& out)
{
    out.clear();
    // Non-blocking, so that opening a FIFO returns at once; the type is
    // checked on the opened descriptor, so a swapped link cannot slip past.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since later calls may overwrite errno.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            Log::Error("{} not found [{}]", kind, path);
        else
            Log::Error("{} unreadable [{}]: {}", kind, path, std::strerror(err));
        return false;
    }
    // Closes the descriptor on every return below, early or not.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Log::Error("{} unreadable [{}]: {}", kind, path, std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        Log::Error("{} is not a regular file [{}]", kind, path);
        return false;
    }
    const auto tooLarge = [&] {
        Log::Error("{} too large [{}]", kind, path);
        out.clear();
        return false;
    };
    // Checked before the reserve, so an oversized file costs no allocation. A size equal to the
    // cap passes.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) return tooLarge();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any data arrived; try again.
            if (errno == EINTR) continue;
            Log::Error("{} unreadable [{}]: {}", kind, path, std::strerror(errno));
            out.clear();
            return false;
        }
        if (n == 0) break;
        // The file may grow while it is read: the cap holds all the same.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
        // Appends only the n bytes received, since a read may return less than a full buffer.
        out.insert(out.end(), buf, buf + n);
    }
    return true;
}

}  // namespace

bool DataFile::ReadText(const std::string& path, std::size_t maxBytes, std::string_view kind, std::string& out)
{
    return ReadInto(path, maxBytes, kind, out);
}

bool DataFile::ReadBytes(const std::string& path, std::size_t maxBytes, std::string_view kind,
                         std::vector<std::uint8_t>& out)
{
    return ReadInto(path, maxBytes, kind, out);
}

}  // namespace Plat
