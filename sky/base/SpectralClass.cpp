/*
 * Turns a printed star type such as "K0III" into typed blocks and then into one class object. A
 * loop cuts one token at a time off the front of the text; what a character means can depend on
 * the blocks already cut, so the order of the tests and of the tables is part of the grammar.
 * Characters that match nothing wait in a pending string, which becomes a block before the next
 * recognised one. A second stage reads the class values from the blocks. The blocks stay with the
 * result, for splitting and merging work on them.
 */
#include "sky/base/SpectralClass.h"

#include "platform/core/Log.h"

#include <charconv>
#include <cstddef>

namespace Caelix::Stars {

// Matched as prefixes, so "WN" and "WC" must stand before "W"; otherwise "WN7" would give W and
// then N.
const std::array<std::string_view, 18> SpectralClass::MKClassString = {"O",  "B", "A", "F", "G", "K", "M", "N", "WN",
                                                                       "WC", "W", "R", "C", "S", "L", "T", "Y", "D"};

// A longer numeral stands before each of its prefixes. With "I" moved to the front, "III" would
// come out as three blocks of class I.
const std::array<std::string_view, 12> SpectralClass::YerkesClassString = {"VII", "VI",  "IV", "V",  "III", "II",
                                                                           "Iab", "Ia+", "Ia", "Ib", "I",   "0"};

// "SB" stands twice; the table is walked in two passes (two or more
// characters early, single characters late).
const std::array<std::string_view, 60> SpectralClass::Peculiarity = {
    "((f*))", "((f))", "delta", "(f+)", "CNIV", "comp", "4200", "(Si)", "Del", "del", "var", "neb", "...", "[e]", "(f)",
    "Lam",    "SB",    "Tc",    "Mn",   "..",   "SB",   "CN",   "Ca",   "MN",  "Sr",  "Cr",  "Eu",  "Si",  "er",  "eq",
    "f+",     "f*",    "ha",    "He",   "Hg",   "nn",   "pq",   "ss",   "sh",  "wl",  "Ba",  "EA",  "Ap",  "e",   "E",
    "P",      "q",     "p",     "s",    "f",    "h",    "k",    "m",    "n",   ":",   "!",   "w",   "R",   "v",   "d"};

namespace {

using MK = SpectralClass::MKClass;
using YK = SpectralClass::YerkesClass;
using Block = SpectralClass::ParsedBlock;
using BlockType = SpectralClass::Type;

constexpr std::array<std::string_view, 6> WhiteDwarfPrefixes = {"DA", "DB", "DC", "DO", "DQ", "DZ"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

MK MKFromText(std::string_view t)
{
    static constexpr std::array<std::pair<std::string_view, MK>, 17> table = {{
        {"O", MK::O},
        {"B", MK::B},
        {"A", MK::A},
        {"F", MK::F},
        {"G", MK::G},
        {"K", MK::K},
        {"M", MK::M},
        {"N", MK::N},
        {"W", MK::W},
        {"WC", MK::WC},
        {"WN", MK::WN},
        {"R", MK::R},
        {"C", MK::C},
        {"S", MK::S},
        {"L", MK::L},
        {"T", MK::T},
        {"Y", MK::Y},
    }};
    for (const auto& [name, value] : table)
        if (name == t) return value;
    if (t == "D") return MK::D;
    for (std::string_view p : WhiteDwarfPrefixes)
        if (p == t) return MK::D;
    return MK::None;
}

YK YerkesFromText(std::string_view t)
{
    static constexpr std::array<std::pair<std::string_view, YK>, 24> table = {{
        {"0", YK::Zero},    {"Ia+", YK::IaPlus}, {"Ia0", YK::IaPlus}, {"Ia0a", YK::IaPlus}, {"Ia", YK::Ia},
        {"Iab", YK::Iab},   {"Iaab", YK::Iab},   {"Iabb", YK::Iab},   {"Ib", YK::Ib},       {"I", YK::I},
        {"II", YK::II},     {"IIb", YK::II},     {"III", YK::III},    {"IIIa", YK::III},    {"IIIb", YK::III},
        {"IIIa+", YK::III}, {"IV", YK::IV},      {"IVa", YK::IV},     {"V", YK::V},         {"Va", YK::V},
        {"Vb", YK::V},      {"VI", YK::VI},      {"sd", YK::VI},      {"VII", YK::VII},
    }};
    for (const auto& [name, value] : table)
        if (!name.empty() && name == t) return value;
    // A giant-to-dwarf class with a subdivision the table lacks ("IIa",
    // "IIIab", "IVb", "Va+") is that class.
    static constexpr std::array<std::pair<std::string_view, YK>, 4> bases = {
        {{"III", YK::III}, {"II", YK::II}, {"IV", YK::IV}, {"V", YK::V}}};
    // The rest is compared whole, so a longer numeral does not pass for a shorter one: "VIa"
    // against "V" leaves "Ia", which is not in the list, and the result is None.
    for (const auto& [name, value] : bases) {
        if (t.size() > name.size() && t.substr(0, name.size()) == name) {
            const std::string_view rest = t.substr(name.size());
            if (rest == "a" || rest == "b" || rest == "ab" || rest == "a+" || rest == "a0") return value;
        }
    }
    return YK::None;
}

bool StartsWith(std::string_view text, std::string_view token) { return text.substr(0, token.size()) == token; }

// The luminosity suffix at the start of `rest`: "ab", "a0", "a+", else "a"
// or "b", else none.
std::string_view LuminositySuffix(std::string_view rest)
{
    if (rest.size() >= 2) {
        const std::string_view two = rest.substr(0, 2);
        if (two == "ab" || two == "a0" || two == "a+") return two;
    }
    if (!rest.empty() && (rest[0] == 'a' || rest[0] == 'b')) return rest.substr(0, 1);
    return {};
}

// `rest` starts with "+" and a companion's class ("+B2V", "++kA5"): the "+"
// then parts two stars rather than marking a luminosity class ("Ia+").
bool StartsCompanion(std::string_view rest)
{
    if (rest.empty() || rest[0] != '+') return false;
    std::size_t i = 1;
    while (i < rest.size() && rest[i] == '+') ++i;
    const std::string_view next = rest.substr(i);
    if (next.empty()) return false;
    if (next[0] == '+' || next[0] == 'k') return true;
    // A longer peculiarity wins over the class letter it begins with: "+Mn" does not open a
    // companion of class M, so "Ia+Mn" keeps "Ia+".
    for (std::string_view token : SpectralClass::Peculiarity)
        if (token.size() >= 2 && StartsWith(next, token)) return false;
    for (std::string_view token : SpectralClass::MKClassString)
        if (StartsWith(next, token)) return true;
    return false;
}

// One parse: logs at most one error however many tokens fail.
struct ParseState {
    bool logged = false;
    YK Yerkes(std::string_view text)
    {
        const YK value = YerkesFromText(text);
        if (value == YK::None && !logged) {
            logged = true;
            Plat::Log::Error("some error in parsing YerkesClass from[" + std::string(text) + "]");
        }
        return value;
    }
};

}  // namespace

SpectralClass::MKClass SpectralClass::ParseMKClass(std::string_view text)
{
    const MK value = MKFromText(text);
    if (value == MK::None) Plat::Log::Error("some error in parsing MKClass from[" + std::string(text) + "]");
    return value;
}

SpectralClass::YerkesClass SpectralClass::ParseYerkesClass(std::string_view text)
{
    const YK value = YerkesFromText(text);
    if (value == YK::None) Plat::Log::Error("some error in parsing YerkesClass from[" + std::string(text) + "]");
    return value;
}

namespace {

// Runs before each new block is added, which keeps the blocks in text order, so that their joined
// texts give back the source apart from normalised numbers and a dropped tail. Clearing the string
// keeps the same characters from being added twice.
void FlushPending(std::vector<Block>& blocks, std::string& pending)
{
    if (pending.empty()) return;
    blocks.emplace_back(BlockType::Other, pending, MK::None, SpectralClass::NaN, YK::None);
    pending.clear();
}

}  // namespace

void SpectralClass::AddBlock(std::vector<ParsedBlock>& blocks, Type type, std::string_view text, std::string& pending)
{
    FlushPending(blocks, pending);
    blocks.emplace_back(type, std::string(text), MK::None, NaN, YK::None);
}

void SpectralClass::AddBlock(std::vector<ParsedBlock>& blocks, MKClass value, std::string_view text,
                             std::string& pending)
{
    FlushPending(blocks, pending);
    blocks.emplace_back(Type::MKClass, std::string(text), value, NaN, YK::None);
}

void SpectralClass::AddBlock(std::vector<ParsedBlock>& blocks, float value, std::string_view text, std::string& pending)
{
    FlushPending(blocks, pending);
    blocks.emplace_back(Type::MKClassExt, std::string(text), MK::None, value, YK::None);
}

void SpectralClass::AddBlock(std::vector<ParsedBlock>& blocks, YerkesClass value, std::string_view text,
                             std::string& pending)
{
    FlushPending(blocks, pending);
    blocks.emplace_back(Type::YerkesClass, std::string(text), MK::None, NaN, value);
}

namespace {

// One step of the tokenizer at the start of `text`: adds one block (after
// any pending text) and returns the characters consumed, or 0 when nothing
// matched (the caller then moves one character into the pending text).
// `closing[0]` is the offset from a "(" at the start of `text` to the ")"
// that balances it, or npos.
std::size_t ParseStep(std::string_view text, const std::size_t* closing, std::vector<Block>& blocks,
                      std::string& pending, ParseState& state)
{
    // Counts back from the newest block, which is 1. A list too short gives nullopt, which equals
    // no block type.
    const auto lastType = [&](std::size_t back) -> std::optional<BlockType> {
        if (blocks.size() < back) return std::nullopt;
        return blocks[blocks.size() - back].type;
    };

    // A bracketed group, when its brackets balance.
    if (text[0] == '(' && closing[0] != std::string_view::npos) {
        // The offset counts from the "(", so the length is one more: "(Si)" has offset 3 and
        // length 4. The group is taken whole, so a class letter inside a balanced pair does not
        // become a class block.
        const std::size_t length = closing[0] + 1;
        SpectralClass::AddBlock(blocks, BlockType::Peculiarity, text.substr(0, length), pending);
        return length;
    }
    // Has to come before the class table, which would read "L" and "B" as two classes and leave
    // "V" as a luminosity class.
    if (text.size() >= 3 && StartsWith(text, "LBV")) {
        SpectralClass::AddBlock(blocks, BlockType::LBV, "LBV", pending);
        return 3;
    }
    // Taken before the single letters, where "s" and "d" are two peculiarities. "sdB5" thus gives
    // VI, B and 5.
    if (text.size() >= 2 && StartsWith(text, "sd")) {
        SpectralClass::AddBlock(blocks, YK::VI, "sd", pending);
        return 2;
    }
    // "Ap" opening a text is a peculiar A star ("ApSi", "ApSrCrEu").
    if (blocks.empty() && pending.empty() && StartsWith(text, "Ap")) {
        // Just the "A" is consumed; the next step finds the "p" by itself. The table below holds
        // "Ap" as a peculiarity, and taking that here would leave "ApSi" without a class, so Parse
        // would return null.
        SpectralClass::AddBlock(blocks, MK::A, "A", pending);
        return 1;
    }
    // Longer peculiarities go before the class letters, since several open with one: "Mn" would
    // otherwise be class M followed by "n".
    for (std::string_view token : SpectralClass::Peculiarity) {
        if (token.size() >= 2 && StartsWith(text, token)) {
            SpectralClass::AddBlock(blocks, BlockType::Peculiarity, token, pending);
            return token.size();
        }
    }
    if (text.size() >= 2 && text[0] == 'D') {
        for (std::string_view p : WhiteDwarfPrefixes) {
            if (StartsWith(text, p)) {
                SpectralClass::AddBlock(blocks, MK::D, p, pending);
                return 2;
            }
        }
    }
    for (std::string_view token : SpectralClass::MKClassString) {
        if (StartsWith(text, token)) {
            SpectralClass::AddBlock(blocks, MKFromText(token), token, pending);
            return token.size();
        }
    }
    // A subclass number after a class letter, or after "/" or "-" that
    // follows a subclass (B1/2, K3-4).
    const bool afterClass = lastType(1) == BlockType::MKClass;
    // Without this the second number of a range would not be a subclass: the "2" of "B1/2" would
    // end up as unrecognised text. The block before the sign has to be a number, so the "0" of
    // "Ia-0" goes on to the luminosity table.
    const bool afterRange =
        (lastType(1) == BlockType::SignAlt || lastType(1) == BlockType::SignTo) && lastType(2) == BlockType::MKClassExt;
    if (afterClass || afterRange) {
        // digits is the normalised number, while i counts the characters used in the text. They
        // can differ: ".8" uses 2 characters and becomes "0.8", so i is what has to be returned.
        std::string digits;
        std::size_t i = 0;
        // A subclass written from its point right after the class ("DA.8").
        if (afterClass && text.size() >= 2 && text[0] == '.' && IsDigit(text[1])) {
            digits = "0";
            digits += text.substr(0, 2);
            i = 2;
        }
        while (i < text.size()) {
            if (text[i] == '.' && i != 0 && i + 1 < text.size() && IsDigit(text[i + 1])) {
                digits += text.substr(i, 2);
                i += 2;
            } else if (IsDigit(text[i])) {
                digits += text[i];
                ++i;
            } else {
                break;
            }
        }
        if (!digits.empty()) {
            // Two digits without a point are a number and its tenth: "O95" gives "9.5". One digit
            // stays as it is, and so do three.
            if (digits.size() == 2 && digits.find('.') == std::string::npos) digits.insert(1, ".");
            float value = SpectralClass::NaN;
            // from_chars reads a point in any locale. A number too large for a float reports an
            // error and becomes NaN, with its block still added.
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (ec != std::errc() || end == digits.data()) value = SpectralClass::NaN;
            SpectralClass::AddBlock(blocks, value, digits, pending);
            return i;
        }
    }
    // The table below would stop at "Ia" and leave the "0" to be read as a luminosity class of its
    // own.
    if (text.size() >= 3 && StartsWith(text, "Ia0")) {
        SpectralClass::AddBlock(blocks, YK::IaPlus, "Ia0", pending);
        return 3;
    }
    for (std::string_view token : SpectralClass::YerkesClassString) {
        if (StartsWith(text, token)) {
            // In "Ia+B2V" the "+" is followed by a class, so the token shrinks to "Ia" and the
            // next step reads "+" as the sign between two stars. In "Ia+" alone it stays part of
            // the class.
            if (token == "Ia+" && StartsCompanion(text.substr(2))) token = "Ia";
            std::string_view suffix = LuminositySuffix(text.substr(token.size()));
            // The same for a suffix: in "IIIa+A5V" the "+" of "a+" opens "A5V", so just "a" is
            // kept. The class is III either way, but the "+" has to be left over for the sign.
            if (suffix == "a+" && StartsCompanion(text.substr(token.size() + 1))) suffix = suffix.substr(0, 1);
            const std::string whole = std::string(token) + std::string(suffix);
            SpectralClass::AddBlock(blocks, state.Yerkes(whole), whole, pending);
            return whole.size();
        }
    }
    // A suffix after a range sign that follows a luminosity class (Iab-b).
    if (blocks.size() >= 2 && (lastType(1) == BlockType::SignAlt || lastType(1) == BlockType::SignTo) &&
        lastType(2) == BlockType::YerkesClass) {
        const std::string_view suffix = LuminositySuffix(text);
        if (!suffix.empty()) {
            // The value needs the numeral before the sign, but the block holds just its own
            // characters: "Iab-b" looks up "Iabb", gets Iab, and adds a block with the text "b".
            // The joined block texts then still match the source.
            const std::string base = blocks[blocks.size() - 2].text;
            SpectralClass::AddBlock(blocks, state.Yerkes(base + std::string(suffix)), suffix, pending);
            return suffix.size();
        }
    }
    for (std::string_view token : SpectralClass::Peculiarity) {
        if (token.size() == 1 && text[0] == token[0]) {
            SpectralClass::AddBlock(blocks, BlockType::Peculiarity, token, pending);
            return 1;
        }
    }
    switch (text[0]) {
    case '-': SpectralClass::AddBlock(blocks, BlockType::SignTo, "-", pending); return 1;
    case '/': SpectralClass::AddBlock(blocks, BlockType::SignAlt, "/", pending); return 1;
    case '+': SpectralClass::AddBlock(blocks, BlockType::SignMulti, "+", pending); return 1;
    default: return 0;
    }
}

void ParseBlocksWith(std::string_view source, std::vector<Block>& blocks, std::string pending, ParseState& state)
{
    // Matching brackets in one pass: the ")" that brings the depth counted
    // from a "(" back to zero is the one a stack of open brackets pairs with
    // it. Kept relative to each "(" so that a step sees its own offsets.
    std::vector<std::size_t> closing(source.size(), std::string_view::npos);
    // Positions of brackets not yet closed. One that stays here keeps npos: in "((f)" the first
    // "(" is left over and "(f)" is a group.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '(') open.push_back(i);
        if (source[i] == ')' && !open.empty()) {
            closing[open.back()] = i - open.back();
            open.pop_back();
        }
    }
    std::size_t pos = 0;
    while (pos < source.size()) {
        const std::size_t used = ParseStep(source.substr(pos), closing.data() + pos, blocks, pending, state);
        if (used == 0) {
            pending += source[pos];
            ++pos;
        } else {
            pos += used;
        }
    }
    // Pending text at the very end of the input gets no block.
}

}  // namespace

// Blocks already in the list count as context: after a class block, a leading "5" is its subclass,
// and a leading "Ap" is a peculiarity instead of class A.
void SpectralClass::ParseBlocks(std::string_view source, std::vector<ParsedBlock>& blocks, std::string prevNonParsed)
{
    ParseState state;
    ParseBlocksWith(source, blocks, std::move(prevNonParsed), state);
}

SpectralClassPtr SpectralClass::Parse(std::string_view source)
{
    std::string compact;
    compact.reserve(source.size());
    for (char c : source)
        if (!IsSpace(c)) compact += c;
    if (compact.empty()) return nullptr;
    std::vector<ParsedBlock> blocks;
    ParseState state;
    ParseBlocksWith(compact, blocks, {}, state);
    return Parse(compact, blocks);
}

SpectralClassPtr SpectralClass::Parse(std::string_view source, const std::vector<ParsedBlock>& blocks)
{
    std::vector<const ParsedBlock*> working;
    for (const ParsedBlock& b : blocks)
        if (b.type != Type::Peculiarity && b.type != Type::Other) working.push_back(&b);
    const auto isSign = [](const ParsedBlock* b) {
        return b->type == Type::SignAlt || b->type == Type::SignTo || b->type == Type::SignMulti;
    };
    std::size_t first = 0;
    std::size_t last = working.size();
    while (first < last && isSign(working[first])) ++first;
    while (last > first && isSign(working[last - 1])) --last;
    if (first == last) return nullptr;

    bool hasLBV = false;
    bool hasMK = false;
    for (std::size_t i = first; i < last; ++i) {
        hasLBV = hasLBV || working[i]->type == Type::LBV;
        hasMK = hasMK || working[i]->type == Type::MKClass;
    }
    if (!hasLBV && !hasMK) return nullptr;
    // A text naming two or more companions ("A2IV+A4V+F8V") keeps its first
    // star's class; the binary part starts at the first "+" and holds the
    // others ("++" is one sign).
    auto result = std::make_shared<SpectralClass>();
    result->blocks = blocks;
    result->source = std::string(source);
    result->isLBV = hasLBV;
    // Each of the three values is looked for on its own, and the first one found stays:
    // "kA2hA5mA7V" gives A, 2 and V. A number that is NaN or a luminosity class that is None
    // leaves the place open for a later block.
    for (std::size_t i = first; i < last; ++i) {
        const ParsedBlock& b = *working[i];
        if (b.type == Type::MKClass && result->mkClass == MK::None) result->mkClass = b.mkClass;
        if (b.type == Type::MKClassExt && std::isnan(result->mkClassExt)) result->mkClassExt = b.mkClassExt;
        if (b.type == Type::YerkesClass && result->yerkesClass == YK::None) result->yerkesClass = b.yerkesClass;
    }
    // Done after the loop so that a class printed next to "LBV" wins. No class block is added for
    // this B, so HasMKClassClass is true while FindFirstBlockKeyOfType finds none.
    if (result->isLBV && result->mkClass == MK::None) result->mkClass = MK::B;
    return result;
}

bool SpectralClass::HasValidBinary() const
{
    bool afterMulti = false;
    for (const ParsedBlock& b : blocks) {
        if (b.type == Type::SignMulti) afterMulti = true;
        if (afterMulti && b.type == Type::MKClass) return true;
    }
    return false;
}

// The outputs are cleared before the blocks are read, so neither may be the last owner of this
// object. "A2IV+A4V+F8V" gives "A2IV" and "A4V+F8V"; the second has a valid binary itself and can
// be split again.
void SpectralClass::SplitToSpecClassMainAndBinary(SpectralClassPtr& main, SpectralClassPtr& binary) const
{
    main = nullptr;
    binary = nullptr;
    if (!HasValidBinary()) return;
    std::vector<ParsedBlock> parts[2];
    std::string texts[2];
    int side = 0;
    for (const ParsedBlock& b : blocks) {
        if (side == 0 && b.type == Type::SignMulti) {
            side = 1;
            continue;
        }
        parts[side].push_back(b);
        texts[side] += b.text;
    }
    main = Parse(texts[0], parts[0]);
    binary = Parse(texts[1], parts[1]);
}

SpectralClassPtr SpectralClass::Clone() const { return std::make_shared<SpectralClass>(*this); }

int SpectralClass::FindFirstBlockKeyOfType(Type type) const
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].type == type) return static_cast<int>(i);
    return -1;
}

