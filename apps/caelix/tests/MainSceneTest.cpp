// The main scene as the program loads it, in the test host with the
// recording graphics device: it starts the application engine without
// errors, holds every body of the solar system at its place at the date, and
// its view fills its groups with bodies and orbit paths.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "app/shell/SKV3Options.h"
#include "app/shell/ViewPresets.h"
#include "platform/storage/PlayerPrefs.h"

#include "engine/Body.h"
#include "engine/PathLine.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "engine/base/MSpace.h"
#include "orbits/Calc.h"
#include "orbits/CalcTle.h"
#include "platform/time/DateTime.h"
#include "sky/StarsGroup.h"
#include "platform/gfx/Graphics.h"
#include "platform/text/TextComponent.h"
#include "platform/text/gfx/TextRenderer.h"
#include "view_addons/topics/BodyTopic.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/DSOTopics.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/overlays/PositionLines.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>
#include <set>
#include <string>

namespace Caelix::Program::Tests {
namespace {

constexpr double kAuIn1e11m = 1.495978707;
// Julian date of engine day 0 (1999-12-31 00:00 UTC).
constexpr double kJdOfDay0 = 2451543.5;
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

TEST_F(MainSceneTest, StartsTheApplicationEngineWithoutErrors)
{
    ASSERT_TRUE(Load());
    host.Step(3);
    EXPECT_EQ(Engine::Instance(), engine) << logs.Dump();
    EXPECT_TRUE(logs.Contains("___Engine StartEngine()"));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
    EXPECT_EQ(logs.Count(Plat::LogLevel::Warning), 0u) << logs.Dump();
    EXPECT_EQ(logs.Count(Plat::LogLevel::Info, "Visitor location look-up off: no web host set"), 1u) << logs.Dump();
}

TEST_F(MainSceneTest, HoldsEveryBodyWithItsKindAndParent)
{
    ASSERT_TRUE(Load());
    host.Step(1);
    const View::ElementsCategorized& all = view->elementsAll;
    struct Kind {
        const char* id;
        Body::BodyType type;
        const char* parent;
    } kinds[] = {
        {"sun", Body::BodyType::Star, ""},
        {"mercury", Body::BodyType::Planet, "sun"},
        {"venus", Body::BodyType::Planet, "sun"},
        {"earth", Body::BodyType::Planet, "sun"},
        {"mars", Body::BodyType::Planet, "sun"},
        {"jupiter", Body::BodyType::Planet, "sun"},
        {"saturn", Body::BodyType::Planet, "sun"},
        {"uranus", Body::BodyType::Planet, "sun"},
        {"neptune", Body::BodyType::Planet, "sun"},
        {"ceres", Body::BodyType::Dwarf, "sun"},
        {"pluto", Body::BodyType::Dwarf, "sun"},
        {"eris", Body::BodyType::Dwarf, "sun"},
        {"haumea", Body::BodyType::Dwarf, "sun"},
        {"makemake", Body::BodyType::Dwarf, "sun"},
        {"moon", Body::BodyType::Moon, "earth"},
        {"phobos", Body::BodyType::Moon, "mars"},
        {"io", Body::BodyType::Moon, "jupiter"},
        {"titan", Body::BodyType::Moon, "saturn"},
        {"titania", Body::BodyType::Moon, "uranus"},
        {"triton", Body::BodyType::Moon, "neptune"},
        {"halley", Body::BodyType::Comet, "sun"},
        {"ison", Body::BodyType::Comet, "sun"},
        {"voyager1", Body::BodyType::Spacecraft, "sun"},
        {"newhorizons", Body::BodyType::Spacecraft, "sun"},
    };
    for (const Kind& k : kinds) {
        auto it = all.bodyIDDict.find(k.id);
        ASSERT_NE(it, all.bodyIDDict.end()) << k.id;
        const Body* b = it->second;
        EXPECT_EQ(b->type, k.type) << k.id;
        const Element* parent = b->parentTarget().GetElementOrElementGroup();
        EXPECT_EQ(parent ? parent->id : std::string(), k.parent) << k.id;
    }
    EXPECT_EQ(all.planets.size(), 8u);
    EXPECT_EQ(all.dwarfs.size(), 5u);
    EXPECT_EQ(all.moons.size(), 23u);
    EXPECT_EQ(all.comets.size(), 9u);
    // The three spacecraft with tables, then the Earth satellites that the
    // engine's set-up made from the packed element sets (the ISS among them).
    EXPECT_GE(all.spacecrafts.size(), 3u + 30u);
    auto iss = all.bodyIDDict.find("iss");
    ASSERT_NE(iss, all.bodyIDDict.end());
    const Element* issParent = iss->second->parentTarget().GetElementOrElementGroup();
    EXPECT_EQ(issParent ? issParent->id : std::string(), "earth");
}

// The planets against ERFA's planetary theory at the scene's date: the
// distance from the Sun, and the angle each makes with the Earth as seen
// from the Sun (which holds whatever the axes of the two frames are).
TEST_F(MainSceneTest, PlanetsStandWhereTheirOrbitsSayAtTheDate)
{
    ASSERT_TRUE(Load());
    host.Step(2);
    Date* date = engine->date.get();
    ASSERT_NE(date, nullptr);
    const double jd = date->jd;
    ASSERT_TRUE(std::isfinite(jd));

    double earthPv[2][3], earthBary[2][3];
    eraEpv00(kJdOfDay0, jd, earthPv, earthBary);
    Body* earth = view->elementsAll.bodyIDDict.at("earth");
    const Plat::Vector3 earthAu = earth->position().GetVector(11) / static_cast<float>(kAuIn1e11m);

    struct Planet {
        const char* id;
        int erfa;            // eraPlan94 number; 0: the Earth itself
        double distanceTol;  // AU
        double angleTol;     // degrees
    } planets[] = {
        {"mercury", 1, 0.002, 0.2}, {"venus", 2, 0.002, 0.2}, {"earth", 0, 0.002, 0.0}, {"mars", 4, 0.003, 0.2},
        {"jupiter", 5, 0.01, 0.4},  {"saturn", 6, 0.02, 0.4}, {"uranus", 7, 0.05, 0.3}, {"neptune", 8, 0.05, 0.3},
    };
    auto length = [](const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
    for (const Planet& p : planets) {
        Body* b = view->elementsAll.bodyIDDict.at(p.id);
        // The body took its place from its orbit component at the date.
        const Calc* calc = b->calc();
        ASSERT_NE(calc, nullptr) << p.id;
        EXPECT_DOUBLE_EQ(calc->jd, jd) << p.id;

        double ref[2][3];
        if (p.erfa == 0) {
            for (int i = 0; i < 3; ++i) ref[0][i] = earthPv[0][i];
        } else {
            ASSERT_EQ(eraPlan94(kJdOfDay0, jd, p.erfa, ref), 0) << p.id;
        }
        const Plat::Vector3 au = b->position().GetVector(11) / static_cast<float>(kAuIn1e11m);
        EXPECT_NEAR(au.magnitude(), length(ref[0]), p.distanceTol) << p.id;
        if (p.erfa == 0) continue;
        const double cosRef = (ref[0][0] * earthPv[0][0] + ref[0][1] * earthPv[0][1] + ref[0][2] * earthPv[0][2]) /
                              (length(ref[0]) * length(earthPv[0]));
        const double cosOurs = Plat::Vector3::Dot(au, earthAu) / (au.magnitude() * earthAu.magnitude());
        const double angleRef = std::acos(std::fmin(1.0, std::fmax(-1.0, cosRef))) * kDegrees;
        const double angleOurs = std::acos(std::fmin(1.0, std::fmax(-1.0, cosOurs))) * kDegrees;
        EXPECT_NEAR(angleOurs, angleRef, p.angleTol) << p.id;
    }
}

// The Earth's satellites: a body keeps the span of days its element set
// covers, so its answer for a day must stay its orbit component's own,
// across jumps out of the span and back, and after the component's lines
// are cleared and fetched again.
TEST_F(MainSceneTest, SatellitesShowOnTheDaysTheirElementSetsCoverAcrossDateJumps)
{
    // The packed sets are of January 2018.
    host.SetUtcNow(Plat::DateTime(2018, 1, 20, 12, 0, 0, Plat::DateTimeKind::Utc));
    ASSERT_TRUE(Load());
    host.Step(3);
    const double now = engine->date->jd;
    // Each one's span is known once its lines are built (on the first ask).
    std::vector<std::pair<Body*, CalcTle*>> satellites;
    for (Body* b : view->elementsAll.bodies) {
        Calc* c = b ? b->calc() : nullptr;
        CalcTle* tle = c ? c->tle() : nullptr;
        if (!tle || b->id == "iss") continue;
        b->IsJDAllowed(now);
        if (std::isfinite(tle->jdMin) && std::isfinite(tle->jdMax)) satellites.emplace_back(b, tle);
    }
    ASSERT_GT(satellites.size(), 10u);
    // Within each one's span, a day past its end, a day before its start,
    // and within again; twice over, so the second round reads what the
    // bodies kept.
    for (int round = 0; round < 2; ++round) {
        for (auto [body, tle] : satellites) {
            const double lo = tle->jdMin, hi = tle->jdMax;
            const struct {
                const char* what;
                double jd;
                bool shown;
            } days[] = {{"within", 0.5 * (lo + hi), true},
                        {"a day past the end", hi + 1.0, false},
                        {"a day before the start", lo - 1.0, false},
                        {"at the end", hi, true},
                        {"within again", 0.5 * (lo + hi), true}};
            for (const auto& day : days) {
                EXPECT_EQ(body->IsJDAllowed(day.jd), day.shown) << body->id << ", " << day.what;
                EXPECT_EQ(tle->IsJDAllowed(day.jd), day.shown) << body->id << ", " << day.what;
            }
        }
    }
    int shownNow = 0;
    for (auto [body, tle] : satellites) shownNow += body->IsJDAllowed(now) ? 1 : 0;
    EXPECT_GT(shownNow, 0);
    // A component's lines cleared: the body asks again, and the lines come
    // back from the element sets.
    for (auto [body, tle] : satellites) {
        tle->Clear();
        EXPECT_EQ(body->IsJDAllowed(now), tle->IsJDAllowed(now)) << body->id;
    }
    host.Step(1);
    int shownAfter = 0;
    for (auto [body, tle] : satellites) shownAfter += body->IsJDAllowed(now) ? 1 : 0;
    EXPECT_EQ(shownAfter, shownNow);
}

TEST_F(MainSceneTest, ViewShowsTheSunAndPlanetsWithPathsFromAboveTheEcliptic)
{
    ASSERT_TRUE(Load());
    host.Step(5);
    // The orbit interaction is the one mode, the camera on the Earth.
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->initDone);
    EXPECT_TRUE(list->interactOrbit->sceneObject().activeSelf());
    EXPECT_FALSE(list->interactLook->sceneObject().activeSelf());
    EXPECT_EQ(view->target().focus().GetElement(), view->elementsAll.bodyIDDict.at("earth"));
    const Plat::Vector3 camera = view->target().position().GetVector(11);
    EXPECT_GT(camera.y, 0.5f * camera.magnitude()) << "the camera looks down on the ecliptic";

    ASSERT_FALSE(view->groups.empty());
    EXPECT_LE(view->groups.size(), 12u);
    std::set<std::string> attached;
    std::set<std::string> paths;
    for (Element* e : view->elements) {
        EXPECT_NE(e->viewGroup.get(), nullptr) << e->id;
        if (auto* path = dynamic_cast<PathLine*>(e)) {
            if (Body* b = path->pathBody.get()) paths.insert(b->id);
        } else {
            attached.insert(e->id);
        }
    }
    std::string seen;
    for (const std::string& id : attached) seen += id + " ";
    for (const char* id : {"sun", "mercury", "venus", "earth", "mars"}) {
        EXPECT_EQ(attached.count(id), 1u) << id << " not among " << seen;
    }
    for (const char* id : {"mercury", "venus", "earth", "mars", "jupiter"}) {
        EXPECT_EQ(paths.count(id), 1u) << "orbit path of " << id;
    }
    // The Sun lights the scene.
    ASSERT_FALSE(view->lightSources.empty());
    EXPECT_EQ(view->lightSources.front()->id, "sun");
}

// What an orbit path shows in a frame, and what a full measure of its points
// gives in the same frame (the path's kept measure defeated by moving one
// point by a float's step and back).
struct PathState {
    bool drawn = false;
    std::vector<bool> visible;
    float nearSize = 0.0f, farSize = 0.0f;
    int nearSpace = 0, farSpace = 0;
    std::vector<Plat::Vector3> linePoints;
    std::vector<Plat::Color32> colors;
    bool operator==(const PathState& o) const
    {
        const auto samePoints = [](const std::vector<Plat::Vector3>& a, const std::vector<Plat::Vector3>& b) {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
            return true;
        };
        return drawn == o.drawn && visible == o.visible && nearSize == o.nearSize && farSize == o.farSize &&
               nearSpace == o.nearSpace && farSpace == o.farSpace && samePoints(linePoints, o.linePoints) &&
               colors == o.colors;
    }
};

PathState StateOf(PathLine& path, bool drawn)
{
    PathLine::DatePoints& dp = *path.datePoints;
    PathState s;
    s.drawn = drawn;
    s.visible.assign(dp.pointsVisible.begin(), dp.pointsVisible.end());
    s.nearSize = path.viewNear.size();
    s.nearSpace = path.viewNear.space();
    s.farSize = path.viewFar.size();
    s.farSpace = path.viewFar.space();
    s.linePoints = dp.linePoints;
    s.colors = path.colors;
    return s;
}

PathState MeasuredAfresh(PathLine& path, View& view)
{
    PathLine::DatePoints& dp = *path.datePoints;
    const Plat::Vector3 kept = dp.points[0];
    dp.points[0].x = std::nextafter(kept.x, std::numeric_limits<float>::infinity());
    path.UpdateViewNearFar(view);
    dp.points[0] = kept;
    const bool drawn = path.UpdateViewNearFar(view);
    path.FinalizeView();
    return StateOf(path, drawn);
}

// Orbit paths keep their measure while nothing moves: after a zoom, a jump
// of the clock and a turn of the camera a frame still shows what a full
// measure of the points gives, and each change moves what is shown.
TEST_F(MainSceneTest, OrbitPathsShowTheirFreshMeasureAfterTheCameraOrTheClockMoves)
{
    ASSERT_TRUE(Load());
    host.Step(5);
    Element* mars = view->elementsAll.bodyIDDict.at("mars");
    ASSERT_NE(mars, nullptr);
    PathLine* path = mars->body()->pathLine.get();
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->datePoints, nullptr);
    ASSERT_GE(path->datePoints->points.size(), 2u);
    const auto shown = [&] { return StateOf(*path, path->viewGroup.get() != nullptr); };

