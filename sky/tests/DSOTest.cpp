// Deep-sky elements: names and types per language, the inside test, the
// galaxy quad's fade, and the elements made from catalogue records.

#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "sky/DSO.h"
#include "sky/DSOField.h"
#include "sky/DSOMaker.h"
#include "sky/DSOPictures.h"
#include "sky/StarsData.h"
#include "sky/StarsGroup.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include "sky/SkyComponents.h"

namespace Caelix::DeepSpace {
namespace {

using Localization = Plat::Localization;

// Tests deep-sky elements from their names and types, through distance and fade rules, to the
// meshes and elements made from catalogue records. The fixture supplies a host with the sky
// components registered and a small set of English and German terms, cleared again after each
// test. Simple cases build elements by hand with Make and AddEntry, while the maker, picture and
// field tests start from Record and compare positions with StarsData::ConvertRaDeToPosition3D.
// Where pictures are tested, the maker must run first, since it fills the MessierData in which
// they look up their objects. The last test sends the whole built catalogue through the maker.
class DSOs : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stars::RegisterSkyComponents(host.registry());
        Localization& l = Localization::Instance();
        l.Clear();
        Localization::Source s;
        s.name = "terms";
        // A missing term must come back empty, because the fallbacks under test start from an
        // empty translation: common name to Messier number, detailed type to general type.
        s.onMissingTranslation = Localization::MissingTranslation::Empty;
        s.languages.push_back({"English",
                               "en",
                               {{"objects/list/galaxies/milkyWay", "Milky Way"},
                                {"objects/types/messierId", "messier"},
                                {"objects/list/messier/m31", "Andromeda Galaxy"},
                                {"objects/types/dso/galaxy", "Galaxy"},
                                {"objects/types/dso/spiralGalaxy", "Spiral galaxy"},
                                {"objects/types/dso/barredSpiralGalaxy", "Barred spiral galaxy"},
                                {"objects/types/dso/diffuseNebula", "Diffuse nebula"},
                                {"objects/types/dso/emissionNebula", "Emission nebula"},
                                {"objects/types/dso/openCluster", "Open cluster"},
                                {"objects/types/dso/milkyWayStarCloud", "Milky Way star cloud"},
                                {"objects/types/dso/galacticCenter", "Galactic Center"}}});
        // The German list leaves out the common name of M31 on purpose of the fallback: the same
        // object must then be called by its number.
        s.languages.push_back({"German",
                               "de",
                               {{"objects/list/galaxies/milkyWay", "Milchstraße"},
                                {"objects/types/messierId", "messier"},
                                {"objects/types/dso/galaxy", "Galaxie"},
                                {"objects/types/dso/galacticCenter", "Galaktisches Zentrum"}}});
        l.AddSource(std::move(s));
        ASSERT_TRUE(l.CurrentLanguage("English"));
    }
    // The Localization instance outlives the fixture, so its terms would otherwise reach later
    // tests.
    void TearDown() override { Localization::Instance().Clear(); }

    // Puts the component on a new scene object and gives it the id, which also serves as the name
    // of an object that has no term.
    template <class T>
    T* Make(const std::string& id)
    {
        auto* d = Plat::SceneObject::Create(id)->AddComponent<T>();
        d->id = id;
        return d;
    }
    // The entry goes on the scene object of the DSO itself. No link is set by hand: sharing the
    // scene object is enough for the DSO to take its name and type from the entry.
    MessierObject* AddEntry(DSO& d, int number, MessierTypeOverride o = MessierTypeOverride::DontOverride)
    {
        auto* m = d.sceneObject().AddComponent<MessierObject>();
        m->messierID = number;
        m->messierTypeOverride = o;
        return m;
    }

    Plat::Testing::TestHost host;
};

