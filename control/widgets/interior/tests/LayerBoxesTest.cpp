// The interior layer boxes: built from the shown body's cut-away model
// outside in, named by their terms (or by layer kind where the terms group
// the layers otherwise), laid out to the body's span on screen, and the
// click detection on the column.

#include <gtest/gtest.h>

#include <map>

#include "control/render/interior/InteriorScene.h"
#include "control/render/interior/PlanetStructureSource.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/scene/SolarBody.h"
#include "control/scene/tests/CameraRig.h"
#include "control/widgets/interior/PlanetStructure_UILayerBoxes.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"
#include "platform/text/TextComponents.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

// Holds an Earth that has a cut-away model, a Ceres that has none, and a list that starts
// inactive. A test fills termTable first, then activates the list, then sets the scene's body, so
// the boxes are built with the terms already in place.
struct BoxesFixture : ::testing::Test {
    // Declared before rig, which is built from it; members are initialised in the order they are
    // declared.
    Plat::Testing::TestHost host;
    CameraRig rig{host};
    SC_PlanetStructure* scene = nullptr;
    PlanetStructure_UILayerBoxList* list = nullptr;
    SolarBody* earth = nullptr;
    SolarBody* ceres = nullptr;
    // The only terms the list can find, as SetUp replaces its lookup. A key that is not in here
    // counts as a missing term.
    std::map<std::string, std::string> termTable;

    static Plat::RectTransform* Rect(Plat::SceneObject* o)
    {
        return o->AddComponent<Plat::RectTransform>();
    }