    const PathState start = shown();
    ASSERT_TRUE(start.drawn) << "the orbit of Mars is on screen from the start";
    EXPECT_TRUE(MeasuredAfresh(*path, *view) == start);
    host.Step(3);
    EXPECT_TRUE(shown() == MeasuredAfresh(*path, *view)) << "still";

    // Zoomed out.
    view->target().position().vector(view->target().position().vector() * 2.0f);
    host.Step(2);
    const PathState zoomed = shown();
    EXPECT_FALSE(zoomed == start);
    EXPECT_TRUE(zoomed == MeasuredAfresh(*path, *view)) << "zoomed";

    // Forty days on: Mars and its path's points move.
    const double jd = engine->date->jd;
    engine->date->Pause();
    engine->date->SetJDate(jd + 40.0);
    host.Step(2);
    ASSERT_GT(engine->date->jd, jd + 39.0);
    const PathState later = shown();
    EXPECT_FALSE(later.linePoints == zoomed.linePoints && later.visible == zoomed.visible);
    EXPECT_TRUE(later == MeasuredAfresh(*path, *view)) << "later";

    // Seen from a little further round the focus.
    view->target().position().vector(Plat::Quaternion::AngleAxis(20.0f, Plat::Vector3::up) *
                                     view->target().position().vector());
    view->target().SetRotationTowardsCenter();
    host.Step(2);
    const PathState turned = shown();
    EXPECT_FALSE(turned == later);
    EXPECT_TRUE(turned == MeasuredAfresh(*path, *view)) << "turned";
    EXPECT_EQ(UnexpectedErrors(), "");
}

// The label add-on is on from the start: the planets in view carry their
// English names at their bodies, on their bodies' layers, and the text
// renderer on the add-on's object draws them.
TEST_F(MainSceneTest, LabelsThePlanetsInViewWithTheirNames)
{
    // At real sizes (the user's saved choice): the labels sit at the bodies.
    Plat::PlayerPrefs::SetString(SKV3::SKV3Options::SavedOptionsKey,
                                 "schematizeSizesSolarSystem=0|schematizeSizesSolarSystemArchive=0");
    const bool loaded = Load();
    Plat::PlayerPrefs::DeleteKey(SKV3::SKV3Options::SavedOptionsKey);
    ASSERT_TRUE(loaded);
    host.Step(5);
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    auto* labels = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get());
    ASSERT_NE(labels, nullptr) << "the scene's label add-on is the real one";
    EXPECT_TRUE(labels->sceneObject().activeInHierarchy());
    ViewAddons::ScreenTopics::BodyTopics* bodies = labels->bodyTopics.get();
    ASSERT_NE(bodies, nullptr);

