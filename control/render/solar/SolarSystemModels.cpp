/*
 * Builds the objects that draw a solar system below a root whose calculations already exist.
 * AddSolarBodyModels walks the root's bodies, hangs a model on each calculation's object, then
 * adds the parts that need the finished bodies or the hub's camera. What a body looks like is
 * decided by its object name, so renaming one changes its colour, model and effects. Sizes travel
 * through the calculation's OverrideScale callback, which takes effect at the UpdateScale call
 * after it: moons get theirs while the scene is built, bodies without a parent calculation get
 * theirs from ApplySchematicSizes.
 */
#include "control/render/solar/SolarSystemModels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "control/render/solar/AsteroidBelt.h"
#include "control/render/solar/BodyQuads.h"
#include "control/render/solar/CubeSphere.h"
#include "control/render/solar/RenderBody.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/render/solar/SolarSceneConfig.h"
#include "control/render/solar/SpecialSpheres.h"
#include "control/render/solar/SunFlare.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "orbits/Kepler.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/draw/LensFlareBatch.h"
#include "render/SpaceEffects.h"
#include "render/base/CubeSphereSource.h"

namespace CaelixControl {

namespace {

struct Tint {
    const char* name;
    Plat::Color color;
};

// The colours of the distant-body quads (roughly the bodies' own); the rest
// are grey.
constexpr Tint kTints[] = {
    {"Sun", {1.0f, 0.85f, 0.35f, 1.0f}},    {"Mercury", {0.6f, 0.58f, 0.55f, 1.0f}},
    {"Venus", {0.9f, 0.8f, 0.55f, 1.0f}},   {"Earth", {0.35f, 0.55f, 0.95f, 1.0f}},
    {"Moon", {0.75f, 0.75f, 0.75f, 1.0f}},  {"Mars", {0.85f, 0.45f, 0.25f, 1.0f}},
    {"Jupiter", {0.85f, 0.7f, 0.5f, 1.0f}}, {"Saturn", {0.9f, 0.8f, 0.55f, 1.0f}},
    {"Uranus", {0.6f, 0.85f, 0.9f, 1.0f}},  {"Neptune", {0.4f, 0.55f, 0.95f, 1.0f}},
    {"Pluto", {0.8f, 0.7f, 0.6f, 1.0f}},    {"Io", {0.95f, 0.9f, 0.4f, 1.0f}},
    {"Titan", {0.9f, 0.7f, 0.35f, 1.0f}},
};

// The comet prefix is tested first, then the table by whole name. "Comet 1" gives the pale blue,
// "Io" its row, and "Europa", which has no row, the grey at the end.
Plat::Color TintOf(const std::string& name)
{
    if (name.rfind("Comet", 0) == 0) return {0.6f, 0.95f, 1.0f, 1.0f};
    for (const Tint& t : kTints)
        if (name == t.name) return t.color;
    return {0.6f, 0.6f, 0.6f, 1.0f};
}

// rfind with position 0 can match only at the start, so this is a prefix test: "Comet 1" passes,
// "My Comet" does not.
bool IsComet(const std::string& name) { return name.rfind("Comet", 0) == 0; }

// Looks at the direct parent object alone. A node without a CalcOrbital between planet and moon
// would make the moon count as a body of its own, here and in the schematic sizes.
const CalcOrbital* ParentCalc(const CalcOrbital& calc)
{
    const Plat::Transform* p = calc.transform().parent();
    return p != nullptr ? p->GetComponent<CalcOrbital>() : nullptr;
}

// The sphere model of a body, with the effects its kind shows.
SphereBody* AddSphere(Plat::SceneObject& model, const std::string& name)
{
    // The effects have to be on the object before CreateSphere runs, because SphereEarth,
    // SphereSaturn, SphereUranus and SphereSun look them up there and keep the references.
    if (name == "Earth") {
        auto* a = model.AddComponent<Caelix::SpaceAtmosphere>();
        a->outerRadius = SolarScene::kEarthAtmosphereRadius;
        a->groundScattering = true;
        model.AddComponent<Caelix::SpaceCloudsphere>()->radius = SolarScene::kEarthCloudRadius;
        return model.AddComponent<SphereEarth>();
    }
    if (name == "Saturn") {
        // The ring sits on the model object itself, not on a child, so SphereRinged::DestroyRing
        // removes just the component and leaves the planet.
        auto* r = model.AddComponent<Caelix::SpaceRing>();
        r->innerRadius = SolarScene::kSaturnRingInner;
        r->outerRadius = SolarScene::kSaturnRingOuter;
        model.AddComponent<Caelix::SpaceRingShadow>();
        model.AddComponent<Caelix::SpaceSphereShadow>();
        model.AddComponent<Caelix::SpaceShadowLayer>();
        return model.AddComponent<SphereSaturn>();
    }
    if (name == "Uranus") {
        auto* r = model.AddComponent<Caelix::SpaceRing>();
        r->innerRadius = SolarScene::kUranusRingInner;
        r->outerRadius = SolarScene::kUranusRingOuter;
        return model.AddComponent<SphereUranus>();
    }
    if (name == "Venus") return model.AddComponent<SphereVenus>();
    if (name == "Sun") {
        model.AddComponent<Caelix::SpaceCorona>()->outerRadius = SolarScene::kSunCoronaRadius;
        model.AddComponent<Caelix::SpaceProminence>();
        return model.AddComponent<SphereSun>();
    }
    // A body with an outline of its own (the irregular moons) shows it.
    if (std::vector<Plat::Texture2DRef> heights = SphereBodyCustomHeight::ShapeHeightTextures(name); !heights.empty()) {
        auto* irregular = model.AddComponent<SphereBodyCustomHeight>();
        irregular->textureMeshHeight = std::move(heights);
        irregular->textureMeshHeightRatio = SolarScene::kShapeHeightRatio;
        return irregular;
    }
    // Reached by names without a case above and without height textures.
    return model.AddComponent<SphereBody>();
}

// Build comes after the settings have been written to the belt, and the root's field is filled
// last, so it refers to a built belt.
void AddBelt(SCSolarSystem& root, const SolarScene::BeltSettings& s, const char* name,
             Plat::Ref<SCSolarSystemAsteroidBeltComposite>& field)
{
    SCSolarSystemAsteroidBeltComposite* belt =
        SCSolarSystemAsteroidBeltComposite::CreateCompositeBelt(root.gameObject().layer(), &root.transform());
    belt->gameObject().name = name;
    belt->Seed = s.seed;
    belt->AsteroidCount = s.count;
    belt->InnerRadius = s.inner;
    belt->OuterRadius = s.outer;
    belt->Thickness = s.thickness;
    belt->InnerSpeed = s.innerSpeed;
    belt->OuterSpeed = s.outerSpeed;
    belt->AsteroidRadiusMin = s.radiusMin;
    belt->AsteroidRadiusMax = s.radiusMax;
    belt->Build();
    field = belt;
}

// The Sun's flare: the flare node at the Sun, and the lens-flare batch whose
// camera rides on the solar-system camera and alone draws the flare layer.
void AddSunFlare(Plat::Scene& scene, SCSolarSystem& root, Plat::Camera* view)
{
    Plat::SceneObject* object = scene.CreateObject("SunFlare", &root.gameObject());
    SunFlare* flare = object->AddComponent<SunFlare>();
    flare->Sun = root.Sun;
    Plat::SceneObject* node = scene.CreateObject("DefaultFlare", object);
    Plat::LensFlare* lens = node->AddComponent<Plat::LensFlare>();
    lens->size = 1.0f;
    lens->globalTintColor = Plat::Color(1.0f, 0.9f, 0.7f, 0.8f);
    // The node stays switched off; its LensFlare is passed on by pointer instead, to the SunFlare
    // as default and to the batch through AddFlare.
    node->SetActive(false);
    flare->DefaultFlare = lens;
    flare->DefaultSize = SolarScene::kSunFlareDefaultSize;
    if (view != nullptr) {
        Plat::SceneObject* cameraObject = scene.CreateObject("FlareCamera", &view->gameObject());
        Plat::Camera* flareCamera = cameraObject->AddComponent<Plat::Camera>();
        // Clearing depth alone keeps the picture the view has drawn, and a depth one above the
        // view's makes this camera draw after it.
        flareCamera->clearFlags = Plat::CameraClearFlags::Depth;
        flareCamera->depth(view->depth() + 1.0f);
        flareCamera->cullingMask = Plat::Layers::Bit(SolarScene::kFlareLayer);
        flareCamera->nearClipPlane(view->nearClipPlane());
        flareCamera->farClipPlane(view->farClipPlane());
        // Clears the flare bit and leaves the view's other layers as they are. Without it both
        // cameras would draw the flare layer.
        view->cullingMask &= ~Plat::Layers::Bit(SolarScene::kFlareLayer);
        Plat::LensFlareBatch* batch = cameraObject->AddComponent<Plat::LensFlareBatch>();
        batch->flareCamera = flareCamera;
        batch->gameCamera = view;
        batch->layer = SolarScene::kFlareLayer;
        batch->AddFlare(*lens);
        flare->flareBatch = batch;
    }
    // Runs when the batch, if there is a view, is already in place. With a null view the flare is
    // still made but has no batch.
    flare->SetFlare(lens, flare->DefaultSize);
    root.sunFlare = flare;
}

}  // namespace

// Sizes grow with the square root of the true radius relative to the Earth's: a body of four Earth
// radii is drawn twice as large as the Earth, one of a hundredth at a tenth, and nothing falls
// below the minimum radius. The Sun and comets take fixed radii instead. A negative radius counts
// as zero, which keeps the square root defined.
float SchematicRadiusAU(const CalcOrbital& body)
{
    const std::string& name = body.name();
    if (name == "Sun") return SolarScene::kSchematicSunRadiusAU;
    if (IsComet(name)) return SolarScene::kSchematicCometRadiusAU;
    const float earth = 6371.008f / static_cast<float>(Kepler::AU);
    const float r = SolarScene::kSchematicEarthRadiusAU * std::sqrt(std::max(body.radius, 0.0f) / earth);
    return std::max(r, SolarScene::kSchematicMinRadiusAU);
}

void ApplySchematicSizes(SCSolarSystem& root, bool large)
{
    for (const Plat::Ref<CalcOrbital>& ref : root.Bodies) {
        CalcOrbital* c = ref.get();
        if (c == nullptr || ParentCalc(*c) != nullptr) continue;  // moons keep their share of the planet
        if (large) {
            // The callback captures nothing and works from the calculation it is given, so it
            // holds no reference that could go stale. Y has its own factor, which lets a body be
            // flattened, while X and Z share one.
            c->OverrideScale = [](CalcOrbital& calc) {
                const float r = SchematicRadiusAU(calc);
                return Plat::Vector3(r * calc.radiusScaleX, r * calc.radiusScaleY, r * calc.radiusScaleX);
            };
        } else {
            c->OverrideScale = nullptr;
        }
        // Setting the callback changes no size by itself; this call applies it, or the true scale
        // once it is null.
        c->UpdateScale();
    }
}

// Meant for a single call per scene: the cube-sphere store and the body list are checked for and
// reused, but a second run would add another light, SolarBody, model and pair of belts.
bool AddSolarBodyModels(Plat::Scene& scene)
{
    Control* hub = Control::A;
    SCSolarSystem* root = hub != nullptr ? hub->solarSystem.get() : nullptr;
    if (root == nullptr) {
        Plat::Log::Error("AddSolarBodyModels: no Control hub with a solar system");
        return false;
    }
    // The store is made before the loop, so it exists when the first CreateSphere runs.
    if (CubeSphereSource::A.get() == nullptr) scene.CreateObject("CubeSphereSource", &root->gameObject())
                                                 ->AddComponent<CubeSphereSource>();
    if (root->Bodies.empty()) root->CollectBodies();

    Plat::SceneObject* lightObject = scene.CreateObject("SunLight", &root->gameObject());
    Plat::Light* light = lightObject->AddComponent<Plat::Light>();
    light->type = Plat::LightType::Point;
    light->range = SolarScene::kSunLightRange;
    root->SunLight = light;

    // A planet has to come before its moons in Bodies. A moon looks for the SolarBody on its
    // planet's object, and if the planet has not been visited yet it finds none and is left out of
    // PlanetSystem.
    for (const Plat::Ref<CalcOrbital>& ref : root->Bodies) {
        CalcOrbital* calc = ref.get();
        if (calc == nullptr) continue;
        Plat::SceneObject& object = calc->gameObject();
        const std::string name = object.name;
        SolarBody* body = object.AddComponent<SolarBody>();
        body->Calc = calc;

        Plat::SceneObject* model = scene.CreateObject("Model", &object);
        model->layer(object.layer());
        // The model is put together while switched off. A sphere is built before it is switched
        // on; a comet is switched on first and then creates its parts.
        model->SetActive(false);
        body->Model = &model->transform();
        if (IsComet(name)) {
            CometModel* comet = model->AddComponent<CometModel>();
            comet->color = TintOf(name);
            model->SetActive(true);
            comet->CreateParts();
            body->ModelComet = comet;
        } else {
            SphereBody* sphere = AddSphere(*model, name);
            sphere->CreateSphere();
            model->SetActive(true);
            body->ModelSphere = sphere;
        }
        if (!IsComet(name)) {
            Plat::SceneObject* quadObject = scene.CreateObject("Quad", &object);
            quadObject->layer(object.layer());
            QuadParticle* quad = quadObject->AddComponent<QuadParticle>();
            quad->color = TintOf(name);
            body->Quad = quad;
        }
        // A moon hangs below its planet's scaled and turned object: its own
        // scale is its share of the planet's radius.
        if (const CalcOrbital* planet = ParentCalc(*calc)) {
            // The parent is looked up again at each call instead of being captured. With true
            // radii of 1737 km and 6371 km the share is about 0.27, which the planet's own scale
            // then multiplies, so a moon grows along with a planet enlarged by
            // ApplySchematicSizes. A planet radius of zero gives a share of 1 and avoids the
            // division.
            calc->OverrideScale = [](CalcOrbital& c) {
                const CalcOrbital* p = ParentCalc(c);
                const float share = p != nullptr && p->radius > 0.0f ? c.radius / p->radius : 1.0f;
                return Plat::Vector3(share * c.radiusScaleX, share * c.radiusScaleY, share * c.radiusScaleX);
            };
            calc->UpdateScale();
            if (SolarBody* planetBody = planet->gameObject().GetComponent<SolarBody>())
                planetBody->PlanetSystem.push_back(body);
        }
        // Comes after the model, the quad and the moon's scale are in place for this body.
        body->Setup();
    }
    // Needs the SolarBody components from the loop, and precedes AddSunFlare, which copies
    // root.Sun.
    root->BindBodyFields();
    SCSolarSystemSelection* selection = root->gameObject().AddComponent<SCSolarSystemSelection>();
    if (CameraControl* set = hub->camera.get()) selection->camera = set->Camera_SolarSystem;
    root->Selection = selection;
    AddSunFlare(scene, *root, hub->camera.get() ? hub->camera->Camera_SolarSystem.get() : nullptr);
    // The body pictures' stage; its layer is its own camera's alone.
    RenderBody::CreateStage(root->gameObject());
    if (CameraControl* set = hub->camera.get())
        if (Plat::Camera* view = set->Camera_SolarSystem.get())
            view->cullingMask &= ~Plat::Layers::Bit(RenderBody::SelectionLayer());
    AddBelt(*root, SolarScene::kAsteroidBelt, "AsteroidBelt", root->asteroidBelt);
    AddBelt(*root, SolarScene::kKuiperBelt, "KuiperBelt", root->kuiperBelt);
    return true;
}

}  // namespace CaelixControl
