#include "vr/engine/VRScene.h"

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/LatLonElement.h"
#include "engine/View.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/text/TextComponent.h"
#include "render/HeightMapTerrain.h"
#include "render/Terrain.h"
#include "startup/CameraDeviceOrientation.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "vr/VRInteract.h"
#include "vr/VROptions.h"
#include "vr/VRRotation.h"
#include "vr/content/VRIntro.h"
#include "engine/CaelixBundleExternal.h"
#include "vr/content/VRPoint.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Sprite.h"
#include "platform/gfx/Texture2D.h"
#include "ui/base/UITweenOpener.h"
#include "vr/ui/VRPointerGraphics.h"
#include "vr/ui/VRUIBackground.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreen_Popup.h"
#include "vr/ui/VRUIScreens.h"
#include "vr/ui/VRUITempVRStatus.h"

#include <cstdlib>
#include <string>

namespace Caelix::VR {

namespace {

// The canvas: 1000 x 700 units, 3 mm each, 3.5 m before the camera.
constexpr float kCanvasW = 1000.0f;
constexpr float kCanvasH = 700.0f;
constexpr float kCanvasUnit = 0.003f;
constexpr float kCanvasDistance = 3.5f;

Plat::RectTransform* Fill(Plat::SceneObject* o)
{
    Plat::RectTransform* r = o->AddComponent<Plat::RectTransform>();
    r->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return r;
}

Body* FindBody(View& v, const char* id)
{
    const auto it = v.elementsAll.bodyIDDict.find(id);
    return it == v.elementsAll.bodyIDDict.end() ? nullptr : it->second;
}

Body* FindBodyObject(Plat::Scene& s, const char* path)
{
    Plat::SceneObject* o = s.Find(path);
    return o ? o->GetComponent<Body>() : nullptr;
}

// A copy of the Moon's landscape under `parent`, renamed and recoloured:
// the grounds of the landing sites and of the night sky are drawn from the
// one height map the program makes (tools/landscape), coloured for their
// body. Built while its holder is inactive, so it wakes with its own values.
Terrain* CopyGround(Terrain& moonGround, Plat::SceneObject* parent, Element* parentElement, const char* name,
                    const char* id, const MSpace& position, Plat::Color color, bool flat, Plat::Color ambient)
{
    Plat::SceneObject* holder = Plat::SceneObject::Create(std::string(name) + "Holder", parent);
    holder->SetActive(false);
    Plat::SceneObject* copy = Plat::InstantiateObject(moonGround.sceneObject(), holder);
    if (!copy) return nullptr;
    copy->name = name;
    Terrain* t = copy->GetComponent<Terrain>();
    if (!t) return nullptr;
    t->id = id;
    t->parentTarget().SetElement(parentElement);
    t->_position.CopyFrom(position);
    // Up along the body's radius at the site (north kept as near the top as
    // the turn allows).
    t->_rotation = position.size() > 0.0f
                       ? Plat::Quaternion::FromToRotation(Plat::Vector3::up, position.vector().normalized())
                       : Plat::Quaternion::identity;

    // The sky's light on the ground, so that a site is readable whatever
    // the Sun's height there.
    if (auto* advanced = dynamic_cast<TerrainAdvanced*>(t)) advanced->ambientColor = ambient;
    std::vector<HeightMapTerrain*> grounds;
    copy->GetComponentsInChildren<HeightMapTerrain>(true, grounds);
    for (HeightMapTerrain* g : grounds) {
        g->color = color;
        // A mare and a crater floor are gentler than the polar landscape
        // drawn for the Moon: a fifth of its relief; the night sky's
        // ground is nearly flat.
        g->size.y = flat ? 2.0f : g->size.y * 0.2f;
    }
    holder->SetActive(true);
    // Shown only within its reach (about 577 radii): a ground left without
    // a limit would take a depth layer of the view wherever the camera is.
    t->UpdateViewDistanceMax();
    // The ground's surface at the site's centre meets the terrain's origin,
    // where the viewer stands 1.7 m above.
    for (HeightMapTerrain* g : grounds) {
        Plat::Transform& gt = g->sceneObject().transform();
        const Plat::Vector3 at = gt.localPosition();
        gt.localPosition({at.x, -g->LocalHeight(-at.x, -at.z), at.z});
    }
    return t;
}

// A simple stand-in for the craft at a landing site: a block with sloping
// sides drawn as a small height grid (the way the ground is drawn), of
// `size` metres, its base centred on the ground at (x, z) of the site.
void AddCraftStandIn(Terrain& site, const char* name, float x, float z, const Plat::Vector3& size, Plat::Color color)
{
    std::vector<HeightMapTerrain*> grounds;
    site.sceneObject().GetComponentsInChildren<HeightMapTerrain>(true, grounds);
    if (grounds.empty()) return;
    HeightMapTerrain& ground = *grounds.front();
    const Plat::Vector3 at = ground.sceneObject().transform().localPosition();
    const float base = at.y + ground.LocalHeight(x - at.x, z - at.z);
    Plat::SceneObject* o = Plat::SceneObject::Create(name, &site.sceneObject());
    o->layer(ground.sceneObject().layer());
    o->transform().localPosition({x - size.x * 0.5f, base, z - size.z * 0.5f});
    HeightMapTerrain* craft = o->AddComponent<HeightMapTerrain>();
    craft->size = size;
    craft->color = color;
    // 6 x 6 samples: the inner 4 x 4 at full height.
    std::vector<float> heights(36, 0.0f);
    for (int j = 1; j < 5; ++j) {
        for (int i = 1; i < 5; ++i) heights[static_cast<std::size_t>(j * 6 + i)] = 1.0f;
    }
    craft->SetHeights(6, 6, heights);
    craft->Flush();
}

// A round mark for the gaze pointer, white with a soft edge: a disk, or a
// ring from `inner` to the edge (fractions of the radius). The texture is
// new; the caller owns it.
Plat::Texture2DRef PointerTexture(bool ring)
{
    constexpr int kSize = 64;
    Plat::Texture2DRef t = Plat::Texture2D::Make(kSize, kSize, Plat::TextureFormat::RGBA32, false);
    t->wrapMode = Plat::TextureWrapMode::Clamp;
    std::vector<Plat::Color32> pixels(static_cast<std::size_t>(kSize * kSize));
    const float inner = ring ? 0.72f : 0.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Two pixels of soft edge on each side of the band.
            const float edge = 2.0f / (kSize * 0.5f);
            float a = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
            if (ring) a = std::min(a, std::clamp((r - inner) / edge, 0.0f, 1.0f));
            pixels[static_cast<std::size_t>(y * kSize + x)] =
                Plat::Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f)));
        }
    }
    t->SetPixels32(pixels);
    t->Apply(false);
    return t;
}