    struct Named {
        const char* id;
        const char* name;
    } planets[] = {{"mercury", "Mercury"}, {"venus", "Venus"}, {"earth", "Earth"}, {"mars", "Mars"}};
    for (const Named& p : planets) {
        Body* b = view->elementsAll.bodyIDDict.at(p.id);
        ViewAddons::ScreenTopics::BodyTopic* t = bodies->GetTopicID(b);
        ASSERT_NE(t, nullptr) << p.id;
        EXPECT_TRUE(t->sceneObject().activeInHierarchy()) << p.id;
        ASSERT_NE(t->text(), nullptr) << p.id;
        EXPECT_EQ(t->text()->text(), p.name);
        ASSERT_NE(b->viewGroup.get(), nullptr) << p.id;
        EXPECT_EQ(t->sceneObject().layer(), b->viewGroup->layer) << p.id;
        // Below the body, close to it: within a tenth of its distance.
        const Plat::Vector3 at = t->transform().position();
        const Plat::Vector3 body = b->transformPosition();
        EXPECT_LT((at - body).magnitude(), 0.1f * body.magnitude()) << p.id;
    }
    auto* text = labels->GetComponent<Plat::TextRenderer>();
    ASSERT_NE(text, nullptr);
    Plat::Graphics::RenderFrame(host.scene());
    EXPECT_GE(text->drawnTextCount(), 4u);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// The default start (the solar-system preset's schematic sizes, the Earth
// the focus, nothing selected) names the Sun and the inner planets: the
// enlarged Moon beside the Earth, too near on screen for a label of its
// own, leaves the Earth named, and the planets around the Sun leave the Sun
// named; the same names stay once the sizes are real again.
TEST_F(MainSceneTest, DefaultStartNamesTheSunAndInnerPlanetsAtSchematicAndRealSizes)
{
    ASSERT_TRUE(Load());
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    auto* labels = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get());
    ASSERT_NE(labels, nullptr);
    ViewAddons::ScreenTopics::BodyTopics* bodies = labels->bodyTopics.get();
    ASSERT_NE(bodies, nullptr);
    ASSERT_NE(list->schematizer.get(), nullptr);
    Plat::SceneObject& schem = list->schematizer->sceneObject();
    ASSERT_NE(engine->options, nullptr);
    Body* moon = view->elementsAll.bodyIDDict.at("moon");
    const auto shown = [&](const char* id) {
        ViewAddons::ScreenTopics::BodyTopic* t = bodies->GetTopicID(view->elementsAll.bodyIDDict.at(id));
        return t && t->sceneObject().activeInHierarchy();
    };
    const auto unnamed = [&] {
        std::string out;
        for (const char* id : {"sun", "mercury", "venus", "earth", "mars"})
            if (!shown(id)) out += std::string(id) + " ";
        return out;
    };
    // Schematic sizes from the start: the Moon is drawn beside the Earth.
    for (int i = 0; i < 600 && !(schem.activeSelf() && moon->view); ++i) host.Step();
    ASSERT_TRUE(schem.activeSelf());
    ASSERT_TRUE(moon->view) << "the enlarged Moon is drawn";
    host.Step(5);
    EXPECT_EQ(unnamed(), "") << "not named at schematic sizes";

