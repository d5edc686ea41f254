/*
 * Checks how planet interiors are read from JSON, looked up by body id and turned into materials.
 * The fixture builds a component in a fresh test scene with the content root pointing at the
 * source tree, so its tests run against the data kept there. From that data they follow one path:
 * a body id leads to its layers, a layer carries its material settings, and those settings yield
 * material handles in the host's graphics device. The static lookups answer from the first
 * component created, while the parser test at the end needs neither scene nor component.
 */
#include "render/PlanetStructure.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Shader.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Caelix::PlanetStructure;
using Mat = PlanetStructure::Materials;
using LT = PlanetStructure::Layer::Type;

// The scene owns the component, so ps is a plain pointer that holds only while its object lives.
// The host is a member and is therefore destroyed after TearDown has run.
struct PlanetStructureTest : testing::Test {
    Plat::Testing::TestHost host;
    PlanetStructure* ps = nullptr;
    void SetUp() override
    {
        // The root comes before AddComponent, so anything the component loads as it is created is
        // looked for in the source tree.
        Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
        ps = host.scene().CreateObject("Structure")->AddComponent<PlanetStructure>();
    }
    // The root is set through a static call and would outlast the fixture, so it is replaced
    // before the next test starts.
    void TearDown() override { Plat::SceneManager::SetContentRoot(""); }
};

TEST_F(PlanetStructureTest, ShippedDataGivesEveryBodyLayersThatFillItsRadius)
{
    EXPECT_EQ(PlanetStructure::A.get(), ps);
    for (const char* id : {"sun", "mercury", "venus", "earth", "moon", "mars", "jupiter", "saturn", "uranus", "neptune",
                           "ceres", "pluto"}) {
        SCOPED_TRACE(id);
        PlanetStructure::BodyLayers* b = PlanetStructure::GetBodyLayers(id);
        // ASSERT leaves the test at once on a null result; EXPECT would carry on and dereference
        // it below.
        ASSERT_NE(b, nullptr);
        float sum = 0.0f;
        for (const auto& l : b->layers) {
            EXPECT_GT(l.weight, 0.0f);
            EXPECT_FALSE(l.localizedPathTopic.empty());
            sum += l.weight;
        }
        // Weights are fractions of the body's radius, so they add up to 1 within rounding. For
        // Earth the tolerance of 0.002 is about 13 km.
        EXPECT_NEAR(sum, 1.0f, 2e-3f);
    }
    EXPECT_EQ(PlanetStructure::GetBodyLayers("eris"), nullptr);
    EXPECT_EQ(PlanetStructure::GetBodyLayers(""), nullptr);
}

TEST_F(PlanetStructureTest, EarthFollowsTheReferenceModelOutsideIn)
{
    PlanetStructure::BodyLayers* earth = PlanetStructure::GetBodyLayers("earth");
    ASSERT_NE(earth, nullptr);
    ASSERT_EQ(earth->layers.size(), 5u);
    // Index 0 is the surface and the last index the centre. The indices used below for thickness,
    // texts and specular colour rely on this order.
    const LT order[] = {LT::Crust, LT::Mantle, LT::InnerMantle, LT::OuterCore, LT::InnerCore};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(earth->layers[i].type, order[i]);
    // Inner core radius 1221.5 km, core-mantle boundary at 2891 km depth.
    EXPECT_NEAR(earth->layers[4].weight * 6371.0f, 1221.5f, 2.0f);
    // A weight times the radius gives a thickness: crust and both mantle layers together must be
    // about 2891 / 6371 = 0.454 of the radius.
    EXPECT_NEAR((earth->layers[0].weight + earth->layers[1].weight + earth->layers[2].weight) * 6371.0f, 2891.0f, 2.0f);
    EXPECT_EQ(earth->layers[0].localizedPathTopic, "interior/layer/Crust");
    EXPECT_EQ(earth->layers[0].localizedPathTopicSub, "interior/earth/Crust");
    EXPECT_EQ(PlanetStructure::GetBodyLayers("sun")->layers[0].type, LT::Photosphere);
    // The further texts, each on its layer.
    ASSERT_EQ(earth->texts.size(), 2u);
    EXPECT_EQ(earth->texts[0].localizedPath, "interior/earth/text/InnerCore");
    // A text's layerID is an index into the same body's layers, so the inner core text must hold 4
    // here.
    EXPECT_EQ(earth->layers[static_cast<std::size_t>(earth->texts[0].layerID)].type, LT::InnerCore);
    // The metals of the inner core shine.
    EXPECT_GT(earth->layers[4].materials.sph.colorSpecular.r, 0.5f);
}

