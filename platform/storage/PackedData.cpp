#include "platform/storage/PackedData.h"

#include "platform/storage/FileIO.h"
#include "platform/storage/SafePath.h"
#include "platform/core/Log.h"

#include <mutex>
#include <vector>
#include <system_error>

namespace Plat {

namespace {

struct RootState {
    std::mutex mutex;
    std::filesystem::path configured;
    std::filesystem::path resolved;
    bool searched = false;
    // The build's generated data (SetGeneratedRoot, else the recorded one)
    // and the further roots added, searched in that order.
    std::filesystem::path generated;
    std::vector<std::filesystem::path> added;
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

std::filesystem::path Search()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && IsFolder(exe.parent_path() / "content")) return exe.parent_path() / "content";
#ifdef CAELIX_PACKED_DATA_DIR
    if (IsFolder(CAELIX_PACKED_DATA_DIR)) return CAELIX_PACKED_DATA_DIR;
#endif
    return {};
}

}  // namespace

void PackedData::SetRoot(const std::filesystem::path& root)
{
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    s.configured = root;
    s.resolved.clear();
    s.searched = false;
}

void PackedData::AddGeneratedRoot(const std::filesystem::path& root)
{
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    s.added.push_back(root);
}

void PackedData::ClearGeneratedRoots()
{
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    s.added.clear();
}

std::filesystem::path PackedData::Root()
{
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.searched) {
        s.resolved = s.configured.empty() ? Search() : s.configured;
        s.searched = true;
    }
    return s.resolved;
}

void PackedData::SetGeneratedRoot(const std::filesystem::path& root)
{
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    s.generated = root;
}

std::filesystem::path PackedData::GeneratedRoot()
{
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.generated.empty()) return s.generated;
#ifdef CAELIX_GENERATED_DATA_DIR
    return CAELIX_GENERATED_DATA_DIR;
#else
    return {};
#endif
}

bool PackedData::Prepare()
{
    const std::filesystem::path root = Root();
    if (!IsFolder(root)) {
        Log::Error("Packed data folder not found [" + root.string() + "]");
        return false;
    }
    Log::Info("Packed data [" + root.string() + "]");
    return true;
}

std::optional<std::filesystem::path> PackedData::Resolve(std::string_view relative)
{
    const std::filesystem::path root = Root();
    if (root.empty()) {
        Log::Error("Packed data folder not found; cannot read [" + SafePath::Printable(relative) + "]");
        return std::nullopt;
    }
    auto path = SafePath::Join(root, relative);
    std::error_code ec;
    if (!path || std::filesystem::exists(*path, ec)) return path;
    std::vector<std::filesystem::path> generated;
    if (std::filesystem::path g = GeneratedRoot(); !g.empty()) generated.push_back(std::move(g));
    {
        RootState& s = State();
        std::lock_guard lock(s.mutex);
        generated.insert(generated.end(), s.added.begin(), s.added.end());
    }
    for (const auto& g : generated) {
        auto p = SafePath::Join(g, relative);
        if (p && std::filesystem::exists(*p, ec)) return p;
    }
    return path;
}

bool PackedData::Exists(std::string_view relative)
{
    if (!SafePath::IsSafeRelative(relative)) return false;
    const auto path = Resolve(relative);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> PackedData::ReadText(std::string_view relative)
{
    const auto path = Resolve(relative);
    if (!path) return std::nullopt;
    return FileIO::ReadText(*path);
}

std::optional<std::vector<std::uint8_t>> PackedData::ReadBytes(std::string_view relative)
{
    const auto path = Resolve(relative);
    if (!path) return std::nullopt;
    return FileIO::ReadBytes(*path);
}

}  // namespace Plat
