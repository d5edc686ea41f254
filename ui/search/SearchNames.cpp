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

SearchNames::SortedList SearchNames::list_;
SearchNames::SortedList SearchNames::hits_;
Plat::Ref<View> SearchNames::view_;
bool SearchNames::subscribed_ = false;

namespace {

char32_t LowerCodePoint(char32_t c)
{
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: pairs, upper case first (with a shifted run).
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        if (c == 0x178) return 0xFF;
        return (c & 1) ? c : c + 1;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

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
    return (a > SearchNames::NoMatch - b) ? SearchNames::NoMatch : a + b;
}

bool ParseInt32(std::string_view text, int& out)
{
    text = SearchNames::Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != prefix[i]) return false;
    }
    return true;
}

// The catalogue lookups share this form: cut the prefix when the text is
// longer than it, parse the rest, find the star.
template <class Find>
bool LookUp(std::string_view text, std::string_view prefix, const char* label, int& starID, std::string& displayName,
            Find find)
{
    starID = -1;
    displayName.clear();
    if (text.size() > prefix.size() && StartsWithNoCase(text, prefix)) text.remove_prefix(prefix.size());
    int number = 0;
    if (!ParseInt32(text, number)) return false;
    // Catalogue numbers are positive: the per-star HIP list marks stars
    // without a number with -1, which must not read as a match.
    starID = number > 0 ? find(number) : -1;
    if (starID >= 0) displayName = std::string(label) + " " + std::to_string(number);
    return true;
}

Stars::StarsData* Catalogue()
{
    View* v = SearchNames::view();
    Stars::StarsGroup* g = v ? v->elementsAll.starsGroup : nullptr;
    return g ? &g->stars.data : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- text

std::string SearchNames::ToLower(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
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
    Set(ToLower(trimmed));
    written.assign(trimmed);
}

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
    for (std::size_t i = 0; i <= units.size(); ++i) {
        if (i < units.size() && units[i] != u' ') continue;
        if (i < units.size()) hasSpace = true;
        if (i > start && i - start <= 0xFFFF && start <= 0xFFFF)
            words.emplace_back(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(i - start));
        start = i + 1;
    }
}

void SearchNames::Pattern::Set(std::u16string_view word)
{
    units.assign(word);
    std::fill(std::begin(ascii), std::end(ascii), 0);
    other.clear();
    bitParallel = !units.empty() && units.size() <= 64;
    if (!bitParallel) return;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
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
    return 0;
}

void SearchNames::Input::Set(std::string_view typed)
{
    name.Set(ToLower(Trim(typed)));
    whole.Set(name.units);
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
    return prev[m];
}

int SearchNames::Levenshtein::DistAdv(std::u16string_view s, std::u16string_view t)
{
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
        for (std::size_t i = 0; i < s.words.size() && sum != NoMatch; ++i)
            sum = SaturatingAdd(sum, best(word(s, i), t));
        return sum;
    }
    if (s.hasSpace) return best(t.units, s);
    if (t.hasSpace) return best(s.units, t);
    return DistAdv(s.units, t.units);
}

int SearchNames::Levenshtein::Dist(const Pattern& p, std::size_t length, std::u16string_view text)
{
    length = std::min(length, p.units.size());
    if (length == 0) return static_cast<int>(text.size());
    if (text.empty()) return static_cast<int>(length);
    if (!p.bitParallel) return Dist(std::u16string_view(p.units).substr(0, length), text);
    // Myers' bit vectors of the columns of the matrix (Hyyro's form for
    // the whole strings: the top row grows by one per text unit).
    const std::uint64_t mask = length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
    const std::uint64_t high = std::uint64_t{1} << (length - 1);
    std::uint64_t pv = mask, mv = 0;
    int score = static_cast<int>(length);
    for (const char16_t c : text) {
        const std::uint64_t eq = p.Eq(c) & mask;
        const std::uint64_t xv = eq | mv;
        const std::uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        std::uint64_t ph = mv | ~(xh | pv);
        std::uint64_t mh = pv & xh;
        if (ph & high)
            ++score;
        else if (mh & high)
            --score;
        ph = (ph << 1) | 1;
        mh <<= 1;
        pv = (mh | ~(xv | ph)) & mask;
        mv = ph & xv & mask;
    }
    return score;
}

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
        for (std::size_t k = 0; k < t.words.size() && d > 0; ++k) d = std::min(d, adv(in.whole, word(t, k)));
        return d;
    }
    return adv(in.whole, t.units);
}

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
    return FindCommonElements(s.sortedUnits, t.sortedUnits);
}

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

// ---------------------------------------------------------------- targets

