/*
 * Answers questions about the scene's bodies and the star catalogue, and turns a typed query into
 * a ranked list of results. Body ids are indexes into the solar system's Bodies list, which is
 * reached through the hub anew at each lookup, so a missing scene simply yields empty answers.
 * Star keys and constellation ids index the catalogue's lists in the same way. Callers go through
 * Current, which gives the installed link or else a plain built-in one. Search prefers the scene's
 * own name search and otherwise ranks the bodies itself with DistAdv.
 */
#include "control/frontend/search/SearchSceneLink.h"

#include "control/render/sky/StarsList.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SearchNames.h"
#include "control/scene/SolarBody.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/Utf8.h"
#include "ui/search/SearchNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace CaelixControl {

namespace {

// Not owned: whoever installs a link keeps it alive until another one, or null, is installed.
SearchSceneLink* installed = nullptr;

const SCSolarSystem* Root()
{
    const Control* hub = Control::A;
    return hub ? hub->solarSystem.get() : nullptr;
}

// The one place where a body id is checked. Negative ids, ids past the end and a missing scene all
// give null, which the callers turn into their own empty answer.
CalcOrbital* Calc(int id)
{
    const SCSolarSystem* root = Root();
    if (!root || id < 0 || id >= static_cast<int>(root->Bodies.size())) return nullptr;
    return root->Bodies[static_cast<std::size_t>(id)].get();
}

// Works byte by byte, which suits the plain names used in translation terms; DistAdv lowers its
// text with the interface's own ToLower.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The order here is the order in which Planets returns its ids. The spelling must match the scene
// objects' names exactly.
constexpr std::array<std::string_view, 8> kPlanets{"Mercury", "Venus",  "Earth",  "Mars",
                                                    "Jupiter", "Saturn", "Uranus", "Neptune"};
constexpr std::array<std::string_view, 5> kDwarfs{"Ceres", "Pluto", "Haumea", "Makemake", "Eris"};

}  // namespace

SearchSceneLink& SearchSceneLink::Current()
{
    static SearchSceneLink base;
    return installed ? *installed : base;
}

// Null brings the built-in link back.
void SearchSceneLink::Install(SearchSceneLink* link) { installed = link; }

// ---- the name search ----------------------------------------------------------

int SearchSceneLink::DistAdv(std::string_view query, std::string_view candidate)
{
    // Letter case never counts: the shown names keep theirs.
    std::u32string s, t;
    // Compared as decoded characters, so a wrong accented letter costs one edit and not one for
    // each of its bytes.
    Plat::Utf8::Decode(Caelix::UI::SearchNames::ToLower(query), s);
    Plat::Utf8::Decode(Caelix::UI::SearchNames::ToLower(candidate), t);
    // Lets an unfinished word match. With equal first letters the candidate is cut to the query's
    // length, so "jup" against "Jupiter" costs 0 instead of 4. With different first letters the
    // whole candidate counts: "upi" costs 4.
    if (!s.empty() && !t.empty() && s[0] == t[0] && t.size() > s.size()) t.resize(s.size());
    // Edit distance kept in two rows: prev holds the costs for one query letter fewer, cur the row
    // being filled. The first row is the cost of building each candidate prefix from nothing.
    std::vector<int> prev(t.size() + 1), cur(t.size() + 1);
    for (std::size_t j = 0; j <= t.size(); ++j) prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= s.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= t.size(); ++j) {
            const int cost = s[i - 1] == t[j - 1] ? 0 : 1;
            // The cheapest of dropping a query letter, adding a candidate letter, or matching or
            // replacing one. Two swapped letters therefore cost 2, as in "mras" for "Mars".
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
        }
        std::swap(prev, cur);
    }
    // After the last swap the finished row is in prev. For an empty query the loop never runs and
    // this gives the candidate's length.
    return prev[t.size()];
}

