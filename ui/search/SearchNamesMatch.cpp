// How typed text meets the names: lower-cased and trimmed names, bit patterns
// of the typed words, and the edit distances that rank the names.
#include "ui/search/SearchNames.h"

#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/text/Utf8.h"
#include "sky/BayerFlamsteedDesignation.h"
#include "sky/Constellation.h"
#include "sky/DSO.h"
#include "sky/StarsData.h"
#include "sky/StarsDataNode.h"
#include "sky/StarsGroup.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

// Names by kind (every name lower-cased):
//   body            [0] id, [1] localised name, spacecraft: [2] full name
//   Messier object  the common name when there is one, the designation
//   other deep sky  [0] combined name, [1] galactic centre while the camera
//                   is within 5 radii of the object
//   constellation   [0] Latin name, [1] localised name
//   star            designation written out, proper name, the unique names
//                   of the star's system whose stars have no proper name

namespace Caelix::UI {

namespace {

// Maps one code point to at most one other, and a code point outside the listed ranges comes back
// unchanged. Typed text and written names must both pass through here, because the later
// comparison is on exact code units.
char32_t LowerCodePoint(char32_t c)
{
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    // Upper and lower case lie 32 apart in Latin-1. 0xD7 sits inside the range but is the
    // multiplication sign, which has no case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: pairs, upper case first (with a shifted run).
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        // The lower case of this letter lies back in Latin-1, so the neighbour rule of the block
        // cannot reach it.
        if (c == 0x178) return 0xFF;
        // Outside the shifted run the upper case is the even one: 0x100 becomes 0x101. Inside the
        // run it is the odd one: 0x139 becomes 0x13A.
        return (c & 1) ? c : c + 1;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
    // This Cyrillic row has its lower case 80 places on, not 32: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// A code point above 0xFFFF becomes two units, so it weighs two in lengths and distances. U+1F600
// leaves 0xF600 after the subtraction, giving 0xD83D and 0xDE00.
void AppendUtf16(char32_t cp, std::u16string& out)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

int SaturatingAdd(int a, int b)
{
    if (a == SearchNames::NoMatch || b == SearchNames::NoMatch) return SearchNames::NoMatch;
    // Distances are not negative, so the subtraction cannot overflow, whereas testing a + b
    // directly could.
    return (a > SearchNames::NoMatch - b) ? SearchNames::NoMatch : a + b;
}

}  // namespace

// ---------------------------------------------------------------- text

std::string SearchNames::ToLower(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // ASCII bytes skip the decoder. Any other byte starts a decode that also moves pos past
        // the sequence.
        const auto c = static_cast<unsigned char>(utf8[pos]);
        if (c < 0x80) {
            out.push_back(static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c));
            ++pos;
            continue;
        }
        Plat::Utf8::Append(LowerCodePoint(Plat::Utf8::Next(utf8, pos)), out);
    }
    return out;
}

// The result is a view into the caller's text and lives only as long as that text. Only the ends
// are trimmed; a tab inside stays and does not split words, since Name::Set splits at spaces
// alone.
std::string_view SearchNames::Trim(std::string_view text)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

void SearchNames::Name::SetWritten(std::string_view name)
{
    const std::string_view trimmed = Trim(name);
    // Set clears the written form, so it has to run before that form is stored.
    Set(ToLower(trimmed));
    written.assign(trimmed);
}

// Rebuilds all derived fields from text that is already lower-case; nothing is lowered or trimmed
// here. "big dipper" gives the words (0,3) and (4,6) and sets hasSpace.
void SearchNames::Name::Set(std::string_view lowerUtf8)
{
    written.clear();
    text.assign(lowerUtf8);
    units.clear();
    std::size_t pos = 0;
    while (pos < text.size()) AppendUtf16(Plat::Utf8::Next(text, pos), units);
    sortedUnits = units;
    std::sort(sortedUnits.begin(), sortedUnits.end());
    words.clear();
    hasSpace = false;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last word is closed as if a space followed
    // it.
    for (std::size_t i = 0; i <= units.size(); ++i) {
        if (i < units.size() && units[i] != u' ') continue;
        if (i < units.size()) hasSpace = true;
        // Leading, trailing or doubled spaces produce no empty word. A name of spaces alone
        // therefore has hasSpace set but no words, which the distances report as NoMatch. Start
        // and length must also fit the 16-bit pair.
        if (i > start && i - start <= 0xFFFF && start <= 0xFFFF)
            words.emplace_back(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(i - start));
        start = i + 1;
    }
}

