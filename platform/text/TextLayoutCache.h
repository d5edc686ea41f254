#pragma once
// Plat::TextLayoutCache: layouts of texts that are drawn again and again
// (labels), by text and settings. Holds at most `capacity` layouts; when a
// new one would exceed it, every layout is dropped first (no per-entry
// bookkeeping on the lookup path). A hit does not allocate.
// Settings are normalised first (see TextShaper::SanitizeSize; a wrap width
// or spacing that is not a finite number reads as 0), so NaN settings still
// find their entry. Main thread only.

#include "platform/text/TextLayout.h"
#include "platform/text/TextShaper.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Plat {

class TextLayoutCache {
public:
    // The shaper must outlive the cache.
    explicit TextLayoutCache(TextShaper& shaper, std::size_t capacity = 4096);

    // The layout of the text; the reference stays valid until the cache is
    // cleared (by Clear or by a Get that finds the cache full).
    const TextLayout& Get(std::string_view utf8, const TextLayoutSettings& settings);

    std::size_t size() const { return map_.size(); }
    std::size_t capacity() const { return capacity_; }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }
    void Clear() { map_.clear(); }

    static TextLayoutSettings Normalize(const TextLayoutSettings& settings);

private:
    struct Key {
        std::string text;
        TextLayoutSettings settings;
    };
    struct KeyView {
        std::string_view text;
        const TextLayoutSettings* settings;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const { return Of(k.text, k.settings); }
        std::size_t operator()(const KeyView& k) const { return Of(k.text, *k.settings); }
        static std::size_t Of(std::string_view text, const TextLayoutSettings& s);
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a.text == b.text && a.settings == b.settings; }
        bool operator()(const KeyView& a, const Key& b) const { return a.text == b.text && *a.settings == b.settings; }
        bool operator()(const Key& a, const KeyView& b) const { return (*this)(b, a); }
    };

    TextShaper& shaper_;
    std::size_t capacity_;
    std::unordered_map<Key, std::unique_ptr<TextLayout>, Hash, Equal> map_;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
};

}  // namespace Plat
