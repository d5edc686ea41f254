/*
 * Turns typed text into ranked search targets for the bodies, deep-sky objects, constellations and
 * stars of a view. Init fills one static list whose targets carry their names, and a language
 * change refreshes it in place. Search first tries the text as a catalogue number such as "HIP
 * 123"; otherwise it scores each target by its best name and sorts the list by that score. Results
 * are pointers to static lists, so a later Search or Reset changes what an earlier caller holds.
 * The catalogue lookups find nothing until Init has set a view.
 */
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

// Owns a target for each searchable object of the current view. Searches reorder it but do not
// remove anything.
SearchNames::SortedList SearchNames::list_;
// Holds the short results of catalogue searches, refilled by each search that returns it.
SearchNames::SortedList SearchNames::hits_;
Plat::Ref<View> SearchNames::view_;
bool SearchNames::subscribed_ = false;

namespace {

// Accepts a whole number with blanks around it and one optional sign. "12a" fails because parsing
// must reach the end of the text. On failure out is left untouched.
bool ParseInt32(std::string_view text, int& out)
{
    text = SearchNames::Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus sign itself, so without this test "+-5" would be read as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    // Parsing into a wider type lets a value such as 3000000000 be refused here instead of
    // wrapping.
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Only text is folded to lower case, and only its ASCII letters, so prefix must be given in lower
// case.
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
    // The prefix is optional, so "HIP 123" and "123" both look up 123. A bare "hip" is not longer
    // than the prefix, stays whole and fails to parse.
    if (text.size() > prefix.size() && StartsWithNoCase(text, prefix)) text.remove_prefix(prefix.size());
    int number = 0;
    if (!ParseInt32(text, number)) return false;
    // Catalogue numbers are positive: the per-star HIP list marks stars
    // without a number with -1, which must not read as a match.
    starID = number > 0 ? find(number) : -1;
    if (starID >= 0) displayName = std::string(label) + " " + std::to_string(number);
    // True says only that the text was a number. Whether a star was found is told by starID, which
    // stays -1 when there is none.
    return true;
}

// Null while no view is set or the view has no star group; the lookups then report no star.
Stars::StarsData* Catalogue()
{
    View* v = SearchNames::view();
    Stars::StarsGroup* g = v ? v->elementsAll.starsGroup : nullptr;
    return g ? &g->stars.data : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- targets

SearchNames::SearchTarget::SearchTarget() { namesKeyMatch = -1; }

// Puts the scores back to "no match" along with the names, so that a reused target can't rank by
// its former object.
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

// Null for stars, which are held as a group and a key, and for constellations. Callers can
// therefore cast the result straight to Body or DSO.
Element* SearchNames::SearchTarget::PlainElement() const
{
    return (dataType == Type::Element && !IsConstellation()) ? element.get() : nullptr;
}

int SearchNames::SearchTarget::StarID() const
{
    if (dataType != Type::Group || IsConstellation()) return -1;
    return dynamic_cast<Stars::StarsGroup*>(group.get()) ? groupKey : -1;
}

// Any index out of range, including the -1 of an unmatched target, gives a shared empty string.
const std::string& SearchNames::SearchTarget::NameAt(int index) const
{
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(names.size())) return none;
    return names[static_cast<std::size_t>(index)].Shown();
}

// An exact comparison: the caller must already have trimmed and lower-cased the name.
bool SearchNames::SearchTarget::HasName(std::string_view lower) const
{
    for (const Name& n : names)
        if (n.text == lower) return true;
    return false;
}

// Drops blank names but does not look for duplicates; callers that care ask HasName first.
void SearchNames::SearchTarget::AddName(std::string_view name)
{
    const std::string lower = ToLower(Trim(name));
    if (lower.empty()) return;
    names.emplace_back().SetWritten(name);
}

// With index -1 the name is appended unless present. With another index it is moved or inserted
// there: "c" at 0 turns {a, b, c} into {c, a, b}. The old entry is erased before the insertion, so
// the index counts in the shortened list, and one past its end appends.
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
    // Slot 0 is never swapped, and a slot that does not exist makes the call do nothing. Callers
    // need not check how many names there are.
    if (a <= 0 || b <= 0 || a >= n || b >= n || a == b) return;
    std::swap(names[static_cast<std::size_t>(a)], names[static_cast<std::size_t>(b)]);
}

// Keeps namesKeyMatch inside names after the list has shrunk: it falls back to the first name, or
// to -1 when none is left.
void SearchNames::SearchTarget::ClampMatchIndex()
{
    if (namesKeyMatch >= static_cast<int>(names.size())) namesKeyMatch = names.empty() ? -1 : 0;
}

