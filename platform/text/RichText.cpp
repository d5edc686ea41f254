/*
 * Splits text with inline style tags into visible characters and a style index for each. ReadTag
 * recognises a single tag from its spelling alone and knows nothing of what is open; Parse holds
 * that state in stacks and counters, and decides whether the tag takes effect or is shown as
 * written. A style is only worked out when a visible character follows a change. MatchTag exposes
 * ReadTag's answer, while StripTags runs the whole of Parse and keeps just the text.
 */
#include "platform/text/RichText.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {

enum class TagKind { None, Color, Bold, Italic, Size, Alpha, Monospace, Sup };

// What ReadTag found. Kind None goes with length 0 and means ordinary text; otherwise length
// counts both angle brackets.
struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    std::size_t length = 0;
    Color32 color;
    // Size tag: pixels, or percent when `percent`.
    float size = 0.0f;
    bool percent = false;
    // Monospace tag: em (times the size) or pixels.
    bool em = false;
    std::uint8_t alpha = 255;
};

// Folds ASCII letters only; other characters compare exactly.
char32_t Lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c; }

bool EqualsNoCase(std::u32string_view a, std::string_view b)
{
    // Only `a` is folded, so `b` has to be given in lower case.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != static_cast<char32_t>(b[i])) return false;
    return true;
}

int HexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    c = Lower(c);
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    return -1;
}

// A plain decimal number "12", "12.5", ".5"; no sign, no exponent.
bool ParseDecimal(std::u32string_view s, float& out)
{
    // The length cap keeps the value small, and an empty string is not a number.
    if (s.empty() || s.size() > 12) return false;
    double value = 0.0;
    // Weight of the next fractional digit; 0 means no point seen yet, which is also how a second
    // point is refused. For "12.5" the value reaches 12, the point sets 0.1, and 5 adds 0.5.
    double scale = 0.0;
    bool digits = false;
    for (char32_t c : s) {
        if (c >= U'0' && c <= U'9') {
            digits = true;
            if (scale == 0.0) {
                value = value * 10.0 + static_cast<double>(c - U'0');
            } else {
                value += scale * static_cast<double>(c - U'0');
                scale *= 0.1;
            }
        } else if (c == U'.' && scale == 0.0) {
            scale = 0.1;
        } else {
            return false;
        }
    }
    // A lone "." gets this far without a digit. "5." is accepted as 5.
    if (!digits) return false;
    out = static_cast<float>(value);
    return std::isfinite(out);
}

