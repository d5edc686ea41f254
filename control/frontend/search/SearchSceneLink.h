#pragma once
// SearchSceneLink: what the search screens ask of the scene: the name
// search over bodies, constellations and named stars, the bodies with their
// kinds, planets and moons, the star catalogue's constellations and main
// stars, the selected body, and the find step that turns the view to an
// object. Bodies are named by their index in the solar system's body list,
// constellations by their index in the catalogue, stars by their key.
//
// The base answers from what the Control hub holds today: the bodies below
// its solar-system root (names from "objects/list/<name>", kinds from the
// names of the Sun, the planets and the dwarf planets, moons by their place
// below a planet), no constellations or stars, a plain edit-distance name
// search over the bodies and a find step that only logs. The scene's own
// link (the selection hub, the name search, the star catalogue) replaces
// it. Main thread only.

#include "platform/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace CaelixControl {

// One answer of the name search: its kind, the id of its object and its
// distance to the query (smaller is better).
struct SearchResult {
    enum class Type : int { None = 0, Body = 1, Star = 2, Constellation = 3 };
    Type type = Type::None;
    int id = -1;
    int dist = 0;
    friend bool operator==(const SearchResult&, const SearchResult&) = default;
};

class SearchSceneLink {
public:
    enum class BodyKind : int { None = 0, Star = 1, Planet = 2, Moon = 3, Dwarf = 4, Comet = 5 };

    virtual ~SearchSceneLink() = default;

    // The process-wide link (the base until one is installed).
    static SearchSceneLink& Current();
    // Installs a link (not owned; null: the base again).
    static void Install(SearchSceneLink* link);

    // ---- the name search ----
    // Fills `out` with exactly `size` results, best first, unfilled slots
    // (None, -1) last; a name shorter than 2 letters fills none.
    virtual void Search(const std::string& name, int size, std::vector<SearchResult>& out);
    // Edit distance of the query to a candidate; when the first letters
    // agree only the candidate's prefix of the query's length is compared.
    virtual int DistAdv(std::string_view query, std::string_view candidate);

    // ---- bodies ----
    virtual int BodyCount();
    // The object name ("Mars"); empty for an unknown id.
    virtual std::string BodyName(int id);
    virtual int BodyFromName(std::string_view name);
    virtual std::string BodyLocalizedName(int id);
    // The term of the body's name as the scene's labels have it
    // ("objects/list/planets/mars", a moon below its planet); without the
    // scene's body "objects/list/<name in lower case>".
    virtual std::string BodyNameTerm(int id);
    virtual BodyKind Kind(int id);
    // The localised kind ("Moon", "Comet").
    virtual std::string BodyLocalizedKind(int id);
    // Hidden bodies are never listed.
    virtual bool BodyHidden(int id);
    // Whether the current view shows the body (its object active and enabled).
    virtual bool BodyShown(int id);
    // The body's planet (itself for a planet; -1 for none).
    virtual int PlanetOf(int id);
    virtual std::vector<int> Moons(int planet);
    virtual std::vector<int> Planets();
    virtual std::vector<int> DwarfPlanets();
    virtual std::vector<int> Comets();
    // The selected body, or -1.
    virtual int SelectedBody();

    // ---- the star catalogue ----
    virtual int ConstellationCount() { return 0; }
    // The shown name.
    virtual std::string ConstellationName(int) { return {}; }
    // The search's names (lower-cased Latin and localised names).
    virtual std::vector<std::string> ConstellationSearchNames(int) { return {}; }
    // The main star keys, in their order.
    virtual std::vector<int> MainStarKeys() { return {}; }
    // The combined name, and the search's names (proper and simple Bayer).
    virtual std::string StarName(int) { return {}; }
    virtual std::string StarSimpleName(int) { return {}; }
    virtual std::vector<std::string> StarSearchNames(int) { return {}; }
    // Fired when the constellations' shown names change.
    Plat::Event<> constellationNamesChanged;

    // ---- the find step (select the object and turn the view to it) ----
    virtual void FindBody(int id);
    virtual void FindConstellation(int id);
    virtual void FindStar(int key);
};

}  // namespace CaelixControl
