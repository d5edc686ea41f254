/*
 * Builds the ordered list of fonts and answers which of them covers a character. Discover walks
 * the folders through Search, which fills one map of file name to path, then loads the found files
 * in the order of the requested names. That order is the fallback priority, and the lookups scan
 * it from the front. The first face alone supplies the metrics.
 */
#include "platform/text/FontChain.h"

#include "platform/core/Log.h"

#include <map>
#include <system_error>

namespace Plat {

FontChain::FontChain(std::vector<std::unique_ptr<FontFace>> faces)
{
    faces_.reserve(faces.size());
    for (auto& f : faces) faces_.push_back(std::move(f));
}

FontChain::FontChain(std::vector<std::shared_ptr<FontFace>> faces) : faces_(std::move(faces))
{
    // The lookups dereference the entries without a check, so null faces are dropped here.
    std::erase(faces_, nullptr);
}

const std::vector<std::string>& FontChain::DefaultFileNames()
{
    // The symbol faces last: the interface's signs (a gear, a magnifier)
    // that the text faces lack.
    static const std::vector<std::string> names{"NotoSans-Regular.ttf",        "NotoSansArabic-Regular.ttf",
                                                "NotoSansHebrew-Regular.ttf",  "DejaVuSans.ttf",
                                                "NotoSansSymbols-Regular.ttf", "NotoSansSymbols2-Regular.ttf"};
    return names;
}

// True for names that begin with the prefix, such as "NotoSansCJK-Regular.ttc". No default name
// does, so a missing default font is logged as a warning.
bool FontChain::IsOptional(const std::string& fileName) { return fileName.rfind("NotoSansCJK", 0) == 0; }

std::filesystem::path FontChain::SystemFontFolder() { return "/usr/share/fonts"; }

namespace {

// Records the first path of each wanted file name under `folder`.
void Search(const std::filesystem::path& folder, const std::vector<std::string>& wanted,
            std::map<std::string, std::filesystem::path>& found)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("Font folder not found [{}]", folder.string());
        return;
    }
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        Log::Warning("Font folder could not be read [{}]", folder.string());
        return;
    }
    std::size_t entries = 0;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // The count starts again for each font folder. What was found before the stop is kept.
        if (++entries > FontChain::kMaxSearchEntries) {
            Log::Warning("Font folder has too many entries, search stopped [{}]", folder.string());
            break;
        }
        // Entries directly in the folder have depth 0, so files at depths 0 to 7 are looked at.
        if (it.depth() >= FontChain::kMaxSearchDepth) {
            it.disable_recursion_pending();
            continue;
        }
        // A separate error code, so that one entry whose type can't be read is skipped without
        // ending the walk.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string name = it->path().filename().string();
        for (const std::string& w : wanted) {
            // The map is shared by all folders, so a name found in an earlier folder is not
            // replaced by a later one.
            if (w == name && found.find(w) == found.end()) found.emplace(w, it->path());
        }
    }
}

}  // namespace

std::unique_ptr<FontChain> FontChain::Discover(const std::vector<std::filesystem::path>& folders,
                                               const std::vector<std::string>& fileNames)
{
    std::map<std::string, std::filesystem::path> found;
    for (const auto& folder : folders) {
        if (found.size() == fileNames.size()) break;
        Search(folder, fileNames, found);
    }
    std::vector<std::unique_ptr<FontFace>> faces;
    for (const std::string& name : fileNames) {
        auto f = found.find(name);
        if (f == found.end()) {
            if (IsOptional(name))
                Log::Info("Optional font not installed [{}]", name);
            else
                Log::Warning("Font not found [{}]: skipped", name);
            continue;
        }
        std::unique_ptr<FontFace> face = FontFace::Load(f->second);
        if (!face->valid()) continue;  // FontFace::Load logged why
        faces.push_back(std::move(face));
    }
    if (faces.empty()) Log::Error("No fonts found: text has no glyphs");
    // The chain is returned even when it is empty, never as null.
    return std::make_unique<FontChain>(std::move(faces));
}

int FontChain::FirstWithGlyph(char32_t cp) const
{
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->HasGlyph(cp)) return static_cast<int>(i);
    return -1;
}

int FontChain::IndexOf(const std::string& fileName) const
{
    // A face loaded from memory has the name given to FontFace::LoadMemory as its path, so it can
    // be found by that name too.
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->path().filename() == fileName) return static_cast<int>(i);
    return -1;
}

int FontChain::IndexOf(const FontFace* face) const
{
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].get() == face) return static_cast<int>(i);
    return -1;
}

FontMetrics FontChain::Metrics(float sizePx) const
{
    if (faces_.empty()) return {};
    // Fallback fonts don't change the line height, even when their glyphs are taller.
    return faces_.front()->Metrics(sizePx);
}

}  // namespace Plat