// Safe to call repeatedly: the first call builds the names and later ones refresh what can change.
// Positions matter, because GetNameMain and GetNameAlt read names by index.
void SearchNames::SearchTarget::UpdateNames()
{
    Plat::Localization& loc = Plat::Localization::Instance();
    if (IsConstellation()) {
        const Stars::Constellation* c = GetConstellation();
        if (!c) return;
        std::string localized = c->GetLocalizedName();
        if (localized.empty()) localized = std::string(c->nameLatin());
        if (names.empty()) AddName(c->nameLatin());
        // The first call finds only the Latin name and appends the localised one; later calls
        // overwrite slot 1. Without a translation the Latin name fills both slots, so slot 1 still
        // exists.
        if (names.size() >= 2) {
            names[1].SetWritten(localized);
        } else {
            names.emplace_back().SetWritten(localized);
        }
        return;
    }
    if (const int starID = StarID(); starID >= 0) {
        // Star names are built once, so a language change leaves them as they are.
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
                // A star with a proper name of its own is listed under that name, so its unique
                // name is not lent to the other stars of the system.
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
        // Rebuilt on each call, because whether the galactic centre is listed depends on where the
        // camera is now.
        names.clear();
        if (DeepSpace::MessierObject* m = dso->messier()) {
            AddName(m->GetLocalizedCommonName());
            AddName(m->GetLocalizedMessierIDName());
        } else {
            AddName(dso->GetLocalizedNameCombined());
            if (DeepSpace::Galaxy* galaxy = dso->galaxy(); galaxy && dso->view) {
                const MDist& radius = dso->radius();
                // Both lengths are taken in the same space, the lower of the two, so that they can
                // be compared.
                const int space = std::min(dso->viewPosition().space(), radius.space());
                const float distance = dso->viewPosition().GetVector(space).magnitude();
                if (!PointerEvents::IsDistanceValidForStats(distance, radius.GetSize(space)))
                    AddName(galaxy->GetLocalizedNameGalacticCenter());
            }
        }
        // The rebuilt list may be shorter than the one the last search matched against.
        ClampMatchIndex();
    }
}

std::string SearchNames::SearchTarget::GetNameMain() const
{
    if (IsConstellation() || StarID() >= 0) return NameAt(namesKeyMatch);
    Element* e = PlainElement();
    // A body shows its localised name whichever name matched, so typing its id still brings up the
    // readable one. The other kinds show the name that matched.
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
    // Gives a name other than the main one: the second when the first matched, otherwise the
    // first.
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

// Picks the name with the smallest distance, then the greater match; on a full tie the earlier
// name stays. It leaves dist, match and diflength describing that one name, which is what the sort
// compares.
void SearchNames::SearchTarget::UpdateDistFromInput(const Input& input)
{
    namesKeyMatch = -1;
    dist = NoMatch;
    // Tells whether match already belongs to the current best name, so that it is computed only
    // for ties and once at the end. With distances 2, 1, 1 and matches 3 and 5 for the last two,
    // the third name finds match unknown, computes 3, and wins with 5.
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
    // The difference in length between the input and the matched name; it ranks "Mars" above a
    // longer name that scores the same.
    diflength = std::abs(static_cast<int>(input.name.units.size()) - static_cast<int>(matched.units.size()));
}

// ---------------------------------------------------------------- list

SearchNames::SearchTarget& SearchNames::SortedList::AddTarget()
{
    // Each target has its own allocation, so the returned reference stays valid while the list
    // grows.
    targets.push_back(std::make_unique<SearchTarget>());
    return *targets.back();
}

// Negative when a ranks first: smaller distance, then greater match, then smaller difference in
// length. The packed keys in SortByInput encode the same order, so the two must be changed
// together.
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
    // Empty input leaves both the order and the earlier scores as they were.
    if (input.empty()) return;
    for (auto& t : targets) t->UpdateDistFromInput(input);
    // Sorted by packed keys (the order of CompareResult, then the list
    // order) in one contiguous array: far fewer cache misses than comparing
    // through the targets. A distance past 2^20 - 2 (only NoMatch in
    // practice) and counts past 4095 share their key.
    const std::size_t n = targets.size();
    // The index has 20 bits in the key, enough for 2^20 targets. Longer lists are sorted by direct
    // comparison, stable so that ties keep the list order here too.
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
        // From the top: 20 bits of distance, 12 of match, 12 of length difference, 20 of index.
        // Match is subtracted from 0xFFF because a greater one must sort first. Distance 2, match
        // 3, difference 1 at index 5 gives 2, 0xFFC, 1, 5.
        keys_[i] = (dist << 44) | ((0xFFF - clamp(t.match, 0xFFF)) << 32) | (clamp(t.diflength, 0xFFF) << 20) |
                   static_cast<std::uint64_t>(i);
    }
    // The index makes each key unique, so a plain sort gives the stable order.
    std::sort(keys_.begin(), keys_.end());
    order_.resize(n);
    // The low 20 bits say where the target stood before. After the swap order_ holds only emptied
    // pointers, and its storage serves the next sort.
    for (std::size_t i = 0; i < n; ++i) order_[i] = std::move(targets[keys_[i] & 0xFFFFF]);
    targets.swap(order_);
}