void SearchSceneLink::Search(const std::string& name, int size, std::vector<SearchResult>& out)
{
    // The list always has exactly the requested number of slots, and the unused ones keep their
    // default value. A negative size counts as zero.
    out.assign(static_cast<std::size_t>(std::max(size, 0)), SearchResult{});
    std::u32string letters;
    Plat::Utf8::Decode(name, letters);
    // Counted in characters, not bytes, so a single accented letter is still too short to search
    // for.
    if (letters.size() < 2 || size <= 0) return;
    // The scene's name search over the bodies, the constellations and the
    // named stars, when the scene has one. Hidden bodies are left out (one
    // slot more is asked for each, so the list stays full).
    if (SearchNames* names = SearchNames::A.get()) {
        const SCSolarSystem* root = Root();
        int hidden = 0;
        if (root)
            for (const Plat::Ref<SolarBody>& b : root->SolarBodies)
                if (const SolarBody* body = b.get(); body && body->hideBody.v) ++hidden;
        // With 10 slots and 3 hidden bodies, 13 results are asked for; even if all 3 hidden ones
        // are among them, 10 remain.
        const std::vector<SearchNames::Result>& found = names->Search(name, size + hidden);
        std::size_t n = 0;
        for (const SearchNames::Result& r : found) {
            if (n >= out.size()) break;
            SearchResult res;
            res.dist = r.dist.dist;
            switch (r.type) {
                case SearchNames::Result::Type::Body: {
                    // Here the id is an index into SolarBodies, a different list from Bodies. It
                    // is translated through the object's name into the id the rest of this class
                    // uses.
                    const SolarBody* body = root && r.id >= 0 && r.id < static_cast<int>(root->SolarBodies.size())
                                                ? root->SolarBodies[static_cast<std::size_t>(r.id)].get()
                                                : nullptr;
                    // This continue belongs to the loop, not the switch: the result is skipped
                    // without using up a slot.
                    if (!body || body->hideBody.v) continue;
                    res.type = SearchResult::Type::Body;
                    res.id = BodyFromName(body->gameObject().name);
                    if (res.id < 0) continue;
                    break;
                }
                case SearchNames::Result::Type::Star: res.type = SearchResult::Type::Star; res.id = r.id; break;
                case SearchNames::Result::Type::Constellation:
                    res.type = SearchResult::Type::Constellation;
                    res.id = r.id;
                    break;
                case SearchNames::Result::Type::None: continue;
            }
            // The slot counter moves only for accepted results, so the filled slots come first
            // without gaps.
            out[n++] = res;
        }
        return;
    }
    // Reached only without a scene name search; this way finds bodies but no stars or
    // constellations.
    const std::string query = Lower(name);
    std::vector<SearchResult> all;
    for (int id = 0; id < BodyCount(); ++id) {
        if (BodyHidden(id)) continue;
        // The translated name and the scene name are both tried and the closer one counts, so
        // either can be typed in any language.
        const int d = std::min(DistAdv(query, Lower(BodyLocalizedName(id))), DistAdv(query, Lower(BodyName(id))));
        // Only names that share most of the query count as matches.
        if (d * 2 > static_cast<int>(letters.size())) continue;
        // A query of 5 letters gets here with a distance of up to 2; 3 is too far.
        all.push_back({SearchResult::Type::Body, id, d});
    }
    // The stable sort keeps equally close bodies in id order, so the same query gives the same
    // list.
    std::stable_sort(all.begin(), all.end(), [](const SearchResult& a, const SearchResult& b) { return a.dist < b.dist; });
    for (std::size_t i = 0; i < all.size() && i < out.size(); ++i) out[i] = all[i];
}

// ---- bodies -------------------------------------------------------------------

int SearchSceneLink::BodyCount()
{
    const SCSolarSystem* root = Root();
    return root ? static_cast<int>(root->Bodies.size()) : 0;
}

std::string SearchSceneLink::BodyName(int id)
{
    const CalcOrbital* c = Calc(id);
    return c ? c->sceneObject().name : std::string();
}

// An exact, case-sensitive comparison that goes through all bodies; the first match wins and -1
// means none.
int SearchSceneLink::BodyFromName(std::string_view name)
{
    for (int id = 0; id < BodyCount(); ++id)
        if (BodyName(id) == name) return id;
    return -1;
}

std::string SearchSceneLink::BodyLocalizedName(int id)
{
    const std::string name = BodyName(id);
    std::string text;
    // The body's name term as the scene's labels have it, else the plain one.
    const std::string term = BodyNameTerm(id);
    if (!term.empty() && Plat::Localization::Instance().TryGetTranslation(term, text) && !text.empty()) return text;
    if (!name.empty() && Plat::Localization::Instance().TryGetTranslation("objects/list/" + Lower(name), text) &&
        !text.empty())
        return text;
    return name;
}