    engine->options->schematizeSizesSolarSystem.v(0.0f);
    engine->options->schematizeSizesSolarSystemArchive.v(0.0f);
    for (int i = 0; i < 600 && schem.activeSelf(); ++i) host.Step();
    ASSERT_FALSE(schem.activeSelf());
    host.Step(5);
    EXPECT_EQ(unnamed(), "") << "not named at real sizes";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Body names that would print over each other give way: seen from 4 to 7 AU
// out, the Sun keeps its name and Mercury beside it loses its own; from far
// outside the planets' orbits, no two names stand closer than the crowding
// angle (6 degrees at a 60-degree field of view), Pluto, Haumea and Makemake
// included.
// The body and deep-sky families of the main scene hide the loser of two
// crowded names (Bode's Galaxy and the Cigar Galaxy, half a degree apart on
// the sky, printed over each other without it).
TEST_F(MainSceneTest, BodyAndDeepSkyFamiliesHideCrowdedNames)
{
    ASSERT_TRUE(Load());
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    auto* labels = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get());
    ASSERT_NE(labels, nullptr);
    ASSERT_NE(labels->bodyTopics.get(), nullptr);
    ASSERT_NE(labels->dsoTopics.get(), nullptr);
    EXPECT_TRUE(labels->bodyTopics->hideCloseTopics);
    EXPECT_TRUE(labels->dsoTopics->hideCloseTopics);
}