TEST_F(DSOs, PlainObjectsAreNamedByTheirIdInEveryLanguageAndTheMilkyWayByItsTerm)
{
    DSO* ngc = Make<DSO>("ngc7000");
    Galaxy* milkyWay = Make<Galaxy>("milkyWay");
    EXPECT_EQ(ngc->GetLocalizedNameCombined(), "ngc7000");
    EXPECT_EQ(milkyWay->GetLocalizedNameCombined(), "Milky Way");
    // The same two objects are asked again after the switch, so a name kept from English would
    // fail here.
    ASSERT_TRUE(Localization::Instance().CurrentLanguage("German"));
    EXPECT_EQ(ngc->GetLocalizedNameCombined(), "ngc7000");
    EXPECT_EQ(milkyWay->GetLocalizedNameCombined(), "Milchstraße");
    EXPECT_EQ(milkyWay->GetLocalizedDSOTypeName(), "Galaxie");
    EXPECT_EQ(milkyWay->GetLocalizedNameGalacticCenter(), "Galaktisches Zentrum");
}

TEST_F(DSOs, MessierEntriesUseTheCommonNameElseTheCapitalisedMessierNumber)
{
    Galaxy* m31 = Make<Galaxy>("m31");
    OpenCluster* m45 = Make<OpenCluster>("m45");
    AddEntry(*m31, 31);
    MessierObject* e45 = AddEntry(*m45, 45);
    EXPECT_EQ(m31->GetLocalizedNameCombined(), "Andromeda Galaxy");
    // There is no term for m45, so the name is built from the term "messier", capitalised, and the
    // number.
    EXPECT_EQ(m45->GetLocalizedNameCombined(), "Messier 45");
    EXPECT_EQ(e45->GetLocalizedCommonName(), "");
    EXPECT_EQ(MessierObject::GetLocalizedCommonPath(45), "objects/list/messier/m45");
    // The caches follow the language: no common name in German.
    ASSERT_TRUE(Localization::Instance().CurrentLanguage("German"));
    // This object already answered in English above, so its stored name has to be dropped when the
    // language changes.
    EXPECT_EQ(m31->GetLocalizedNameCombined(), "Messier 31");
}

TEST_F(DSOs, DetailedTypesFallBackToTheGeneralOneAndOverridesReplaceBoth)
{
    DiffuseNebula* dark = Make<DiffuseNebula>("b33");
    // A dark nebula has no detailed path, as the last check of this test shows, so its detailed
    // name falls back to "Diffuse nebula".
    dark->diffuseNebulaType(DiffuseNebula::DiffuseNebulaType::DarkNebula);
    // No detailed type is set here, yet "Emission nebula" is expected: that is the default of a
    // DiffuseNebula.
    DiffuseNebula* emission = Make<DiffuseNebula>("ngc2237");
    Galaxy* spiral = Make<Galaxy>("ngc1");
    spiral->galaxyType(Galaxy::GalaxyType::Spiral);
    Galaxy* cloud = Make<Galaxy>("m24");
    // The object is a Galaxy by class, but the override replaces both its general and its detailed
    // name.
    AddEntry(*cloud, 24, MessierTypeOverride::MilkyWayStarCloud);
    OpenCluster* plainType = Make<OpenCluster>("ngc2");
    // A bare DSO has neither a general nor a detailed term, so both names stay empty.
    DSO* other = Make<DSO>("x");

    struct Case {
        DSO* dso;
        const char* general;
        const char* detailed;
    };
    const Case cases[] = {
        {dark, "Diffuse nebula", "Diffuse nebula"},  {emission, "Diffuse nebula", "Emission nebula"},
        {spiral, "Galaxy", "Spiral galaxy"},         {cloud, "Milky Way star cloud", "Milky Way star cloud"},
        {plainType, "Open cluster", "Open cluster"}, {other, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.dso->GetLocalizedDSOTypeName(), c.general) << c.dso->id;
        EXPECT_EQ(c.dso->GetLocalizedAdvTypeName(), c.detailed) << c.dso->id;
    }
    EXPECT_EQ(DSO::GetLocalizedDSOTypePath(DSOType::Other), "");
    EXPECT_EQ(DSO::GetLocalizedDSOTypePath(static_cast<DSOType>(9)), "");
    EXPECT_EQ(dark->GetLocalizedAdvTypePath(), "");
}

