// libFuzzer target: the input is a preference store file (prefs.sqlite as
// another program, a damaged disk or a hostile user left it). The store
// opens it read only and answers a few reads. Checks memory safety, that
// nothing throws, and that the file is left byte for byte as it was.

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = [] {
        Plat::Log::SetStderrEnabled(false);
        const auto p = std::filesystem::temp_directory_path() / ("caelix-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    const std::filesystem::path file = folder / "prefs.sqlite";
    std::error_code ec;
    for (const char* side : {"-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + side, ec);
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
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
    const std::vector<std::uint8_t> after = Bytes(file);
    if (after.size() != size || (size > 0 && !std::equal(after.begin(), after.end(), data))) std::abort();
    return 0;
}