SpectralClass::ParsedBlock SpectralClass::FindFirstBlockOfType(Type type) const
{
    const int key = FindFirstBlockKeyOfType(type);
    if (key < 0) return ParsedBlock(Type::Other, "", MK::None, NaN, YK::None);
    return blocks[static_cast<std::size_t>(key)];
}

void SpectralClass::AddOrUpdateBlockFrom(const ParsedBlock& from)
{
    if (FindFirstBlockKeyOfType(from.type) >= 0) return;
    const int mk = FindFirstBlockKeyOfType(Type::MKClass);
    const int ext = FindFirstBlockKeyOfType(Type::MKClassExt);
    const int yerkes = FindFirstBlockKeyOfType(Type::YerkesClass);
    const auto insertAt = [&](int index) { blocks.insert(blocks.begin() + index, from); };
    switch (from.type) {
    case Type::YerkesClass:
        // Keeps the order class, number, luminosity. In "K0e" the number is at 1, so III goes in
        // at 2 and the joined text becomes "K0IIIe".
        if (ext >= 0)
            insertAt(ext + 1);
        else if (mk >= 0)
            insertAt(mk + 1);
        else
            blocks.push_back(from);
        break;
    case Type::MKClassExt:
        if (mk >= 0) insertAt(mk + 1);
        break;
    case Type::MKClass:
        if (ext >= 0)
            insertAt(ext);
        else if (yerkes >= 0)
            insertAt(yerkes);
        else
            insertAt(0);
        break;
    default: break;
    }
}