// The solar system's own term comes first, then one built from the object's name. An id without a
// body gives an empty term, which BodyLocalizedName takes as a sign to go on to its next choice.
std::string SearchSceneLink::BodyNameTerm(int id)
{
    const SCSolarSystem* root = Root();
    const CalcOrbital* c = Calc(id);
    if (SolarBody* body = root && c ? c->sceneObject().GetComponent<SolarBody>() : nullptr) {
        std::string term = root->GetBodyTopic_LocalizedPath(body);
        if (!term.empty()) return term;
    }
    const std::string name = BodyName(id);
    return name.empty() ? std::string() : "objects/list/" + Lower(name);
}

SearchSceneLink::BodyKind SearchSceneLink::Kind(int id)
{
    const CalcOrbital* c = Calc(id);
    if (!c) return BodyKind::None;
    // A plain cast, so BodyKind must keep the same numbers as the body's own type. The name rules
    // below serve only objects without a SolarBody.
    if (const SolarBody* b = c->sceneObject().GetComponent<SolarBody>()) return static_cast<BodyKind>(b->type);
    const std::string& name = c->sceneObject().name;
    if (name == "Sun") return BodyKind::Star;
    if (std::find(kPlanets.begin(), kPlanets.end(), name) != kPlanets.end()) return BodyKind::Planet;
    if (std::find(kDwarfs.begin(), kDwarfs.end(), name) != kDwarfs.end()) return BodyKind::Dwarf;
    if (name.rfind("Comet", 0) == 0) return BodyKind::Comet;
    // Whatever no rule above has claimed counts as a moon, so a new planet or dwarf without a
    // SolarBody needs an entry in the name lists.
    return BodyKind::Moon;
}

std::string SearchSceneLink::BodyLocalizedKind(int id)
{
    // The kind as the solar system names it ("Moon of Jupiter", "Gas giant").
    const SCSolarSystem* root = Root();
    const CalcOrbital* c = Calc(id);
    if (SolarBody* body = root && c ? c->sceneObject().GetComponent<SolarBody>() : nullptr)
        return root->GetBodyTypeTopic(body);
    const char* term = nullptr;
    switch (Kind(id)) {
        case BodyKind::Star: term = "objects/types/star"; break;
        case BodyKind::Planet: term = "objects/types/planet"; break;
        case BodyKind::Moon: term = "objects/types/moon"; break;
        case BodyKind::Dwarf: term = "objects/types/dwarfPlanet"; break;
        case BodyKind::Comet: term = "objects/types/comet"; break;
        // Leaves before the lookup, which would otherwise be given a null term.
        case BodyKind::None: return {};
    }
    return Plat::Localization::Instance().GetTranslation(term);
}

bool SearchSceneLink::BodyHidden(int id)
{
    const CalcOrbital* c = Calc(id);
    const SolarBody* b = c ? c->sceneObject().GetComponent<SolarBody>() : nullptr;
    return b && b->hideBody.v;
}

// Looks at whether the object is active and its orbit component enabled; the hidden mark read by
// BodyHidden plays no part.
bool SearchSceneLink::BodyShown(int id)
{
    const CalcOrbital* c = Calc(id);
    return c && c->sceneObject().activeInHierarchy() && c->enabled();
}

// Planets and dwarfs are their own planet. A moon belongs to the body named like its direct parent
// object, and stars and comets give -1.
int SearchSceneLink::PlanetOf(int id)
{
    const BodyKind k = Kind(id);
    if (k == BodyKind::Planet || k == BodyKind::Dwarf) return id;
    if (k != BodyKind::Moon) return -1;
    const CalcOrbital* c = Calc(id);
    const Plat::SceneObject* parent = c ? c->sceneObject().parent() : nullptr;
    return parent ? BodyFromName(parent->name) : -1;
}