TEST_F(DSOs, GalaxyQuadFadesInBetweenThreeThousandthsAndTwoHundredthsOfARadius)
{
    // The ramp runs from 0.003 to 0.02, a width of 0.017: at 0.01 the opacity is 0.007 / 0.017,
    // about 0.41. Below the ramp it is 0, above it 1.
    EXPECT_NEAR(Galaxy::QuadOpacity(0.01f), (0.01f - 0.003f) / 0.017f, 1e-6f);
    EXPECT_NEAR(Galaxy::QuadOpacity(0.01f), 0.41f, 0.01f);
    EXPECT_EQ(Galaxy::QuadOpacity(0.002f), 0.0f);
    EXPECT_EQ(Galaxy::QuadOpacity(0.05f), 1.0f);
    // NaN compares false with everything, so it has to end up as a hidden quad and not pass
    // through as an opacity.
    EXPECT_EQ(Galaxy::QuadOpacity(NAN), 0.0f);
    Galaxy* g = Make<Galaxy>("g");
    g->radius() = MDist{2.0f, 20};
    // The visible radius is 1.42 times the radius: 2e20 m gives 2.84e20 m.
    EXPECT_NEAR(g->visibleRadius().GetSize(20), 2.84f, 1e-5f);
    EXPECT_EQ(g->shape(), Element::Shape::Plane);
}

TEST_F(DSOs, InsideMeansNearerThanOneRadiusAcrossExponents)
{
    // An MDist is a value and a power of ten, so 9e19 m is nearer than 1e20 m although 9 is
    // greater than 1.
    EXPECT_TRUE(DSO::DoesDistanceCountAsInside(MDist{9.0f, 19}, MDist{1.0f, 20}));
    // 10e19 equals 1e20, and a distance equal to the radius counts as outside.
    EXPECT_FALSE(DSO::DoesDistanceCountAsInside(MDist{1.0f, 20}, MDist{10.0f, 19}));
    EXPECT_FALSE(DSO::DoesDistanceCountAsInside(MDist{2.0f, 20}, MDist{1.0f, 20}));
    // With a radius of zero there is no inside.
    EXPECT_FALSE(DSO::DoesDistanceCountAsInside(MDist{1.0f, 0}, MDist{0.0f, 0}));
}

TEST_F(DSOs, TheGalacticCentreNameIsUsedWhenTheCameraIsInsideTheFocusedGalaxy)
{
    Galaxy* g = Make<Galaxy>("milkyWay");
    g->radius() = MDist{1.0f, 20};
    View::Target target;
    target.focus().SetElement(g);
    // The length of the target's position is the camera's distance from the focus. 9e19 m lies
    // within the radius of 1e20 m; the second position, 1e20 m, lies exactly on it and so counts
    // as outside.
    target.position().SetVector(0.0f, 0.0f, 9.0f);
    target.position().space(19);
    EXPECT_TRUE(DSO::DoesDistanceCountAsInside(target, *g));
    EXPECT_EQ(DSO::GetLocalizedNameIncludingGalacticCenter(target, *g), "Galactic Center");
    target.position().SetVector(0.0f, 0.0f, 1.0f);
    target.position().space(20);
    EXPECT_FALSE(DSO::DoesDistanceCountAsInside(target, *g));
    EXPECT_EQ(DSO::GetLocalizedNameIncludingGalacticCenter(target, *g), "Milky Way");
    // Without a view the object's own form says outside.
    EXPECT_EQ(g->GetLocalizedNameIncludingGalacticCenter(), "Milky Way");
}

// Declared ahead because the picture test uses it before its definition.
DSORecord Record(int messier, DSOType kind, float pc);

TEST_F(DSOs, PointerFindsMessierObjectsByTheHoldersRule)
{
    using Rule = MessierData::EnableFindingPointerObject;
    auto* holder = Plat::SceneObject::Create("Holder")->AddComponent<MessierData>();
    struct Case {
        Rule rule;
        bool major, found;
    };
    // All six pairings of the three rules with the major flag: All ignores the flag, Major follows
    // it, None refuses both.
    for (const Case& c :
         {Case{Rule::All, false, true}, Case{Rule::All, true, true}, Case{Rule::Major, false, false},
          Case{Rule::Major, true, true}, Case{Rule::None, true, false}, Case{Rule::None, false, false}}) {
        holder->enableFindingPointerObject = c.rule;
        EXPECT_EQ(MessierObject::FindsPointer(holder, c.major), c.found) << int(c.rule) << c.major;
    }
    // Without a holder the result follows the major flag, as under the rule Major.
    EXPECT_TRUE(MessierObject::FindsPointer(nullptr, true));
    EXPECT_FALSE(MessierObject::FindsPointer(nullptr, false));
}