SearchNames::SearchTarget::SearchTarget() { namesKeyMatch = -1; }

void SearchNames::SearchTarget::ClearElement()
{
    ElementTargetIncludingConstellation::ClearElement();
    names.clear();
    dist = NoMatch;
    diflength = NoMatch;
    match = 0;
    namesKeyMatch = -1;
}

void SearchNames::SearchTarget::CopyFrom(const SearchTarget& other)
{
    ElementTargetIncludingConstellation::CopyFrom(static_cast<const ElementTarget*>(&other));
    dist = other.dist;
    match = other.match;
    diflength = other.diflength;
    names = other.names;
    namesKeyMatch = other.namesKeyMatch;
}

Element* SearchNames::SearchTarget::PlainElement() const
{
    return (dataType == Type::Element && !IsConstellation()) ? element.get() : nullptr;
}

int SearchNames::SearchTarget::StarID() const
{
    if (dataType != Type::Group || IsConstellation()) return -1;
    return dynamic_cast<Stars::StarsGroup*>(group.get()) ? groupKey : -1;
}

const std::string& SearchNames::SearchTarget::NameAt(int index) const
{
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(names.size())) return none;
    return names[static_cast<std::size_t>(index)].Shown();
}

bool SearchNames::SearchTarget::HasName(std::string_view lower) const
{
    for (const Name& n : names)
        if (n.text == lower) return true;
    return false;
}

void SearchNames::SearchTarget::AddName(std::string_view name)
{
    const std::string lower = ToLower(Trim(name));
    if (lower.empty()) return;
    names.emplace_back().SetWritten(name);
}

void SearchNames::SearchTarget::AddNameManual(std::string_view name, int index)
{
    const std::string lower = ToLower(Trim(name));
    int at = -1;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].text == lower) at = static_cast<int>(i);
    if (index == -1) {
        if (at == -1) names.emplace_back().SetWritten(name);
        return;
    }
    if (at == index) return;
    if (at != -1) names.erase(names.begin() + at);
    Name n;
    n.SetWritten(name);
    if (index >= 0 && index < static_cast<int>(names.size()))
        names.insert(names.begin() + index, std::move(n));
    else
        names.push_back(std::move(n));
    ClampMatchIndex();
}

void SearchNames::SearchTarget::SwitchNames(int a, int b)
{
    const int n = static_cast<int>(names.size());
    if (a <= 0 || b <= 0 || a >= n || b >= n || a == b) return;
    std::swap(names[static_cast<std::size_t>(a)], names[static_cast<std::size_t>(b)]);
}

void SearchNames::SearchTarget::ClampMatchIndex()
{
    if (namesKeyMatch >= static_cast<int>(names.size())) namesKeyMatch = names.empty() ? -1 : 0;
}

void SearchNames::SearchTarget::UpdateNames()
{
    Plat::Localization& loc = Plat::Localization::Instance();
    if (IsConstellation()) {
        const Stars::Constellation* c = GetConstellation();
        if (!c) return;
        std::string localized = c->GetLocalizedName();
        if (localized.empty()) localized = std::string(c->nameLatin());
        if (names.empty()) AddName(c->nameLatin());
        if (names.size() >= 2) {
            names[1].SetWritten(localized);
        } else {
            names.emplace_back().SetWritten(localized);
        }
        return;
    }
    if (const int starID = StarID(); starID >= 0) {
        if (!names.empty()) return;
        auto* g = static_cast<Stars::StarsGroup*>(group.get());
        const Stars::StarsData& data = g->stars.data;
        Stars::BayerFlamsteedDesignation bf;
        if (data.starBFDesignations.Get(starID, bf)) AddName(bf.GetCombinedName(false, false));
        std::string proper;
        if (data.starNames.Get(starID, proper) && !proper.empty() && !HasName(ToLower(Trim(proper)))) AddName(proper);
        if (Stars::StarsData::Node* root = data.GetStarSystem(starID)) {
            root->InitStarIDs(data);
            std::vector<Stars::StarsData::Node*> nodes;
            root->GetAllNodes(nodes);
            for (Stars::StarsData::Node* node : nodes) {
                if (node->nameUnique.empty()) continue;
                const std::string lower = ToLower(Trim(node->nameUnique));
                if (lower.empty() || HasName(lower)) continue;
                std::string own;
                if (node->starID >= 0 && data.starNames.Get(node->starID, own) && !own.empty()) continue;
                names.emplace_back().SetWritten(node->nameUnique);
            }
        }
        return;
    }
    Element* e = PlainElement();
    if (auto* body = dynamic_cast<Body*>(e)) {
        if (names.empty()) {
            AddName(body->id);
            AddName(body->GetLocalizedName());
            if (body->type == Body::BodyType::Spacecraft) {
                const std::string term = Body::GetSpacecraftLocalizedPathFull(*body);
                if (!term.empty()) AddName(loc.GetTranslation(term));
            }
        } else if (names.size() >= 2) {
            names[1].SetWritten(body->GetLocalizedName());
        } else {
            AddName(body->GetLocalizedName());
        }
        return;
    }
    if (auto* dso = dynamic_cast<DeepSpace::DSO*>(e)) {
        names.clear();
        if (DeepSpace::MessierObject* m = dso->messier()) {
            AddName(m->GetLocalizedCommonName());
            AddName(m->GetLocalizedMessierIDName());
        } else {
            AddName(dso->GetLocalizedNameCombined());
            if (DeepSpace::Galaxy* galaxy = dso->galaxy(); galaxy && dso->view) {
                const MDist& radius = dso->radius();
                const int space = std::min(dso->viewPosition().space(), radius.space());
                const float distance = dso->viewPosition().GetVector(space).magnitude();
                if (!PointerEvents::IsDistanceValidForStats(distance, radius.GetSize(space)))
                    AddName(galaxy->GetLocalizedNameGalacticCenter());
            }
        }
        ClampMatchIndex();
    }
}