std::vector<int> SearchSceneLink::Moons(int planet)
{
    std::vector<int> out;
    // Needed because PlanetOf gives -1 for a moon whose parent is no body; without this test a
    // call with -1 would collect those moons.
    if (planet < 0) return out;
    for (int id = 0; id < BodyCount(); ++id)
        if (id != planet && Kind(id) == BodyKind::Moon && PlanetOf(id) == planet) out.push_back(id);
    return out;
}

std::vector<int> SearchSceneLink::Planets()
{
    std::vector<int> out;
    // Goes by the name list instead of Kind, which fixes the order; planets absent from the scene
    // are left out.
    for (std::string_view name : kPlanets)
        if (const int id = BodyFromName(name); id >= 0) out.push_back(id);
    return out;
}

std::vector<int> SearchSceneLink::DwarfPlanets()
{
    std::vector<int> out;
    for (std::string_view name : kDwarfs)
        if (const int id = BodyFromName(name); id >= 0) out.push_back(id);
    return out;
}

std::vector<int> SearchSceneLink::Comets()
{
    std::vector<int> out;
    for (int id = 0; id < BodyCount(); ++id)
        if (Kind(id) == BodyKind::Comet) out.push_back(id);
    return out;
}

// The built-in link follows no selection, so it answers as if no body were selected.
int SearchSceneLink::SelectedBody() { return -1; }

// ---- the star catalogue -------------------------------------------------------

namespace {

// The pointer leads into the catalogue's own list and should not be kept, since a change of the
// list could move its entries.
ConstellationInfo* Constellation(int id)
{
    std::vector<ConstellationInfo>& all = StarsList::Constellations();
    return id >= 0 && id < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(id)] : nullptr;
}

StarInfo* Star(int key)
{
    std::vector<StarInfo>& all = StarsList::Stars();
    return key >= 0 && key < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(key)] : nullptr;
}

// The names without blanks and repeats (letter case ignored), in order.
std::vector<std::string> Distinct(std::initializer_list<std::string_view> names)
{
    std::vector<std::string> out;
    std::vector<std::string> lower;
    for (std::string_view n : names) {
        const std::string_view t = Caelix::UI::SearchNames::Trim(n);
        if (t.empty()) continue;
        // Compared in lower case but returned as first spelled: "Orion" and " orion " give just
        // "Orion".
        std::string l = Caelix::UI::SearchNames::ToLower(t);
        if (std::find(lower.begin(), lower.end(), l) != lower.end()) continue;
        lower.push_back(std::move(l));
        // The text is copied here, so the names passed in need to last only for the call.
        out.emplace_back(t);
    }
    return out;
}

}  // namespace

int SearchSceneLink::ConstellationCount() { return static_cast<int>(StarsList::Constellations().size()); }

std::string SearchSceneLink::ConstellationName(int id)
{
    const ConstellationInfo* c = Constellation(id);
    if (!c) return {};
    // The current display name wins, then the translated one, then the Latin one.
    if (!c->nameActual.empty()) return c->nameActual;
    return c->nameLocalized.empty() ? c->nameLatin : c->nameLocalized;
}

std::vector<std::string> SearchSceneLink::ConstellationSearchNames(int id)
{
    const ConstellationInfo* c = Constellation(id);
    if (!c) return {};
    return Distinct({c->nameLatin, c->nameLocalized});
}

std::vector<int> SearchSceneLink::MainStarKeys() { return StarsList::StarKeysMain(); }

std::string SearchSceneLink::StarName(int key)
{
    StarInfo* s = Star(key);
    return s ? s->NameComb() : std::string();
}

std::string SearchSceneLink::StarSimpleName(int key)
{
    StarInfo* s = Star(key);
    return s ? s->NameBayerSimple() : std::string();
}

std::vector<std::string> SearchSceneLink::StarSearchNames(int key)
{
    StarInfo* s = Star(key);
    if (!s) return {};
    return Distinct({s->Name, s->NameBayerSimple()});
}

// The built-in link only logs the three find requests and moves nothing in the scene.
void SearchSceneLink::FindBody(int id) { Plat::Log::Info("search: find body [{}]", BodyName(id)); }
void SearchSceneLink::FindConstellation(int id) { Plat::Log::Info("search: find constellation [{}]", id); }
void SearchSceneLink::FindStar(int key) { Plat::Log::Info("search: find star [{}]", key); }

}  // namespace CaelixControl
