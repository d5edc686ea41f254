/*
 * Resizes RGBA images and takes texture paths apart. The public resize calls all end in
 * ThreadedScale, which fills a new buffer row by row on several threads and swaps it in at the
 * end, so a refused call leaves the image as it was. The path half splits a name such as
 * earth_2048_3.png into tokens, and its setters put the name together again and derive the
 * resource path anew from the folders TextureSource currently gives.
 */
#include "startup/content/TextureTools.h"

#include "platform/core/FieldList.h"

#include <algorithm>
#include <charconv>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& s, char sep)
{
    // The result holds at least one part, even for empty text, and callers rely on that when they
    // take back() or [0] unchecked. A separator at the end adds an empty part: "a/" gives "a" and
    // "".
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(sep, start);
        parts.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return parts;
}

bool ParseInt(const std::string& s, int& out)
{
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it can't use, so the end check is what refuses
    // "12a"; a number too large for int is refused through ec.
    return ec == std::errc() && end == s.data() + s.size();
}

std::string RemoveAll(std::string text, const std::string& what)
{
    // An empty `what` would be found at position 0 for ever, and the loop would not end.
    if (what.empty()) return text;
    // The search restarts at the front after each cut, so matches formed by a cut go too: taking
    // "ab" from "aabb" leaves "ab" and then nothing.
    for (std::size_t p; (p = text.find(what)) != std::string::npos;) text.erase(p, what.size());
    return text;
}

}  // namespace

bool TextureScaleX::Point(Plat::PackageImage& image, int w, int h) { return ThreadedScale(image, w, h, false); }
bool TextureScaleX::Bilinear(Plat::PackageImage& image, int w, int h) { return ThreadedScale(image, w, h, true); }

bool TextureScaleX::Point(Caelix::ContentTexture& texture, int w, int h)
{
    // Works on a copy, so the texture keeps its pixels when the resize is refused.
    Plat::PackageImage image = texture.pixels();
    if (image.rgba.empty() || !Point(image, w, h)) return false;
    texture.Replace(std::move(image));
    return true;
}

bool TextureScaleX::Bilinear(Caelix::ContentTexture& texture, int w, int h)
{
    Plat::PackageImage image = texture.pixels();
    if (image.rgba.empty() || !Bilinear(image, w, h)) return false;
    texture.Replace(std::move(image));
    return true;
}

bool TextureScaleX::ThreadedScale(Plat::PackageImage& image, int newWidth, int newHeight, bool bilinear)
{
    const int w = image.width;
    const int h = image.height;
    // The size check keeps the pixel reads below inside the buffer: width and height must account
    // for exactly four bytes a pixel.
    if (newWidth < 1 || newHeight < 1 || newWidth > Plat::ContentPackage::MaxImageSide ||
        newHeight > Plat::ContentPackage::MaxImageSide || w < 1 || h < 1 ||
        image.rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return false;
    const std::vector<std::uint8_t>& src = image.rgba;
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight) * 4);
    // Source pixels per target pixel. From 4 to 2 columns, point sampling steps by 2 and reads
    // columns 0 and 2; bilinear steps by 1.5 and reads at 0 and 1.5.
    const float ratioX = bilinear ? static_cast<float>(w - 1) / static_cast<float>(newWidth)
                                  : static_cast<float>(w) / static_cast<float>(newWidth);
    const float ratioY = bilinear ? static_cast<float>(h - 1) / static_cast<float>(newHeight)
                                  : static_cast<float>(h) / static_cast<float>(newHeight);
    auto pixel = [&](int x, int y, int c) {
        // Bilinear filtering asks for the neighbour at xf + 1 and yf + 1, which can lie past the
        // last column or row; clamping repeats the edge pixel there.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return static_cast<float>(src[(static_cast<std::size_t>(y) * w + x) * 4 + c]);
    };
    auto rows = [&](ThreadData d) {
        for (int y = d.start; y < d.end; ++y) {
            for (int x = 0; x < newWidth; ++x) {
                std::uint8_t* out = &dst[(static_cast<std::size_t>(y) * newWidth + x) * 4];
                if (!bilinear) {
                    const int sx = static_cast<int>(ratioX * static_cast<float>(x));
                    const int sy = static_cast<int>(ratioY * static_cast<float>(y));
                    for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(pixel(sx, sy, c));
                    continue;
                }
                const float fx = static_cast<float>(x) * ratioX;
                const float fy = static_cast<float>(y) * ratioY;
                const int xf = static_cast<int>(fx);
                const int yf = static_cast<int>(fy);
                const float tx = fx - static_cast<float>(xf);
                const float ty = fy - static_cast<float>(yf);
                for (int c = 0; c < 4; ++c) {
                    // Blends along x in two rows, then along y between them. With values 10 and 20
                    // and tx 0.5 the row gives 15. The 0.5 added below rounds to nearest, as the
                    // cast alone would cut off.
                    const float top = pixel(xf, yf, c) + (pixel(xf + 1, yf, c) - pixel(xf, yf, c)) * tx;
                    const float bottom = pixel(xf, yf + 1, c) + (pixel(xf + 1, yf + 1, c) - pixel(xf, yf + 1, c)) * tx;
                    const float v = top + (bottom - top) * ty;
                    out[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
                }
            }
        }
    };
    // hardware_concurrency() may return 0, hence the floor of 1; the cap at newHeight keeps a
    // slice from being empty.
    const int cores = std::min(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), newHeight);
    if (cores > 1) {
        const int slice = newHeight / cores;
        std::vector<std::thread> workers;
        for (int i = 0; i < cores - 1; ++i) workers.emplace_back(rows, ThreadData{slice * i, slice * (i + 1)});
        // The calling thread takes the last slice with the remainder: 10 rows on 4 cores give the
        // workers 0-2, 2-4 and 4-6 and this call 6-10. Slices don't overlap, so no lock is needed,
        // but the joins must come before image.rgba is replaced, because the workers read it.
        rows(ThreadData{slice * (cores - 1), newHeight});
        for (std::thread& t : workers) t.join();
    } else {
        rows(ThreadData{0, newHeight});
    }
    image.width = newWidth;
    image.height = newHeight;
    image.rgba = std::move(dst);
    return true;
}

