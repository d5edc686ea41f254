/*
 * Turns the pictures listed in a folder's textures.json into two separate outputs: a content
 * package with an atlas and its quads, and two opaque sheet images. Both take the same path: stop
 * early if the output is current, read the list, decode each picture, scale it with MakeCell, copy
 * the cell into a larger image and write that. A picture that does not read is logged and left
 * out, while an unreadable list fails the whole run. The atlas fills its cells without gaps, so
 * the quads must say which picture is where; on the sheets the Messier number alone fixes the
 * cell.
 */
#include "tools/dso/DSOImagesConverter.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

namespace Caelix::Tools {

namespace {

// Stored beside the package in a ".version" file. Raise it when the package's content changes, or
// packages already written still count as current.
constexpr int kVersion = 1;

// ".5" and "-.5" (after "[", ",", ":" or a blank) become "0.5" and "-0.5".
std::string FixLeadingDots(std::string_view text)
{
    // JSON does not allow a number to start with a dot, so the text is mended before parsing:
    // "[.97,-.5]" becomes "[0.97,-0.5]".
    std::string out;
    out.reserve(text.size() + 64);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            std::size_t j = i;
            // A minus sign has already been copied to the output, so looking past it only finds
            // what stands before the number; the zero still lands between the sign and the dot. In
            // "1.5" the character before is a digit and nothing is added.
            if (j > 0 && text[j - 1] == '-') --j;
            const char before = j > 0 ? text[j - 1] : ' ';
            if (before == '[' || before == ',' || before == ':' || std::isspace(static_cast<unsigned char>(before)))
                out += '0';
        }
        out += c;
    }
    return out;
}

// "m31.png", "m51-vasey.png", "m1dumont.png" -> the number; 0 otherwise.
int MessierOfFile(const std::string& name)
{
    if (name.size() < 2 || name[0] != 'm' || !std::isdigit(static_cast<unsigned char>(name[1]))) return 0;
    int n = 0;
    std::size_t i = 1;
    // Stopping once n passes 1000 keeps a long run of digits from overflowing; such a number then
    // fails the range check below, as "m111.png" does.
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && n <= 1000; ++i)
        n = n * 10 + (name[i] - '0');
    return n >= 1 && n <= 110 ? n : 0;
}

// Replaces what was in `out`. An empty file counts as read and gives no bytes; false means the
// file did not open, and `out` is then unchanged.
bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

bool ReadDSOPictures(std::string_view text, std::vector<DSOPicture>& out)
{
    // With exceptions turned off, a syntax error gives a discarded value. On a false return `out`
    // keeps its old content.
    const nlohmann::json j = nlohmann::json::parse(FixLeadingDots(text), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("subTiles") || !j["subTiles"].is_array()) return false;
    // Keyed by number, which gives both the ascending order and the check for duplicates.
    std::map<int, DSOPicture> byNumber;
    for (const nlohmann::json& t : j["subTiles"]) {
        if (!t.is_object() || !t.contains("imageUrl") || !t["imageUrl"].is_string()) continue;
        DSOPicture p;
        p.file = t["imageUrl"].get<std::string>();
        p.messier = MessierOfFile(p.file);
        // A number is taken only once an entry has passed every check, so a later entry can still
        // supply a picture whose first entry had bad corners.
        if (!p.messier || byNumber.count(p.messier) || p.file.find('/') != std::string::npos) continue;
        const nlohmann::json* c = t.contains("worldCoords") ? &t["worldCoords"] : nullptr;
        // Only the first polygon of the coordinates is used, and it must have exactly four points.
        if (!c || !c->is_array() || c->empty() || !(*c)[0].is_array() || (*c)[0].size() != 4) continue;
        bool ok = true;
        for (int k = 0; k < 4; ++k) {
            const nlohmann::json& v = (*c)[0][static_cast<std::size_t>(k)];
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
                ok = false;
                break;
            }
            p.corners[k][0] = v[0].get<double>();
            p.corners[k][1] = v[1].get<double>();
        }
        if (ok) byNumber.emplace(p.messier, p);
    }
    out.clear();
    for (auto& entry : byNumber) out.push_back(entry.second);
    return true;
}