TEST_F(DSOs, PicturesMeshPutsEachQuadAtItsObjectsDistanceInItsAtlasCell)
{
    auto* holder = Plat::SceneObject::Create("DeepSky");
    auto* data = holder->AddComponent<MessierData>();
    auto* maker = holder->AddComponent<DSOMaker>();
    // The maker stores its entries in this holder, and the pictures below read the same one. Both
    // links must be set before the calls that use them.
    maker->messierData = data;
    maker->MakeElements({Record(31, DSOType::Galaxy, 783000.0f)}, *holder);
    auto* pictures = Plat::SceneObject::Create("Pictures")->AddComponent<DSOPictures>();
    pictures->messierData = data;
    // The atlas has 4 x 2 = 8 cells, numbered 0 to 7, so cell 9 is outside. The corner with
    // declination 95 is past the pole at 90. Each of these drops its own quad and not the whole
    // list.
    const std::string list =
        R"({"cellsX": 4, "cellsY": 2, "quads": [)"
        R"({"messier": 31, "cell": 5, "corners": [[12.6, 39.8], [9.0, 39.7], [8.7, 42.5], [12.5, 42.7]]},)"
        R"({"messier": 99, "cell": 1, "corners": [[1, 1], [2, 1], [2, 2], [1, 2]]},)"
        R"({"messier": 31, "cell": 9, "corners": [[1, 1], [2, 1], [2, 2], [1, 2]]},)"
        R"({"messier": 31, "cell": 2, "corners": [[1, 1], [2, 1], [2, 95], [1, 2]]}]})";
    Plat::MeshData mesh;
    ASSERT_TRUE(pictures->BuildMesh({list.begin(), list.end()}, mesh));
    // Only the first: no object M99, a cell outside the atlas, a corner off the sky.
    ASSERT_EQ(pictures->quadCount(), 1);
    // One quad is four vertices and two triangles, hence six indices.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    // A parsec is 3.0856776e16 m, so parsecs times 3.0856776 give the distance in units of 1e16 m,
    // the unit of the mesh: about 2.416e6 for M31.
    const float d16 = 783000.0f * 3.0856776f;
    EXPECT_NEAR(mesh.vertices[0].magnitude(), d16, d16 * 1e-5f);
    // The corners are listed in degrees, while the conversion takes right ascension in hours: 12.6
    // / 15 = 0.84 h.
    const Plat::Vector3 c0 = Stars::StarsData::ConvertRaDeToPosition3D(12.6 / 15.0, 39.8);
    EXPECT_NEAR((mesh.vertices[0] / d16 - c0).magnitude(), 0.0f, 1e-5f);
    // Cell 5 of 4 x 2: column 1, row 1 from the bottom.
    EXPECT_NEAR(mesh.uv[0].x, 0.25f, 1e-6f);
    EXPECT_NEAR(mesh.uv[0].y, 0.5f, 1e-6f);
    // The third corner is diagonally opposite the first, so it has the far edges of the cell: 2/4
    // across and 2/2 up.
    EXPECT_NEAR(mesh.uv[2].x, 0.5f, 1e-6f);
    EXPECT_NEAR(mesh.uv[2].y, 1.0f, 1e-6f);
    const std::string bad = R"({"cellsX": 0, "quads": []})";
    // An atlas without columns has no cells to map to, so the list as a whole is refused.
    EXPECT_FALSE(pictures->BuildMesh({bad.begin(), bad.end()}, mesh));
    EXPECT_EQ(DSOPictures::FadeWithDistance(MDist{1.0f, 12}), 1.0f);
    // This distance lies on the ramp itself; the other two lie on its flat ends, fully shown and
    // fully gone.
    EXPECT_NEAR(DSOPictures::FadeWithDistance(MDist{5.5f, 17}), 0.5f, 1e-6f);
    EXPECT_EQ(DSOPictures::FadeWithDistance(MDist{2.0f, 18}), 0.0f);
}