Plat::Sprite WholeSprite(const Plat::Texture2DRef& t)
{
    return Plat::Sprite::Whole(t->handle(), t->width(), t->height());
}

// The gaze pointer: the last child of the screens' canvas, placed each
// frame where the gaze meets the canvas (VRUIControl), so that it draws over
// every screen in the canvas's own order wherever the head turns; a dot that
// grows into a ring over a button, and the ring's fill for the dwell.
void BuildPointerGraphics(Plat::SceneObject* canvasObject, UI::VRUIControl& ui)
{
    Plat::SceneObject* holderObject = Plat::SceneObject::Create("PointerHolder", canvasObject);
    Plat::RectTransform* holderRect = holderObject->AddComponent<Plat::RectTransform>();
    holderRect->anchorMin({0.5f, 0.5f});
    holderRect->anchorMax({0.5f, 0.5f});
    holderRect->sizeDelta({80.0f, 80.0f});
    ui.pointerGraphicsHolder_MoveWithCamera = &holderObject->transform();
    canvasObject = holderObject;

    Plat::SceneObject* o = Plat::SceneObject::Create("PointerGraphics", canvasObject);
    o->SetActive(false);
    Plat::RectTransform* rect = Fill(o);
    (void)rect;
    o->AddComponent<Plat::CanvasGroup>();
    Caelix::UI::UITweenOpener* opener = o->AddComponent<Caelix::UI::UITweenOpener>();
    opener->enableDeltaPosition = false;
    opener->enableAudio = false;
    auto image = [](Plat::SceneObject* parent, const char* name, float size, const Plat::Sprite& s, Plat::Color c) {
        Plat::SceneObject* i = Plat::SceneObject::Create(name, parent);
        Plat::RectTransform* r = i->AddComponent<Plat::RectTransform>();
        r->anchorMin({0.5f, 0.5f});
        r->anchorMax({0.5f, 0.5f});
        r->sizeDelta({size, size});
        Plat::Image* img = i->AddComponent<Plat::Image>();
        img->sprite(s);
        img->color(c);
        img->raycastTarget(false);
        return img;
    };
    UI::VRPointerGraphics* g = o->AddComponent<UI::VRPointerGraphics>();
    // The pointer owns its dot and ring textures: they go with it.
    const Plat::Texture2DRef dotTexture = PointerTexture(false);
    const Plat::Texture2DRef ringTexture = PointerTexture(true);
    g->ownedTextures = {dotTexture, ringTexture};
    // The dot is a quarter of the ring's size; both scale from the dot's
    // scale to the ring holder's as the pointer grows.
    Plat::Image* dot = image(o, "Dot", 60.0f, WholeSprite(dotTexture), Plat::Color(1.0f, 1.0f, 1.0f, 0.9f));
    dot->transform().localScale({0.25f, 0.25f, 0.25f});
    g->imageDot = dot;
    Plat::SceneObject* holder = Plat::SceneObject::Create("Ring", o);
    Plat::RectTransform* hr = holder->AddComponent<Plat::RectTransform>();
    hr->anchorMin({0.5f, 0.5f});
    hr->anchorMax({0.5f, 0.5f});
    hr->sizeDelta({60.0f, 60.0f});
    g->imageCircHolder = &holder->transform();
    g->imageCirc = image(holder, "Circ", 60.0f, WholeSprite(ringTexture), Plat::Color(1.0f, 1.0f, 1.0f, 0.55f));
    Plat::Image* fill =
        image(holder, "Progress", 60.0f, WholeSprite(ringTexture), Plat::Color(0.35f, 0.75f, 1.0f, 1.0f));
    fill->type(Plat::Image::Type::Filled);
    fill->fillMethod(Plat::Image::FillMethod::Horizontal);
    fill->fillAmount(0.0f);
    g->imagesCircProgress.emplace_back(fill);
    o->SetActive(true);
    ui.pointerGraphics = g;
}

