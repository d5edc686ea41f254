// The encyclopedia contents on the main scene's canvas, rendered offscreen
// through OpenGL from near the Earth: the Earth's page shows its parameter
// rows as text in the table's rectangle, and with the Earth opened to its
// interior the layer boxes stand beside the cut-away, each thick layer's box
// centred within that layer's band on screen; the Messier pages show their
// objects' own texts, and a star's page shows its paragraph when the star
// has a text and hides it when not. Skipped only when no GL context can be
// made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/explore/ContentMessier.h"
#include "app/explore/ContentPlanetEncyclopedia.h"
#include "app/explore/ContentStarEncyclopedia.h"
#include "app/explore/EncyclopediaBodyParamsTable.h"
#include "app/explore/StructureLayers.h"
#include "app/explore/TitleButtonMessier.h"
#include "app/explore/TitleButtonPlanet.h"
#include "platform/canvas/RawImage.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/DSO.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"

#include <chrono>
#include <thread>
#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "render/PlanetStructure.h"
#include "ui/base/UIKit.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

namespace Addons = SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons;
namespace SV = SKV3::UI::Screens::Components::SceneView;
namespace PS = ViewAddons::PlanetStructure;

// The offscreen picture's size, which the checks use for their pixel sums. The canvas's 1080
// reference pixels fall on 720 rows, so one reference pixel is two thirds of a picture pixel.
constexpr int W = 1280;
constexpr int H = 720;
// A box's text block in pixels (the canvas is 1080 reference pixels high).
constexpr float kTextBlockPx = SV::StructureLayersAddons::StructureLayerBox::TextBlockHeight * H / 1080.0f;

// A rectangle in the same coordinates as the pictures, so its edges can be passed to InkIn as they
// are. Nothing here sorts the edges: whoever fills it must give the left and lower ones as x0 and
// y0.
struct ScreenBox {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // pixels from the bottom-left
    float CentreY() const { return (y0 + y1) * 0.5f; }
};

ScreenBox BoxOf(Plat::RectTransform& rect)
{
    // Corners 0 and 2 are opposite ones, the lower left and the upper right, so these two are
    // enough. The casts drop the fractions, which can move an edge by up to a pixel; checks that
    // compare two boxes need that much slack.
    std::array<Plat::Vector3, 4> c;
    rect.GetWorldCorners(c);
    return {static_cast<int>(c[0].x), static_cast<int>(c[2].x), static_cast<int>(c[0].y), static_cast<int>(c[2].y)};
}

// Adds the interface canvas to the main scene's fixture. Each test builds its page in onStart,
// copies what it wants to judge in onFramePixels, and asserts after the run, when the scene's
// objects are gone.
class MainSceneEncyclopediaGl : public MainSceneGl {
public:
    // Set in the constructor because GoogleTest runs it before SetUp and the test's body, so the
    // flag is in place before any scene is loaded.
    MainSceneEncyclopediaGl() { withInterface = true; }

protected:
    // Prepares the options and starts nothing; the test adds its hooks and then calls
    // Plat::Host::Run. The size must stay W by H, since the projections and ink checks work with
    // these constants.
    Plat::HostOptions Run(int frames)
    {
        Plat::HostOptions o = Offscreen(frames);
        o.width = W;
        o.height = H;
        return o;
    }
    // Gives null when the scene has no canvas. The tests then leave their page pointer null, which
    // makes their later hooks return early and the assertions after the run fail.
    Plat::RectTransform* CanvasRect()
    {
        Plat::SceneObject* c = host.scene().Find("Main/Canvas");
        return c ? c->GetComponent<Plat::RectTransform>() : nullptr;
    }
};

