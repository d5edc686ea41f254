/*
 * Turns the surface maps, ring strips and other pictures of celestial bodies into texture
 * packages, one per body and resolution. DefaultBodies lists the sources; ConvertBody finds which
 * packages are out of date, decodes each source and applies the step its map kind asks for. A map
 * then either becomes six cube faces through ProjectFace and Shrink, or stays one flat picture
 * sized by FitWidth, and Encode turns the result into file bytes. Pictures are RGBA, four bytes
 * per texel, rows bottom to top. The picture helpers return new images, except RenormaliseNormals,
 * which works in place.
 */
#include "tools/textures/BodyTextureConverter.h"

#include "platform/core/Log.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <system_error>

namespace Caelix::Tools {

namespace {

// Raised whenever the output changes for the same input.
constexpr int kConverterVersion = 5;
// The size of the star's prominence plane in star radii (the main scene's
// prominence effect).
constexpr float kProminencePlaneRadii = 2.6f;

// The JPEG writer delivers its output in several pieces, so each call appends to the vector that
// Encode passes as context.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// A time that cannot be read counts as the oldest possible, so such a package looks out of date
// next to a source with a real time.
std::filesystem::file_time_type Stamp(const std::filesystem::path& p)
{
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(p, ec);
    return ec ? std::filesystem::file_time_type::min() : t;
}

// The marker beside a package, such as x.bundle.v5. Only its existence counts, so raising
// kConverterVersion changes the name looked for and makes every package out of date.
std::filesystem::path VersionFile(const std::filesystem::path& package)
{
    std::filesystem::path v = package;
    v += ".v" + std::to_string(kConverterVersion);
    return v;
}

}  // namespace

// Maps a face position, u and v from 0 to 1, to a point on the cube from -1 to 1. One component is
// fixed at 1 or -1 and names the face: 0 is +y, 1 is +x, 2 is +z, 3 is -x, 4 is -y. The result is
// not of unit length: it is 1 long at a face's centre and about 1.73 at a corner, so callers have
// to normalise it.
void FaceDirection(int face, float u, float v, float out[3])
{
    const float a = 1.0f - 2.0f * u;
    const float b = 2.0f * v - 1.0f;
    switch (face) {
    case 0:
        out[0] = a;
        out[1] = 1.0f;
        out[2] = 1.0f - 2.0f * v;
        break;
    case 1:
        out[0] = 1.0f;
        out[1] = b;
        out[2] = 2.0f * u - 1.0f;
        break;
    case 2:
        out[0] = a;
        out[1] = b;
        out[2] = 1.0f;
        break;
    case 3:
        out[0] = -1.0f;
        out[1] = b;
        out[2] = a;
        break;
    case 4:
        out[0] = a;
        out[1] = -1.0f;
        out[2] = b;
        break;
    // Face 5, the -z side, and any other number. Its y falls as v rises, opposite to faces 1 to 3.
    default:
        out[0] = a;
        out[1] = -b;
        out[2] = -1.0f;
        break;
    }
}

// Works backwards from the output: each face texel's centre becomes a direction, then a longitude
// and latitude, then a position in the map, where four texels are blended. Going this way leaves
// no holes in the face.
Plat::PackageImage ProjectFace(const Plat::PackageImage& map, int face, int n)
{
    Plat::PackageImage out;
    out.width = out.height = n;
    out.rgba.resize(static_cast<std::size_t>(n) * n * 4);
    const int w = map.width;
    const int h = map.height;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (int row = 0; row < n; ++row) {
        // Texture rows run bottom to top: row 0 is v near 0.
        const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(n);
        for (int col = 0; col < n; ++col) {
            const float u = (static_cast<float>(col) + 0.5f) / static_cast<float>(n);
            float d[3];
            FaceDirection(face, u, v, d);
            const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            // Longitude 0 is +z and falls in the middle of the map. The +x axis gives -pi/2, a
            // quarter of the way across: in a map 1024 wide, mx = 0.25 * 1024 - 0.5 = 255.5.
            const float lon = std::atan2(-d[0], d[2]);
            // Rounding can push the quotient just past 1, where asin returns NaN, hence the clamp.
            const float lat = std::asin(std::clamp(d[1] / len, -1.0f, 1.0f));
            // Map pixel space; map rows are stored bottom to top as well.
            const float mx = (0.5f + lon / twoPi) * static_cast<float>(w) - 0.5f;
            const float my = (0.5f + lat / std::numbers::pi_v<float>)*static_cast<float>(h) - 0.5f;
            const float fx = std::floor(mx);
            const float fy = std::floor(my);
            const float tx = mx - fx;
            const float ty = my - fy;
            // Columns wrap around the body: mx = -0.5 floors to -1, which becomes column w - 1,
            // and x1 is then column 0. Without the wrap a seam would show at the map's edge.
            const int x0 = ((static_cast<int>(fx) % w) + w) % w;
            const int x1 = (x0 + 1) % w;
            // Rows do not wrap. Beyond the last row at a pole both rows clamp to the same one, so
            // the blend repeats it.
            const int y0 = std::clamp(static_cast<int>(fy), 0, h - 1);
            const int y1 = std::clamp(static_cast<int>(fy) + 1, 0, h - 1);
            const std::uint8_t* p00 = &map.rgba[(static_cast<std::size_t>(y0) * w + x0) * 4];
            const std::uint8_t* p10 = &map.rgba[(static_cast<std::size_t>(y0) * w + x1) * 4];
            const std::uint8_t* p01 = &map.rgba[(static_cast<std::size_t>(y1) * w + x0) * 4];
            const std::uint8_t* p11 = &map.rgba[(static_cast<std::size_t>(y1) * w + x1) * 4];
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(row) * n + col) * 4];
            for (int c = 0; c < 4; ++c) {
                const float top = p00[c] + (p10[c] - p00[c]) * tx;
                const float bot = p01[c] + (p11[c] - p01[c]) * tx;
                o[c] = static_cast<std::uint8_t>(std::clamp(top + (bot - top) * ty + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return out;
}

// Averages blocks of factor by factor texels. Each channel is averaged on its own, so colour is
// not weighted by alpha. Columns or rows that do not fill a block are dropped: width 5 with factor
// 2 gives 2, and the fifth column is not read.
Plat::PackageImage Shrink(const Plat::PackageImage& image, int factor)
{
    if (factor <= 1) return image;
    Plat::PackageImage out;
    out.width = std::max(1, image.width / factor);
    out.height = std::max(1, image.height / factor);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned count = 0;
            for (int dy = 0; dy < factor; ++dy) {
                // The limit matters only when the image is smaller than the factor: the output is
                // still one texel, and the last row is then counted repeatedly.
                const int sy = std::min(image.height - 1, y * factor + dy);
                for (int dx = 0; dx < factor; ++dx) {
                    const int sx = std::min(image.width - 1, x * factor + dx);
                    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    ++count;
                }
            }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
            // Adding half the count rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3,
            // not 2.
            for (int c = 0; c < 4; ++c) o[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

// Blending or averaging unit normals shortens them, so each is decoded from 0..255 to -1..1,
// scaled back to length 1 and stored again. Alpha is left alone.
void RenormaliseNormals(Plat::PackageImage& image)
{
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        float v[3];
        for (int c = 0; c < 3; ++c) v[c] = image.rgba[i + c] / 127.5f - 1.0f;
        const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // Opposing normals can cancel out almost entirely. Dividing by such a length would magnify
        // noise or divide by zero, so the texel falls back to straight up, stored as 128, 128,
        // 255.
        if (len < 0.05f) {
            v[0] = v[1] = 0.0f;
            v[2] = 1.0f;
        } else {
            for (float& c : v) c /= len;
        }
        for (int c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<std::uint8_t>(std::clamp((v[c] + 1.0f) * 127.5f + 0.5f, 0.0f, 255.0f));
    }
}

// Makes a black and white mask the size of the day map, white where the colour looks like water.
Plat::PackageImage OceanMask(const Plat::PackageImage& dayMap)
{
    Plat::PackageImage out = dayMap;
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const int r = dayMap.rgba[i], g = dayMap.rgba[i + 1], b = dayMap.rgba[i + 2];
        // Water is clearly bluer than red, not much greener than blue, and not bright. A dark blue
        // of 20, 50, 90 passes; an icy 200, 215, 240 passes the first two tests but fails on
        // brightness, which keeps ice and pale cloud out.
        const bool water = b > r + 20 && b + 10 > g && std::max({r, g, b}) < 200;
        const std::uint8_t m = water ? 255 : 0;
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = m;
        // Full alpha lets Encode store the mask as JPEG.
        out.rgba[i + 3] = 255;
    }
    return out;
}

// Draws a square picture of glowing loops around a star's disc, with light stored as alpha. The
// source supplies only the tint; its size and layout have no effect. The plane is planeRadii star
// radii across, so 2.6 makes the coordinates run from -1.3 to 1.3.
Plat::PackageImage RenderProminences(const Plat::PackageImage& source, int n, float planeRadii)
{
    // The source's mean colour, brightened toward white.
    double sum[3] = {0.0, 0.0, 0.0};
    const std::size_t pixels = source.rgba.size() / 4;
    for (std::size_t i = 0; i + 3 < source.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) sum[c] += source.rgba[i + c];
    float tint[3] = {1.0f, 0.8f, 0.6f};
    if (pixels > 0) {
        // The floor of 1 avoids dividing by zero for a black source. The strongest channel gets 1
        // and the others between 0.5 and 1: sums in the ratio 200 : 100 : 0 give 1, 0.75 and 0.5.
        const double top = std::max({sum[0], sum[1], sum[2], 1.0});
        for (int c = 0; c < 3; ++c) tint[c] = static_cast<float>(0.5 + 0.5 * sum[c] / top);
    }
    Plat::PackageImage out;
    out.width = out.height = n;
    out.rgba.assign(static_cast<std::size_t>(n) * n * 4, 0);
    // Plane coordinates in star radii, the disc's edge at 1.
    const float half = std::max(planeRadii, 1.1f) * 0.5f;
    // Loops: the angle of the foot point's middle on the limb, the angle
    // between the two feet, the height above the limb (star radii), the
    // thickness and the brightness.
    struct Loop {
        float at, span, height, width, light;
    };
    std::vector<Loop> loops;
    // The fixed seed makes each run draw the same loops. Changing it, or the order of the random01
    // calls below, changes the picture.
    std::uint32_t seed = 20240u;
    const auto random01 = [&seed] {
        // Unsigned arithmetic wraps by definition. The upper 24 bits divided by 2^24 give a value
        // from 0 to just below 1, which a float holds exactly.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int k = 0; k < 14; ++k) {
        Loop l;
        // Each loop has its own fourteenth of the circle and moves within the first 60 percent of
        // it, so the loops look irregular without bunching together.
        l.at = 2.0f * std::numbers::pi_v<float> * (k + 0.6f * random01()) / 14.0f;
        l.span = 0.06f + 0.14f * random01();
        l.height = 0.05f + 0.12f * random01();
        l.width = 0.008f + 0.01f * random01();
        l.light = 0.45f + 0.55f * random01();
        loops.push_back(l);
    }
    for (int row = 0; row < n; ++row) {
        const float y = ((static_cast<float>(row) + 0.5f) / n * 2.0f - 1.0f) * half;
        for (int col = 0; col < n; ++col) {
            const float x = ((static_cast<float>(col) + 0.5f) / n * 2.0f - 1.0f) * half;
            const float r = std::sqrt(x * x + y * y);
            // The disc itself stays fully transparent, as the buffer was filled with zeros.
            if (r < 1.0f) continue;
            const float a = std::atan2(y, x);
            // The chromosphere: a thin glow on the limb.
            float light = 0.5f * std::exp(-(r - 1.0f) / 0.03f);
            for (const Loop& l : loops) {
                // atan2 gives -pi to pi while l.at runs from 0 to almost 2 pi, so the difference
                // is brought back into -pi to pi. For a = -3.0 and l.at = 3.2, d = -6.2 becomes
                // about 0.08; without this the loop would be missed.
                float d = a - l.at;
                while (d > std::numbers::pi_v<float>) d -= 2.0f * std::numbers::pi_v<float>;
                while (d < -std::numbers::pi_v<float>) d += 2.0f * std::numbers::pi_v<float>;
                // t is 0 in the middle of the loop and -1 or 1 at its feet. The cut at 1.2 lies
                // past the feet so that the line's soft edge can fade out.
                const float t = d / (0.5f * l.span);
                if (std::fabs(t) > 1.2f) continue;
                // An arch over the feet: its height above the limb at t.
                const float arch = 1.0f + l.height * std::sqrt(std::max(0.0f, 1.0f - t * t));
                // Distance from the arch in line widths, used for a bell-shaped falloff: 1 on the
                // arch, about 0.37 one width away.
                const float off = std::fabs(r - arch) / l.width;
                // A faint fill under the arch, a quarter as strong in the middle and nothing at
                // the feet, fading with height above the limb.
                const float inside = r < arch && std::fabs(t) < 1.0f ? 0.25f * (1.0f - std::fabs(t)) : 0.0f;
                light += l.light * (std::exp(-off * off) + inside * std::exp(-(r - 1.0f) / l.height));
            }
            light = std::clamp(light, 0.0f, 1.0f);
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(row) * n + col) * 4];
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<std::uint8_t>(std::lround(255.0f * std::min(1.0f, tint[c] * (0.6f + 0.4f * light))));
            // Alpha carries the light in full while colour dims only to 60 percent, so faint parts
            // keep their tint: a light of 0.5 gives alpha 128 and colour at 0.8 of the tint.
            o[3] = static_cast<std::uint8_t>(std::lround(255.0f * light));
        }
    }
    return out;
}

// Widens thin rings along each row. A texel takes the highest alpha within reach on either side,
// so one texel of alpha 90 at column 100 with reach 8 covers columns 92 to 108. It reads from the
// strip and writes to a copy; in place, a ring would go on spreading as the loop moves right.
Plat::PackageImage HairlineRings(const Plat::PackageImage& strip, int reach)
{
    Plat::PackageImage out = strip;
    const int w = strip.width;
    for (int y = 0; y < strip.height; ++y) {
        const std::uint8_t* src = &strip.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
        std::uint8_t* dst = &out.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
        for (int x = 0; x < w; ++x) {
            int alpha = 0;
            for (int k = std::max(0, x - reach); k <= std::min(w - 1, x + reach); ++k)
                alpha = std::max<int>(alpha, src[k * 4 + 3]);
            // Searches outward for the closest texel that is not fully transparent; the left one
            // wins a tie. The search is not limited by reach, so gaps also take a ring's colour
            // and filtering at the edges does not pull in an unrelated one.
            int nearest = -1;
            for (int d = 0; d < w && nearest < 0; ++d) {
                if (x - d >= 0 && src[(x - d) * 4 + 3] > 0)
                    nearest = x - d;
                else if (x + d < w && src[(x + d) * 4 + 3] > 0)
                    nearest = x + d;
            }
            // A row without any visible texel keeps its own colours.
            if (nearest >= 0) std::memcpy(dst + x * 4, src + nearest * 4, 3);
            dst[x * 4 + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return out;
}

// Halves the image while it is at least twice maxWidth, so a larger picture ends up from maxWidth
// to just under twice that: 3000 with a limit of 1000 stops at 1500. Narrower images are returned
// unscaled. maxWidth must be above 0, since Shrink stops at width 1 and the loop would not end.
Plat::PackageImage FitWidth(const Plat::PackageImage& image, int maxWidth)
{
    Plat::PackageImage cur = image;
    while (cur.width >= 2 * maxWidth) cur = Shrink(cur, 2);
    return cur;
}

// A single texel with alpha below 255 selects PNG, because JPEG has no alpha; otherwise the
// picture becomes a JPEG of quality 90. Callers need the png result to pick the file extension.
std::vector<std::uint8_t> Encode(const Plat::PackageImage& image, bool& png)
{
    png = false;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) {
            png = true;
            break;
        }
    }
    if (png) return Plat::ContentPackage::EncodePng(image);
    // Files run top to bottom: the last texture row goes first.
    std::vector<std::uint8_t> out;
    const std::size_t w = static_cast<std::size_t>(image.width);
    std::vector<std::uint8_t> rgb(w * static_cast<std::size_t>(image.height) * 3);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* src = &image.rgba[static_cast<std::size_t>(image.height - 1 - y) * w * 4];
        std::uint8_t* dst = &rgb[static_cast<std::size_t>(y) * w * 3];
        for (std::size_t x = 0; x < w; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    }
    stbi_write_jpg_to_func(&AppendBytes, &out, image.width, image.height, 3, rgb.data(), 90);
    return out;
}

// Only builds the list and does not touch the disk, so it may name files that are not installed;
// ConvertBody leaves those out.
std::vector<Body> DefaultBodies(const std::filesystem::path& share)
{
    const auto xp = share / "xplanet/images";
    const auto st = share / "stellarium/textures";
    const auto ou = share / "openuniverse/textures";
    std::vector<Body> bodies = {
        {"earth",
         {{"dif", xp / "earth.jpg"},
          {"difn", xp / "night.jpg"},
          {"cld", st / "earth-clouds.png", true},
          // The ocean glint's mask, from the day map.
          {"spc", xp / "earth.jpg", false, MapKind::OceanMask}}},
        {"moon", {{"dif", st / "moon_4k.jpg"}, {"nrm", st / "moon_normals.png", false, MapKind::Normal}}},
        {"sun", {{"dif", st / "sun.png"}, {"prominence", st / "sun.png", true, MapKind::Prominence}}},
        // The surface and the prominences every star model shows.
        {"star", {{"dif", st / "sun.png"}, {"prominence", st / "sun.png", true, MapKind::Prominence}}},
        {"saturn", {{"dif", st / "saturn.png"}, {"ring", st / "saturn_rings_radial.png", true}}},
        // Hairline rings, each widened to 17 texels of 1,024 so that they
        // survive filtering.
        {"uranus", {{"dif", st / "uranus.png"}, {"ring", st / "uranus_rings.png", true, MapKind::HairlineRings}}},
        {"neptune", {{"dif", st / "neptune.png"}, {"ring", st / "neptune_rings.png", true, MapKind::HairlineRings}}},
    };
    // The name serves both as the package's base name and as the source's file stem, so it has to
    // match the file on disk.
    for (const char* name : {"mercury", "venus", "mars", "jupiter", "io", "europa", "ganymede", "callisto"})
        bodies.push_back({name, {{"dif", ou / (std::string(name) + ".jpg")}}});
    for (const char* name : {"pluto",   "charon",   "mimas",   "enceladus", "tethys", "dione",   "rhea",    "titan",
                             "iapetus", "hyperion", "phoebe",  "miranda",   "ariel",  "umbriel", "titania", "oberon",
                             "triton",  "nereid",   "proteus", "amalthea",  "phobos", "deimos",  "ceres"})
        bodies.push_back({name, {{"dif", st / (std::string(name) + ".png")}}});
    return bodies;
}

// Converts one body for each resolution that is out of date. Having no source at all counts as
// skipped and is a success; false means a source could not be read or a package could not be
// written. All maps are processed before the first write, so an unreadable source leaves existing
// packages as they were.
bool ConvertBody(const Body& body, const std::filesystem::path& outDir, ConvertStats& stats)
{
    std::vector<const Map*> present;
    std::filesystem::file_time_type newest = std::filesystem::file_time_type::min();
    for (const Map& m : body.maps) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(m.file, ec)) continue;
        present.push_back(&m);
        newest = std::max(newest, Stamp(m.file));
    }
    if (present.empty()) {
        ++stats.skipped;
        return true;
    }
    std::vector<int> todo;
    for (const int res : kResolutions) {
        const auto pkg =
            outDir / (std::string(kPlatform) + "_" + body.baseName + "_" + std::to_string(res) + ".bundle");
        std::error_code ec;
        // Current means the package exists, has this version's marker and is no older than its
        // newest source; equal times count as current.
        if (std::filesystem::exists(pkg, ec) && std::filesystem::exists(VersionFile(pkg), ec) && Stamp(pkg) >= newest) {
            ++stats.current;
        } else {
            todo.push_back(res);
        }
    }
    if (todo.empty()) return true;

    std::vector<Plat::ContentPackageWriter> writers(todo.size());
    for (const Map* m : present) {
        Plat::PackageImage map;
        std::vector<std::uint8_t> bytes;
        {
            std::error_code ec;
            const auto size = std::filesystem::file_size(m->file, ec);
            FILE* f = ec ? nullptr : std::fopen(m->file.c_str(), "rb");
            if (f) {
                bytes.resize(size);
                // A short read empties the buffer, so a partly read file does not reach the
                // decoder.
                if (std::fread(bytes.data(), 1, size, f) != size) bytes.clear();
                std::fclose(f);
            }
        }
        if (!Plat::ContentPackage::DecodeImage(bytes, map)) {
            Plat::Log::Error("Texture converter: cannot read [" + m->file.string() + "]");
            return false;
        }
        auto add = [&](std::size_t w, const std::string& name, const Plat::PackageImage& img) {
            bool png = false;
            std::vector<std::uint8_t> file = Encode(img, png);
            writers[w].Add(name, Plat::PackageAssetType::Texture, name + (png ? ".png" : ".jpg"), std::move(file));
        };
        if (m->kind == MapKind::OceanMask) map = OceanMask(map);
        // The reach follows the strip's width: 1024 / 128 = 8 texels on each side. The minimum of
        // 1 still widens rings in strips narrower than 128.
        if (m->kind == MapKind::HairlineRings) map = HairlineRings(map, std::max(1, map.width / 128));
        if (m->kind == MapKind::Prominence) map = RenderProminences(map, kResolutions[0], kProminencePlaneRadii);
        if (m->single) {
            // Flat pictures are fitted to twice the resolution, as a 2:1 map of that width is as
            // high as a cube face.
            for (std::size_t w = 0; w < todo.size(); ++w)
                add(w, m->token + "_" + std::to_string(todo[w]), FitWidth(map, 2 * todo[w]));
            continue;
        }
        for (int face = 0; face < 6; ++face) {
            // Each face is projected once at the first resolution and shrunk for the others, so
            // that entry has to be the largest and a multiple of the rest: from 1024 to 256 the
            // factor is 4.
            Plat::PackageImage full = ProjectFace(map, face, kResolutions[0]);
            if (m->kind == MapKind::Normal) RenormaliseNormals(full);
            for (std::size_t w = 0; w < todo.size(); ++w) {
                const std::string name = m->token + "_" + std::to_string(todo[w]) + "_" + std::to_string(face);
                Plat::PackageImage small = Shrink(full, kResolutions[0] / todo[w]);
                // Averaging has shortened the normals again, so each size needs its own pass.
                if (m->kind == MapKind::Normal) RenormaliseNormals(small);
                add(w, name, small);
            }
        }
    }
    for (std::size_t w = 0; w < todo.size(); ++w) {
        const auto pkg =
            outDir / (std::string(kPlatform) + "_" + body.baseName + "_" + std::to_string(todo[w]) + ".bundle");
        if (!writers[w].Write(pkg)) return false;
        // The empty marker comes after the package, so a failed first write leaves none and the
        // next run converts again.
        FILE* v = std::fopen(VersionFile(pkg).c_str(), "wb");
        if (v) std::fclose(v);
        // Removes the markers of earlier versions, which no longer describe the package just
        // written; a marker that does not exist is no error.
        for (int old = 1; old < kConverterVersion; ++old) {
            std::filesystem::path stale = pkg;
            stale += ".v" + std::to_string(old);
            std::error_code ec;
            std::filesystem::remove(stale, ec);
        }
        ++stats.written;
    }
    return true;
}

}  // namespace Caelix::Tools
