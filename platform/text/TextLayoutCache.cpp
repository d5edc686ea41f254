/*
 * Answers repeated requests for the same text and settings with the layout made the first time.
 * Get normalises the settings, looks them up with a view of the caller's text and, on a miss, has
 * the shaper fill a new layout, stored under its own copy of the text.
 */
#include "platform/text/TextLayoutCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace Plat {

namespace {

// Equal keys must hash alike: -0 and +0 compare equal, yet their bits, which are what gets hashed,
// differ.
float Finite(float v) { return std::isfinite(v) ? v + 0.0f : 0.0f; }  // + 0 turns -0 into +0

std::size_t Mix(std::size_t h, std::uint32_t v) { return h ^ (v + 0x9e3779b9u + (h << 6) + (h >> 2)); }

std::uint32_t Bits(float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

}  // namespace

// A capacity of 0 becomes 1, as Get returns a reference into the map and needs room for that
// entry.
TextLayoutCache::TextLayoutCache(TextShaper& shaper, std::size_t capacity)
    : shaper_(shaper), capacity_(std::max<std::size_t>(capacity, 1))
{
}

TextLayoutSettings TextLayoutCache::Normalize(const TextLayoutSettings& settings)
{
    TextLayoutSettings s = settings;
    s.fontSize = TextShaper::SanitizeSize(s.fontSize);
    s.maxWidth = (std::isfinite(s.maxWidth) && s.maxWidth > 0.0f) ? s.maxWidth : 0.0f;
    s.lineSpacing = Finite(s.lineSpacing);
    s.characterSpacing = Finite(s.characterSpacing);
    return s;
}

std::size_t TextLayoutCache::Hash::Of(std::string_view text, const TextLayoutSettings& s)
{
    std::size_t h = std::hash<std::string_view>{}(text);
    h = Mix(h, Bits(s.fontSize));
    h = Mix(h, Bits(s.maxWidth));
    h = Mix(h, Bits(s.lineSpacing));
    h = Mix(h, Bits(s.characterSpacing));
    h = Mix(h, (static_cast<std::uint32_t>(s.color.r) << 24) | (static_cast<std::uint32_t>(s.color.g) << 16) |
                   (static_cast<std::uint32_t>(s.color.b) << 8) | s.color.a);
    // Alignment takes the values 0 to 2, so the flags from 16 up do not overlap it.
    h = Mix(h, static_cast<std::uint32_t>(s.alignment) | (s.bold ? 16u : 0u) | (s.italic ? 32u : 0u) |
                   (s.richText ? 64u : 0u) | (s.rightToLeft ? 128u : 0u));
    return h;
}

const TextLayout& TextLayoutCache::Get(std::string_view utf8, const TextLayoutSettings& settings)
{
    const TextLayoutSettings s = Normalize(settings);
    auto it = map_.find(KeyView{utf8, &s});
    if (it != map_.end()) {
        ++hits_;
        return *it->second;
    }
    ++misses_;
    // Emptied before the insertion, so the new entry survives.
    if (map_.size() >= capacity_) map_.clear();
    auto layout = std::make_unique<TextLayout>();
    shaper_.Layout(utf8, s, *layout);
    auto [pos, inserted] = map_.emplace(Key{std::string(utf8), s}, std::move(layout));
    (void)inserted;
    return *pos->second;
}

}  // namespace Plat