// Builds the title and page by hand in a column on the right, then checks the row names, the title
// and the ink in each row's rectangle from copies taken while the scene was alive.
TEST_F(MainSceneEncyclopediaGl, TheEarthsPageShowsItsParameterRowsAsTextInTheTable)
{
    // The hooks capture these locals by reference, so they must be declared ahead of the options
    // and outlive the run.
    bool loaded = false;
    Addons::ContentPlanetEncyclopedia* page = nullptr;
    Addons::TitleButtonPlanet* title = nullptr;
    Plat::ImageData image;
    ScreenBox table;
    std::vector<ScreenBox> rows;
    std::vector<std::string> rowNames;
    std::string titleText;

    Plat::HostOptions o = Run(6);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(nlohmann::json{{"_sphere", {270.0, 15.0, 3.2}}, {"_space", 7}});
        Plat::RectTransform* canvas = loaded ? CanvasRect() : nullptr;
        if (!canvas) return;
        using namespace Caelix::UI;
        // A menu column on the right, as the explore menu holds its contents.
        Plat::RectTransform* menu = Kit::Panel(*canvas, "MenuForTest");
        // Anchored to the right edge over the full height and 720 reference pixels wide. That is
        // 480 picture pixels, so the column spans x from 800 to 1280 and lies wholly in the right
        // half.
        menu->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-720.0f, 0.0f}, {0.0f, 0.0f});
        title = Addons::TitleButtonPlanet::Create(*menu);
        Plat::RectTransform* content = Kit::Rect(*menu, "Content");
        // Fills the menu but stops one title height short of its top, so that the page does not
        // cover the title button.
        content->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -Addons::TitleButtonPlanet::Height});
        page = Addons::ContentPlanetEncyclopedia::Create(*content);
        Body* earth = view->elementsAll.bodyIDDict.at("earth");
        title->SetTarget(earth->selfTarget());
        page->SetTarget(earth->selfTarget());
        // The table gets its target by a call of its own because it also takes the view's
        // elements.
        page->paramsTable->SetTarget(earth->selfTarget(), view->elementsAll);
    };
    // Runs for each picture and overwrites the copies, so the assertions see the last frame. Both
    // lists are cleared first and filled together: this keeps rows[i] and rowNames[i] on the same
    // row and stops entries piling up from frame to frame.
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (!page) return;
        image = pixels;
        titleText = title->topicPlanet->text();
        table = BoxOf(*page->paramsTable->GetComponent<Plat::RectTransform>());
        rows.clear();
        rowNames.clear();
        for (const auto& row : page->paramsTable->items) {
            rows.push_back(BoxOf(*row->GetComponent<Plat::RectTransform>()));
            rowNames.push_back(row->sceneObject().name);
        }
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    // Saves the picture when the variable names a folder. It comes before the checks on the
    // contents, so a run that fails them still leaves its picture to look at.
    if (const char* out = std::getenv("CAELIX_TEST_PNG"))
        Plat::ImageFile::WritePng(std::string(out) + "/encyclopedia.png", image.width, image.height, image.rgba);
    ASSERT_TRUE(loaded);
    ASSERT_NE(page, nullptr);  // gone with the scene: only the copies are read
    // Compares names and order exactly, so adding, dropping or moving a row means changing this
    // list too.
    EXPECT_EQ(rowNames, (std::vector<std::string>{"Row_EquatorialDiameter", "Row_Mass", "Row_MeanDistanceFromSun",
                                                  "Row_RotationPeriod", "Row_SolarOrbitPeriod", "Row_SurfaceGravity",
                                                  "Row_SurfaceTemperature"}));
    EXPECT_EQ(titleText, "Earth");
    // Looks in the top 40 rows or so, y from 680 to 719, and right of x = 680, where the title
    // button's text is expected.
    EXPECT_GE(InkIn(image, W / 2 + 40, W, H - 40, H - 1), 20) << "no title ink";
    ASSERT_EQ(image.width, W);
    // The table stands on the right, below the title, and each of its rows
    // shows ink (its title on the left, its value on the right).
    EXPECT_GT(table.x0, W / 2);
    EXPECT_GT(table.y1 - table.y0, 200);
    // The one pixel of slack covers the fractions cut off in BoxOf. Each row is split at its
    // middle so that a missing title and a missing value are reported apart.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScreenBox& r = rows[i];
        EXPECT_GE(r.y0, table.y0 - 1) << rowNames[i];
        EXPECT_LE(r.y1, table.y1 + 1) << rowNames[i];
        const int mid = (r.x0 + r.x1) / 2;
        EXPECT_GE(InkIn(image, r.x0, mid, r.y0, r.y1), 4) << "no title text in " << rowNames[i];
        EXPECT_GE(InkIn(image, mid, r.x1, r.y0, r.y1), 8) << "no value text in " << rowNames[i];
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Works out each layer's band on the disc from its weight and the projected radius, then checks
// that the box with the same index is centred in it. This relies on the boxes and the layer data
// both running from the crust inwards.
TEST_F(MainSceneEncyclopediaGl, TheLayerBoxesStandBesideTheOpenedEarthWithEachThickLayersBoxInItsBand)
{
    bool loaded = false;
    PS::PlanetStructureAddon* addon = nullptr;
    Body* earth = nullptr;
    SV::StructureLayers* layers = nullptr;
    Plat::ImageData image;
    Pixel centre;
    int radius = 0;
    std::vector<ScreenBox> boxes;
    std::vector<std::string> names;
    std::vector<float> weights;

    Plat::HostOptions o = Run(10);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(nlohmann::json{{"_sphere", {270.0, 15.0, 1.9}}, {"_space", 7}});
        Plat::RectTransform* canvas = loaded ? CanvasRect() : nullptr;
        if (!canvas) return;
        Plat::SceneObject* a = host.scene().Find("Main/Engine/View/Addons/PlanetStructure");
        addon = a ? a->GetComponent<PS::PlanetStructureAddon>() : nullptr;
        if (addon) a->SetActive(true);
        earth = view->elementsAll.bodyIDDict.at("earth");
        layers = SV::StructureLayers::Create(*canvas);
        layers->Init(nullptr);
        layers->TweenOpen();
    };
    // Both the addon and the boxes get the Earth again on every frame, before the model is
    // touched. Returning false ends the run at once if the scene, the addon or the boxes could not
    // be set up.
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !addon || !layers) return false;
        addon->SetTarget(earth->selfTarget());
        layers->SetTarget(earth->selfTarget());
        // Stops the model's own tween early in the run, so the cut-away is not still moving when
        // the last picture is taken.
        if (frame == 1 && addon->modelStructure) addon->modelStructure->TweenStop(true);
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (!layers) return;
        image = pixels;
        // The disc's centre and radius are taken in the same frame as the boxes, with the camera's
        // current field of view, so that the two can be compared.
        centre = Project(*earth, view->camera().fov, W, H);
        radius = DiscRadius(*earth, view->camera().fov, H);
        boxes.clear();
        names.clear();
        weights.clear();
        // A missing entry for the Earth leaves the weights empty, which the assertion after the
        // run reports.
        if (const PlanetStructure::BodyLayers* data = PlanetStructure::GetBodyLayers("earth"))
            for (const PlanetStructure::Layer& l : data->layers) weights.push_back(l.weight);
        for (const auto& box : layers->boxes->items) {
            boxes.push_back(BoxOf(*box->rectTransform()));
            names.push_back(box->sceneObject().name);
        }
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    if (const char* out = std::getenv("CAELIX_TEST_PNG"))
        Plat::ImageFile::WritePng(std::string(out) + "/layers.png", image.width, image.height, image.rgba);
    ASSERT_TRUE(loaded);
    ASSERT_NE(addon, nullptr);
    ASSERT_NE(layers, nullptr);
    // A centre behind the camera would make the bands meaningless, and a small disc would make
    // them too thin to hold a box. The equal counts further down must also stop the test, since
    // the loop reads weights[i] for every box.
    ASSERT_TRUE(centre.inFront);
    ASSERT_GT(radius, 150);
    ASSERT_FALSE(weights.empty());
    ASSERT_EQ(boxes.size(), weights.size());
    EXPECT_EQ(names.front(), "Crust");

    // From the top of the disc down to the mirrored lower edge of the core.
    float outer = 1.0f;
    // Counts the bands really compared. Thin ones are skipped, so without the minimum after the
    // loop the test could pass with no box checked for height.
    int checked = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const float w = weights[i];
        const bool last = i + 1 == boxes.size();
        // For example, with the centre at y = 360, a radius of 300 and weights 0.1, 0.4 and 0.5,
        // the bands are 660 to 630, 630 to 510 and, for the core, 510 to 210. The core reaches as
        // far below the centre as above it, so its box may stand level with the centre.
        const float top = centre.y + radius * outer;
        const float bottom = last ? centre.y - radius * w : centre.y + radius * (outer - w);
        // Moves inwards once both edges are known, and ahead of the skip below: a thin layer that
        // is not checked must still shift the bands of the layers inside it.
        outer -= w;
        // Beside the disc, on its right.
        EXPECT_GT(boxes[i].x0, centre.x + radius) << names[i];
        // A layer thinner than a box's text block cannot hold its box.
        if (top - bottom < 2.0f * kTextBlockPx) continue;
        ++checked;
        EXPECT_GE(boxes[i].CentreY(), bottom) << names[i] << " band " << bottom << ".." << top;
        EXPECT_LE(boxes[i].CentreY(), top) << names[i] << " band " << bottom << ".." << top;
    }
    EXPECT_GE(checked, 3);
    EXPECT_GT(InkIn(image, boxes[2].x0, boxes[2].x1, boxes[2].y0, boxes[2].y1), 10) << "no label in the box";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Waits until the page's picture has become visible, lets a few more frames pass, and then checks