TextureSource::TextureSource() { A = this; }

TextureSource::~TextureSource()
{
    // An older instance that goes away must not clear the pointer to a newer one.
    if (A == this) A = nullptr;
}

void TextureSource::Describe(Plat::FieldList& f)
{
    f.Add("ResourceFolderMax", &TextureSource::ResourceFolderMax);
    f.Add("ResourceFolderSource", &TextureSource::ResourceFolderSource);
    f.Add("ResourceFolder", &TextureSource::ResourceFolder);
}

std::string TextureSource::SourceFolder() { return A ? A->ResourceFolderSource : DefaultResourceFolderSource; }

std::string TextureSource::ResourcesFolder() { return A ? A->ResourceFolder : DefaultResourceFolder; }

TextureSource::TexPathInfo::TexPathInfo(const std::string& path) : pathFull(path)
{
    const std::vector<std::string> parts = Split(path, '/');
    fileName = parts.back();
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (i) folderPath += "/";
        folderPath += parts[i];
    }
    folder = parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
    const std::vector<std::string> dot = Split(fileName, '.');
    fileNameBase = dot[0];
    fileNameExt = dot.size() > 1 ? dot[1] : std::string();
    const std::vector<std::string> tokens = Split(fileNameBase, '_');
    fileNameSplitFirst = tokens[0];
    int value = 0;
    if (tokens.size() > 1 && ParseInt(tokens[1], value)) {
        // Only powers of two from 2 to 4096 count as a resolution: 2048 is taken, while 3000
        // leaves the field at -1.
        for (int r = 2; r <= 4096; r *= 2) {
            if (value == r) fileNameSplitResolution = value;
        }
    }
    if (tokens.size() > 2 && ParseInt(tokens[2], value)) fileNameSplitQueue = value;
    UpdateResourcePath();
}

void TextureSource::TexPathInfo::UpdateResourcePath()
{
    resourcePath.clear();
    // The added slash makes the prefix match whole folder names, so "Assets/Resources2/x" is not
    // taken for "Assets/Resources". Source paths keep the file's extension and resource paths drop
    // it.
    const std::string source = SourceFolder() + "/";
    const std::string resources = ResourcesFolder() + "/";
    if (folderPath.rfind(source, 0) == 0) {
        resourcePath = RemoveAll(folderPath, source) + "/" + fileName;
        inResources = false;
    } else if (folderPath.rfind(resources, 0) == 0) {
        resourcePath = RemoveAll(folderPath, resources) + "/" + fileNameBase;
        inResources = true;
    }
}

void TextureSource::TexPathInfo::SetFileNameSplitFirst(const std::string& text)
{
    fileNameSplitFirst = text;
    Rebuild();
}

void TextureSource::TexPathInfo::SetFileNameSplitResolution(int r)
{
    fileNameSplitResolution = r;
    Rebuild();
}

void TextureSource::TexPathInfo::SetFileNameExt(const std::string& ext)
{
    fileNameExt = ext;
    Rebuild();
}

void TextureSource::TexPathInfo::Rebuild()
{
    // -1 stands for an absent token and is left out of the name. The resource path comes last,
    // since it is built from the names set here.
    fileNameBase = fileNameSplitFirst;
    if (fileNameSplitResolution != -1) fileNameBase += "_" + std::to_string(fileNameSplitResolution);
    if (fileNameSplitQueue != -1) fileNameBase += "_" + std::to_string(fileNameSplitQueue);
    fileName = fileNameBase + "." + fileNameExt;
    pathFull = folderPath + "/" + fileName;
    UpdateResourcePath();
}
