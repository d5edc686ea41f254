/*
 * Finds packed data files under an ordered list of roots and reads them through FileIO. The list
 * is worked out on first use by Current, kept in one mutex-guarded RootState and handed out as a
 * copy, so file checks run without the lock. SetRoots discards the kept answer, and the next call
 * works it out again. A read first tries LoggedMissingFromEveryRoot, then Resolve, which picks the
 * root and joins the path.
 */
#include "platform/storage/PackedData.h"

#include "platform/storage/FileIO.h"
#include "platform/storage/SafePath.h"
#include "platform/core/Log.h"

#include <mutex>
#include <system_error>

namespace Plat {

namespace {

struct RootState {
    std::mutex mutex;
    std::vector<std::filesystem::path> configured;
    std::vector<std::filesystem::path> resolved;
    // Separate from resolved because an empty result is an answer too: a search that found nothing
    // is not repeated until SetRoots.
    bool searched = false;
    bool logged = false;  // the roots in use were logged
};

RootState& State()
{
    static RootState state;
    return state;
}

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::vector<std::filesystem::path> Search()
{
    std::error_code ec;
    // The link leads to the running executable, so the lookup does not depend on the working
    // directory.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && IsFolder(exe.parent_path() / "content")) {
        std::vector<std::filesystem::path> roots{exe.parent_path() / "content"};
        if (IsFolder(exe.parent_path() / "generated")) roots.push_back(exe.parent_path() / "generated");
        return roots;
    }
    std::vector<std::filesystem::path> roots = PackedData::BuildRoots();
    // Without its first folder the whole recorded list is dropped, even if the generated folder
    // exists.
    if (roots.empty() || !IsFolder(roots.front())) return {};
    return roots;
}

std::vector<std::filesystem::path> Current()
{
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.searched) {
        // Configured roots are taken as given; whether they exist is checked in Prepare.
        s.resolved = s.configured.empty() ? Search() : s.configured;
        s.searched = true;
    }
    return s.resolved;
}

// The first root under which path names a file or folder, else the first root.
std::filesystem::path Holder(const std::vector<std::filesystem::path>& roots, std::string_view relative)
{
    // The path is checked before it is joined, so a refused one is never probed on disk. It falls
    // through to the first root, and SafePath::Join in Resolve then deals with it. A single root
    // needs no probing.
    if (roots.size() > 1 && SafePath::IsSafeRelative(relative)) {
        std::error_code ec;
        for (const std::filesystem::path& root : roots) {
            if (std::filesystem::exists(root / std::filesystem::path(relative), ec)) return root;
        }
    }
    return roots.empty() ? std::filesystem::path() : roots.front();
}

// A path that none of several roots holds: one line naming every folder
// searched, the later ones (the build's generated content) first, as a
// missing file is most often one the build did not generate. True when
// logged; a single root is left to the reader's own line, which names it.
bool LoggedMissingFromEveryRoot(std::string_view relative)
{
    const std::vector<std::filesystem::path> roots = Current();
    if (roots.size() < 2 || !SafePath::IsSafeRelative(relative)) return false;
    std::string searched;
    std::error_code ec;
    // Walks backwards: roots A and B are reported as "[B], [A]". Finding the path under one of
    // them ends the walk with nothing logged.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        if (std::filesystem::exists(*root / std::filesystem::path(relative), ec)) return false;
        searched += (searched.empty() ? "[" : ", [") + root->string() + "]";
    }
    Log::Error("Data file not found [" + SafePath::Printable(relative) + "]; searched " + searched);
    return true;
}

}  // namespace

void PackedData::SetRoot(const std::filesystem::path& root)
{
    SetRoots(root.empty() ? std::vector<std::filesystem::path>{} : std::vector<std::filesystem::path>{root});
}

void PackedData::SetRoots(std::vector<std::filesystem::path> roots)
{
    // Empty paths go first, so a list of nothing but empty paths restores the search just as an
    // empty list does.
    std::erase_if(roots, [](const std::filesystem::path& p) { return p.empty(); });
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    s.configured = std::move(roots);
    s.resolved.clear();
    s.searched = false;
    // Lets the next Prepare log the new roots.
    s.logged = false;
}

std::vector<std::filesystem::path> PackedData::BuildRoots()
{
    std::vector<std::filesystem::path> roots;
#ifdef CAELIX_PACKED_DATA_DIR
    roots.emplace_back(CAELIX_PACKED_DATA_DIR);
#endif
#ifdef CAELIX_GENERATED_DATA_DIR
    roots.emplace_back(CAELIX_GENERATED_DATA_DIR);
#endif
    return roots;
}

std::filesystem::path PackedData::Root()
{
    const std::vector<std::filesystem::path> roots = Current();
    return roots.empty() ? std::filesystem::path() : roots.front();
}

std::vector<std::filesystem::path> PackedData::Roots() { return Current(); }

std::filesystem::path PackedData::RootOf(std::string_view relative) { return Holder(Current(), relative); }

bool PackedData::Prepare()
{
    // Must stay outside the lock below: Current takes the same mutex, which is not recursive, and
    // would deadlock.
    const std::vector<std::filesystem::path> roots = Current();
    if (roots.empty() || !IsFolder(roots.front())) {
        Log::Error("Packed data folder not found [" + (roots.empty() ? std::string() : roots.front().string()) + "]");
        return false;
    }
    {
        RootState& s = State();
        std::lock_guard lock(s.mutex);
        // The flag is tested and set under one lock, so of several threads calling at once only
        // one logs the roots.
        if (s.logged) return true;
        s.logged = true;
    }
    for (const std::filesystem::path& root : roots) {
        if (IsFolder(root)) {
            Log::Info("Packed data [" + root.string() + "]");
        } else {
            Log::Error("Packed data folder not found [" + root.string() + "]");
        }
    }
    return true;
}

std::optional<std::filesystem::path> PackedData::Resolve(std::string_view relative)
{
    const std::filesystem::path root = RootOf(relative);
    if (root.empty()) {
        Log::Error("Packed data folder not found; cannot read [" + SafePath::Printable(relative) + "]");
        return std::nullopt;
    }
    // Joining does not require the file to exist; a missing one gives a path under the first root.
    return SafePath::Join(root, relative);
}

bool PackedData::Exists(std::string_view relative)
{
    // Turns a refused path into a plain false before Resolve can log anything.
    if (!SafePath::IsSafeRelative(relative)) return false;
    const auto path = Resolve(relative);
    std::error_code ec;
    // Folders give false here, although RootOf accepts them when choosing a root.
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> PackedData::ReadText(std::string_view relative)
{
    // Stops here once the miss is logged, so the reader does not add a second line for it.
    if (LoggedMissingFromEveryRoot(relative)) return std::nullopt;
    const auto path = Resolve(relative);
    if (!path) return std::nullopt;
    return FileIO::ReadText(*path);
}

std::optional<std::vector<std::uint8_t>> PackedData::ReadBytes(std::string_view relative)
{
    if (LoggedMissingFromEveryRoot(relative)) return std::nullopt;
    const auto path = Resolve(relative);
    if (!path) return std::nullopt;
    return FileIO::ReadBytes(*path);
}

}  // namespace Plat
