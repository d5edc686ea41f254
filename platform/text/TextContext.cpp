#include "platform/text/TextContext.h"

#include <vector>

namespace Plat {

namespace {

struct SharedState {
    std::unique_ptr<TextContext> context;
    std::filesystem::path folder;
    std::uint64_t generation = 1;
};

SharedState& State()
{
    static SharedState state;
    return state;
}

}  // namespace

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
        std::vector<std::filesystem::path> folders;
        if (!s.folder.empty()) folders.push_back(s.folder);
        folders.push_back(FontChain::SystemFontFolder());
        s.context = std::make_unique<TextContext>(FontChain::Discover(folders, FontChain::DefaultFileNames()));
    }
    return *s.context;
}

std::uint64_t TextContext::sharedGeneration() { return State().generation; }

void TextContext::ResetShared()
{
    State().context.reset();
    ++State().generation;
}

void TextContext::SetFontFolder(const std::filesystem::path& folder)
{
    State().folder = folder;
    ResetShared();
}

const std::filesystem::path& TextContext::fontFolder() { return State().folder; }

}  // namespace Plat
