/*
 * Finds bodies, constellations and stars whose names come close to a typed text, tolerating
 * misspellings. Each group keeps two lowercased, trimmed names per id and scores them by edit
 * distance, with a match score to break ties. A search clears a fixed number of result slots, lets
 * each group offer its candidates to the same slots, which keep the closest ones, and sorts them
 * at the end. Groups fill their names once, on first use, and the language-change event then
 * refreshes the translated ones.
 */
#include "control/scene/SearchNames.h"

#include <algorithm>

#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBody.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"

namespace CaelixControl {

namespace {

using UISearch = Caelix::UI::SearchNames;

std::string LowerTrimmed(std::string_view text) { return UISearch::ToLower(UISearch::Trim(text)); }

// Code points of a UTF-8 text.
std::size_t Characters(std::string_view text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as 1.
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The query of the search in progress (its storage kept between searches).
UISearch::Name& QueryScratch()
{
    // One shared object, so the next search overwrites it; a reference to it must not be kept past
    // the current search.
    static UISearch::Name query;
    return query;
}

// Collected afresh on each call; the list is empty while there is no Control instance or it has no
// solar system.
std::vector<SolarBody*> HubBodies()
{
    std::vector<SolarBody*> bodies;
    const SCSolarSystem* root = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
    if (root != nullptr) root->GetComponentsInChildren<SolarBody>(true, bodies);
    return bodies;
}

}  // namespace

// ------------------------------------------------------------------ ranges

void SearchNames::ResultRange::Clear(int size)
{
    // A negative size counts as 0. The slots are reused when their number is unchanged and
    // reallocated otherwise; either way every slot ends up empty.
    const std::size_t n = static_cast<std::size_t>(std::max(size, 0));
    if (results.size() == n) {
        std::fill(results.begin(), results.end(), Result::Empty());
    } else {
        results = std::vector<Result>(n);
    }
    cnt = 0;
    distMaxKey = -1;
    distMax = DistMatch{};
}

// Offers a candidate and returns whether it was stored. Free slots are filled in order of arrival;
// once full, a candidate no worse than the current worst replaces it. With 3 slots holding
// distances 1, 4, 2, a new 3 overwrites the 4.
bool SearchNames::ResultRange::Check(const DistMatch& value, int id, Result::Type type)
{
    const int slots = static_cast<int>(results.size());
    if (cnt < slots) {
        Result& r = results[static_cast<std::size_t>(cnt)];
        r.type = type;
        r.id = id;
        r.dist = value;
        if (distMaxKey == -1 || value > distMax) {
            distMaxKey = cnt;
            distMax = value;
        }
        ++cnt;
        return true;
    }
    // The zero-slot test must come first: distMaxKey is still -1 then and would index outside the
    // vector. An equal value passes and displaces the stored worst.
    if (slots == 0 || value > distMax) return false;
    Result& worst = results[static_cast<std::size_t>(distMaxKey)];
    worst.type = type;
    worst.id = id;
    worst.dist = value;
    // The replaced slot held the maximum, so the new worst can be anywhere and all slots are
    // rescanned.
    distMaxKey = 0;
    distMax = results[0].dist;
    for (int i = 1; i < slots; ++i) {
        if (results[static_cast<std::size_t>(i)].dist > distMax) {
            distMaxKey = i;
            distMax = results[static_cast<std::size_t>(i)].dist;
        }
    }
    return true;
}

// Puts empty slots after filled ones, then orders by distance. Two empty slots compare as equal,
// which std::sort needs for a valid ordering.
bool SearchNames::ResultRange::CompareResult(const Result& a, const Result& b)
{
    const bool aEmpty = a.type == Result::Type::None;
    const bool bEmpty = b.type == Result::Type::None;
    if (aEmpty != bEmpty) return bEmpty;
    if (aEmpty) return false;
    return a.dist < b.dist;
}

// Sorting moves entries without updating distMaxKey, so Clear must run before candidates are
// offered again.
void SearchNames::ResultRange::Sort() { std::sort(results.begin(), results.end(), &ResultRange::CompareResult); }

// ------------------------------------------------------------------ groups

void SearchNames::ResultGroup::Init()
{
    // Wipes the group, so the derived versions test initDone before calling it.
    initDone = true;
    ids.clear();
    names.clear();
}

const SearchNames::Names* SearchNames::ResultGroup::NamesOf(int id) const
{
    const auto it = names.find(id);
    return it != names.end() ? &it->second : nullptr;
}

void SearchNames::ResultGroup::SetNames(int id, std::string_view first, std::string_view second)
{
    // A repeated id overwrites both names but is listed in ids only once, so it cannot be offered
    // twice in one search.
    auto [it, added] = names.try_emplace(id);
    if (added) ids.push_back(id);
    it->second[0].Set(LowerTrimmed(first));
    it->second[1].Set(LowerTrimmed(second));
}

void SearchNames::ResultGroup::SetName(int id, int slot, std::string_view name)
{
    // Slots other than 0 and 1 are ignored. An unknown id would be added with its other name
    // empty, which is why the language updates look the id up first.
    if (slot < 0 || slot > 1) return;
    auto [it, added] = names.try_emplace(id);
    if (added) ids.push_back(id);
    it->second[static_cast<std::size_t>(slot)].Set(LowerTrimmed(name));
}

// Scores the nearer of the two names, leaving out empty ones and the slot in disableNamesKey. The
// match score is worked out only on equal distances or for the final winner; if that ties too,
// slot 0 stays.
SearchNames::DistMatch SearchNames::ResultGroup::MinDistFromMultipleNames(const Name& query, const Names& candidates) const
{
    if (query.units.empty()) return DistMatch::NoMatch();
    int best = -1;
    int bestDist = 0;
    int bestMatch = -1;
    for (int slot = 0; slot < 2; ++slot) {
        if (slot == disableNamesKey) continue;
        const Name& name = candidates[static_cast<std::size_t>(slot)];
        if (name.units.empty()) continue;
        const int d = UISearch::Levenshtein::DistAdv(query.units, name.units);
        if (best == -1 || d < bestDist) {
            best = slot;
            bestDist = d;
            // The old score belonged to the previous best slot; -1 marks it as not yet computed
            // for this one.
            bestMatch = -1;
        } else if (d == bestDist) {
            if (bestMatch < 0) bestMatch = UISearch::Levenshtein::Match(query, candidates[static_cast<std::size_t>(best)]);
            const int m = UISearch::Levenshtein::Match(query, name);
            if (m > bestMatch) {
                best = slot;
                bestMatch = m;
            }
        }
    }
    if (best == -1) return DistMatch::NoMatch();
    if (bestMatch < 0) bestMatch = UISearch::Levenshtein::Match(query, candidates[static_cast<std::size_t>(best)]);
    return DistMatch{bestDist, bestMatch};
}

void SearchNames::ResultGroup::Search(std::string_view name, ResultRange& range)
{
    Name& query = QueryScratch();
    query.Set(LowerTrimmed(name));
    if (query.units.empty()) return;
    // Half the query length, rounded up: a query of 5 or 6 units gives a limit of 3. Without it,
    // free slots would fill with unrelated names.
    const int limit = static_cast<int>((query.units.size() + 1) / 2);
    if (!initDone) Init();
    for (const int id : ids) {
        const auto it = names.find(id);
        if (it == names.end()) continue;
        const DistMatch d = MinDistFromMultipleNames(query, it->second);
        if (d == DistMatch::NoMatch() || d > DistMatch{limit, 0}) continue;
        range.Check(d, id, type);
    }
}

const std::vector<SearchNames::Result>& SearchNames::ResultGroup::Search(std::string_view name, int size)
{
    if (!initDone) Init();
    Clear(size);
    // The group serves as its own result range here, so its results stay separate from those of
    // the combined search.
    Search(name, *this);
    Sort();
    return results;
}

void SearchNames::BodiesGroup::Init()
{
    if (initDone) return;
    ResultGroup::Init();
    // Slot 0 takes the object name; slot 1 stays empty until UpdateLocalizedNames. This runs once,
    // so bodies that appear later are not added.
    for (const SolarBody* body : HubBodies()) SetNames(body->id, body->gameObject().name, {});
}

void SearchNames::BodiesGroup::UpdateLocalizedNames()
{
    Init();
    const auto& pathOf = ScreenTopicList::BodyTopicPath();
    const Plat::Localization& localization = Plat::Localization::Instance();
    for (const SolarBody* body : HubBodies()) {
        if (names.find(body->id) == names.end()) continue;
        const std::string path = pathOf ? pathOf(*body) : std::string();
        const std::string& translated = path.empty() ? body->gameObject().name : localization.GetTranslation(path);
        // A term without a text names the body by its object name.
        SetName(body->id, 1, translated.empty() ? body->gameObject().name : translated);
    }
    // In English slot 0, the object name, is left out and only slot 1 is compared; in other
    // languages both count.
    disableNamesKey = localization.CurrentLanguageCode() == "en" ? 0 : -1;
}

void SearchNames::ConstellationsGroup::Init()
{
    if (initDone) return;
    ResultGroup::Init();
    // The source must be set before the first use of the group, since initDone prevents a second
    // read.
    if (const EntrySource& source = ConstellationSource())
        for (const NamedEntry& e : source()) SetNames(e.id, e.first, {});
}

void SearchNames::ConstellationsGroup::UpdateLocalizedNames()
{
    Init();
    if (const EntrySource& source = ConstellationSource())
        for (const NamedEntry& e : source())
            if (names.find(e.id) != names.end()) SetName(e.id, 1, e.second);
}

void SearchNames::StarsGroup::Init()
{
    if (initDone) return;
    ResultGroup::Init();
    if (const EntrySource& source = StarSource()) {
        for (const NamedEntry& e : source()) {
            // Entries with two blank names could never match, so they get no id.
            if (UISearch::Trim(e.first).empty() && UISearch::Trim(e.second).empty()) continue;
            SetNames(e.id, e.first, e.second);
        }
    }
}

// -------------------------------------------------------------- distances

int SearchNames::Levenshtein::Dist(std::string_view s, std::string_view t)
{
    Name a, b;
    a.Set(s);
    b.Set(t);
    return UISearch::Levenshtein::Dist(a.units, b.units);
}

int SearchNames::Levenshtein::DistAdv(std::string_view s, std::string_view t)
{
    Name a, b;
    a.Set(s);
    b.Set(t);
    return UISearch::Levenshtein::DistAdv(a.units, b.units);
}

int SearchNames::Levenshtein::Match(std::string_view s, std::string_view t)
{
    return UISearch::Levenshtein::Match(s, t);
}

// ------------------------------------------------------------------ search

SearchNames::EntrySource& SearchNames::ConstellationSource()
{
    static EntrySource source;
    return source;
}

SearchNames::EntrySource& SearchNames::StarSource()
{
    static EntrySource source;
    return source;
}

SearchNames::SearchNames() { A = this; }

SearchNames::~SearchNames()
{
    // Skipped when OnDestroy has already unsubscribed; otherwise the event would keep a handler to
    // a destroyed object.
    if (subscribed_) Plat::Localization::Instance().OnLocalizeEvent -= {this, &SearchNames::UpdateLocalizedNames};
}

void SearchNames::Awake()
{
    A = this;
    Plat::Event<>& ev = Plat::Localization::Instance().OnLocalizeEvent;
    // Removing before adding leaves a single handler even if Awake runs again.
    ev -= {this, &SearchNames::UpdateLocalizedNames};
    ev += {this, &SearchNames::UpdateLocalizedNames};
    subscribed_ = true;
    UpdateLocalizedNames();
}

void SearchNames::OnDestroy()
{
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &SearchNames::UpdateLocalizedNames};
    subscribed_ = false;
}

void SearchNames::UpdateLocalizedNames()
{
    bodies.UpdateLocalizedNames();
    constellations.UpdateLocalizedNames();
    stars.UpdateLocalizedNames();
}

const std::vector<SearchNames::Result>& SearchNames::Search(std::string_view name, int size)
{
    results.Clear(size);
    // With fewer than two characters no group is searched and every returned slot is empty.
    if (Characters(name) > 1) {
        bodies.Search(name, results);
        constellations.Search(name, results);
        stars.Search(name, results);
        results.Sort();
    }
    // The vector always has the requested number of slots, unused ones last with type None, and
    // its contents change with the next search.
    return results.results;
}

}  // namespace CaelixControl