struct CrowdedNamesCase {
    double distance;  // x 1e11 m from the Sun
    double latitude;
    bool realSizes;
};

class MainSceneCrowdedNames : public MainSceneTest, public ::testing::WithParamInterface<CrowdedNamesCase> {};

TEST_P(MainSceneCrowdedNames, GiveWaySeenFromAfar)
{
    const CrowdedNamesCase c = GetParam();
    realSizes = c.realSizes;
    ASSERT_TRUE(Load(nlohmann::json{{"_sphere", {200.0, c.latitude, c.distance}}, {"_space", 11}},
                     "Main/Elements/sun"));
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    auto* labels = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get());
    ASSERT_NE(labels, nullptr);
    ViewAddons::ScreenTopics::BodyTopics* bodies = labels->bodyTopics.get();
    ASSERT_NE(bodies, nullptr);
    host.Step(8);
    std::vector<ViewAddons::ScreenTopics::BodyTopic*> shown;
    std::string names;
    for (auto& item : bodies->items) {
        if (item && item->body && item->sceneObject().activeInHierarchy()) {
            shown.push_back(item.get());
            names += item->body->id + " ";
        }
    }
    const float clash = view->camera().fov * 6.0f / 60.0f;
    std::string crowded;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const float angle = Plat::Vector3::Angle(shown[i]->transform().position(), shown[j]->transform().position());
            if (angle < clash) crowded += shown[i]->body->id + "/" + shown[j]->body->id + " ";
        }
    }
    EXPECT_EQ(crowded, "") << "names printed over each other; named: " << names;
    if (c.distance < 11.0) {
        EXPECT_NE(names.find("sun "), std::string::npos) << "the Sun is named: " << names;
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

INSTANTIATE_TEST_SUITE_P(FourToSevenAUAndBeyondThePlanets, MainSceneCrowdedNames,
                         ::testing::Values(CrowdedNamesCase{6.0, 30.0, true}, CrowdedNamesCase{7.5, 30.0, true},
                                           CrowdedNamesCase{10.5, 30.0, true}, CrowdedNamesCase{9.0, 70.0, true},
                                           CrowdedNamesCase{1.5e3, 20.0, true}, CrowdedNamesCase{9.0e3, 25.0, true},
                                           CrowdedNamesCase{6.0, 30.0, false}, CrowdedNamesCase{10.5, 30.0, false},
                                           CrowdedNamesCase{1.5e2, 20.0, false}, CrowdedNamesCase{1.5e3, 20.0, false},
                                           CrowdedNamesCase{4.5e3, 60.0, false}));

// Ten parsecs out, with the position lines switched on, the bright stars
// around the Earth's star get their lines and labels; switched off, all go.
TEST_F(MainSceneTest, PositionLinesMarkBrightStarsSeenFromAfar)
{
    // The catalogue the build makes, as the program reads it.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path catalogue =
        exe.parent_path().parent_path().parent_path() / "generated" / "stars" / "stars.cat";
    if (ec || !std::filesystem::exists(catalogue)) GTEST_SKIP() << "no star catalogue in this build";
    struct Restore {
        ~Restore() { Stars::StarsGroup::CatalogueFile().clear(); }
    } restore;
    Stars::StarsGroup::CatalogueFile() = catalogue.string();
    ASSERT_TRUE(Load(nlohmann::json{{"_sphere", {200.0, 50.0, 3.1}}, {"_space", 17}}));
    host.Step(2);
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    auto* lines = dynamic_cast<ViewAddons::PositionLines::PositionLinesAddon*>(list->positionLines.get());
    ASSERT_NE(lines, nullptr) << "the scene's position-line add-on is the real one";
    // Seen from among the near stars, the settings switch the lines on.
    EXPECT_TRUE(lines->sceneObject().activeSelf()) << "the near-stars view shows the position lines";
    ASSERT_NE(view->elementsAll.starsGroup, nullptr);
    ASSERT_GT(view->elementsAll.starsGroup->stars.data.starCount(), 0);
    lines->sceneObject().SetActive(true);
    host.Step(30);
    ASSERT_FALSE(lines->lineElements.empty());
    for (ViewAddons::PositionLines::PositionLinesElement* e : lines->lineElements) {
        EXPECT_NE(e->lineTarget.type, ViewAddons::PositionLines::PositionLinesAddon::LineTarget::Type::None);
        EXPECT_EQ(e->id.rfind("PositionLine_", 0), 0u) << e->id;
    }
    const bool grown = std::any_of(lines->lineElements.begin(), lines->lineElements.end(),
                                   [](const auto* e) { return e->showPercent == 1.0f && e->lines[0]; });
    EXPECT_TRUE(grown);
    lines->sceneObject().SetActive(false);
    EXPECT_TRUE(lines->lineElements.empty());
    host.Step(1);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests

namespace Caelix::Program::Tests {

// Star names in the night sky go through the shared label pass: each shown
// label sits exactly where it places itself, frame after frame and after
// the view turns to a star; the selected star's label is the selection
// box's to move out of its outline.
TEST_F(MainSceneTest, StarNamesSitWhereTheirLabelsPlaceThemselves)
{
    host.SetUtcNow(Plat::DateTime(2024, 1, 15, 22, 0, 0, Plat::DateTimeKind::Utc));
    Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    struct Catalogue {
        ~Catalogue() { Stars::StarsGroup::CatalogueFile().clear(); }
    } catalogue;
    ASSERT_TRUE(Load());
    host.Step(1);
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    auto* labels = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get());
    ASSERT_NE(labels, nullptr);
    ViewAddons::ScreenTopics::StarTopics* stars = labels->starTopics.get();
    ASSERT_NE(stars, nullptr);
    engine->viewPresets->SetPreset(SKV3::ViewPresets::Type::Nightsky, nullptr);
    host.StepSeconds(4.0);
    engine->options->showStarsTopicsMain.v(true);
    host.Step(3);

    // Every shown label but `except`: its placement, bit for bit, is what
    // the label itself writes.
    auto checkPlaced = [&](int except, const char* when) {
        int shown = 0;
        for (auto& item : stars->items) {
            ViewAddons::ScreenTopics::StarTopic* t = item.get();
            if (!t || !t->sceneObject().activeSelf() || t->id == except) continue;
            ++shown;
            Plat::Transform& tr = t->transform();
            const Plat::Vector3 position = tr.localPosition();
            const Plat::Vector3 scale = tr.localScale();
            t->UpdatePositionAndScaleFromTarget();
            EXPECT_TRUE(tr.localPosition() == position && tr.localScale() == scale) << when << ", star " << t->id;
        }
        return shown;
    };
    EXPECT_GE(checkPlaced(-1, "at the start"), 5);
    host.Step(2);
    EXPECT_GE(checkPlaced(-1, "two frames on"), 5);

    // The brightest shown one is selected and looked at.
    int chosen = -1;
    for (auto& item : stars->items) {
        if (item && item->sceneObject().activeSelf()) {
            chosen = item->id;
            break;
        }
    }
    ASSERT_GE(chosen, 0);
    Stars::StarsGroup* group = view->elementsAll.starsGroup;
    ASSERT_NE(group, nullptr);
    view->SelectAndLookAt(Element::Target(group, chosen), false, false);
    host.Step(3);
    EXPECT_GE(checkPlaced(chosen, "looking at the selected star"), 1);
    ViewAddons::ScreenTopics::StarTopic* selected = nullptr;
    for (auto& item : stars->items) {
        if (item && item->id == chosen) selected = item.get();
    }
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(selected->sceneObject().activeSelf());
    // The box has put the selected label off its star, and the pass
    // leaves it to the box: the others stay exact frame after frame.
    Plat::Transform& tr = selected->transform();
    const Plat::Transform* parent = tr.parent();
    const Plat::Vector3 star = parent ? parent->TransformPoint(selected->targetPosition) : selected->targetPosition;
    EXPECT_GT((tr.position() - star).magnitude(), 0.0f);
    host.Step(2);
    EXPECT_GE(checkPlaced(chosen, "two frames after the selection"), 1);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace Caelix::Program::Tests