// Makes a record with the position, size and magnitude of M31 whatever the arguments say. Number 0
// changes the name to "NGC 7000" and nothing else. The range is 10 percent either side of the
// distance, so a NaN distance gives a NaN range as well.
DSORecord Record(int messier, DSOType kind, float pc)
{
    DSORecord r;
    r.kind = kind;
    r.messier = messier;
    r.name = messier ? "M " + std::to_string(messier) : "NGC 7000";
    r.ra = 0.712319f;
    r.de = 41.269056f;
    r.appMag = 4.36f;
    r.majorAxis = 177.83f;
    r.distancePc = pc;
    r.distanceMinPc = pc * 0.9f;
    r.distanceMaxPc = pc * 1.1f;
    r.detail = "Spiral";
    r.major = true;
    r.ngcIc = {{NGCIC::Type::NGC, 224}};
    return r;
}

TEST_F(DSOs, MakerPlacesMessierObjectsAtTheirDistanceWithSizeMagnitudeAndEntry)
{
    auto* holder = Plat::SceneObject::Create("DeepSky");
    auto* data = holder->AddComponent<MessierData>();
    auto* maker = holder->AddComponent<DSOMaker>();
    maker->messierData = data;
    // The second record has no distance, and placing such objects is off by default, so one
    // element is expected from two records.
    const std::vector<DSORecord> records{Record(31, DSOType::Galaxy, 783000.0f),
                                         Record(0, DSOType::DiffuseNebula, NAN)};
    EXPECT_EQ(maker->MakeElements(records, *holder), 1);
    ASSERT_EQ(data->messierObjects.size(), 1u);
    MessierObject* m = data->messierObjects[0].get();
    ASSERT_TRUE(m);
    DSO* d = m->dso();
    ASSERT_TRUE(d && d->galaxy());
    EXPECT_EQ(d->id, "m31");
    // The type comes from the record's detail text, "Spiral".
    EXPECT_EQ(d->galaxy()->galaxyType(), Galaxy::GalaxyType::Spiral);
    EXPECT_EQ(m->messierID, 31);
    EXPECT_TRUE(d->isMajor());
    ASSERT_EQ(m->ngcIcIDs.size(), 1u);
    EXPECT_EQ(m->ngcIcIDs[0].id, 224);
    // 783 kpc = 2.416e22 m, toward RA 0.71 h, Dec +41.3 in the ecliptic frame.
    EXPECT_NEAR(d->position().GetSize(22), 783000.0f * 3.0856776e-6f, 1e-3f);
    // Normalising leaves the direction alone to compare; the distance was checked just before.
    const Plat::Vector3 dir = d->position().GetVector(22).normalized();
    const Plat::Vector3 expected = Stars::StarsData::ConvertRaDeToPosition3D(0.712319, 41.269056);
    EXPECT_NEAR((dir - expected).magnitude(), 0.0f, 1e-4f);
    // Half of 177.83 arc minutes at that distance.
    EXPECT_NEAR(d->radius().GetSize(20), 2.416e2f * std::tan(177.83f / 120.0f * 0.01745329f) * 1.0f, 0.5f);
    // The distance modulus: 5 * log10(783000) is about 29.47, so 4.36 - 29.47 + 5 gives an
    // absolute magnitude near -20.1.
    EXPECT_NEAR(d->absMag, 4.36f - 5.0f * std::log10(783000.0f) + 5.0f, 1e-4f);
    EXPECT_NEAR(d->possibleDistanceMax.GetSize(16), 783000.0f * 1.1f * 3.0856776f, 1e3f);
}

