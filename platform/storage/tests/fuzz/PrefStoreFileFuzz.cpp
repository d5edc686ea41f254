// libFuzzer target: the input is a preference store file (prefs.sqlite as
// another program, a damaged disk or a hostile user left it), given whole
// or as byte edits of a real store (see below). The store
// opens it read only and answers a few reads. Checks memory safety, that
// nothing throws, and that the file is left byte for byte as it was.
// Each input is a file written and opened (a damaged write-ahead log header
// makes SQLite retry with short sleeps), so fewer inputs fit the budget:
// Fuzz runs: 10000

#include "platform/core/Log.h"
#include "platform/storage/PrefStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::uint8_t buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.insert(out.end(), buf, buf + n);
        std::fclose(f);
    }
    return out;
}

// A real store with a few values: the inputs damage it rather than start
// from nothing, which SQLite would refuse on its first bytes.
std::vector<std::uint8_t> Seed(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / "seed.sqlite";
    {
        auto store = Plat::PrefStore::OpenFile(path, Plat::PrefStore::Access::ReadWrite);
        store->SetString("SavedOptions", "showStars=False|showPathLines=True");
        store->SetInt("language", 3);
        store->SetFloat("volume", 0.5f);
    }
    return Bytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = [] {
        Plat::Log::SetStderrEnabled(false);
        const auto p = std::filesystem::temp_directory_path() / ("caelix-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("caelix-prefs-fuzz-" + std::to_string(::getpid())), ec);
        });
        return p;
    }();
    static const std::vector<std::uint8_t> seed = Seed(folder);
    // The input as a file of its own when it starts like one, else as edits
    // of the seed: each three bytes an offset (two bytes) and a new byte,
    // the rest cutting the file short when it is odd.
    std::vector<std::uint8_t> bytes;
    static constexpr char kMagic[] = "SQLite format 3";
    if (size >= sizeof kMagic && std::equal(kMagic, kMagic + sizeof kMagic - 1, data)) {
        bytes.assign(data, data + size);
    } else {
        bytes = seed;
        std::size_t i = 0;
        for (; i + 3 <= size; i += 3) {
            const std::size_t at = ((std::size_t{data[i]} << 8) | data[i + 1]) % bytes.size();
            bytes[at] = data[i + 2];
        }
        if (size - i == 1) bytes.resize(bytes.size() * data[i] / 256);
    }
    const std::filesystem::path file = folder / "prefs.sqlite";
    std::error_code ec;
    for (const char* side : {"-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + side, ec);
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    } else {
        return 0;
    }
    {
        auto store = Plat::PrefStore::OpenFile(file, Plat::PrefStore::Access::ReadOnly);
        if (!store || store->IsPersistent()) std::abort();
        (void)store->GetString("SavedOptions");
        (void)store->GetInt("language");
        (void)store->GetFloat("volume");
        (void)store->HasKey("");
        // Changes stay in memory.
        store->SetString("SavedOptions", "showStars=False");
    }
    if (Bytes(file) != bytes) std::abort();
    return 0;
}
