// Feeds arbitrary bytes to the package reader as an archive, and as a
// manifest inside a valid archive; every asset that opens is loaded.
#include "platform/core/Log.h"
#include "platform/storage/ContentPackage.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Plat::Log::SetStderrEnabled(false);
    (void)quiet;
    std::vector<std::uint8_t> bytes(data, data + size);
    if (auto pkg = Plat::ContentPackage::OpenBytes(bytes, "fuzz")) {
        for (std::size_t i = 0; i < pkg->assets().size(); ++i) {
            Plat::PackageAsset a;
            pkg->LoadAsset(i, a);
        }
    }
    Plat::ContentPackageWriter w;
    w.AddRawEntry("a.png", bytes);
    w.SetManifestText(std::string(bytes.begin(), bytes.end()));
    if (auto pkg = Plat::ContentPackage::OpenBytes(w.ToBytes(), "fuzz-manifest")) {
        for (std::size_t i = 0; i < pkg->assets().size(); ++i) {
            Plat::PackageAsset a;
            pkg->LoadAsset(i, a);
        }
    }
    return 0;
}