    void SetUp() override
    {
        // The pixel numbers in the tests rest on this size: a body top at 500 px means 500 - 720 =
        // -220 from the top edge.
        Plat::Screen::SetResolution(1280, 720);
        // The application registers these; the templates' copies need them.
        Plat::RegisterCanvasComponents(host.registry());
        Plat::RegisterTextComponents(host.registry());
        PlanetStructureSource::Init();
        scene = AddPlanetStructure(host.scene());
        earth = host.scene().CreateObject("Earth")->AddComponent<SolarBody>();
        ceres = host.scene().CreateObject("Ceres")->AddComponent<SolarBody>();
        // The Earth's model in front of the camera, on the camera's layer.
        SC_PlanetStructure_Body* model = scene->GetStructureBody(std::string_view("Earth"));
        model->sceneObject().layer(CameraRig::kLayerA);
        model->UpdateCameras();
        rig.a->transform().position({0.0f, 0.0f, -5.0f});

        Plat::SceneObject* canvas = host.scene().CreateObject("Canvas");
        Rect(canvas);
        canvas->AddComponent<Plat::Canvas>();
        Plat::SceneObject* listObject = host.scene().CreateObject("LayerBoxes", canvas);
        // The list takes the right 40 % of the canvas, x from 768 to 1280, and the box column the
        // left 70 % of that, up to about 1126. The click test picks its points by these limits.
        Rect(listObject)->Set({0.6f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        // Inactive before the component is added, because enabling builds the boxes and the
        // parents, templates and terms are only set further down.
        listObject->SetActive(false);
        list = listObject->AddComponent<PlanetStructure_UILayerBoxList>();
        Plat::SceneObject* boxes = host.scene().CreateObject("Boxes", listObject);
        list->boxesParent = Rect(boxes);
        list->boxesParent->Set({0.0f, 0.0f}, {0.7f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        boxes->AddComponent<Plat::VerticalLayoutGroup>()->spacing(4.0f);
        Plat::SceneObject* lines = host.scene().CreateObject("Lines", listObject);
        list->lineBoxesParent = Rect(lines);
        lines->AddComponent<Plat::VerticalLayoutGroup>();

        // Templates, kept inactive.
        Plat::SceneObject* box = host.scene().CreateObject("BoxTemplate", listObject);
        Rect(box);
        box->AddComponent<Plat::LayoutElement>();
        auto* b = box->AddComponent<PlanetStructure_UILayerBox>();
        Plat::SceneObject* text = host.scene().CreateObject("Text", box);
        b->textBox = Rect(text);
        b->textBox->sizeDelta({200.0f, 60.0f});
        b->T_Name = host.scene().CreateObject("Name", text)->AddComponent<Plat::TextComponent>();
        b->T_Desc = host.scene().CreateObject("Desc", text)->AddComponent<Plat::TextComponent>();
        box->SetActive(false);
        list->boxProtoform = b;
        Plat::SceneObject* line = host.scene().CreateObject("LineTemplate", listObject);
        Rect(line);
        line->AddComponent<Plat::LayoutElement>();
        auto* lb = line->AddComponent<PlanetStructure_UILineBox>();
        lb->bg = line->AddComponent<Plat::Image>();
        // The sprites carry no picture here; the widths 1 and 2 are marks by which a test can tell
        // which of the two a line box was given.
        lb->sprite0.textureWidth = 1;
        lb->sprite1.textureWidth = 2;
        line->SetActive(false);
        list->lineBoxProtoform = lb;

        // Looks the table up at each call, so a test may change termTable later, but the boxes
        // show the change only after a rebuild. A missing term leaves `out` untouched.
        list->terms = [this](std::string_view term, std::string& out) {
            const auto it = termTable.find(std::string(term));
            if (it == termTable.end()) return false;
            out = it->second;
            return true;
        };
    }
    // Writes a name and a description for array0 to array<count - 1>, outermost first. The count
    // may be at most 5, the number of names; 4 matches the Earth's model and 5 is one too many for
    // it.
    void EarthTerms(int count)
    {
        // In lower case on purpose: the boxes show names with a capital ("crust" becomes "Crust")
        // but leave descriptions as they are.
        const char* names[] = {"crust", "mantle", "outer core", "inner core", "extra"};
        for (int e = 0; e < count; ++e) {
            const std::string base = "enc_planet_structure/earth/layers/array" + std::to_string(e);
            termTable[base + "/topic"] = names[e];
            termTable[base + "/topicSub"] = std::string("about ") + names[e];
        }
    }
    // Needs i below the number of boxes, so the tests assert the list's size before they call it.
    std::string Name(std::size_t i) const { return list->boxesList[i]->T_Name->text(); }
};

// Boxes count from the outside in while the model's layers count from the core out, so with four
// layers box i shows layer 3 - i.
TEST_F(BoxesFixture, FourTermsAndFourLayersGiveFourBoxesFromTheOutsideIn)
{
    EarthTerms(4);
    list->sceneObject().SetActive(true);
    // The change of body rebuilds the list within this call, so the checks can follow without
    // stepping a frame.
    scene->body.v(earth);
    ASSERT_EQ(list->boxesList.size(), 4u);
    EXPECT_EQ(Name(0), "Crust");
    EXPECT_EQ(list->boxesList[0]->T_Desc->text(), "about crust");
    EXPECT_EQ(list->boxesList[0]->structureLayerKey, 3);
    EXPECT_EQ(Name(3), "Inner core");
    EXPECT_EQ(list->boxesList[3]->structureLayerKey, 0);
    EXPECT_EQ(list->boxesList[0]->sceneObject().name, "LayerBox_Layer3_Crust");
    ASSERT_EQ(list->lineBoxesList.size(), 4u);
    // The outermost line box gets sprite0 and the next one sprite1.
    EXPECT_EQ(list->lineBoxesList[0]->bg->sprite().textureWidth, 1);
    EXPECT_EQ(list->lineBoxesList[1]->bg->sprite().textureWidth, 2);
    const auto* core = list->lineBoxesList[3]->sceneObject().GetComponent<Plat::LayoutElement>();
    const SC_PlanetStructure_Body* model = scene->GetStructureBody(earth);
    // Layer 0 is the core, seen as a whole disc, so its share is twice its weight; the crust below
    // keeps its plain weight.
    EXPECT_FLOAT_EQ(core->flexibleHeight(), 2.0f * model->Layers[0]->Weight);
    const auto* crust = list->lineBoxesList[0]->sceneObject().GetComponent<Plat::LayoutElement>();
    EXPECT_FLOAT_EQ(crust->flexibleHeight(), model->Layers[3]->Weight);

    // Rebuilt for another body: pooled boxes named empty, reused in order.
    scene->body.v(ceres);
    // Ceres has no model, so this rebuild only clears, and all four boxes can be seen in the pool.
    EXPECT_TRUE(list->boxesList.empty());
    EXPECT_EQ(list->boxesPool.size(), 4u);
    EXPECT_EQ(list->boxesPool[0]->sceneObject().name, "LayerBox[Empty]");
    EXPECT_FALSE(list->boxesPool[0]->sceneObject().activeSelf());
    // Remembered before the Earth returns, to show that the box at the front of the pool is taken
    // out first and that no new copy is made.
    PlanetStructure_UILayerBox* first = list->boxesPool[0].get();
    scene->body.v(earth);
    EXPECT_EQ(list->boxesList[0].get(), first);
}

// Five names cannot be matched to four layers one to one, so the whole encyclopedia set is passed
// over, not just its last entry.
TEST_F(BoxesFixture, TermsOfAnotherGroupingNameTheLayersByKind)
{
    // Five terms (the main front end's grouping) for a four-layer model.
    EarthTerms(5);
    termTable["interior/layer/Crust"] = "Crust";
    termTable["interior/layer/Mantle"] = "Mantle";
    termTable["interior/layer/OuterCore"] = "Outer core";
    termTable["interior/layer/InnerCore"] = "Inner core";
    // Present in the table, so the empty description expected below comes from the list's choice
    // and not from a missing term.
    termTable["interior/earth/Mantle"] = "from 24 to 670 km deep";
    list->sceneObject().SetActive(true);
    scene->body.v(earth);
    ASSERT_EQ(list->boxesList.size(), 4u);
    EXPECT_EQ(Name(1), "Mantle");
    EXPECT_EQ(Name(2), "Outer core");
    // The Earth's mantle is regrouped: the shared description (of its upper
    // part only) is not shown.
    EXPECT_EQ(list->boxesList[1]->T_Desc->text(), "");
}

// The encyclopedia again has five terms, which leaves the choice between the Control grouping's
// set and the kind names.
TEST_F(BoxesFixture, TheControlGroupingsOwnTermsWinOverTheKindNamesWhenTheyListEveryLayer)
{
    EarthTerms(5);
    termTable["interior/layer/Crust"] = "Crust";
    termTable["interior/layer/Mantle"] = "Mantle";
    termTable["interior/layer/OuterCore"] = "Outer core";
    termTable["interior/layer/InnerCore"] = "Inner core";
    const char* names[] = {"crust", "whole mantle", "outer core", "inner core"};
    for (int e = 0; e < 4; ++e) {
        const std::string base = "interior/control/earth/array" + std::to_string(e);
        termTable[base + "/topic"] = names[e];
        termTable[base + "/topicSub"] = std::string("depth of ") + names[e];
    }
    list->sceneObject().SetActive(true);
    scene->body.v(earth);
    ASSERT_EQ(list->boxesList.size(), 4u);
    // Only the mantle tells the two sources apart, "Whole mantle" against "Mantle"; the other
    // names read the same in both.
    EXPECT_EQ(Name(1), "Whole mantle");
    EXPECT_EQ(list->boxesList[1]->T_Desc->text(), "depth of whole mantle");
    EXPECT_EQ(Name(3), "Inner core");

    // A set that misses a layer is not used: back to the kind names.
    termTable.erase("interior/control/earth/array3/topic");
    // Editing the table notifies nobody, so the rebuild is asked for by hand. One missing name out
    // of four is enough to drop the set, descriptions included.
    list->UpdateLayers();
    ASSERT_EQ(list->boxesList.size(), 4u);
    EXPECT_EQ(Name(1), "Mantle");
    EXPECT_EQ(list->boxesList[1]->T_Desc->text(), "");
}

// The terms in the table are the Earth's; without a model there are no layers to make boxes for.
TEST_F(BoxesFixture, ABodyWithoutAModelShowsNoBoxesAndTheLayoutDoesNothing)
{
    EarthTerms(4);
    list->sceneObject().SetActive(true);
    scene->body.v(ceres);
    EXPECT_TRUE(list->boxesList.empty());
    EXPECT_EQ(list->structureBody.get(), nullptr);
    // Kept to show that frames run without a model leave the column where it was.
    const Plat::Vector2 before = list->boxesParent->offsetMax();
    host.Step(2);
    EXPECT_EQ(list->boxesParent->offsetMax(), before);
}

TEST_F(BoxesFixture, TheColumnFollowsTheBodyButRisesToFitItsTextsAndStaysAboveTheBottom)
{
    EarthTerms(4);
    list->sceneObject().SetActive(true);
    scene->body.v(earth);
    Plat::Canvas::ForceUpdateCanvases();
    // Minimum heights set by hand, so that the result does not depend on how tall the font makes
    // the texts.
    for (auto& box : list->boxesList) box->sceneObject().GetComponent<Plat::LayoutElement>()->minHeight(60.0f);
    // The body's top at 500 px, its core's bottom at 300 px.
    list->LayoutFromScreen({1000.0f, 500.0f}, {1000.0f, 300.0f});
    Plat::Canvas::ForceUpdateCanvases();
    // Screen y counts upwards and the column hangs from the top edge, so the offset is -220.
    EXPECT_NEAR(list->boxesParent->offsetMax().y, 500.0f - 720.0f, 1.0f);
    EXPECT_LE(list->boxesParent->offsetMin().y, -25.0f);
    // Shares by weight: the core counted twice.
    float sum = 0.0f;
    for (auto& box : list->boxesList) sum += box->sceneObject().GetComponent<Plat::LayoutElement>()->flexibleHeight();
    EXPECT_GT(sum, 0.0f);
    // The line column spans the same height, each line box as tall as its box.
    EXPECT_EQ(list->lineBoxesParent->offsetMax().y, list->boxesParent->offsetMax().y);
    EXPECT_EQ(list->lineBoxesParent->offsetMin().y, list->boxesParent->offsetMin().y);
    // Asserted, not just expected, because the loop indexes both lists with the same i.
    ASSERT_EQ(list->lineBoxesList.size(), list->boxesList.size());
    for (std::size_t i = 0; i < list->boxesList.size(); ++i) {
        const auto* box = list->boxesList[i]->sceneObject().GetComponent<Plat::LayoutElement>();
        const auto* line = list->lineBoxesList[i]->sceneObject().GetComponent<Plat::LayoutElement>();
        EXPECT_EQ(line->minHeight(), box->minHeight()) << i;
        EXPECT_EQ(line->flexibleHeight(), box->flexibleHeight()) << i;
    }

    // Far too little room: raised until the texts fit, never above the top.
    for (auto& box : list->boxesList) box->sceneObject().GetComponent<Plat::LayoutElement>()->minHeight(400.0f);
    // Four boxes of 400 need 1600 units and the screen has 720. The body's top alone would put the
    // offset at 100 - 720 = -620; the texts push it up until it stops at the top edge, 0.
    list->LayoutFromScreen({1000.0f, 100.0f}, {1000.0f, 50.0f});
    EXPECT_FLOAT_EQ(list->boxesParent->offsetMax().y, 0.0f);
    EXPECT_LE(list->boxesParent->offsetMin().y, -25.0f);

    // Zero weights: no shares, nothing divided.
    for (auto& box : list->boxesList) box->structureLayerWeight = 0.0f;
    // The boxes, the total and the model's layers are all set to zero, so no weight is left from
    // which a share could come.
    list->layersWeight = 0.0f;
    for (auto& l : list->structureBody->Layers) l->Weight = 0.0f;
    list->LayoutFromScreen({1000.0f, 500.0f}, {1000.0f, 300.0f});
    // An exact comparison also catches a 0 / 0, as NaN is not equal to 0.
    for (auto& box : list->boxesList)
        EXPECT_EQ(box->sceneObject().GetComponent<Plat::LayoutElement>()->flexibleHeight(), 0.0f);
}

// Three gestures share one running count: the first is a click and the other two must leave it at
// 1.
TEST_F(BoxesFixture, APressThatMovesOrStartsOutsideIsNoClick)
{
    EarthTerms(4);
    list->sceneObject().SetActive(true);
    scene->body.v(earth);
    Plat::Canvas::ForceUpdateCanvases();
    host.Step();
    // Inside the column, whose x runs from 768 to about 1126, at half the screen's height.
    const Plat::Vector2 over{1100.0f, 360.0f};
    host.input().MoveMouse(over).PressMouse(0);
    // A frame between press and release lets the list see the button held down.
    host.Step();
    host.input().ReleaseMouse(0);
    host.Step();
    EXPECT_EQ(list->clicks(), 1);

    host.input().MoveMouse(over).PressMouse(0);
    host.Step();
    // 5 px is beyond the 3 px of kClickSlopPX. The pointer is still over the column, so only the
    // movement can rule the click out.
    host.input().MoveMouse({over.x + 5.0f, over.y});
    host.Step();
    host.input().ReleaseMouse(0);
    host.Step();
    EXPECT_EQ(list->clicks(), 1);

    // x = 100 lies left of the column. The release comes over it, which shows that the place of
    // the press counts too.
    host.input().MoveMouse({100.0f, 360.0f}).PressMouse(0);
    host.Step();
    host.input().MoveMouse(over).ReleaseMouse(0);
    host.Step();
    EXPECT_EQ(list->clicks(), 1);
}

}  // namespace