// The optional sky-box package of the scene's sky, or null.
CaelixBundleExternal* SkyBoxPackage(Plat::Scene& scene)
{
    Plat::SceneObject* o = scene.Find("Main/Elements/Skybox");
    if (!o) return nullptr;
    std::vector<CaelixBundleExternal*> found;
    o->GetComponentsInChildren<CaelixBundleExternal>(true, found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

VREngine* BuildVREdition(Plat::Scene& scene)
{
    if (const char* start = std::getenv("CAELIX_VR_START"); start && *start) {
        if (!VRStartChoice::Parse(start, VREngine::StartChoice()))
            Plat::Log::Error(std::string("VREngine: unknown start choice [") + start +
                             "]; the choices are stereo or phone, with :ISS, :SolarSystem, :Nightsky, "
                             ":MarsCuriosity, :MoonApollo11 or :RingfallEarth, :RingfallMoon, :RingfallMars");
    }
    Engine* core = scene.FindObjectOfType<Engine>(true);
    if (!core || !core->view || !core->date || !core->geo) {
        Plat::Log::Error("VREngine: the main scene has no engine core to run on");
        return nullptr;
    }
    View& view = *core->view;
    // The application engine and its screens stand aside.
    core->Deactivate();
    if (Engine::Instance() == core) {
        Plat::Log::Error("VREngine: the application engine is already running");
        return nullptr;
    }
    for (const char* path : {"Main/Canvas", "Main/Engine/Intro"}) {
        if (Plat::SceneObject* o = scene.Find(path)) o->SetActive(false);
    }

    Plat::SceneObject* root = Plat::SceneObject::Create("VR");

    // ---- The grounds --------------------------------------------------------
    Terrain* moonGround = nullptr;
    if (Plat::SceneObject* o = scene.Find("Main/Elements/sun/earth/moon/MoonLandscape"))
        moonGround = o->GetComponent<Terrain>();
    Terrain* marsGround = nullptr;
    Terrain* apolloGround = nullptr;
    Terrain* earthGround = nullptr;
    LatLonElement* observer = nullptr;
    if (Plat::SceneObject* o = scene.Find("Main/Elements/sun/earth/Observer"))
        observer = o->GetComponent<LatLonElement>();
    if (moonGround) {
        // The Moon's own landscape too keeps to its reach: with the three
        // grounds below, unlimited grounds would fill the view's layers.
        moonGround->UpdateViewDistanceMax();
        // The landing sites stand where they are on their bodies, the
        // ground turned to the local vertical.
        auto site = [](float latitude, float longitude, float radiusKm) {
            MSpace p;
            p.SetLatLonMetrics(MSpace::MType::Km, latitude, longitude, radiusKm);
            return p;
        };
        if (Body* mars = FindBodyObject(scene, "Main/Elements/sun/mars")) {
            // Gale crater, where Curiosity landed: 4.59 S, 137.44 E.
            marsGround = CopyGround(*moonGround, &mars->sceneObject(), mars, "MarsLandscape", "marsLandscape",
                                    site(-4.5895f, 137.4417f, 3389.5f), Plat::Color(0.62f, 0.36f, 0.22f, 1.0f), false,
                                    Plat::Color(0.55f, 0.42f, 0.36f, 1.0f));
        }
        if (Body* moon = FindBodyObject(scene, "Main/Elements/sun/earth/moon")) {
            // Tranquility Base: 0.674 N, 23.473 E.
            apolloGround = CopyGround(*moonGround, &moon->sceneObject(), moon, "Apollo11Landscape", "apollo11Landscape",
                                      site(0.6741f, 23.4730f, 1737.4f), Plat::Color(0.62f, 0.6f, 0.57f, 1.0f), false,
                                      Plat::Color(0.45f, 0.45f, 0.47f, 1.0f));
        }
        // The craft where the recentre turns the view: Curiosity (3 x 2.8 m,
        // 2.2 m tall) and the Eagle's descent stage (4.2 m across, 3.2 m
        // tall), as plain blocks.
        if (marsGround)
            AddCraftStandIn(*marsGround, "CuriosityStandIn", -1.4f, 3.5f, {3.0f, 2.2f, 2.8f},
                            Plat::Color(0.85f, 0.85f, 0.82f, 1.0f));
        if (apolloGround)
            AddCraftStandIn(*apolloGround, "Apollo11LanderStandIn", -4.0f, 8.25f, {4.2f, 3.2f, 4.2f},
                            Plat::Color(0.85f, 0.7f, 0.3f, 1.0f));
        if (observer) {
            // Placed on the observer, held in the Earth's object: the
            // observer's own object is switched off while nothing shows it
            // (it draws nothing), and would hide the ground with it.
            Plat::Transform* above = observer->sceneObject().transform().parent();
            Plat::SceneObject* holder = above ? &above->sceneObject() : &observer->sceneObject();
            earthGround =
                CopyGround(*moonGround, holder, observer, "EarthGround", "earthGround", MSpace(),
                           Plat::Color(0.3f, 0.36f, 0.22f, 1.0f), true, Plat::Color(0.22f, 0.22f, 0.24f, 1.0f));
            // Under the open sky the ground takes the daylight of the sky
            // itself, and little at night.
            if (auto* advanced = dynamic_cast<TerrainAdvanced*>(earthGround)) {
                advanced->ambientType = TerrainAdvanced::AmbientType::DayNight;
                advanced->ambientColorDay = Plat::Color(0.9f, 0.93f, 1.0f, 1.0f);
                advanced->ambientColorNight = Plat::Color(0.12f, 0.12f, 0.16f, 1.0f);
            }
        }
    }

    // ---- The engine and its parts -----------------------------------------------
    Plat::SceneObject* engineObject = Plat::SceneObject::Create("Engine", root);
    engineObject->SetActive(false);
    VREngine* engine = engineObject->AddComponent<VREngine>();
    engine->elementsHolder = core->elementsHolder;
    engine->date = core->date;
    engine->geo = core->geo;
    engine->view = core->view;
    engine->satellitesMaker = core->satellitesMaker;

    // The head rotation beside the device-orientation driver, when there is one.
    CameraDeviceOrientation* orientation = scene.FindObjectOfType<CameraDeviceOrientation>(true);
    Plat::SceneObject* rotationObject =
        orientation ? &orientation->sceneObject() : Plat::SceneObject::Create("HeadRotation", root);
    VRRotation* rotation = rotationObject->AddComponent<VRRotation>();
    engine->vrRotation = rotation;

    VROptions* options = Plat::SceneObject::Create("Options", root)->AddComponent<VROptions>();
    options->view = core->view;
    options->vrRotation = rotation;
    engine->options = options;

    VRPoints* points = Plat::SceneObject::Create("Points", root)->AddComponent<VRPoints>();
    points->engine = engine;
    points->latlon = observer;
    points->terrainEarth = earthGround;
    if (marsGround) points->terrainMars.emplace_back(marsGround);
    if (apolloGround) points->terrainMoon.emplace_back(apolloGround);
    engine->points = points;

    Plat::SceneObject* introObject = Plat::SceneObject::Create("Intro", root);
    engine->intro = introObject->AddComponent<VRIntro>();

    // ---- The canvas and its camera --------------------------------------------------
    Plat::SceneObject* cameraObject = Plat::SceneObject::Create("UICamera", root);
    Plat::Camera* camera = cameraObject->AddComponent<Plat::Camera>();
    camera->clearFlags = Plat::CameraClearFlags::Depth;
    camera->cullingMask = Plat::Layers::Bit(Plat::Layers::kUI);
    camera->depth(100.0f);
    camera->nearClipPlane(0.05f);
    // The screens' batches lie in one plane: they stack as the canvas orders
    // them at any angle of the head, not by the distance of their centres.
    camera->sortBlendedByDistance = false;

    Plat::SceneObject* canvasObject = Plat::SceneObject::Create("Canvas", root);
    canvasObject->layer(Plat::Layers::kUI);
    Plat::RectTransform* canvasRect = canvasObject->AddComponent<Plat::RectTransform>();
    canvasRect->sizeDelta({kCanvasW, kCanvasH});
    Plat::Canvas* canvas = canvasObject->AddComponent<Plat::Canvas>();
    canvas->renderMode = Plat::Canvas::RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    canvasObject->transform().position({0.0f, 0.0f, kCanvasDistance});
    canvasObject->transform().localScale({kCanvasUnit, kCanvasUnit, kCanvasUnit});

    UI::VRUIControl* ui = canvasObject->AddComponent<UI::VRUIControl>();
    ui->worldSpaceCanvas = &canvasObject->transform();
    ui->canvasCamera = camera;
    ui->canvasDistance = kCanvasDistance;

    // The black, far larger than the view, drawn first.
    Plat::SceneObject* blackObject = Plat::SceneObject::Create("Black", canvasObject);
    Plat::RectTransform* blackRect = blackObject->AddComponent<Plat::RectTransform>();
    blackRect->sizeDelta({40000.0f, 40000.0f});
    Plat::Image* blackImage = blackObject->AddComponent<Plat::Image>();
    blackImage->color(Plat::Color::black);
    blackImage->raycastTarget(false);
    UI::VRUIBlackScreen* black = canvasObject->AddComponent<UI::VRUIBlackScreen>();
    black->image = blackImage;
    ui->uiBlackScreen = black;

    Plat::SceneObject* backgroundObject = Plat::SceneObject::Create("Background", canvasObject);
    Fill(backgroundObject);
    UI::VRUIBackground* background = backgroundObject->AddComponent<UI::VRUIBackground>();
    ui->uiBackground = background;

    auto screen = [&](auto* typeTag, const char* name, float opacity, bool backClick) {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        Plat::SceneObject* o = Plat::SceneObject::Create(name, canvasObject);
        Fill(o);
        T* s = o->AddComponent<T>();
        s->engine = engine;
        s->backgroundOpacity = opacity;
        s->enableBackOnBackgroundClick = backClick;
        return s;
    };
    namespace S = UI::Screens;
    ui->screenSelectMode = screen(static_cast<S::VRUIScreen_SelectMode*>(nullptr), "SelectMode", 1.0f, false);
    ui->screenChooseVRInteractMode =
        screen(static_cast<S::VRUIScreen_ChooseVRInteractMode*>(nullptr), "ChooseVRInteractMode", 1.0f, false);
    ui->screenAbout = screen(static_cast<S::VRUIScreen_About*>(nullptr), "About", 1.0f, true);
    ui->screenHelpVRClick = screen(static_cast<S::VRUIScreen_HelpVRClick*>(nullptr), "HelpVRClick", 1.0f, false);
    ui->screenHelpVRGaze = screen(static_cast<S::VRUIScreen_HelpVRGaze*>(nullptr), "HelpVRGaze", 1.0f, false);
    ui->screenHelpNonVR = screen(static_cast<S::VRUIScreen_HelpNonVR*>(nullptr), "HelpNonVR", 0.5f, true);
    ui->screenControlsNonVR = screen(static_cast<S::VRUIScreen_ControlsNonVR*>(nullptr), "ControlsNonVR", 0.0f, false);
    S::VRUIScreen_ViewSelect* viewSelect =
        screen(static_cast<S::VRUIScreen_ViewSelect*>(nullptr), "ViewSelect", 0.8f, true);
    S::VRUIScreen_ViewSelect* viewSelectVR =
        screen(static_cast<S::VRUIScreen_ViewSelect*>(nullptr), "ViewSelectVR", 0.0f, false);
    ui->screenViewSelect = viewSelect;
    ui->screenViewSelectVR = viewSelectVR;
    {
        // The viewpoint presets, whose titles the viewpoint buttons show.
        Plat::SceneObject* presetsObject = Plat::SceneObject::Create("Presets", &points->sceneObject());
        auto preset = [&](auto* typeTag, const char* name, Element* parent) {
            using T = std::remove_pointer_t<decltype(typeTag)>;
            T* p = Plat::SceneObject::Create(name, presetsObject)->AddComponent<T>();
            p->control = points;
            if (parent) p->parentTarget.SetElement(parent);
            return p;
        };
        VRPointHelio* helio = preset(static_cast<VRPointHelio*>(nullptr), "Helio", FindBody(view, "sun"));
        helio->schematizeSizes = true;
        helio->CCSpace = 10;
        helio->viewPosition.SetSphereAU(180.0f, 34.0f, 3.0f);
        const std::array<Plat::Ref<VRPoint>, 5> presets = {
            preset(static_cast<VRPointISS*>(nullptr), "ISS", FindBody(view, "iss")),
            preset(static_cast<VRPointCuriosity*>(nullptr), "Curiosity", marsGround),
            preset(static_cast<VRPointApollo11*>(nullptr), "Apollo11", apolloGround), Plat::Ref<VRPoint>(helio),
            preset(static_cast<VRPointNightSky*>(nullptr), "NightSky", earthGround)};
        for (S::VRUIScreen_ViewSelect* s : {viewSelect, viewSelectVR}) {
            s->presets = presets;
            // The night sky shows the Milky Way's sky box: usable once its
            // package is.
            if (CaelixBundleExternal* sky = SkyBoxPackage(scene)) s->bundlesNeeded[4] = {sky};
        }
    }
    ui->screenVRPointerMenu = screen(static_cast<S::VRUIScreen_VRPointerMenu*>(nullptr), "VRPointerMenu", 0.0f, false);
    ui->loadingLabel = screen(static_cast<S::VRUIScreen_LoadingLabel*>(nullptr), "LoadingLabel", 0.0f, false);
    ui->introLabel = screen(static_cast<S::VRUIScreen_IntroLabel*>(nullptr), "IntroLabel", 0.0f, false);
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Popup", canvasObject);
        Fill(o);
        S::VRUIScreen_Popup* popup = o->AddComponent<S::VRUIScreen_Popup>();
        popup->backgroundOpacity = 1.0f;
        namespace P = S::Components::Popup;
        auto panel = [&](auto* content, const char* title) {
            content->backgroundOpacity = 1.0f;
            content->enableBackOnBackgroundClick = false;
            Plat::SceneObject* p = UI::VRScreenKit::Panel(&content->sceneObject(), "Panel", 0.0f, 0.0f, 760.0f, 360.0f);
            UI::VRScreenKit::Text(p, "Title", title, 0.0f, 80.0f, 700.0f, 120.0f, 32.0f);
            return p;
        };
        auto add = [&](auto* content, const char* title) {
            Fill(&content->sceneObject());
            return panel(content, title);
        };
        auto* na = Plat::SceneObject::Create("VRModeNotAvailable", o)->AddComponent<P::ContentVRModeNotAvailable>();
        na->buttonConfirm = UI::VRScreenKit::Button(add(na, "The stereo display is not available here."), "OK", "OK",
                                                    0.0f, -100.0f, 200.0f);
        popup->contentVRModeNotAvailable = na;
        auto* dna = Plat::SceneObject::Create("DeviceOrientationNotAvailable", o)
                        ->AddComponent<P::ContentDeviceOrientationNotAvailable>();
        dna->buttonConfirm = UI::VRScreenKit::Button(add(dna, "This device cannot follow its own turns."), "OK", "OK",
                                                     0.0f, -100.0f, 200.0f);
        popup->contentDeviceOrientationNotAvailable = dna;
        auto* dd = Plat::SceneObject::Create("DisableDeviceOrientation", o)
                       ->AddComponent<P::ContentDisableDeviceOrientation>();
        Plat::SceneObject* ddPanel = add(dd, "Turn the view by dragging instead of turning the phone?");
        dd->buttonConfirm = UI::VRScreenKit::Button(ddPanel, "Yes", "Yes", -130.0f, -100.0f, 200.0f);
        dd->buttonClose = UI::VRScreenKit::Button(ddPanel, "No", "No", 130.0f, -100.0f, 200.0f);
        popup->contentDisableDeviceOrientation = dd;
        auto* exitApp = Plat::SceneObject::Create("ExitApp", o)->AddComponent<P::ContentExitApp>();
        Plat::SceneObject* exitPanel = add(exitApp, "Leave the program?");
        exitApp->buttonExit = UI::VRScreenKit::Button(exitPanel, "Exit", "Leave", -130.0f, -100.0f, 200.0f);
        exitApp->buttonCancel = UI::VRScreenKit::Button(exitPanel, "Cancel", "Stay", 130.0f, -100.0f, 200.0f);
        popup->contentExitApp = exitApp;
        auto* message = Plat::SceneObject::Create("Message", o)->AddComponent<P::ContentMessage>();
        Plat::SceneObject* messagePanel = add(message, "");
        message->field = messagePanel->Find("Title")->GetComponent<Plat::TextComponent>();
        message->buttonOk = UI::VRScreenKit::Button(messagePanel, "OK", "OK", 0.0f, -100.0f, 200.0f);
        popup->contentMessage = message;
        ui->screenPopup = popup;
    }

    {
        // The status panel, hidden: a panel for trying the paths of a
        // device without the stereo display or without its own turns.
        Plat::SceneObject* o = Plat::SceneObject::Create("TempVRStatus", canvasObject);
        o->SetActive(false);
        Fill(o);
        Plat::SceneObject* p = UI::VRScreenKit::Panel(o, "Panel", 0.0f, 0.0f, 760.0f, 420.0f);
        UI::VRUITempVRStatus* status = o->AddComponent<UI::VRUITempVRStatus>();
        status->fieldStatus = UI::VRScreenKit::Text(p, "Status", "", 0.0f, 70.0f, 700.0f, 220.0f, 22.0f);
        status->buttonForceVRModeUnavailable =
            UI::VRScreenKit::Button(p, "ForceVRModeUnavailable", "No stereo display", -190.0f, -140.0f, 340.0f);
        status->buttonForceDeviceOrientationUnavailable =
            UI::VRScreenKit::Button(p, "ForceDeviceOrientationUnavailable", "No device turns", 190.0f, -140.0f, 340.0f);
        ui->tempVRStatus = status;
    }

    // After the screens, so that it is never hidden behind them.
    BuildPointerGraphics(canvasObject, *ui);

    // ---- The stereo input ------------------------------------------------------------
    VRInteract* interact = Plat::SceneObject::Create("Interact", root)->AddComponent<VRInteract>();
    interact->view = core->view;
    interact->ui = ui;
    if (ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(&view))
        interact->firstPerson = list->firstPerson();
    engine->interact = interact;
    engine->ui = ui;

    // The world-space buttons under the pointer.
    Plat::Ref<Plat::Camera> cameraRef(camera);
    UI::VRUIButton::pointerButton = [cameraRef] { return UI::VRScreenKit::PointerButton(cameraRef.get()); };
    // A press on the headset's viewpoint menu keeps it open when it falls
    // on one of its buttons: the button under the eye's centre at the
    // press itself, whatever order the buttons' own updates run in.
    interact->buttonUnderPointer = [cameraRef] { return UI::VRScreenKit::PointerButton(cameraRef.get()) != nullptr; };
    // The headset's viewpoint menu stays while the gaze rests on its panel.
    Plat::Ref<UI::VRUIControl> uiRef(ui);
    // A ray cast of the world-space canvas under the pointer that hits the
    // menu or one of its children.
    Plat::Ref<Plat::Canvas> canvasRef(canvas);
    interact->pointerOverViewSelect = [cameraRef, uiRef, canvasRef] {
        UI::VRUIControl* u = uiRef.get();
        UI::Screens::VRUIScreen* menu = u ? u->screenViewSelectVR.get() : nullptr;
        return menu && UI::VRScreenKit::PointerHitsUnder(cameraRef.get(), canvasRef.get(), &menu->sceneObject());
    };

    // The screens read left to right in every language.
    ui->KeepTextsLeftToRight();

    // Face the canvas straight ahead at start.
    ui->SetCanvas3DRotation(Plat::Quaternion::identity);

    engineObject->SetActive(true);
    engine->Activate();
    return engine->initSucceeded ? engine : nullptr;
}

}  // namespace Caelix::VR