// the texts and the picture's brightness.
TEST_F(MainSceneEncyclopediaGl, TheOrionNebulasPageShowsItsPictureTitleAndText)
{
    bool loaded = false;
    Addons::ContentMessier* page = nullptr;
    Addons::TitleButtonMessier* title = nullptr;
    Plat::ImageData image;
    ScreenBox picture;
    bool pictureShown = false;
    std::string number, word, common, text, magnitude, ra;
    // The last frame to run, or -1 while the picture has not appeared.
    int shot = -1;
    // The catalogue the build converted (the main scene's own path is the
    // program's).
    const std::string oldCatalogue = DeepSpace::DSOMaker::CatalogueFile();
    // The path is shared by the whole program, so the old value is kept. It must be changed before
    // the scene loads.
    DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;

    // An upper limit, not the usual length: frames that wait for the picture sleep 10 ms each, so
    // 600 of them give the package at least about six seconds.
    Plat::HostOptions o = Run(600);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(nlohmann::json{{"_sphere", {270.0, 15.0, 3.2}}, {"_space", 7}});
        Plat::RectTransform* canvas = loaded ? CanvasRect() : nullptr;
        if (!canvas) return;
        using namespace Caelix::UI;
        Plat::RectTransform* menu = Kit::Panel(*canvas, "MenuForTest");
        menu->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-720.0f, 0.0f}, {0.0f, 0.0f});
        title = Addons::TitleButtonMessier::Create(*menu);
        Plat::RectTransform* content = Kit::Rect(*menu, "Content");
        content->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -Addons::TitleButtonMessier::Height});
        page = Addons::ContentMessier::Create(*content);
        page->Init(engine->ui.get());
        // If there is no object 42, or it has no deep-sky object behind it, neither the title nor
        // the page is given a target.
        for (DeepSpace::MessierObject* m : view->elementsAll.messier) {
            if (m->messierID != 42 || !m->dso()) continue;
            title->SetTarget(m->dso()->selfTarget());
            page->SetTarget(m->dso()->selfTarget());
        }
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!page) return false;
        // The picture package opens on a worker: wait for it in wall time.
        pictureShown = page->image->color().a > 0.5f;
        if (!pictureShown) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Set once, at the first frame that finds the picture. If that is frame 50, shot becomes
        // 52, frames 50 to 52 carry on, and frame 53 ends the run.
        if (pictureShown && shot < 0) shot = frame + 2;
        return shot < 0 || frame <= shot;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (!page) return;
        image = pixels;
        picture = BoxOf(*page->image->GetComponent<Plat::RectTransform>());
        number = title->topicMessierID->text();
        word = title->topicMessierName->text();
        common = title->topicDSOName->text();
        text = page->fieldMessierText->text();
        magnitude = page->fieldApparentMagnitude->text();
        ra = page->fieldRA->text();
    };
    // The result is kept and the catalogue path put back before the first assertion, because a
    // failed ASSERT leaves the function and would hand the changed path to the tests after it.
    const int run = Plat::Host::Run(o);
    DeepSpace::DSOMaker::CatalogueFile() = oldCatalogue;
    ASSERT_EQ(run, 0);
    if (const char* out = std::getenv("CAELIX_TEST_PNG"))
        Plat::ImageFile::WritePng(std::string(out) + "/messier.png", image.width, image.height, image.rgba);
    ASSERT_TRUE(loaded);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pictureShown) << logs.Dump();
    EXPECT_EQ(word, "Messier");
    EXPECT_EQ(number, "42");
    EXPECT_FALSE(common.empty());
    EXPECT_NE(text.find("Orion"), std::string::npos) << text;
    EXPECT_FALSE(magnitude.empty());
    // The first '<' must be the start of "<sup>". A text such as "5<sup>h</sup>" gives 1 on both
    // sides, one starting with "<b>" gives 0 on the left alone, and a text without tags passes
    // because both searches find nothing.
    EXPECT_EQ(ra.find('<'), ra.find("<sup>")) << ra;  // only the tags the text engine knows
    // The picture: a lit nebula, not the dark panel.
    ASSERT_GT(picture.x1 - picture.x0, 100);
    // Searches around the middle of the picture with a third of its width as the reach, 100 pixels
    // for a picture 300 wide, which keeps the panel around it out of the measurement.
    EXPECT_GT(BrightestNear(image, Pixel{(picture.x0 + picture.x1) * 0.5f, picture.CentreY(), true},
                            (picture.x1 - picture.x0) / 3),
              120);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Finds the star by its Hipparcos number once the catalogue's stars are there, then reads the page