// Needs `image.rgba` to hold width x height x 4 bytes. The picture is stretched to a square
// whatever its proportions, its own alpha is ignored and the row order is kept. An image without
// pixels gives a fully transparent cell.
Plat::PackageImage MakeCell(const Plat::PackageImage& image, int n)
{
    Plat::PackageImage cell;
    cell.width = cell.height = n;
    cell.rgba.assign(static_cast<std::size_t>(n) * n * 4, 0);
    if (image.width <= 0 || image.height <= 0) return cell;
    for (int y = 0; y < n; ++y) {
        // Each cell pixel averages the block of source pixels it covers, 2 x 2 for a 256-pixel
        // picture in a 128-pixel cell. When a picture is enlarged the block could be empty (64
        // pixels to 128, at x = 2: from 1 to 1), so it is widened to at least one pixel; otherwise
        // the division by `count` would be by zero.
        const int y0 = y * image.height / n, y1 = std::max(y0 + 1, (y + 1) * image.height / n);
        for (int x = 0; x < n; ++x) {
            const int x0 = x * image.width / n, x1 = std::max(x0 + 1, (x + 1) * image.width / n);
            unsigned long sum[3] = {0, 0, 0};
            unsigned long count = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++count;
                }
            std::uint8_t* o = &cell.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / count);
            o[3] = std::max({o[0], o[1], o[2]});
        }
    }
    return cell;
}

bool ConvertDSOPictures(const std::filesystem::path& folder, const std::filesystem::path& out)
{
    const std::filesystem::path index = folder / "textures.json";
    std::error_code ec;
    const auto outTime = std::filesystem::last_write_time(out, ec);
    if (!ec) {
        std::ifstream v(out.string() + ".version");
        int version = 0;
        // All three must hold: a matching version, a readable index and a package strictly newer
        // than it. A missing index falls through to the read below, which reports it.
        if (v >> version && version == kVersion && outTime > std::filesystem::last_write_time(index, ec) && !ec)
            return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(index, bytes)) {
        Plat::Log::Error("Deep-sky pictures not found [{}]", index.string());
        return false;
    }
    std::vector<DSOPicture> pictures;
    if (!ReadDSOPictures(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), pictures)) {
        Plat::Log::Error("Deep-sky picture list does not read [{}]", index.string());
        return false;
    }
    Plat::PackageImage atlas;
    atlas.width = kCols * kCellSize;
    atlas.height = kRows * kCellSize;
    // Starts as transparent black, which is what cells without a picture remain.
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);
    nlohmann::json quads = nlohmann::json::array();
    int cell = 0;
    for (const DSOPicture& p : pictures) {
        if (cell >= kCols * kRows) break;
        Plat::PackageImage image;
        if (!ReadFile(folder / p.file, bytes) || !Plat::ContentPackage::DecodeImage(bytes, image)) {
            Plat::Log::Error("Deep-sky picture does not read [{}]", p.file);
            continue;
        }
        const Plat::PackageImage c = MakeCell(image, kCellSize);
        // Cells fill row by row from the start of the pixel buffer: cell 17 has column 1 and row
        // 1, so it begins at pixel (128, 128).
        const int cx = (cell % kCols) * kCellSize, cy = (cell / kCols) * kCellSize;
        for (int y = 0; y < kCellSize; ++y)
            std::copy_n(&c.rgba[static_cast<std::size_t>(y) * kCellSize * 4], kCellSize * 4,
                        &atlas.rgba[(static_cast<std::size_t>(cy + y) * atlas.width + cx) * 4]);
        nlohmann::json corners = nlohmann::json::array();
        for (const auto& k : p.corners) corners.push_back({k[0], k[1]});
        quads.push_back({{"messier", p.messier}, {"cell", cell}, {"corners", corners}});
        // Counted up only after a picture has been placed, so one that failed leaves no gap and
        // the cell numbers in the quads stay right.
        ++cell;
    }
    const std::string list = nlohmann::json{{"cellsX", kCols}, {"cellsY", kRows}, {"quads", quads}}.dump();
    Plat::ContentPackageWriter writer;
    writer.Add("quads", Plat::PackageAssetType::Json, "quads.json", {list.begin(), list.end()}, true);
    writer.Add("atlas", Plat::PackageAssetType::Texture, "atlas.png", Plat::ContentPackage::EncodePng(atlas));
    std::filesystem::create_directories(out.parent_path(), ec);
    if (!writer.Write(out)) return false;
    // Written last, so a failed package write never records the new version.
    std::ofstream(out.string() + ".version") << kVersion;
    return true;
}