// The new source holds the normalised numbers, so "O95V" becomes "O9.5V", and it lacks any tail
// dropped in parsing.
void SpectralClass::RecreateSourceFromBlocks()
{
    source.clear();
    for (const ParsedBlock& b : blocks) source += b.text;
}

SpectralClassPtr SpectralClass::MergeIfCommon(const SpectralClassPtr& main, const SpectralClassPtr& alt)
{
    if (!alt) return main;
    if (!main) return alt;
    // One equal value is enough. The numbers compare exactly, and a NaN in alt equals nothing.
    const bool common = (main->mkClass != MK::None && main->mkClass == alt->mkClass) ||
                        (!std::isnan(main->mkClassExt) && main->mkClassExt == alt->mkClassExt) ||
                        (main->yerkesClass != YK::None && main->yerkesClass == alt->yerkesClass);
    if (!common) return main;
    // The clone keeps the shared main unchanged. With main "K0" and alt "K0III" it gains a III
    // block and the source "K0III"; its class fields stay as cloned.
    SpectralClassPtr merged = main->Clone();
    if (merged->mkClass == MK::None && alt->mkClass != MK::None)
        merged->AddOrUpdateBlockFrom(alt->FindFirstBlockOfType(Type::MKClass));
    // The number is taken only within the same class letter: the 5 of "B5" says nothing about a K
    // star.
    if (merged->mkClass != MK::None && merged->mkClass == alt->mkClass && std::isnan(merged->mkClassExt) &&
        !std::isnan(alt->mkClassExt))
        merged->AddOrUpdateBlockFrom(alt->FindFirstBlockOfType(Type::MKClassExt));
    if (merged->yerkesClass == YK::None && alt->yerkesClass != YK::None)
        merged->AddOrUpdateBlockFrom(alt->FindFirstBlockOfType(Type::YerkesClass));
    merged->RecreateSourceFromBlocks();
    return merged;
}

}  // namespace Caelix::Stars