// and the title back as text.
TEST_F(MainSceneEncyclopediaGl, SiriussPageShowsItsDesignationsAndATablePerStar)
{
    Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    bool loaded = false;
    Addons::ContentStarEncyclopedia* page = nullptr;
    Addons::TitleButtonPlanet* title = nullptr;
    Plat::ImageData image;
    std::string designations, distance, magnitude, titleName, titleType;
    std::vector<std::string> tables;
    bool targetSet = false;

    Plat::HostOptions o = Run(8);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(nlohmann::json{{"_sphere", {270.0, 15.0, 3.2}}, {"_space", 7}});
        Plat::RectTransform* canvas = loaded ? CanvasRect() : nullptr;
        if (!canvas) return;
        using namespace Caelix::UI;
        Plat::RectTransform* menu = Kit::Panel(*canvas, "MenuForTest");
        menu->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-720.0f, 0.0f}, {0.0f, 0.0f});
        title = Addons::TitleButtonPlanet::Create(*menu);
        Plat::RectTransform* content = Kit::Rect(*menu, "Content");
        content->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -Addons::TitleButtonPlanet::Height});
        page = Addons::ContentStarEncyclopedia::Create(*content);
        page->Init(engine->ui.get());
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!page) return false;
        Stars::StarsGroup* stars = view->elementsAll.starsGroup;
        // The star list may still be empty in the first frames, so this is tried on each frame
        // until it is filled. The flag then keeps the page from being given its target again.
        if (!targetSet && stars && !stars->stars.data.starHIPIDs.empty()) {
            const auto& hip = stars->stars.data.starHIPIDs;
            for (std::size_t id = 0; id < hip.size(); ++id) {
                if (hip[id] != 32349) continue;
                // A star is addressed by its index in the group, not by its HIP number; the number
                // serves to find the index.
                const Element::Target sirius(stars, static_cast<int>(id));
                page->SetTarget(sirius);
                title->SetTarget(sirius);
                targetSet = true;
            }
        }
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        // Nothing is copied until the star is set, so the strings below cannot come from a page
        // without a target.
        if (!page || !targetSet) return;
        image = pixels;
        // The designations are spread over two fields. Joining them lets the check find the HIP
        // number in either one.
        designations = page->fieldOtherDesignations1->text() + page->fieldOtherDesignations2->text();
        distance = page->fieldValueDistance->text();
        magnitude = page->fieldValueApparentMagnitude->text();
        titleName = title->topicPlanet->text();
        titleType = title->topicType->text();
        tables.clear();
        for (const auto& t : page->items) tables.push_back(t->sceneObject().name);
    };
    const int run = Plat::Host::Run(o);
    Stars::StarsGroup::CatalogueFile().clear();
    ASSERT_EQ(run, 0);
    if (const char* out = std::getenv("CAELIX_TEST_PNG"))
        Plat::ImageFile::WritePng(std::string(out) + "/star.png", image.width, image.height, image.rgba);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(targetSet) << "no star HIP 32349 in the catalogue";
    EXPECT_NE(designations.find("HIP 32349"), std::string::npos) << designations;
    EXPECT_NE(distance.find("ly"), std::string::npos) << distance;
    // Compares just the sign and the first digit, so "-1.46" and "-1.5" both pass and the number
    // of decimals is left free. The sign must be a plain hyphen.
    EXPECT_EQ(magnitude.substr(0, 2), "-1") << magnitude;
    EXPECT_FALSE(titleName.empty());
    EXPECT_FALSE(titleType.empty());
    EXPECT_GE(tables.size(), 1u);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Gives one Messier page and one star page several targets in turn and copies the text after each.
