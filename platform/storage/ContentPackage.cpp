/*
 * Reads and writes zip archives whose manifest lists typed assets, and turns their images into
 * RGBA rows and back. Opening keeps the whole archive in memory, checks the manifest and then
 * finds the zip entry of each listed file, so an open package holds one entry index per asset, in
 * the same order. Later reads go through those indexes and take turns on the archive's mutex;
 * textures are decoded, flipped and given mip levels outside it. The writer gathers entries in
 * memory and sends them through one fill step, whether the target is a file or a buffer.
 */
#include "platform/storage/ContentPackage.h"

#include "platform/core/ImageSignature.h"
#include "platform/core/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/SafePath.h"

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace Plat {

// The zip handle reads straight from bytes_, which the class declares before archive_; the archive
// is therefore destroyed first and never outlives its bytes.
struct ContentPackage::Archive {
    zip_t* zip = nullptr;
    mutable std::mutex mutex;  // libzip handles are not shared between threads
    ~Archive()
    {
        if (zip) zip_discard(zip);
    }
};

namespace {

// The label may be a file name from outside, so it is made printable here. why goes out as given:
// callers pass manifest text through SafePath::Printable first.
void Fail(std::string_view label, std::string_view why)
{
    Log::Error("[Package] " + SafePath::Printable(label) + ": " + std::string(why));
}

// Matches the exact lower-case word, so "Texture" is refused, and leaves out alone when nothing
// matches. The words must agree with TypeName, or written packages would not read back.
bool ParseType(std::string_view text, PackageAssetType& out)
{
    static constexpr std::pair<const char*, PackageAssetType> types[] = {
        {"texture", PackageAssetType::Texture},
        {"sound", PackageAssetType::Sound},
        {"font", PackageAssetType::Font},
        {"json", PackageAssetType::Json},
    };
    for (const auto& [n, t] : types) {
        if (text == n) {
            out = t;
            return true;
        }
    }
    return false;
}

}  // namespace

// Defined here, where Archive is a complete type, because the unique_ptr has to delete it.
ContentPackage::~ContentPackage() = default;

const char* ContentPackage::TypeName(PackageAssetType type)
{
    switch (type) {
    case PackageAssetType::Texture: return "texture";
    case PackageAssetType::Sound: return "sound";
    case PackageAssetType::Font: return "font";
    case PackageAssetType::Json: return "json";
    }
    return "texture";
}

// Compares plain byte ranges, so the locale plays no part; slashes, spaces and the bytes of
// non-ASCII UTF-8 characters are refused.
bool ContentPackage::IsValidAssetName(std::string_view name)
{
    if (name.empty() || name.size() > MaxNameBytes) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Each value's JSON type is tested before it is read, since get throws on a wrong type. On false,
// out may still hold the entries accepted before the bad one, so use it only on true.
bool ContentPackage::ParseManifest(std::string_view text, std::vector<PackageAssetInfo>& out, std::string_view label)
{
    out.clear();
    // The last argument turns exceptions off: bad text gives a discarded value instead.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Fail(label, "manifest is not a JSON object");
        return false;
    }
    const auto format = j.find("format");
    if (format == j.end() || !format->is_number_integer() || format->get<std::int64_t>() != Format) {
        Fail(label, "manifest format is not 1");
        return false;
    }
    const auto assets = j.find("assets");
    if (assets == j.end() || !assets->is_array()) {
        Fail(label, "manifest has no asset list");
        return false;
    }
    if (assets->size() > MaxAssets) {
        Fail(label, "manifest lists too many assets");
        return false;
    }
    for (const nlohmann::json& a : *assets) {
        if (!a.is_object()) {
            Fail(label, "asset entry is not an object");
            return false;
        }
        const auto name = a.find("name");
        const auto type = a.find("type");
        const auto file = a.find("file");
        if (name == a.end() || !name->is_string() || type == a.end() || !type->is_string() || file == a.end() ||
            !file->is_string()) {
            Fail(label, "asset entry needs a name, a type and a file");
            return false;
        }
        PackageAssetInfo info;
        info.name = name->get<std::string>();
        info.file = file->get<std::string>();
        if (!IsValidAssetName(info.name)) {
            Fail(label, "asset name refused [" + SafePath::Printable(info.name) + "]");
            return false;
        }
        if (!ParseType(type->get_ref<const std::string&>(), info.type)) {
            Fail(label, "asset type refused [" + SafePath::Printable(type->get_ref<const std::string&>()) +
                            "]: packages carry data only");
            return false;
        }
        // The manifest may not list itself as an asset.
        if (!SafePath::IsSafeRelative(info.file) || info.file == ManifestName) {
            Fail(label, "asset file refused [" + SafePath::Printable(info.file) + "]");
            return false;
        }
        out.push_back(std::move(info));
    }
    return true;
}

std::shared_ptr<ContentPackage> ContentPackage::OpenFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    // The smaller limit wins: a caller that allows 2 GiB still gets 1 GiB.
    auto bytes = FileIO::ReadBytes(path, std::min(maxBytes, MaxTotalBytes), "Content package");
    if (!bytes) {
        Fail(path.string(), "cannot be read");
        return nullptr;
    }
    return OpenBytes(std::move(*bytes), path.filename().string());
}