TEST_F(DSOs, MakerPlacesObjectsWithoutDistanceAtTheirKindsTypicalDistanceOnlyWhenAsked)
{
    auto* holder = Plat::SceneObject::Create("DeepSky");
    auto* maker = holder->AddComponent<DSOMaker>();
    DSORecord nebula = Record(0, DSOType::DiffuseNebula, NAN);
    nebula.detail = "Emission";
    // Zero counts as an unknown distance just as NaN does; the two records cover both forms.
    DSORecord galaxy = Record(0, DSOType::Galaxy, 0.0f);
    galaxy.name = "IC 10";
    // With the flag still off, the maker returns null instead of an element.
    EXPECT_EQ(maker->MakeElement(nebula, *holder), nullptr);
    maker->placeWithoutDistance = true;
    struct Case {
        // A reference is enough here, since both records outlive the loop.
        const DSORecord& record;
        const char* id;
        float pc;
    };
    for (const Case& c : {Case{nebula, "ngc7000", 1250.0f}, Case{galaxy, "ic10", 12.6e6f}}) {
        DSO* d = maker->MakeElement(c.record, *holder);
        ASSERT_TRUE(d) << c.id;
        // The id is the record's name in lower case without its space: "IC 10" becomes "ic10".
        EXPECT_EQ(d->id, c.id);
        EXPECT_EQ(d->dsoType(), c.record.kind) << c.id;
        EXPECT_FLOAT_EQ(DSOMaker::TypicalDistancePc(c.record.kind), c.pc);
        EXPECT_NEAR(d->position().GetSize(16), c.pc * 3.0856776f, c.pc * 3.0856776f * 1e-5f) << c.id;
        // No range is published, and the magnitude follows the distance used.
        EXPECT_EQ(d->possibleDistanceMin.size(), 0.0f) << c.id;
        EXPECT_EQ(d->possibleDistanceMax.size(), 0.0f) << c.id;
        // The typical distance stands in for the measured one: about -6.1 for the nebula at 1250
        // pc and -26.1 for the galaxy at 12.6 million pc.
        EXPECT_NEAR(d->absMag, 4.36f - 5.0f * std::log10(c.pc) + 5.0f, 1e-4f) << c.id;
        EXPECT_FALSE(d->messier()) << c.id;
        EXPECT_GT(d->radius().size(), 0.0f) << c.id;
    }
    // A kind outside the enumeration gets the distance of Other.
    EXPECT_EQ(DSOMaker::TypicalDistancePc(static_cast<DSOType>(99)), DSOMaker::TypicalDistancePc(DSOType::Other));
}

// The batch of the catalogue beyond the Messier list: one point per object,
// Messier objects (their own elements) and dark nebulae left out, each at its
// kind's typical distance in its direction, at least the smallest size.
TEST_F(DSOs, FieldHoldsOnePointPerObjectBeyondTheMessierListAtItsKindsDistance)
{
    auto* field = Plat::SceneObject::Create("Field")->AddComponent<DSOField>();
    // This record has a known distance, so it is its Messier number that keeps it out of the
    // field.
    DSORecord messier = Record(31, DSOType::Galaxy, 778000.0f);
    DSORecord galaxy = Record(0, DSOType::Galaxy, NAN);
    galaxy.majorAxis = 40.0f;  // 20' each way
    DSORecord small = Record(0, DSOType::PlanetaryNebula, NAN);
    // Half of 0.2 is 0.1 arc minutes, below the smallest half size, so the mesh must hold
    // kMinHalfSizeArcmin instead.
    small.majorAxis = 0.2f;
    small.appMag = NAN;
    DSORecord dark = Record(0, DSOType::DiffuseNebula, NAN);
    dark.dark = true;
    Plat::MeshData mesh;
    field->BuildMesh({messier, galaxy, small, dark}, mesh);
    ASSERT_EQ(field->objectCount(), 2);
    ASSERT_EQ(mesh.vertices.size(), 2u);
    EXPECT_EQ(mesh.topology, Plat::MeshTopology::Points);
    // The indices follow the points written, not the input records: the galaxy is the second
    // record but point 0.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1}));
    const float arcmin = 3.14159265f / 180.0f / 60.0f;
    struct Case {
        const DSORecord& r;
        std::size_t i;
        float halfArcmin;
    };
    for (const Case& c : {Case{galaxy, 0, 20.0f}, Case{small, 1, DSOField::kMinHalfSizeArcmin}}) {
        const float d = DSOMaker::TypicalDistancePc(c.r.kind) * 3.0856776f;
        const Plat::Vector3 want = Stars::StarsData::ConvertRaDeToPosition3D(c.r.ra, c.r.de) * d;
        EXPECT_NEAR((mesh.vertices[c.i] - want).magnitude(), 0.0f, d * 1e-5f) << c.i;
        // uv.y holds the half size in the unit of the positions, as angle in radians times
        // distance. For the galaxy, 20 arc minutes are 0.00582 rad, and at 3.89e7 units that makes
        // about 2.26e5.
        EXPECT_NEAR(mesh.uv[c.i].y, c.halfArcmin * arcmin * d, c.halfArcmin * arcmin * d * 1e-4f) << c.i;
        const Plat::Color k = DSOField::KindColor(c.r.kind);
        // The colour channels carry the kind and the alpha the strength, so alpha is set to 1 to
        // compare the kind's colour alone.
        EXPECT_EQ(Plat::Color(mesh.colors[c.i].r, mesh.colors[c.i].g, mesh.colors[c.i].b, 1.0f), k) << c.i;
        EXPECT_FLOAT_EQ(mesh.colors[c.i].a, DSOField::Strength(c.r.appMag)) << c.i;
    }
    // Brighter objects are stronger; the strength stays within its range.
    EXPECT_GT(DSOField::Strength(8.0f), DSOField::Strength(12.0f));
    EXPECT_EQ(DSOField::Strength(-5.0f), 1.0f);
    // Very faint objects and those of unknown magnitude keep a strength above zero, so they do not
    // vanish from the field.
    EXPECT_GT(DSOField::Strength(30.0f), 0.0f);
    EXPECT_GT(DSOField::Strength(NAN), 0.0f);
}