// This checks the texts themselves, and also that a page drops what it showed for the target
// before.
TEST_F(MainSceneEncyclopediaGl, MessierAndStarPagesShowTheirOwnTextsOrTheirFallbacks)
{
    Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    const std::string oldCatalogue = DeepSpace::DSOMaker::CatalogueFile();
    DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
    struct Shown {
        std::string text;
        bool active = false;
        bool set = false;
    };
    // Objects whose pages had only the under-construction text before.
    const std::pair<int, const char*> messierCases[] = {
        {2, "Aquarius"}, {40, "Winnecke"}, {110, "Andromeda"}, {31, "Andromeda"}};
    // A star with a text, and a faint one without: its paragraph is hidden.
    const std::pair<int, const char*> starCases[] = {{32349, "Sirius"}, {87937, "Barnard"}, {0, nullptr}};
    // Keyed by Messier or HIP number, with key 0 for the star without a text. Reading a missing
    // key with [] creates an entry whose set flag is false, and this is how the assertions notice
    // an object that was never found.
    std::map<int, Shown> messier, stars;
    bool loaded = false;
    std::string underConstruction;
    Addons::ContentMessier* messierPage = nullptr;
    Addons::ContentStarEncyclopedia* starPage = nullptr;

    Plat::HostOptions o = Run(6);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load(nlohmann::json{{"_sphere", {270.0, 15.0, 3.2}}, {"_space", 7}});
        Plat::RectTransform* canvas = loaded ? CanvasRect() : nullptr;
        if (!canvas) return;
        // Read while the scene is up, as the text that no Messier page in the list may show.
        underConstruction = Plat::Localization::Instance().GetTranslation("ui/common/underConstruction");
        using namespace Caelix::UI;
        Plat::RectTransform* menu = Kit::Panel(*canvas, "MenuForTest");
        menu->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-720.0f, 0.0f}, {0.0f, 0.0f});
        messierPage = Addons::ContentMessier::Create(*Kit::Rect(*menu, "MessierContent"));
        messierPage->Init(engine->ui.get());
        starPage = Addons::ContentStarEncyclopedia::Create(*Kit::Rect(*menu, "StarContent"));
        starPage->Init(engine->ui.get());
        for (const auto& [number, word] : messierCases)
            for (DeepSpace::MessierObject* m : view->elementsAll.messier) {
                if (m->messierID != number || !m->dso()) continue;
                messierPage->SetTarget(m->dso()->selfTarget());
                // Copied right after SetTarget, since the next object replaces the text in the
                // same field. The active flag is filled in here but checked for the stars alone.
                messier[number] = {messierPage->fieldMessierText->text(), true, true};
            }
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!starPage) return false;
        Stars::StarsGroup* group = view->elementsAll.starsGroup;
        // Returning true keeps the run going, both while the catalogue has yet to arrive and after
        // the stars have been shown once.
        if (!stars.empty() || !group || group->stars.data.starHIPIDs.empty()) return true;
        const auto& hip = group->stars.data.starHIPIDs;
        // Takes the key apart from the index because the star without a text is stored under 0,
        // whatever its own number is.
        const auto show = [&](int key, int id) {
            starPage->SetTarget(Element::Target(group, id));
            stars[key] = {starPage->fieldStarText->text(), starPage->fieldStarText->sceneObject().activeSelf(), true};
        };
        for (const auto& [number, word] : starCases)
            for (std::size_t id = 1; id < hip.size(); ++id) {
                // The translation is looked up for case 0 alone; for the numbered cases the first
                // half is already false.
                const bool withoutText = number == 0 && !Plat::Localization::Instance().HasTranslation(
                                                            Addons::ContentStarEncyclopedia::StarTextTerm(hip[id]));
                // Case 32349 skips every star until that number turns up. Case 0 takes the first
                // star from index 1 on that has either the number 0 or no text of its own, and the
                // break then ends the search.
                if (hip[id] != number && !withoutText) continue;
                show(number, static_cast<int>(id));
                break;
            }
        return true;
    };
    const int run = Plat::Host::Run(o);
    Stars::StarsGroup::CatalogueFile().clear();
    DeepSpace::DSOMaker::CatalogueFile() = oldCatalogue;
    ASSERT_EQ(run, 0);
    ASSERT_TRUE(loaded);
    // If this were empty, the comparison below would accept any page that shows some text, even
    // the wrong one.
    ASSERT_FALSE(underConstruction.empty());
    for (const auto& [number, word] : messierCases) {
        ASSERT_TRUE(messier[number].set) << "M" << number << " not in the catalogue";
        EXPECT_NE(messier[number].text, underConstruction) << "M" << number;
        EXPECT_NE(messier[number].text.find(word), std::string::npos) << "M" << number << ": " << messier[number].text;
    }
    // The star without a text comes last, after two that have one, so a paragraph left over from
    // the star before would show up here as still active or not empty.
    for (const auto& [number, word] : starCases) {
        ASSERT_TRUE(stars[number].set) << "HIP " << number;
        EXPECT_EQ(stars[number].active, word != nullptr) << "HIP " << number;
        if (word)
            EXPECT_NE(stars[number].text.find(word), std::string::npos) << stars[number].text;
        else
            EXPECT_EQ(stars[number].text, "");
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