// Each early return drops pkg together with its archive and bytes, so a half-checked package never
// reaches the caller.
std::shared_ptr<ContentPackage> ContentPackage::OpenBytes(std::vector<std::uint8_t> bytes, std::string label)
{
    std::shared_ptr<ContentPackage> pkg(new ContentPackage());
    pkg->label_ = std::move(label);
    pkg->bytes_ = std::move(bytes);
    pkg->archive_ = std::make_unique<Archive>();
    if (pkg->bytes_.empty()) {
        Fail(pkg->label_, "empty file");
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with pkg: libzip neither copies nor frees it, so bytes_ must not
    // change while the archive is open.
    zip_source_t* src = zip_source_buffer_create(pkg->bytes_.data(), pkg->bytes_.size(), 0, &error);
    if (!src) {
        zip_error_fini(&error);
        Fail(pkg->label_, "cannot be read");
        return nullptr;
    }
    // ZIP_CHECKCONS asks for extra consistency checks. On success the archive takes over src; on
    // failure src is still ours, hence the zip_source_free below.
    pkg->archive_->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!pkg->archive_->zip) {
        zip_source_free(src);
        // The error text is copied before zip_error_fini releases it.
        Fail(pkg->label_, std::string("not a zip archive (") + zip_error_strerror(&error) + ")");
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);

    zip_t* z = pkg->archive_->zip;
    const zip_int64_t manifest = zip_name_locate(z, ManifestName, 0);
    zip_stat_t st;
    // The 1 MiB manifest limit is applied here, because ReadAsset knows only the wider 128 MiB
    // limit for entries.
    if (manifest < 0 || zip_stat_index(z, static_cast<zip_uint64_t>(manifest), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE) || st.size > MaxManifestBytes) {
        Fail(pkg->label_, "no readable manifest");
        return nullptr;
    }
    // For now slot 0 stands for the manifest, so that ReadAsset(0) finds it.
    pkg->entryIndex_.assign(1, manifest);
    std::vector<std::uint8_t> text;
    // Reads the manifest through the same checked path as the assets.
    if (!pkg->ReadAsset(0, text)) return nullptr;
    if (!ParseManifest(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), pkg->assets_,
                       pkg->label_))
        return nullptr;

    // From here on slot i belongs to assets_[i]; LoadAsset relies on one index for both.
    pkg->entryIndex_.clear();
    std::uint64_t total = 0;
    for (const PackageAssetInfo& a : pkg->assets_) {
        const zip_int64_t idx = zip_name_locate(z, a.file.c_str(), 0);
        if (idx < 0 || zip_stat_index(z, static_cast<zip_uint64_t>(idx), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            Fail(pkg->label_, "asset file missing [" + SafePath::Printable(a.file) + "]");
            return nullptr;
        }
        // The entry limit is tested first, then the running total. Nine files of 128 MiB each pass
        // alone, but the ninth brings the total to 1152 MiB, over the 1024 MiB allowed. A file
        // listed by two assets counts twice.
        if (st.size > MaxEntryBytes || (total += st.size) > MaxTotalBytes) {
            Fail(pkg->label_, "asset too large [" + SafePath::Printable(a.file) + "]");
            return nullptr;
        }
        pkg->entryIndex_.push_back(idx);
    }
    return pkg;
}

