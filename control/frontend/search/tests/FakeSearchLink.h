/*
 * Stands in for the scene while a search test runs: constructing the fake makes it the current
 * link, and destroying it puts the base link back. Queries are answered from public tables that a
 * test may edit first, while searches and find steps leave a record to check afterwards. Bodies
 * are named by their position in one table, and several hard-coded lists repeat those positions.
 * Methods not overridden here, such as DistAdv and BodyFromName, still run the base's code.
 */
#pragma once
// A scene link for the search tests: a small solar system (the Sun, the
// Earth with the Moon, Mars with two moons, Jupiter with two moons, Venus,
// Pluto, a comet), constellations and stars, scripted name-search answers,
// and a record of what was found.

#include "control/frontend/search/SearchSceneLink.h"

#include <map>
#include <string>
#include <vector>

namespace CaelixControl::Tests {

class FakeSearchLink : public SearchSceneLink {
public:
    struct Body {
        std::string name;
        BodyKind kind;
        // Index into bodies: a moon holds its planet's, planets and dwarfs hold their own, and the
        // Sun and the comet hold -1.
        int planet;
        bool hidden = false;
        bool shown = true;
    };
    // Append new bodies at the end: the planet fields here and the lists in Planets, DwarfPlanets
    // and Comets hold fixed positions, so an insertion would shift them onto other bodies.
    std::vector<Body> bodies{
        {"Sun", BodyKind::Star, -1},     {"Earth", BodyKind::Planet, 1}, {"Moon", BodyKind::Moon, 1},
        {"Mars", BodyKind::Planet, 3},   {"Phobos", BodyKind::Moon, 3},  {"Deimos", BodyKind::Moon, 3},
        {"Jupiter", BodyKind::Planet, 6}, {"Io", BodyKind::Moon, 6},     {"Europa", BodyKind::Moon, 6},
        {"Venus", BodyKind::Planet, 9},  {"Pluto", BodyKind::Dwarf, 10}, {"CometHalley", BodyKind::Comet, -1},
        {"Saturn", BodyKind::Planet, 12}, {"Titan", BodyKind::Moon, 12},  {"Uranus", BodyKind::Planet, 14},
        {"Miranda", BodyKind::Moon, 14}, {"Neptune", BodyKind::Planet, 16}, {"Triton", BodyKind::Moon, 16},
        {"Proteus", BodyKind::Moon, 16}, {"Ceres", BodyKind::Dwarf, 19},
    };
    // The first name of each entry is the shown one; the search gets the whole entry.
    std::vector<std::vector<std::string>> constellationNames{{"orion", "the hunter"}, {"lyra", "harp"}};
    std::vector<int> starKeys;
    // Keyed by the exact query text, with no folding of case or minimum length.
    std::map<std::string, std::vector<SearchResult>> answers;
    int searches = 0;
    int lastSize = -1;
    std::vector<std::string> found;
    int selected = -1;

    FakeSearchLink()
    {
        for (int k = 0; k < 150; ++k) starKeys.push_back(k);
        Install(this);
    }
    // Resets to the base whichever link is current, so a second fake ending early would also
    // uninstall the first.
    ~FakeSearchLink() override { Install(nullptr); }

    void Search(const std::string& name, int size, std::vector<SearchResult>& out) override
    {
        ++searches;
        lastSize = size;
        // Every slot starts as (None, -1) and the scripted answers overwrite the front: with size
        // 5 and two answers, slots 2 to 4 stay unfilled. Extra answers are dropped. The size must
        // not be negative, as the cast would make it enormous.
        out.assign(static_cast<std::size_t>(size), SearchResult{});
        auto it = answers.find(name);
        if (it == answers.end()) return;
        for (std::size_t i = 0; i < it->second.size() && i < out.size(); ++i) out[i] = it->second[i];
    }
    int BodyCount() override { return static_cast<int>(bodies.size()); }
    std::string BodyName(int id) override { return Valid(id) ? bodies[Index(id)].name : std::string(); }
    std::string BodyLocalizedName(int id) override { return BodyName(id); }
    BodyKind Kind(int id) override { return Valid(id) ? bodies[Index(id)].kind : BodyKind::None; }
    std::string BodyLocalizedKind(int id) override { return Kind(id) == BodyKind::Moon ? "Moon" : "Other"; }
    bool BodyHidden(int id) override { return Valid(id) && bodies[Index(id)].hidden; }
    bool BodyShown(int id) override { return Valid(id) && bodies[Index(id)].shown; }
    int PlanetOf(int id) override { return Valid(id) ? bodies[Index(id)].planet : -1; }
    // Found by scanning the table, so Moons(6) gives 7 and 8, Io and Europa, in table order.
    std::vector<int> Moons(int planet) override
    {
        std::vector<int> out;
        for (int i = 0; i < BodyCount(); ++i)
            if (bodies[Index(i)].kind == BodyKind::Moon && bodies[Index(i)].planet == planet) out.push_back(i);
        return out;
    }
    std::vector<int> Planets() override { return {1, 3, 6, 9, 12, 14, 16}; }
    std::vector<int> DwarfPlanets() override { return {19, 10}; }
    std::vector<int> Comets() override { return {11}; }
    int SelectedBody() override { return selected; }
    int ConstellationCount() override { return static_cast<int>(constellationNames.size()); }
    // Unlike the body queries this has no range check, so the index must be below
    // ConstellationCount.
    std::string ConstellationName(int i) override { return constellationNames[static_cast<std::size_t>(i)][0]; }
    std::vector<std::string> ConstellationSearchNames(int i) override
    {
        return constellationNames[static_cast<std::size_t>(i)];
    }
    std::vector<int> MainStarKeys() override { return starKeys; }
    std::string StarName(int key) override { return key == 3 ? "Sol" : "Star " + std::to_string(key); }
    std::vector<std::string> StarSearchNames(int key) override { return {StarName(key)}; }
    // Bodies are recorded by name, as in "body Mars", but constellations and stars by number, as
    // in "star 3".
    void FindBody(int id) override { found.push_back("body " + BodyName(id)); }
    void FindConstellation(int id) override { found.push_back("constellation " + std::to_string(id)); }
    void FindStar(int key) override { found.push_back("star " + std::to_string(key)); }

private:
    bool Valid(int id) const { return id >= 0 && id < static_cast<int>(bodies.size()); }
    static std::size_t Index(int id) { return static_cast<std::size_t>(id); }
};

}  // namespace CaelixControl::Tests