std::string SearchNames::SearchTarget::GetNameMain() const
{
    if (IsConstellation() || StarID() >= 0) return NameAt(namesKeyMatch);
    Element* e = PlainElement();
    if (dynamic_cast<Body*>(e)) return NameAt(1);
    if (dynamic_cast<DeepSpace::DSO*>(e)) return NameAt(namesKeyMatch);
    return {};
}

std::string SearchNames::SearchTarget::GetNameAlt() const
{
    Element* e = PlainElement();
    const bool star = StarID() >= 0;
    const bool constellation = IsConstellation();
    if (!constellation && !star && !dynamic_cast<DeepSpace::DSO*>(e)) return {};
    if (names.size() < 2) return {};
    return NameAt(namesKeyMatch == 0 ? 1 : 0);
}

std::string SearchNames::SearchTarget::GetNameType() const
{
    Plat::Localization& loc = Plat::Localization::Instance();
    if (IsConstellation()) return loc.GetTranslation("objects/types/constellation");
    if (StarID() >= 0) return loc.GetTranslation("objects/types/star");
    Element* e = PlainElement();
    if (auto* body = dynamic_cast<Body*>(e)) return body->GetLocalizedTypeName();
    if (auto* dso = dynamic_cast<DeepSpace::DSO*>(e)) return dso->GetLocalizedDSOTypeName();
    return {};
}

void SearchNames::SearchTarget::UpdateDistFromInput(const Input& input)
{
    namesKeyMatch = -1;
    dist = NoMatch;
    bool matchKnown = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int d = Levenshtein::DistAdvMultiWord(input, names[i]);
        if (d == NoMatch) continue;
        if (d < dist) {
            dist = d;
            namesKeyMatch = static_cast<int>(i);
            matchKnown = false;
        } else if (d == dist) {
            const int k = Levenshtein::Match(input.name, names[i]);
            if (!matchKnown) {
                match = Levenshtein::Match(input.name, names[static_cast<std::size_t>(namesKeyMatch)]);
                matchKnown = true;
            }
            if (k > match) {
                namesKeyMatch = static_cast<int>(i);
                match = k;
            }
        }
    }
    if (namesKeyMatch < 0) {
        // No name (or only names without words): no match at all.
        match = 0;
        diflength = NoMatch;
        return;
    }
    const Name& matched = names[static_cast<std::size_t>(namesKeyMatch)];
    if (!matchKnown) match = Levenshtein::Match(input.name, matched);
    diflength = std::abs(static_cast<int>(input.name.units.size()) - static_cast<int>(matched.units.size()));
}

// ---------------------------------------------------------------- list

SearchNames::SearchTarget& SearchNames::SortedList::AddTarget()
{
    targets.push_back(std::make_unique<SearchTarget>());
    return *targets.back();
}

int SearchNames::SortedList::CompareResult(const SearchTarget& a, const SearchTarget& b)
{
    if (a.dist != b.dist) return a.dist < b.dist ? -1 : 1;
    if (a.match != b.match) return a.match > b.match ? -1 : 1;
    if (a.diflength != b.diflength) return a.diflength < b.diflength ? -1 : 1;
    return 0;
}

void SearchNames::SortedList::SortByInput(std::string_view input)
{
    Input in;
    in.Set(input);
    SortByInput(in);
}

