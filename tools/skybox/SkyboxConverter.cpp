/*
 * Resamples an equirectangular sky panorama into six cube faces and packs them with a JSON node
 * tree that refers to them by name. ConvertSkybox drives the work: it stops early when the output
 * is current, decodes the panorama, and passes each face from MakeSkyboxFace to the shared Encode.
 * MakeSkyboxFace turns each texel into a sky position and then a panorama position, which Sample
 * reads. Pictures are RGBA with rows stored bottom to top. The version stamp is written last,
 * after the package.
 */
#include "tools/skybox/SkyboxConverter.h"

#include "platform/core/Log.h"
#include "sky/base/SkyboxFaces.h"
#include "tools/textures/BodyTextureConverter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace Caelix::Tools {

namespace {

// Raised when the output changes for the same input.
constexpr int kVersion = 1;

// Blends the four texels around (u, v). Texel centres lie at half steps, hence the - 0.5: with
// width 4, u = 0 gives x = -0.5, so columns 3 and 0 mix equally across the seam.
void Sample(const Plat::PackageImage& img, float u, float v, std::uint8_t* out)
{
    // u wraps around the sky; v is clamped at the poles.
    const float x = u * static_cast<float>(img.width) - 0.5f;
    const float y = std::clamp(v * static_cast<float>(img.height) - 0.5f, 0.0f, static_cast<float>(img.height - 1));
    // A plain cast would round -0.5 to 0 and make fx negative; y is already clamped to 0 or more,
    // so a cast is enough there.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(y);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const int y1 = std::min(y0 + 1, img.height - 1);
    auto at = [&](int xi, int yi, int c) {
        // The remainder keeps the sign in C++, so -1 % 4 is -1; adding the width and reducing
        // again gives column 3.
        xi = ((xi % img.width) + img.width) % img.width;
        return static_cast<float>(img.rgba[(static_cast<std::size_t>(yi) * img.width + xi) * 4 + c]);
    };
    for (int c = 0; c < 4; ++c) {
        const float top = at(x0, y1, c) * (1.0f - fx) + at(x0 + 1, y1, c) * fx;
        const float bottom = at(x0, y0, c) * (1.0f - fx) + at(x0 + 1, y0, c) * fx;
        out[c] = static_cast<std::uint8_t>(std::clamp(bottom * (1.0f - fy) + top * fy + 0.5f, 0.0f, 255.0f));
    }
    // Whatever alpha the panorama has, faces are opaque, which makes Encode choose JPEG.
    out[3] = 255;
}

// The names sky_0 to sky_5 must stay equal to those ConvertSkybox gives the textures.
std::string NodeTree()
{
    nlohmann::json faces = nlohmann::json::array();
    for (int f = 0; f < 6; ++f) faces.push_back("sky_" + std::to_string(f));
    const nlohmann::json tree{{"name", "SkyboxMilkyWay"},
                              {"components", {{{"type", "Caelix.Stars.SkyboxModel"}, {"fields", {{"faces", faces}}}}}}};
    return tree.dump(1);
}

}  // namespace

Plat::PackageImage MakeSkyboxFace(const Plat::PackageImage& panorama, int face, int n)
{
    Plat::PackageImage out;
    out.width = out.height = n;
    out.rgba.resize(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
            const Plat::Vector2 raDe = Stars::SkyboxDirectionToRaDe(Stars::SkyboxFaceDirection(face, u, v));
            const Plat::Vector2 uv = Stars::SkyboxPanoramaUV(raDe.x, raDe.y);
            Sample(panorama, uv.x, uv.y, &out.rgba[(static_cast<std::size_t>(y) * n + x) * 4]);
        }
    }
    return out;
}

bool ConvertSkybox(const std::filesystem::path& panoramaPath, const std::filesystem::path& out, int faceSize)
{
    std::error_code ec;
    const auto outTime = std::filesystem::last_write_time(out, ec);
    if (!ec) {
        const auto stamp = out.string() + ".version";
        std::ifstream v(stamp);
        int version = 0;
        // The output must be strictly newer than the panorama; equal times convert again, as does
        // a missing or unreadable stamp.
        if (v >> version && version == kVersion && outTime > std::filesystem::last_write_time(panoramaPath, ec) && !ec)
            return true;
    }
    std::ifstream in(panoramaPath, std::ios::binary);
    if (!in) {
        Plat::Log::Error("Sky box panorama not found [{}]", panoramaPath.string());
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Plat::PackageImage panorama;
    if (!Plat::ContentPackage::DecodeImage(bytes, panorama) || panorama.width < 2 || panorama.height < 2) {
        Plat::Log::Error("Sky box panorama does not decode [{}]", panoramaPath.string());
        return false;
    }
    Plat::ContentPackageWriter writer;
    const std::string tree = NodeTree();
    writer.Add("object", Plat::PackageAssetType::Json, "object.json", {tree.begin(), tree.end()}, true);
    for (int f = 0; f < 6; ++f) {
        bool png = false;
        std::vector<std::uint8_t> file = Encode(MakeSkyboxFace(panorama, f, faceSize), png);
        writer.Add("sky_" + std::to_string(f), Plat::PackageAssetType::Texture,
                   "faces/sky_" + std::to_string(f) + (png ? ".png" : ".jpg"), std::move(file));
    }
    std::filesystem::create_directories(out.parent_path(), ec);
    if (!writer.Write(out)) return false;
    // Stamped only after a successful write, so a failed first run is tried again.
    std::ofstream(out.string() + ".version") << kVersion;
    return true;
}

}  // namespace Caelix::Tools
