/*
 * Keeps one process-wide state: the current context, the default faces found and the fallback
 * faces, which outlast any one context. Shared() builds a context from the defaults followed by
 * the fallbacks when there is none, and font changes drop it through Remake. A reference got from
 * Shared() therefore ends at the next font change and should be fetched anew.
 */
#include "platform/text/TextContext.h"

#include <vector>

namespace Plat {

namespace {

struct SharedState {
    std::unique_ptr<TextContext> context;
    std::filesystem::path folder;
    std::uint64_t generation = 1;
    // The default chain's faces, found once per folder.
    std::vector<std::shared_ptr<FontFace>> defaults;
    // A flag of its own, because a search that finds nothing leaves `defaults` empty and must not
    // run again on every remake.
    bool defaultsFound = false;
    std::vector<std::shared_ptr<FontFace>> fallbacks;
};

SharedState& State()
{
    static SharedState state;
    return state;
}

}  // namespace

// A null chain becomes an empty one, so the members built from *chain_ have something to refer to;
// chain_ must stay declared before them.
TextContext::TextContext(std::unique_ptr<FontChain> chain)
    : chain_(chain ? std::move(chain) : std::make_unique<FontChain>()),
      shaper_(*chain_),
      atlas_(*chain_),
      cache_(shaper_)
{
}

TextContext& TextContext::Shared()
{
    SharedState& s = State();
    if (!s.context) {
        if (!s.defaultsFound) {
            std::vector<std::filesystem::path> folders;
            if (!s.folder.empty()) folders.push_back(s.folder);
            folders.push_back(FontChain::SystemFontFolder());
            s.defaults = FontChain::Discover(folders, FontChain::DefaultFileNames())->faces();
            s.defaultsFound = true;
        }
        // Copies the pointers, so the faces stay loaded for the next remake.
        std::vector<std::shared_ptr<FontFace>> faces = s.defaults;
        faces.insert(faces.end(), s.fallbacks.begin(), s.fallbacks.end());
        s.context = std::make_unique<TextContext>(std::make_unique<FontChain>(std::move(faces)));
    }
    return *s.context;
}

std::uint64_t TextContext::sharedGeneration() { return State().generation; }

namespace {

// Drops the context, keeping the faces found.
void Remake()
{
    State().context.reset();
    ++State().generation;
}

}  // namespace

void TextContext::ResetShared()
{
    // Only the defaults are forgotten; the fallback fonts join the next context again.
    State().defaults.clear();
    State().defaultsFound = false;
    Remake();
}

bool TextContext::AddFallbackFont(std::shared_ptr<FontFace> face)
{
    if (!face || !face->valid() || HasFallbackFont(face.get())) return false;
    State().fallbacks.push_back(std::move(face));
    Remake();
    return true;
}

bool TextContext::RemoveFallbackFont(const FontFace* face)
{
    auto& list = State().fallbacks;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != face) continue;
        list.erase(it);
        Remake();
        return true;
    }
    return false;
}

bool TextContext::HasFallbackFont(const FontFace* face)
{
    if (!face) return false;
    // Faces are matched by address, so one font loaded twice counts as two.
    for (const auto& f : State().fallbacks)
        if (f.get() == face) return true;
    return false;
}

const std::vector<std::shared_ptr<FontFace>>& TextContext::fallbackFonts() { return State().fallbacks; }

void TextContext::SetFontFolder(const std::filesystem::path& folder)
{
    State().folder = folder;
    ResetShared();
}

const std::filesystem::path& TextContext::fontFolder() { return State().folder; }

}  // namespace Plat