void SearchNames::Pattern::Set(std::u16string_view word)
{
    units.assign(word);
    // Patterns are reused from one input to the next, so the masks of the previous word must go
    // first.
    std::fill(std::begin(ascii), std::end(ascii), 0);
    other.clear();
    bitParallel = !units.empty() && units.size() <= 64;
    if (!bitParallel) return;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        // Bit i stands for place i of the word: for "abba" the mask of a is binary 1001 and that
        // of b is 0110.
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (c < 128) {
            ascii[c] |= bit;
            continue;
        }
        auto it = std::find_if(other.begin(), other.end(), [c](const auto& e) { return e.first == c; });
        if (it == other.end())
            other.emplace_back(c, bit);
        else
            it->second |= bit;
    }
}

std::uint64_t SearchNames::Pattern::Eq(char16_t c) const
{
    if (c < 128) return ascii[c];
    for (const auto& e : other)
        if (e.first == c) return e.second;
    // No bits set means that the word holds this unit nowhere.
    return 0;
}

void SearchNames::Input::Set(std::string_view typed)
{
    // Trimming comes first, so hasSpace on an input means a space between words, and there are
    // then at least two of them.
    name.Set(ToLower(Trim(typed)));
    whole.Set(name.units);
    // The patterns stay parallel to the word spans of the name: words[i] is prepared from span i.
    // Each pattern copies its units, so it does not depend on the name's buffer afterwards.
    words.resize(name.words.size());
    for (std::size_t i = 0; i < name.words.size(); ++i)
        words[i].Set(std::u16string_view(name.units).substr(name.words[i].first, name.words[i].second));
}

// ---------------------------------------------------------------- distances

int SearchNames::Levenshtein::Dist(std::u16string_view s, std::u16string_view t)
{
    if (s.empty()) return static_cast<int>(t.size());
    if (t.empty()) return static_cast<int>(s.size());
    // Two rows of the (|s|+1) x (|t|+1) matrix: on the stack for names of
    // up to 63 units, else shared scratch.
    const std::size_t m = t.size();
    // A row needs one cell more than the text has units, so 64 cells serve up to 63 units. The
    // static rows only grow and are shared by all calls, which ties this function to one thread.
    int small[2][64];
    static std::vector<int> rows;
    int* prev = small[0];
    int* cur = small[1];
    if (m >= 64) {
        if (rows.size() < 2 * (m + 1)) rows.resize(2 * (m + 1));
        prev = rows.data();
        cur = prev + m + 1;
    }
    for (std::size_t j = 0; j <= m; ++j) prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= s.size(); ++i) {
        // The first cell is the cost of removing the first i units of s.
        cur[0] = static_cast<int>(i);
        const char16_t si = s[i - 1];
        for (std::size_t j = 1; j <= m; ++j) {
            const int replace = prev[j - 1] + (si == t[j - 1] ? 0 : 1);
            const int remove = prev[j] + 1;
            const int insert = cur[j - 1] + 1;
            cur[j] = std::min(replace, std::min(remove, insert));
        }
        std::swap(prev, cur);
    }
    // The last swap moved the finished row into prev.
    return prev[m];
}

int SearchNames::Levenshtein::DistAdv(std::u16string_view s, std::u16string_view t)
{
    // Only t is cut, and only when the first units agree: "ven" against "venus" gives 0, "enus"
    // against "venus" gives 1, and "venus" against "ven" still gives 2. The order of the arguments
    // matters.
    if (!s.empty() && !t.empty() && s[0] == t[0] && t.size() > s.size()) t = t.substr(0, s.size());
    return Dist(s, t);
}

int SearchNames::Levenshtein::DistAdvMultiWord(const Name& s, const Name& t)
{
    auto word = [](const Name& n, std::size_t i) {
        return std::u16string_view(n.units).substr(n.words[i].first, n.words[i].second);
    };
    // The smallest distance of a word to the words of a name; no word: no match.
    auto best = [&](std::u16string_view w, const Name& other) {
        int d = NoMatch;
        for (std::size_t k = 0; k < other.words.size() && d > 0; ++k) d = std::min(d, DistAdv(w, word(other, k)));
        return d;
    };
    if (s.hasSpace && t.hasSpace) {
        if (s.words.empty()) return NoMatch;
        int sum = 0;
        // Each word of s takes its nearest word of t, regardless of order and even if another word
        // took it already, so "dipper big" matches "big dipper" with 0.
        for (std::size_t i = 0; i < s.words.size() && sum != NoMatch; ++i)
            sum = SaturatingAdd(sum, best(word(s, i), t));
        return sum;
    }
    // Here the name without spaces takes the role of s, so it may be the beginning of a typed
    // word.
    if (s.hasSpace) return best(t.units, s);
    if (t.hasSpace) return best(s.units, t);
    return DistAdv(s.units, t.units);
}