// ---------------------------------------------------------------- service

void SearchNames::Reset()
{
    list_.targets.clear();
    hits_.targets.clear();
    // Clearing the view makes the next Init rebuild the list, even for the same view. The language
    // subscription stays, and subscribed_ with it, so it is not made twice.
    view_ = nullptr;
}

void SearchNames::Init(View& view)
{
    // The same view keeps its list, so objects added to it later are not picked up until Reset.
    if (view_.get() == &view) return;
    view_ = &view;
    list_.targets.clear();
    const View::ElementsCategorized& all = view.elementsAll;
    int bodies = 0, messier = 0, constellations = 0, stars = 0;
    // The order in which kinds are added settles ties on the first search, since equal scores keep
    // the list order.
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
        // Takes a star once, however many of the three sources below name it, and refuses ids
        // outside the data. The result tells the capped loop whether the list grew.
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
            // One star stands for the whole system, since UpdateNames gives it the unique names of
            // the system's nodes.
            if (!systemIDs.empty()) add(systemIDs.front());
        }
        for (int id : data.starBFDesignations.ids) {
            // The cap counts the stars already taken from the two sources above, but those are not
            // themselves limited by it.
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
    // Only the full list is refreshed; a short result handed out earlier keeps its old names until
    // the next search.
    for (auto& t : list_.targets) t->UpdateNames();
}

bool SearchNames::FindStarIDInHIPCatalogue(std::string_view text, int& starID, std::string& displayName)
{
    return LookUp(text, "hip", "HIP", starID, displayName, [](int number) {
        const Stars::StarsData* data = Catalogue();
        if (!data) return -1;
        const auto it = std::find(data->starHIPIDs.begin(), data->starHIPIDs.end(), number);
        // This list is indexed by star, so the position of the number is the star's ID. The first
        // match wins.
        return it == data->starHIPIDs.end() ? -1 : static_cast<int>(it - data->starHIPIDs.begin());
    });
}

namespace {

// values and ids run in parallel: with values {10, 20} and ids {7, 3}, the number 20 gives star 3.
// The shorter of the two bounds the scan.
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
    // The lengths ask for at least one character after the prefix. Text such as "hdx" gets past
    // this test, fails to parse as a number and is then searched as a name.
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
    // Without a star group the target comes back blank, not null.
    if (!g) return t;
    t->SetElement(g, starID);
    t->UpdateNames();
    t->AddNameManual(displayName, 0);
    // Brings the proper name forward. A star with {designation, proper name} becomes {HIP n,
    // designation, proper name} and then {HIP n, proper name, designation}, so GetNameAlt shows
    // the proper name beside the number.
    t->SwitchNames(1, 2);
    t->dist = 0;
    t->namesKeyMatch = 0;
    return t;
}

// Null means that a prefixed catalogue number named no star. Otherwise the result is one of the
// two static lists, which this class goes on owning.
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
        // A bare number may belong to any of the three catalogues, so each is tried. One star can
        // appear more than once, under different numbers.
        for (auto find : {&FindStarIDInHIPCatalogue, &FindStarIDInHDCatalogue, &FindStarIDInHRCatalogue}) {
            int id = -1;
            std::string name;
            if (find(typedName, id, name) && id >= 0) hits.push_back(CreateStarIDSearchTarget(id, name));
        }
    }
    if (hits.empty()) {
        for (auto& t : list_.targets) {
            auto* dso = dynamic_cast<DeepSpace::DSO*>(t->PlainElement());
            // The camera may have moved since the last search, and with it whether the galactic
            // centre belongs among a galaxy's names. This must come before the scoring.
            if (dso && dso->dsoType() == DeepSpace::DSOType::Galaxy) t->UpdateNames();
        }
    }
    Input input;
    input.Set(typedName);
    list_.SortByInput(input);
    // The whole list comes back, with targets that match nothing at its end.
    if (hits.empty()) return &list_;
    hits_.targets.clear();
    for (std::size_t i = 0; i < list_.targets.size() && i < 10; ++i) {
        auto copy = std::make_unique<SearchTarget>();
        // Copied, not moved, because list_ must keep its targets for later searches.
        copy->CopyFrom(*list_.targets[i]);
        hits_.targets.push_back(std::move(copy));
    }
    for (std::size_t i = 0; i < hits.size() && i < 10; ++i) hits_.targets.push_back(std::move(hits[i]));
    // Scores the catalogue stars by the same measure as the copied names, replacing the preset
    // distance of 0, so that both kinds are ranked together.
    hits_.SortByInput(input);
    return &hits_;
}

}  // namespace Caelix::UI