TEST_F(PlanetStructureTest, LookupKeepsTheFirstOfARepeatedIdAndSeesBodiesAddedLater)
{
    PlanetStructure* other = host.scene().CreateObject("Other")->AddComponent<PlanetStructure>();
    other->bodyLayers.clear();
    // Clearing keeps the capacity. Asking to give it back makes it likely that the appends below
    // reallocate the list, which is the case under test.
    other->bodyLayers.shrink_to_fit();
    other->bodyLayers.emplace_back("x", std::vector<PlanetStructure::Layer>{{LT::Core, 1.0f, Mat::Type::Color}});
    other->bodyLayers.emplace_back("x", std::vector<PlanetStructure::Layer>{});
    ASSERT_NE(other->FindBodyLayers("x"), nullptr);
    // The two entries named x differ only in their layers, one against none, so the size tells
    // which one was found.
    EXPECT_EQ(other->FindBodyLayers("x")->layers.size(), 1u);
    // Bodies added after the first lookup move the list: the lookup still
    // finds every body in the list's storage as it is now.
    for (int i = 0; i < 64; ++i)
        other->bodyLayers.emplace_back("late" + std::to_string(i),
                                       std::vector<PlanetStructure::Layer>{{LT::Mantle, 0.5f, Mat::Type::Color}});
    // The pointer is fetched again because appending may have moved the entries and left earlier
    // pointers dangling.
    PlanetStructure::BodyLayers* x = other->FindBodyLayers("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x, &other->bodyLayers[0]);
    EXPECT_EQ(x->layers.size(), 1u);
    PlanetStructure::BodyLayers* late = other->FindBodyLayers("late63");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late, &other->bodyLayers.back());
    EXPECT_EQ(other->bodyIDDict().count("late0"), 1u);
    // An entry renamed in place is no longer found under its old id.
    other->bodyLayers[0].id = "z";
    // The rename changes neither the size nor the address of the list, so a lookup that watched
    // only those would still return entry 0. The duplicate at index 1 now becomes the first x.
    EXPECT_EQ(other->FindBodyLayers("x"), &other->bodyLayers[1]);
    EXPECT_EQ(other->FindBodyLayers("z"), &other->bodyLayers[0]);
    EXPECT_EQ(PlanetStructure::A.get(), ps);  // the first instance stays the singleton
}

TEST_F(PlanetStructureTest, PresetTableFallsBackToTheDefault)
{
    struct Case {
        Mat::Type type;
        Mat::Position pos;
        // A pointer to member names the expected slot without reading it; the handle is read from
        // ps only when the row is compared.
        Plat::MaterialHandle PlanetStructure::*expected;
    };
    // Both type and position choose the preset: IronRock has one for Sph, while its Cut falls back
    // to the default. The last row covers a value cast from a bare integer.
    const Case cases[] = {
        {Mat::Type::Color, Mat::Position::Sph, &PlanetStructure::materialDefault},
        {Mat::Type::IronRock, Mat::Position::Sph, &PlanetStructure::materialIronRockSph},
        {Mat::Type::IronRock, Mat::Position::Cut, &PlanetStructure::materialDefault},
        {Mat::Type::IronMetallic, Mat::Position::Cut, &PlanetStructure::materialIronMetallicCut},
        {Mat::Type::LavaLiquid, Mat::Position::Cut, &PlanetStructure::materialLavaLiquidCut},
        {Mat::Type::Dirt, Mat::Position::Sph, &PlanetStructure::materialDirtSph},
        {Mat::Type::Ice, Mat::Position::Cut, &PlanetStructure::materialIceCut},
        {Mat::Type::Atmosphere, Mat::Position::Sph, &PlanetStructure::materialDefault},
        {Mat::Type::Atmosphere, Mat::Position::Cut, &PlanetStructure::materialAtmosphereCut},
        {Mat::Type::Convective, Mat::Position::Cut, &PlanetStructure::materialConvectiveCut},
        {static_cast<Mat::Type>(42), Mat::Position::Sph, &PlanetStructure::materialDefault},
    };
    for (const Case& c : cases) EXPECT_EQ(ps->GetMaterialWithTexturesPreset(c.type, c.pos), ps->*c.expected);
    // Were these handles equal, the rows above could pass without telling a preset from the
    // fallback.
    EXPECT_NE(ps->materialIronRockSph, ps->materialDefault);
    EXPECT_FALSE(ps->GetTexture(PlanetStructure::TextureType::None));
}