// Holds the lock throughout, as the stat, open and read calls share one zip handle. out is empty
// on false, but an entry of 0 bytes also gives an empty out with true, so go by the result.
bool ContentPackage::ReadAsset(std::size_t index, std::vector<std::uint8_t>& out) const
{
    out.clear();
    if (index >= entryIndex_.size()) return false;
    std::lock_guard lock(archive_->mutex);
    zip_t* z = archive_->zip;
    const auto idx = static_cast<zip_uint64_t>(entryIndex_[index]);
    zip_stat_t st;
    // Checked before the resize, so that a declared size over the limit allocates nothing.
    if (zip_stat_index(z, idx, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > MaxEntryBytes) {
        Fail(label_, "entry cannot be read");
        return false;
    }
    zip_file_t* f = zip_fopen_index(z, idx, 0);
    if (!f) {
        Fail(label_, "entry cannot be opened");
        return false;
    }
    out.resize(static_cast<std::size_t>(st.size));
    std::size_t got = 0;
    while (got < out.size()) {
        const zip_int64_t n = zip_fread(f, out.data() + got, out.size() - got);
        // A read may give fewer bytes than asked, hence the loop. An early end or an error leaves
        // got short, which is caught below.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // The read past the end must report a clean end: one byte more means
    // the size lied, and -1 is the library's failure there, the checksum
    // of the entry above all (checked once its last byte is read).
    std::uint8_t extra = 0;
    const zip_int64_t tail = got == out.size() ? zip_fread(f, &extra, 1) : -1;
    const int closed = zip_fclose(f);
    if (got != out.size() || tail != 0 || closed != 0) {
        Fail(label_, "entry is corrupt");
        out.clear();
        return false;
    }
    return true;
}

bool ContentPackage::DecodeImage(std::span<const std::uint8_t> bytes, PackageImage& out)
{
    out = {};
    // stb takes the length as an int, so the size is limited before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX) || !IsPngOrJpeg(bytes)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, comp = 0;
    // Reads only the header, so that an image with oversized sides is refused before its pixels
    // are allocated.
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) return false;
    // Sides alone are not enough: 16384 x 16384 is 268,435,456 pixels against 67,108,864 allowed,
    // while 8192 x 8192 just fits. The product is taken in 64 bits.
    if (w < 1 || h < 1 || w > MaxImageSide || h > MaxImageSide || static_cast<std::int64_t>(w) * h > MaxImagePixels)
        return false;
    // The 4 asks for RGBA whatever the file holds. comp still gives the file's own channel count,
    // so the sizes below use 4.
    stbi_uc* px = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
    if (!px) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // stb gives the top row first; with h = 3, its row 0 goes to row 2 and its row 2 to row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(h - 1 - y) * row, px + static_cast<std::size_t>(y) * row,
                    row);
    stbi_image_free(px);
    return true;
}

std::vector<std::uint8_t> ContentPackage::EncodePng(const PackageImage& image)
{
    std::vector<std::uint8_t> out;
    // Pixels that do not match the sides give an empty result, which keeps the row arithmetic
    // below inside rgba.
    if (image.width < 1 || image.height < 1 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return out;
    // Files run top to bottom: the last texture row is written first.
    const int stride = image.width * 4;
    // With a height of 3 this points at row 2, and the negative stride steps back to rows 1 and 0,
    // undoing the flip of DecodeImage without a copy.
    const std::uint8_t* last = image.rgba.data() + static_cast<std::size_t>(image.height - 1) * stride;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, image.width, image.height, 4, last, -stride);
    return out;
}