std::u32string_view Unquote(std::u32string_view v)
{
    // Both ends must carry the same quote mark. The size test stops a single quote character from
    // matching itself.
    if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

Tag ReadTag(std::u32string_view input, std::size_t pos)
{
    Tag tag;
    if (pos >= input.size() || input[pos] != U'<') return tag;
    std::size_t end = pos + 1;
    while (end < input.size() && input[end] != U'>' && input[end] != U'<' && end - pos < RichText::kMaxTagLength) ++end;
    // The scan ended without a '>', so this '<' is ordinary text. Stopping at another '<' lets
    // that one start a tag of its own: in "a < b <i>" the <i> is still found.
    if (end >= input.size() || input[end] != U'>') return tag;
    std::u32string_view body = input.substr(pos + 1, end - pos - 1);
    const std::size_t length = end - pos + 1;
    if (!body.empty() && body.front() == U'/') {
        std::u32string_view name = body.substr(1);
        TagKind k = TagKind::None;
        if (EqualsNoCase(name, "color"))
            k = TagKind::Color;
        else if (EqualsNoCase(name, "b"))
            k = TagKind::Bold;
        else if (EqualsNoCase(name, "i"))
            k = TagKind::Italic;
        else if (EqualsNoCase(name, "size"))
            k = TagKind::Size;
        else if (EqualsNoCase(name, "alpha"))
            k = TagKind::Alpha;
        else if (EqualsNoCase(name, "mspace"))
            k = TagKind::Monospace;
        else if (EqualsNoCase(name, "sup"))
            k = TagKind::Sup;
        // The whole rest of the body must be the name, so "</b >" and "</color=red>" are not tags.
        if (k == TagKind::None) return tag;
        tag.kind = k;
        tag.closing = true;
        tag.length = length;
        return tag;
    }
    const std::size_t eq = body.find(U'=');
    // Without '=' the position is npos and the name is the whole body. Only the tags that take no
    // value are accepted that way, so a bare "<color>" stays text.
    std::u32string_view name = body.substr(0, eq);
    if (eq == std::u32string_view::npos) {
        if (EqualsNoCase(name, "b"))
            tag.kind = TagKind::Bold;
        else if (EqualsNoCase(name, "i"))
            tag.kind = TagKind::Italic;
        else if (EqualsNoCase(name, "sup"))
            tag.kind = TagKind::Sup;
        if (tag.kind != TagKind::None) tag.length = length;
        return tag;
    }
    std::u32string_view value = Unquote(body.substr(eq + 1));
    if (EqualsNoCase(name, "color")) {
        // A failed hex parse leaves the colour untouched, so the name lookup can follow it
        // directly.
        if (RichText::ColorFromHex(value, tag.color) || RichText::ColorFromName(value, tag.color)) {
            tag.kind = TagKind::Color;
            tag.length = length;
        }
    } else if (EqualsNoCase(name, "size")) {
        bool percent = false;
        // A bare "%" leaves an empty value and a bare "px" is too short to be trimmed;
        // ParseDecimal refuses both.
        if (!value.empty() && value.back() == U'%') {
            percent = true;
            value.remove_suffix(1);
        } else if (value.size() > 2 && Lower(value[value.size() - 2]) == U'p' && Lower(value.back()) == U'x') {
            value.remove_suffix(2);
        }
        float v = 0.0f;
        // A pixel size above 4096 makes the tag ordinary text. A percentage may be much larger,
        // because Parse clamps the size that results from it.
        if (ParseDecimal(value, v) && v > 0.0f && (percent || v <= 4096.0f) && v <= 100000.0f) {
            tag.kind = TagKind::Size;
            tag.size = v;
            tag.percent = percent;
            tag.length = length;
        }
    } else if (EqualsNoCase(name, "mspace")) {
        bool em = false;
        if (value.size() > 2 && Lower(value[value.size() - 2]) == U'e' && Lower(value.back()) == U'm') {
            em = true;
            value.remove_suffix(2);
        } else if (value.size() > 2 && Lower(value[value.size() - 2]) == U'p' && Lower(value.back()) == U'x') {
            value.remove_suffix(2);
        }
        float v = 0.0f;
        // Em values have their own limit because the pixel width depends on the size at the tag,
        // which only Parse knows.
        if (ParseDecimal(value, v) && v > 0.0f && (em ? v <= 100.0f : v <= 4096.0f)) {
            tag.kind = TagKind::Monospace;
            tag.size = v;
            tag.em = em;
            tag.length = length;
        }
    } else if (EqualsNoCase(name, "alpha")) {
        // Exactly '#' and two digits: "#80" gives 8 * 16 + 0 = 128.
        if (value.size() == 3 && value[0] == U'#') {
            const int h = HexDigit(value[1]);
            const int l = HexDigit(value[2]);
            if (h >= 0 && l >= 0) {
                tag.kind = TagKind::Alpha;
                tag.alpha = static_cast<std::uint8_t>(h * 16 + l);
                tag.length = length;
            }
        }
    }
    return tag;
}

}  // namespace

bool RichText::ColorFromHex(std::u32string_view hex, Color32& out)
{
    if (hex.empty() || hex.front() != U'#') return false;
    hex.remove_prefix(1);
    int d[8];
    // Checked before the loop, which would otherwise write past the eight slots of d.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        d[i] = HexDigit(hex[i]);
        if (d[i] < 0) return false;
    }
    const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
    if (hex.size() <= 4) {
        // Multiplying by 17 doubles the digit, as 8 * 17 = 136 = 0x88, and maps 15 to 255. Alpha
        // is 255 when no digits are given for it.
        out = Color32(b(d[0] * 17), b(d[1] * 17), b(d[2] * 17), hex.size() == 4 ? b(d[3] * 17) : 255);
    } else {
        out = Color32(b(d[0] * 16 + d[1]), b(d[2] * 16 + d[3]), b(d[4] * 16 + d[5]),
                      hex.size() == 8 ? b(d[6] * 16 + d[7]) : 255);
    }
    return true;
}