TEST_F(PlanetStructureTest, CopiesAreDistinctAndCarryTheLayerColours)
{
    const Plat::MaterialHandle a = ps->CreateMaterialWithTextures(Mat::Type::Dirt, Mat::Position::Sph);
    const Plat::MaterialHandle b = ps->CreateMaterialWithTextures(Mat::Type::Dirt, Mat::Position::Sph);
    EXPECT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_NE(a, ps->materialDirtSph);

    PlanetStructure::Layer layer(LT::Crust, 0.1f, Mat::Type::Dirt);
    // Each setter returns the layer itself, so calls chain. The second Sph call passes empty
    // colours and a tiling of 2, and the red set by the first call must survive it.
    PlanetStructure::Layer& same =
        layer.SetMaterialVarsSph(Plat::Color::red).SetMaterialVarsCut({}, {}, {}, 4).SetMaterialVarsSph({}, {}, {}, 2);
    EXPECT_EQ(&same, &layer);
    EXPECT_EQ(layer.materials.cut.colorAlbedo, Plat::Color::white);  // tiling alone keeps the colours
    const Plat::MaterialHandle cut = layer.materials.CreateMaterialCut();
    const Plat::MaterialHandle sph = layer.materials.CreateMaterialSph();
    const auto* rc = host.gfx().FindMaterial(cut);
    const auto* rs = host.gfx().FindMaterial(sph);
    // Both records are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(rc && rs);
    const int st = Plat::Shader::PropertyToID("_MainTex_ST");
    EXPECT_EQ(rc->vectors.at(st).x, 4.0f);
    EXPECT_EQ(rc->vectors.at(st).y, 4.0f);
    EXPECT_EQ(rc->colors.at(Plat::Shader::PropertyToID("_Color")), Plat::Color::white);
    EXPECT_EQ(rs->colors.at(Plat::Shader::PropertyToID("_Color")), Plat::Color::red);
    EXPECT_EQ(rs->colors.at(Plat::Shader::PropertyToID("_EmissionColor")), Plat::Color::black);
    EXPECT_EQ(rs->vectors.at(st).x, 2.0f);
    // Each create call made a separate material, and the test destroys all four itself.
    for (auto m : {a, b, cut, sph}) host.gfx().DestroyMaterial(m);
}

TEST_F(PlanetStructureTest, DestroyingReleasesThePresets)
{
    const std::size_t before = host.gfx().liveMaterials();
    // Besides checking that the presets exist, this keeps the unsigned subtraction below from
    // wrapping under zero.
    EXPECT_GE(before, 14u);
    // The component goes with its object, so ps must not be used after this line. With no instance
    // left, the static lookup returns null.
    Plat::Object::DestroyImmediate(&ps->sceneObject());
    EXPECT_EQ(host.gfx().liveMaterials(), before - 14u);
    EXPECT_EQ(PlanetStructure::GetBodyLayers("earth"), nullptr);
}

TEST(PlanetStructureParse, BadDataIsRefusedWholeWithTheBodyNamed)
{
    // The same list is passed to every case, so a refused text must also clear what an earlier
    // accepted one left behind.
    std::vector<PlanetStructure::BodyLayers> out;
    struct Case {
        const char* text;
        bool ok;
    };
    // Most refused rows change one thing in an otherwise valid body. With a single layer, for
    // instance, text index 0 is accepted while 1 and -1 are refused.
    const Case cases[] = {
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1,"material":"IronGlow",
             "sph":{"colorAlbedo":"#ff000080","textureTiling":3}}]}]})",
         true},
        {R"({"bodies":[]})", true},
        {"not json", false},
        {R"({"bodies":{}})", false},
        {R"({"bodies":[{"layers":[]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Magma","weight":1}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":"1"}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":2}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1,"material":"Wood"}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1,"sph":{"colorAlbedo":"red"}}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1,"cut":{"textureTiling":0}}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1,"topic":5}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1}],"texts":[{"path":"t/a","layer":0}]}]})", true},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1}],"texts":[{"path":"t/a","layer":1}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1}],"texts":[{"path":"t/a","layer":-1}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1}],"texts":[{"path":"","layer":0}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1}],"texts":[{"layer":0}]}]})", false},
        {R"({"bodies":[{"id":"a","layers":[{"type":"Core","weight":1}],"texts":{"path":"t/a"}}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlanetStructure::ParseLayers(c.text, out), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(out.empty());
        }
    }
    // The last case in the loop was refused and left the list empty, so the first text is parsed
    // again to look at its values.
    ASSERT_TRUE(PlanetStructure::ParseLayers(cases[0].text, out));
    const auto& sph = out[0].layers[0].materials.sph;
    // The last two hex digits are alpha: 80 is 128, giving 128 / 255, or about 0.502.
    EXPECT_NEAR(sph.colorAlbedo.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(sph.textureTiling, 3);
    EXPECT_EQ(out[0].layers[0].materials.type, Mat::Type::IronGlow);

    ASSERT_TRUE(PlanetStructure::ParseLayers(
        R"({"bodies":[{"id":"a","layers":[{"type":"Crust","weight":0.5},{"type":"Core","weight":0.5}],
            "texts":[{"path":"t/core","layer":1},{"path":"t/crust","layer":0}]}]})",
        out));
    // Texts keep the order of the data, not that of the layers: the one for layer 1 is listed
    // first and stays first.
    ASSERT_EQ(out[0].texts.size(), 2u);
    EXPECT_EQ(out[0].texts[0].localizedPath, "t/core");
    EXPECT_EQ(out[0].texts[0].layerID, 1);
    EXPECT_EQ(out[0].texts[1].layerID, 0);
}

}  // namespace