// Gives the same number as the matrix version, handling a whole column of up to 64 rows at once. A
// shorter length uses just the low bits of the masks, so a cut word needs no new pattern.
int SearchNames::Levenshtein::Dist(const Pattern& p, std::size_t length, std::u16string_view text)
{
    length = std::min(length, p.units.size());
    if (length == 0) return static_cast<int>(text.size());
    if (text.empty()) return static_cast<int>(length);
    if (!p.bitParallel) return Dist(std::u16string_view(p.units).substr(0, length), text);
    // Myers' bit vectors of the columns of the matrix (Hyyro's form for
    // the whole strings: the top row grows by one per text unit).
    const std::uint64_t mask = length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
    // The bit of the last row; the score follows that row alone from column to column.
    const std::uint64_t high = std::uint64_t{1} << (length - 1);
    // In the first column each row is one more than the row above, hence all bits of pv set and a
    // score equal to the length. For "ab" against "b" the score starts at 2, the single step finds
    // the high bit in mh, and the result is 1.
    std::uint64_t pv = mask, mv = 0;
    int score = static_cast<int>(length);
    for (const char16_t c : text) {
        const std::uint64_t eq = p.Eq(c) & mask;
        const std::uint64_t xv = eq | mv;
        // The carry of the addition passes a match on along a run of set bits in pv.
        const std::uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        std::uint64_t ph = mv | ~(xh | pv);
        std::uint64_t mh = pv & xh;
        if (ph & high)
            ++score;
        else if (mh & high)
            --score;
        // The score must be updated before this shift. The 1 moved in is the top row growing by
        // one; without it, skipping the start of the text would cost nothing.
        ph = (ph << 1) | 1;
        mh <<= 1;
        pv = (mh | ~(xv | ph)) & mask;
        mv = ph & xv & mask;
    }
    return score;
}

// Has to follow the branches of the Name version one for one, so that both rank alike; only the
// distance underneath differs.
int SearchNames::Levenshtein::DistAdvMultiWord(const Input& in, const Name& t)
{
    const Name& s = in.name;
    auto word = [](const Name& n, std::size_t i) {
        return std::u16string_view(n.units).substr(n.words[i].first, n.words[i].second);
    };
    // DistAdv of a prepared word (as s) and a text (as t).
    auto adv = [](const Pattern& p, std::u16string_view text) {
        if (!p.units.empty() && !text.empty() && p.units[0] == text[0] && text.size() > p.units.size())
            text = text.substr(0, p.units.size());
        return Dist(p, p.units.size(), text);
    };
    // DistAdv of a text (as s) and a prepared word (as t): the same matrix
    // turned over, the word cut to the text's length when it is longer.
    auto advTurned = [](std::u16string_view text, const Pattern& p) {
        // The distance is the same with its two sides exchanged, so the typed word can stay the
        // pattern. For "planet marsh" against "mars", the second word is cut to 4 units and gives
        // 0.
        std::size_t length = p.units.size();
        if (!text.empty() && length > 0 && text[0] == p.units[0] && length > text.size()) length = text.size();
        return Dist(p, length, text);
    };
    if (s.hasSpace && t.hasSpace) {
        if (in.words.empty()) return NoMatch;
        int sum = 0;
        for (std::size_t i = 0; i < in.words.size() && sum != NoMatch; ++i) {
            int d = NoMatch;
            for (std::size_t k = 0; k < t.words.size() && d > 0; ++k) d = std::min(d, adv(in.words[i], word(t, k)));
            sum = SaturatingAdd(sum, d);
        }
        return sum;
    }
    if (s.hasSpace) {
        int d = NoMatch;
        for (std::size_t k = 0; k < in.words.size() && d > 0; ++k) d = std::min(d, advTurned(t.units, in.words[k]));
        return d;
    }
    if (t.hasSpace) {
        int d = NoMatch;
        // The whole input is compared with each word of the name: "dip" against "big dipper" gives
        // 2 for the first word, then 0 for "dipper" cut to "dip".
        for (std::size_t k = 0; k < t.words.size() && d > 0; ++k) d = std::min(d, adv(in.whole, word(t, k)));
        return d;
    }
    return adv(in.whole, t.units);
}

// Walks both strings once, which requires both to be sorted ascending. "amrs" and "amr" share 3; a
// repeated unit counts as often as both sides hold it.
int SearchNames::Levenshtein::FindCommonElements(std::u16string_view a, std::u16string_view b)
{
    int common = 0;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++common;
            ++i;
            ++j;
        } else if (a[i] < b[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return common;
}

int SearchNames::Levenshtein::Match(const Name& s, const Name& t)
{
    // The sorted units include the spaces, so a space on both sides counts as shared.
    return FindCommonElements(s.sortedUnits, t.sortedUnits);
}

// Neither text is lowered or trimmed on the way, so callers pass lower-case text.
int SearchNames::Levenshtein::DistAdvMultiWord(std::string_view s, std::string_view t)
{
    Name a, b;
    a.Set(s);
    b.Set(t);
    return DistAdvMultiWord(a, b);
}

int SearchNames::Levenshtein::Match(std::string_view s, std::string_view t)
{
    Name a, b;
    a.Set(s);
    b.Set(t);
    return Match(a, b);
}

}  // namespace Caelix::UI