void SearchNames::SortedList::SortByInput(const Input& input)
{
    if (input.empty()) return;
    for (auto& t : targets) t->UpdateDistFromInput(input);
    // Sorted by packed keys (the order of CompareResult, then the list
    // order) in one contiguous array: far fewer cache misses than comparing
    // through the targets. A distance past 2^20 - 2 (only NoMatch in
    // practice) and counts past 4095 share their key.
    const std::size_t n = targets.size();
    if (n > (std::size_t{1} << 20)) {
        std::stable_sort(targets.begin(), targets.end(),
                         [](const auto& a, const auto& b) { return CompareResult(*a, *b) < 0; });
        return;
    }
    keys_.resize(n);
    auto clamp = [](int v, int hi) { return static_cast<std::uint64_t>(v < 0 ? 0 : (v > hi ? hi : v)); };
    for (std::size_t i = 0; i < n; ++i) {
        const SearchTarget& t = *targets[i];
        const std::uint64_t dist = t.dist == NoMatch ? 0xFFFFF : clamp(t.dist, 0xFFFFE);
        keys_[i] = (dist << 44) | ((0xFFF - clamp(t.match, 0xFFF)) << 32) | (clamp(t.diflength, 0xFFF) << 20) |
                   static_cast<std::uint64_t>(i);
    }
    std::sort(keys_.begin(), keys_.end());
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) order_[i] = std::move(targets[keys_[i] & 0xFFFFF]);
    targets.swap(order_);
}

// ---------------------------------------------------------------- service

void SearchNames::Reset()
{
    list_.targets.clear();
    hits_.targets.clear();
    view_ = nullptr;
}

void SearchNames::Init(View& view)
{
    if (view_.get() == &view) return;
    view_ = &view;
    list_.targets.clear();
    const View::ElementsCategorized& all = view.elementsAll;
    int bodies = 0, messier = 0, constellations = 0, stars = 0;
    for (Body* b : all.bodies) {
        if (!b) continue;
        SearchTarget& t = list_.AddTarget();
        t.SetElement(b);
        t.UpdateNames();
        ++bodies;
    }
    for (DeepSpace::MessierObject* m : all.messier) {
        DeepSpace::DSO* d = m ? m->dso() : nullptr;
        if (!d) continue;
        SearchTarget& t = list_.AddTarget();
        t.SetElement(d);
        t.UpdateNames();
        ++messier;
    }
    if (all.milkyWay) {
        SearchTarget& t = list_.AddTarget();
        t.SetElement(all.milkyWay);
        t.UpdateNames();
        ++messier;
    }
    if (Stars::StarsGroup* g = all.starsGroup) {
        for (int key = 0; key < g->constellations.data.count(); ++key) {
            SearchTarget& t = list_.AddTarget();
            t.SetConstellation(g, key);
            t.UpdateNames();
            ++constellations;
        }
        const Stars::StarsData& data = g->stars.data;
        std::vector<int> ids;
        std::vector<bool> seen(static_cast<std::size_t>(std::max(0, data.starCount())), false);
        auto add = [&](int id) {
            if (id < 0 || id >= data.starCount() || seen[static_cast<std::size_t>(id)]) return false;
            seen[static_cast<std::size_t>(id)] = true;
            ids.push_back(id);
            return true;
        };
        for (int id : data.starNames.ids) add(id);
        std::vector<Stars::StarsData::Node*> nodes;
        std::vector<int> systemIDs;
        for (const auto& root : data.starSystems) {
            if (!root) continue;
            nodes.clear();
            root->GetAllNodes(nodes);
            const bool named =
                std::any_of(nodes.begin(), nodes.end(), [](const auto* n) { return !n->nameUnique.empty(); });
            if (!named) continue;
            systemIDs.clear();
            root->GetAllStarIDs(systemIDs, data);
            if (!systemIDs.empty()) add(systemIDs.front());
        }
        for (int id : data.starBFDesignations.ids) {
            if (add(id) && static_cast<int>(ids.size()) >= StarDesignationsCap) break;
        }
        for (int id : ids) {
            SearchTarget& t = list_.AddTarget();
            t.SetElement(g, id);
            t.UpdateNames();
            ++stars;
        }
    }
    if (!subscribed_) {
        Plat::Localization::Instance().OnLocalizeEvent += &SearchNames::UpdateLocalizedNames;
        subscribed_ = true;
    }
    Plat::Log::Info("Search List Init Done, Count: " + std::to_string(bodies + messier + constellations + stars) +
                    ", Bodies[" + std::to_string(bodies) + "] Messier[" + std::to_string(messier) +
                    "] Constellations[" + std::to_string(constellations) + "] Stars[" + std::to_string(stars) + "]");
}