TEST_F(DSOs, EveryMessierObjectOfTheBuiltCatalogueGetsAnElementWithinItsDistanceRange)
{
    std::vector<DSORecord> records;
    ASSERT_TRUE(LoadDSOCatalogueFile(CAELIX_DSO_CATALOGUE, records));
    auto* holder = Plat::SceneObject::Create("DeepSky");
    auto* data = holder->AddComponent<MessierData>();
    auto* maker = holder->AddComponent<DSOMaker>();
    maker->messierData = data;
    // The flag for objects without a distance is off here, so 110 elements come out of the 13960
    // records.
    EXPECT_EQ(maker->MakeElements(records, *holder), 110);
    // Together with the count above, 110 different numbers show that no Messier object was made
    // twice.
    std::set<int> numbers;
    for (auto& ref : data->messierObjects) {
        MessierObject* m = ref.get();
        ASSERT_TRUE(m && m->dso());
        numbers.insert(m->messierID);
        const DSO& d = *m->dso();
        // 1e16 m is 1.0570008 light years, so the Pleiades at about 440 ly have a size of about
        // 416 in this unit.
        const float ly = d.position().GetSize(16) * 1.0570008f;
        // The factors allow 0.1 percent for float rounding, as an object may sit right at an end
        // of its range.
        EXPECT_GE(d.position().GetSize(16), d.possibleDistanceMin.GetSize(16) * 0.999f) << d.id;
        EXPECT_LE(d.position().GetSize(16), d.possibleDistanceMax.GetSize(16) * 1.001f) << d.id;
        EXPECT_GT(ly, 400.0f) << d.id;  // the Pleiades, the nearest, at about 440 ly
        EXPECT_GT(d.radius().size(), 0.0f) << d.id;
    }
    EXPECT_EQ(numbers.size(), 110u);
    // Switched on, every object of the catalogue is placed, each id once.
    auto* all = Plat::SceneObject::Create("DeepSkyAll")->AddComponent<DSOMaker>();
    // This maker has no MessierData and uses its own scene object as the holder; it must still
    // make one element per record.
    all->placeWithoutDistance = true;
    EXPECT_EQ(all->MakeElements(records, all->sceneObject()), static_cast<int>(records.size()));
    // An exact count, tied to the catalogue as built: a change in the records it keeps must be
    // matched here.
    EXPECT_EQ(records.size(), 13960u);
    std::set<std::string> ids;
    // New elements are children of the holder, so their ids are collected there. A set as large as
    // the record list shows that no two elements share an id.
    for (std::size_t i = 0; i < all->sceneObject().childCount(); ++i)
        if (DSO* d = all->sceneObject().GetChild(i)->GetComponent<DSO>()) ids.insert(d->id);
    EXPECT_EQ(ids.size(), records.size());
}

}  // namespace
}  // namespace Caelix::DeepSpace
