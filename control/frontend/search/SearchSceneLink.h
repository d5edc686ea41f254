#pragma once
// SearchSceneLink: what the search screens ask of the scene: the name
// search over bodies, constellations and named stars, the bodies with their
// kinds, planets and moons, the star catalogue's constellations and main
// stars, the selected body, and the find step that turns the view to an
// object. Bodies are named by their index in the solar system's body list,
// constellations by their index in the catalogue, stars by their key.
//
// The base answers from what the Control scene holds: the bodies below the
// hub's solar-system root (names from their label terms, kinds from the
// bodies), the sky's constellations and stars (StarsList), and the scene's
// name search (SearchNames) over all three; without that search a plain
// edit-distance search over the bodies. Its find step only logs: the
// shell's link finds through the application controller. Main thread only.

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

    // ---- the star catalogue (the Control sky's star lists) ----
    virtual int ConstellationCount();
    // The shown name (Latin or localised, as the settings have it).
    virtual std::string ConstellationName(int id);
    // The search's names (Latin and localised names, without repeats).
    virtual std::vector<std::string> ConstellationSearchNames(int id);
    // The main star keys, in their order.
    virtual std::vector<int> MainStarKeys();
    // The combined name, and the search's names (proper and simple Bayer).
    virtual std::string StarName(int key);
    virtual std::string StarSimpleName(int key);
    virtual std::vector<std::string> StarSearchNames(int key);
    // Fired when the constellations' shown names change.
    Plat::Event<> constellationNamesChanged;

    // ---- the find step (select the object and turn the view to it) ----
    virtual void FindBody(int id);
    virtual void FindConstellation(int id);
    virtual void FindStar(int key);
};

}  // namespace CaelixControl