void SearchNames::UpdateLocalizedNames()
{
    for (auto& t : list_.targets) t->UpdateNames();
}

bool SearchNames::FindStarIDInHIPCatalogue(std::string_view text, int& starID, std::string& displayName)
{
    return LookUp(text, "hip", "HIP", starID, displayName, [](int number) {
        const Stars::StarsData* data = Catalogue();
        if (!data) return -1;
        const auto it = std::find(data->starHIPIDs.begin(), data->starHIPIDs.end(), number);
        return it == data->starHIPIDs.end() ? -1 : static_cast<int>(it - data->starHIPIDs.begin());
    });
}

namespace {

int FindInSideList(const Stars::StarsData::IDIntList& list, int number)
{
    for (std::size_t i = 0; i < list.values.size() && i < list.ids.size(); ++i)
        if (list.values[i] == number) return list.ids[i];
    return -1;
}

}  // namespace

bool SearchNames::FindStarIDInHDCatalogue(std::string_view text, int& starID, std::string& displayName)
{
    return LookUp(text, "hd", "HD", starID, displayName, [](int number) {
        const Stars::StarsData* data = Catalogue();
        return data ? FindInSideList(data->starIDsHD, number) : -1;
    });
}

bool SearchNames::FindStarIDInHRCatalogue(std::string_view text, int& starID, std::string& displayName)
{
    return LookUp(text, "hr", "HR", starID, displayName, [](int number) {
        const Stars::StarsData* data = Catalogue();
        return data ? FindInSideList(data->starIDsHR, number) : -1;
    });
}

bool SearchNames::FindStarIDInCatalogueIDs(std::string_view text, int& starID, std::string& displayName)
{
    starID = -1;
    displayName.clear();
    const std::string lower = ToLower(Trim(text));
    if (lower.size() >= 4 && lower.rfind("hip", 0) == 0) return FindStarIDInHIPCatalogue(lower, starID, displayName);
    if (lower.size() >= 3 && lower.rfind("hd", 0) == 0) return FindStarIDInHDCatalogue(lower, starID, displayName);
    if (lower.size() >= 3 && lower.rfind("hr", 0) == 0) return FindStarIDInHRCatalogue(lower, starID, displayName);
    return false;
}

std::unique_ptr<SearchNames::SearchTarget> SearchNames::CreateStarIDSearchTarget(int starID,
                                                                                 std::string_view displayName)
{
    auto t = std::make_unique<SearchTarget>();
    View* v = view();
    Stars::StarsGroup* g = v ? v->elementsAll.starsGroup : nullptr;
    if (!g) return t;
    t->SetElement(g, starID);
    t->UpdateNames();
    t->AddNameManual(displayName, 0);
    t->SwitchNames(1, 2);
    t->dist = 0;
    t->namesKeyMatch = 0;
    return t;
}

const SearchNames::SortedList* SearchNames::Search(View& view, std::string_view typedName)
{
    Init(view);
    int starID = -1;
    std::string display;
    if (FindStarIDInCatalogueIDs(typedName, starID, display)) {
        if (starID < 0) return nullptr;
        hits_.targets.clear();
        hits_.targets.push_back(CreateStarIDSearchTarget(starID, display));
        return &hits_;
    }
    std::vector<std::unique_ptr<SearchTarget>> hits;
    int number = 0;
    if (ParseInt32(typedName, number)) {
        for (auto find : {&FindStarIDInHIPCatalogue, &FindStarIDInHDCatalogue, &FindStarIDInHRCatalogue}) {
            int id = -1;
            std::string name;
            if (find(typedName, id, name) && id >= 0) hits.push_back(CreateStarIDSearchTarget(id, name));
        }
    }
    if (hits.empty()) {
        for (auto& t : list_.targets) {
            auto* dso = dynamic_cast<DeepSpace::DSO*>(t->PlainElement());
            if (dso && dso->dsoType() == DeepSpace::DSOType::Galaxy) t->UpdateNames();
        }
    }
    Input input;
    input.Set(typedName);
    list_.SortByInput(input);
    if (hits.empty()) return &list_;
    hits_.targets.clear();
    for (std::size_t i = 0; i < list_.targets.size() && i < 10; ++i) {
        auto copy = std::make_unique<SearchTarget>();
        copy->CopyFrom(*list_.targets[i]);
        hits_.targets.push_back(std::move(copy));
    }
    for (std::size_t i = 0; i < hits.size() && i < 10; ++i) hits_.targets.push_back(std::move(hits[i]));
    hits_.SortByInput(input);
    return &hits_;
}

}  // namespace Caelix::UI