bool RichText::ColorFromName(std::u32string_view name, Color32& out)
{
    struct Named {
        const char* name;
        Color32 color;
    };
    // The names must be in lower case, since EqualsNoCase folds only the text it is given.
    static const Named kNames[] = {
        {"white", {255, 255, 255, 255}},     {"black", {0, 0, 0, 255}},       {"red", {255, 0, 0, 255}},
        {"green", {0, 255, 0, 255}},         {"blue", {0, 0, 255, 255}},      {"yellow", {255, 235, 4, 255}},
        {"cyan", {0, 255, 255, 255}},        {"magenta", {255, 0, 255, 255}}, {"orange", {255, 128, 0, 255}},
        {"purple", {160, 32, 240, 255}},     {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"clear", {0, 0, 0, 0}},
    };
    for (const Named& n : kNames) {
        if (EqualsNoCase(name, n.name)) {
            out = n.color;
            return true;
        }
    }
    return false;
}

std::size_t RichText::MatchTag(std::u32string_view input, std::size_t pos) { return ReadTag(input, pos).length; }

void RichText::Parse(std::u32string_view input, const CharStyle& base, bool richText, StyledText& out)
{
    // `out` is emptied before `input` is read, so `input` must not be a view of out.text.
    out.Clear();
    out.styles.push_back(base);
    out.text.reserve(input.size());
    out.styleOf.reserve(input.size());
    // Text and styleOf stay the same length here too, with each character pointing at the base
    // style 0.
    if (!richText) {
        out.text.assign(input.begin(), input.end());
        out.styleOf.assign(input.size(), 0);
        return;
    }
    // Stacks of the open tags; the bottom entry of each is the base value.
    Color32 opaqueBase = base.color;
    // currentStyle multiplies by the base alpha, so leaving that alpha in the stack would apply it
    // twice.
    opaqueBase.a = 255;
    std::vector<Color32> colors{opaqueBase};
    std::vector<float> sizes{base.size};
    std::vector<std::uint8_t> alphas;
    std::vector<float> monospaces;
    // Baseline raise of each open <sup> (pixels, the sum so far).
    std::vector<float> raises;
    // Counts of open tags, with a bold or italic base counting as one that no closing tag can
    // remove.
    int bold = base.bold ? 1 : 0;
    int italic = base.italic ? 1 : 0;
    std::uint16_t current = 0;
    bool dirty = false;

    auto currentStyle = [&] {
        CharStyle s;
        s.color = colors.back();
        // An open <alpha> replaces the colour's own alpha, even for a colour opened after it. The
        // product with the base alpha is then rounded to the nearest: 128 over a base of 128 gives
        // (16384 + 127) / 255 = 64.
        const unsigned a = alphas.empty() ? s.color.a : alphas.back();
        // The text's own alpha fades tagged colours too.
        s.color.a = static_cast<std::uint8_t>((a * base.color.a + 127u) / 255u);
        float size = sizes.back();
        // Scaling is applied here and not stored in sizes, so a <size> opened inside <sup> is
        // reduced as well.
        for (std::size_t k = 0; k < raises.size(); ++k) size *= RichText::SupScale;
        s.size = std::max(size, 0.01f);
        s.raise = raises.empty() ? 0.0f : raises.back();
        s.monospace = monospaces.empty() ? 0.0f : monospaces.back();
        s.bold = bold > 0;
        s.italic = italic > 0;
        return s;
    };
    auto styleIndex = [&](const CharStyle& s) -> std::uint16_t {
        // Reuses an equal style, so returning to an earlier look adds no new entry.
        for (std::size_t i = 0; i < out.styles.size(); ++i)
            if (out.styles[i] == s) return static_cast<std::uint16_t>(i);
        // Indices are 16 bits wide. Once 65535 styles exist, further ones fall back to the last
        // entry.
        if (out.styles.size() >= 0xFFFF) return static_cast<std::uint16_t>(out.styles.size() - 1);
        out.styles.push_back(s);
        return static_cast<std::uint16_t>(out.styles.size() - 1);
    };

    std::size_t i = 0;
    while (i < input.size()) {
        if (input[i] == U'<') {
            Tag tag = ReadTag(input, i);
            bool applied = false;
            if (tag.kind != TagKind::None) {
                switch (tag.kind) {
                case TagKind::Color:
                    // The bottom entry is the base and is never popped, so a stray </color> is
                    // shown as text. It also takes a slot, hence <= for the depth here and < for
                    // the stacks that start empty.
                    if (tag.closing && colors.size() > 1)
                        colors.pop_back(), applied = true;
                    else if (!tag.closing && colors.size() <= kMaxDepth)
                        colors.push_back(tag.color), applied = true;
                    break;
                case TagKind::Size:
                    if (tag.closing && sizes.size() > 1)
                        sizes.pop_back(), applied = true;
                    else if (!tag.closing && sizes.size() <= kMaxDepth) {
                        // Percentages refer to the base size and not to the enclosing tag: with
                        // base 36, 150% is 54 even inside <size=20>.
                        float px = tag.percent ? base.size * tag.size / 100.0f : tag.size;
                        // Written as a negation so that NaN also ends up at the minimum.
                        if (!(px >= 0.01f)) px = 0.01f;
                        if (px > 4096.0f) px = 4096.0f;
                        sizes.push_back(px);
                        applied = true;
                    }
                    break;
                case TagKind::Alpha:
                    if (tag.closing && !alphas.empty())
                        alphas.pop_back(), applied = true;
                    else if (!tag.closing && alphas.size() < kMaxDepth)
                        alphas.push_back(tag.alpha), applied = true;
                    break;
                case TagKind::Monospace:
                    if (tag.closing && !monospaces.empty())
                        monospaces.pop_back(), applied = true;
                    else if (!tag.closing && monospaces.size() < kMaxDepth) {
                        // Em is turned into pixels once, at the tag: 0.5em at size 36 stays 18 px
                        // even if the size changes inside it.
                        float px = tag.em ? tag.size * currentStyle().size : tag.size;
                        monospaces.push_back(std::min(px, 4096.0f));
                        applied = true;
                    }
                    break;
                case TagKind::Sup:
                    if (tag.closing && !raises.empty())
                        raises.pop_back(), applied = true;
                    else if (!tag.closing && raises.size() < kMaxDepth) {
                        // Taken before the push, so the raise uses the size around the tag. At
                        // size 36 the first <sup> raises by 14.4 and has size 21.6; one nested in
                        // it adds 8.64, giving 23.04.
                        const CharStyle around = currentStyle();
                        raises.push_back(around.raise + around.size * RichText::SupRaise);
                        applied = true;
                    }
                    break;
                case TagKind::Bold:
                    if (tag.closing && bold > (base.bold ? 1 : 0))
                        --bold, applied = true;
                    else if (!tag.closing && bold < static_cast<int>(kMaxDepth))
                        ++bold, applied = true;
                    break;
                case TagKind::Italic:
                    if (tag.closing && italic > (base.italic ? 1 : 0))
                        --italic, applied = true;
                    else if (!tag.closing && italic < static_cast<int>(kMaxDepth))
                        ++italic, applied = true;
                    break;
                case TagKind::None: break;
                }
            }
            // A tag that was not applied falls through, and only its '<' is output in this round.
            // The characters after it are then read as usual.
            if (applied) {
                i += tag.length;
                dirty = true;
                continue;
            }
        }
        // Waiting for a visible character means "<b><i>x" adds one style and not two, and tags
        // with no text between them add none.
        if (dirty) {
            current = styleIndex(currentStyle());
            dirty = false;
        }
        out.text.push_back(input[i]);
        out.styleOf.push_back(current);
        ++i;
    }
}

std::string RichText::StripTags(std::string_view utf8)
{
    StyledText styled;
    // Going through Parse and not MatchTag keeps whatever Parse would show, such as a "</b>" with
    // nothing open. The base style given here has no effect on the text that comes back in
    // ordinary use.
    Parse(Utf8::Decode(utf8), CharStyle{}, true, styled);
    return Utf8::Encode(styled.text);
}

}  // namespace Plat
