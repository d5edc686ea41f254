#pragma once
// Plat::DataFile: the one way every data file of the app is read whole
// (scenes, terms, catalogues, element sets, packages...).
//
// Only regular files are read (links are followed to what they name); the
// open never blocks (a FIFO or device is refused before any read) and the
// read stops at the cap given for the kind of file, also when the file grows
// while it is read. Each refusal logs one line naming the kind and the path:
//   "<kind> not found [path]"
//   "<kind> is not a regular file [path]"   (folder, device, FIFO...)
//   "<kind> too large [path]"
//   "<kind> unreadable [path]: <reason>"
// and leaves the output empty. `kind` starts with a capital ("Scene file",
// "Star catalogue"...). Safe from any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

struct DataFile {
    // Caps of the kinds of data files; each far above the largest real file.
    static constexpr std::size_t MiB = std::size_t{1} << 20;
    static constexpr std::size_t SceneMaxBytes = 256 * MiB;
    static constexpr std::size_t PackageMaxBytes = 256 * MiB;
    static constexpr std::size_t StarCatalogueMaxBytes = 64 * MiB;
    static constexpr std::size_t DeepSkyMaxBytes = 32 * MiB;
    static constexpr std::size_t ElementSetsMaxBytes = 16 * MiB;
    static constexpr std::size_t TermsMaxBytes = 16 * MiB;
    static constexpr std::size_t SmallJsonMaxBytes = 4 * MiB;

    static bool ReadText(const std::string& path, std::size_t maxBytes, std::string_view kind, std::string& out);
    static bool ReadBytes(const std::string& path, std::size_t maxBytes, std::string_view kind,
                          std::vector<std::uint8_t>& out);
};

}  // namespace Plat
