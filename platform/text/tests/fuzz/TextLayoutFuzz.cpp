// libFuzzer target: the input is laid out as UTF-8 text with the system font
// chain, with rich-text tags on and off, left to right and right to left,
// wrapped at a width taken from the first byte, after number isolation; the
// quads are built as well. Checks memory safety, that every position is
// finite and that every glyph's cluster lies inside the visible text.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I<repo> \
//     $(pkg-config --cflags freetype2 harfbuzz fribidi) \
//     platform/text/tests/fuzz/TextLayoutFuzz.cpp
//     platform/text/{Utf8,RichText,BidiIsolate,FontFace,FontChain,TextShaper,GlyphAtlas}.cpp \
//     platform/core/Log.cpp \
//     $(pkg-config --libs freetype2 harfbuzz fribidi) -lfmt

#include "platform/text/BidiIsolate.h"
#include "platform/text/FontChain.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/RichText.h"
#include "platform/text/TextShaper.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<Plat::FontChain> chain =
        Plat::FontChain::Discover({Plat::FontChain::SystemFontFolder()}, Plat::FontChain::DefaultFileNames());
    static Plat::TextShaper shaper(*chain);
    static Plat::GlyphAtlas atlas(*chain, 256, 2);
    if (size == 0) return 0;
    const float width = static_cast<float>(data[0]);  // 0: no wrapping
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    (void)Plat::RichText::StripTags(text);
    const std::string isolated = Plat::BidiIsolate::WrapNumbers(text);
    std::vector<Plat::TextQuad> quads;
    Plat::TextLayout layout;
    for (int mode = 0; mode < 4; ++mode) {
        Plat::TextLayoutSettings s;
        s.fontSize = 12.0f + static_cast<float>(mode) * 7.0f;
        s.richText = (mode & 1) != 0;
        s.rightToLeft = (mode & 2) != 0;
        s.maxWidth = width;
        s.alignment = static_cast<Plat::TextAlignment>(mode % 3);
        shaper.Layout(mode < 2 ? text : std::string_view(isolated), s, layout);
        for (const Plat::LayoutGlyph& g : layout.glyphs) {
            if (!std::isfinite(g.x) || !std::isfinite(g.y)) std::abort();
            if (g.cluster >= layout.styled.text.size()) std::abort();
        }
        if (!(layout.height >= 0.0f)) std::abort();
        quads.clear();
        atlas.BuildQuads(layout, quads);
    }
    return 0;
}