void PlaceSheetCell(Plat::PackageImage& sheet, const Plat::PackageImage& cell, int k)
{
    const int n = cell.width;
    // A cell that is not square, or would not fit on the sheet, is dropped without a message.
    if (n <= 0 || cell.height != n || k < 0) return;
    const int col = k % kSheetCols, row = k / kSheetCols;
    // Rows run bottom to top: sheet row 0 (the top) ends at the height.
    const int x0 = col * n, y0 = sheet.height - (row + 1) * n;
    if (x0 + n > sheet.width || y0 < 0) return;
    for (int y = 0; y < n; ++y) {
        std::uint8_t* dst = &sheet.rgba[(static_cast<std::size_t>(y0 + y) * sheet.width + x0) * 4];
        std::copy_n(&cell.rgba[static_cast<std::size_t>(y) * n * 4], static_cast<std::size_t>(n) * 4, dst);
        // MakeCell sets alpha from brightness, which would leave dark sky see-through here.
        for (int x = 0; x < n; ++x) dst[x * 4 + 3] = 255;
    }
}

bool WriteMessierSheets(const std::filesystem::path& folder, const std::filesystem::path& outFolder)
{
    const std::filesystem::path index = folder / "textures.json";
    const std::filesystem::path first = outFolder / "messier_1-64.png", second = outFolder / "messier_65-110.png";
    std::error_code ec;
    const auto indexTime = std::filesystem::last_write_time(index, ec);
    if (!ec) {
        std::error_code e1, e2;
        const auto t1 = std::filesystem::last_write_time(first, e1);
        const auto t2 = std::filesystem::last_write_time(second, e2);
        // One stale or absent sheet is enough to rebuild both.
        if (!e1 && !e2 && t1 > indexTime && t2 > indexTime) return true;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<DSOPicture> pictures;
    if (!ReadFile(index, bytes) ||
        !ReadDSOPictures(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), pictures)) {
        Plat::Log::Error("Deep-sky picture list does not read [{}]", index.string());
        return false;
    }
    std::array<Plat::PackageImage, 2> sheets;
    for (Plat::PackageImage& sheet : sheets) {
        sheet.width = kSheetCols * kSheetCell;
        sheet.height = kSheetRows * kSheetCell;
        sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
        // Opaque black from the start, so cells that get no picture match the rest of the sheet.
        for (std::size_t i = 3; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 255;
    }
    for (const DSOPicture& p : pictures) {
        if (p.messier < 1 || p.messier > 110) continue;
        Plat::PackageImage image;
        if (!ReadFile(folder / p.file, bytes) || !Plat::ContentPackage::DecodeImage(bytes, image)) {
            Plat::Log::Error("Deep-sky picture does not read [{}]", p.file);
            continue;
        }
        // Each sheet counts its cells from 0: object 64 is the last cell of the first sheet, 65 is
        // cell 0 of the second and 110 is its cell 45.
        const int sheet = p.messier <= 64 ? 0 : 1;
        PlaceSheetCell(sheets[static_cast<std::size_t>(sheet)], MakeCell(image, kSheetCell),
                       sheet == 0 ? p.messier - 1 : p.messier - 65);
    }
    std::filesystem::create_directories(outFolder, ec);
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path& path = i == 0 ? first : second;
        const std::vector<std::uint8_t> png = Plat::ContentPackage::EncodePng(sheets[static_cast<std::size_t>(i)]);
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!f) {
            Plat::Log::Error("Messier sheet not written [{}]", path.string());
            return false;
        }
    }
    return true;
}

}  // namespace Caelix::Tools