namespace {

// A power of two has a single bit set: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass the bit test,
// so v > 0 keeps it out.
bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// One level down: see PackageImage::mips.
void BoxDown(const std::uint8_t* src, int srcWidth, int srcRows, std::vector<std::uint8_t>& dst)
{
    const int dstWidth = std::max(1, srcWidth / 2);
    const int dstRows = std::max(1, srcRows / 2);
    dst.resize(static_cast<std::size_t>(dstWidth) * static_cast<std::size_t>(dstRows) * 4);
    for (int y = 0; y < dstRows; ++y) {
        // The clamp matters when a side is 1: with srcRows = 1 both r0 and r1 are row 0.
        const std::uint8_t* r0 = src + static_cast<std::size_t>(std::min(2 * y, srcRows - 1)) * srcWidth * 4;
        const std::uint8_t* r1 = src + static_cast<std::size_t>(std::min(2 * y + 1, srcRows - 1)) * srcWidth * 4;
        std::uint8_t* out = dst.data() + static_cast<std::size_t>(y) * dstWidth * 4;
        for (int x = 0; x < dstWidth; ++x) {
            const std::size_t a = static_cast<std::size_t>(std::min(2 * x, srcWidth - 1)) * 4;
            const std::size_t b = static_cast<std::size_t>(std::min(2 * x + 1, srcWidth - 1)) * 4;
            // Adding 2 rounds to nearest: 10, 11, 10 and 11 sum to 42, and 44 / 4 gives 11 for a
            // mean of 10.5.
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = static_cast<std::uint8_t>((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
        }
    }
}

}  // namespace

// Each level is made from the one before it. An 8 x 2 image gets 4 x 1, 2 x 1 and 1 x 1; a 1 x 1
// image gets none.
void MakeMipLevels(PackageImage& image)
{
    image.mips.clear();
    if (!PowerOfTwo(image.width) || !PowerOfTwo(image.height) ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return;
    int w = image.width, h = image.height;
    const std::vector<std::uint8_t>* src = &image.rgba;
    while (w > 1 || h > 1) {
        std::vector<std::uint8_t> level;
        BoxDown(src->data(), w, h, level);
        image.mips.push_back(std::move(level));
        // push_back may move the elements of mips, so src is taken again after it.
        src = &image.mips.back();
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
}

// On false, name and type may already be set. Only textures are decoded; the other types return
// their raw bytes.
bool ContentPackage::LoadAsset(std::size_t index, PackageAsset& out) const
{
    out = {};
    if (index >= assets_.size()) return false;
    const PackageAssetInfo& info = assets_[index];
    out.name = info.name;
    out.type = info.type;
    if (!ReadAsset(index, out.bytes)) return false;
    if (info.type != PackageAssetType::Texture) return true;
    const bool ok = DecodeImage(out.bytes, out.image);
    out.bytes.clear();
    // clear alone would keep the memory of the encoded file beside the decoded pixels.
    out.bytes.shrink_to_fit();
    // Here, on the loading thread, so that the frames that send the texture
    // only copy rows.
    if (ok) MakeMipLevels(out.image);
    if (!ok) Fail(label_, "texture cannot be decoded [" + info.name + "]");
    return ok;
}

// ---------------------------------------------------------------- writer

void ContentPackageWriter::Add(std::string name, PackageAssetType type, std::string file,
                               std::vector<std::uint8_t> bytes, bool compress)
{
    entries_.push_back({std::move(name), type, std::move(file), std::move(bytes), compress, true});
}

void ContentPackageWriter::AddRawEntry(std::string file, std::vector<std::uint8_t> bytes)
{
    // Texture only fills the field: ManifestText skips this entry, so its type is not written.
    entries_.push_back({{}, PackageAssetType::Texture, std::move(file), std::move(bytes), true, false});
}

std::string ContentPackageWriter::ManifestText() const
{
    // An override replaces the whole text, so it must itself list any assets added.
    if (!manifestOverride_.empty()) return manifestOverride_;
    nlohmann::json assets = nlohmann::json::array();
    for (const Entry& e : entries_) {
        if (e.inManifest)
            assets.push_back({{"name", e.name}, {"type", ContentPackage::TypeName(e.type)}, {"file", e.file}});
    }
    return nlohmann::json{{"format", ContentPackage::Format}, {"assets", assets}}.dump(1);
}

bool ContentPackageWriter::WriteTo(const std::filesystem::path& path) const
{
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    return z && Fill(z);
}

bool ContentPackageWriter::Fill(zip_t* z) const
{
    // libzip keeps pointers to this text and to the entries' bytes until zip_close reads them, so
    // both must live that long.
    const std::string manifest = ManifestText();
    bool ok = true;
    auto add = [&](const std::string& file, const void* data, std::size_t size, bool compress) {
        zip_source_t* s = zip_source_buffer(z, data, size, 0);
        if (!s) return false;
        // A later entry with the same file name replaces the earlier one. Once added, the source
        // belongs to the archive; until then it is freed here.
        const zip_int64_t idx = zip_file_add(z, file.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(s);
            return false;
        }
        return zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                        compress ? 1 : 0) == 0;
    };
    ok = add(ContentPackage::ManifestName, manifest.data(), manifest.size(), true);
    for (const Entry& e : entries_) ok = ok && add(e.file, e.bytes.data(), e.bytes.size(), e.compress);
    if (!ok) {
        zip_discard(z);
        return false;
    }
    // Compression and output happen on closing, so a full disk shows up here.
    return zip_close(z) == 0;
}

bool ContentPackageWriter::Write(const std::filesystem::path& path) const
{
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    // The error is not looked at: without the folder, WriteTo fails and that is logged.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    // The process id and the counter keep writers of the same path apart, as in
    // ring.zip.tmp4242_0. Staying in the same folder lets rename replace the target in one step.
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (!WriteTo(tmp)) {
        std::filesystem::remove(tmp, ec);
        Log::Error("[Package] cannot write [" + path.string() + "]");
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Log::Error("[Package] cannot write [" + path.string() + "]");
        return false;
    }
    return true;
}

// Gives an empty vector on failure.
std::vector<std::uint8_t> ContentPackageWriter::ToBytes() const
{
    std::vector<std::uint8_t> out;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!src) return out;
    // Closing or discarding the archive drops its hold on src; this second hold keeps the buffer
    // alive to be read back.
    zip_source_keep(src);
    zip_error_init(&error);
    zip_t* z = zip_open_from_source(src, ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!z) zip_source_free(src);  // not taken over: drop the extra hold
    // Fill must come first: closing the archive is what puts the finished zip into src, which can
    // then be opened for reading.
    if (z && Fill(z) && zip_source_open(src) == 0) {
        zip_stat_t st;
        if (zip_source_stat(src, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            out.resize(static_cast<std::size_t>(st.size));
            if (zip_source_read(src, out.data(), st.size) != static_cast<zip_int64_t>(st.size)) out.clear();
        }
        zip_source_close(src);
    }
    zip_source_free(src);
    return out;
}

}  // namespace Plat
