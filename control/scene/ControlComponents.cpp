/*
 * Ties the control components to the platform by name and builds the object tree they live in. One
 * function pairs each component type with a text name and, for a few camera and view types, with a
 * list of named fields; another registers a factory for the location-check object. The scene
 * builder uses neither: it adds its components by C++ type, hub first, then hangs the bodies of
 * the body table below a solar-system object. The body components therefore appear both here by
 * name and in that table, and the two are separate lists.
 */
#include "control/scene/ControlComponents.h"

#include <map>
#include <string>

#include "control/scene/CameraControl.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "control/scene/OrbitalLine.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SearchNames.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "orbits/control/Bodies.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/gfx/draw/Line3D.h"

namespace CaelixControl {

// Each text name is written out by hand and does not follow the C++ type, so renaming a class
// leaves its registered name as it was. Nested types use a dot where C++ has a double colon.
void RegisterControlComponents(Plat::ComponentRegistry& registry)
{
    // No field list is given for the hub, so none of its references are named here;
    // BuildControlScene fills in date, geo, camera and solarSystem in code.
    registry.Register<Control>("CaelixControl.Control", nullptr);
    registry.Register<DateControl>("CaelixControl.DateControl");
    registry.Register<GeoControl>("CaelixControl.GeoControl", nullptr);
    registry.Register<GeoLocationCheck>("CaelixControl.GeoLocationCheck", nullptr);
    registry.Register<GeoLocationCheck::GeoLocationFromDevice>("CaelixControl.GeoLocationCheck.GeoLocationFromDevice",
                                                               nullptr);
    registry.Register<GeoLocationCheck::GeoLocationFromPHP>("CaelixControl.GeoLocationCheck.GeoLocationFromPHP",
                                                            nullptr);
    registry.Register<SCSolarSystem>("CaelixControl.SCSolarSystem", nullptr);
    registry.Register<CameraControl>("CaelixControl.CameraControl", [](Plat::FieldList& f) {
        // Each entry pairs a text name with a pointer to the member. The compiler checks the
        // member but not the text, so a misspelt name still builds.
        f.Add("Camera_Skybox", &CameraControl::Camera_Skybox)
            .Add("Camera_Stars", &CameraControl::Camera_Stars)
            .Add("Camera_SolarSystem", &CameraControl::Camera_SolarSystem)
            .Add("Camera_PlanetSystem", &CameraControl::Camera_PlanetSystem)
            .Add("Camera_Body", &CameraControl::Camera_Body)
            .Add("Camera_Body_Near", &CameraControl::Camera_Body_Near)
            .Add("Camera_Observer", &CameraControl::Camera_Observer)
            .Add("Camera_UI", &CameraControl::Camera_UI)
            .Add("CamerasBase", &CameraControl::CamerasBase);
    });
    registry.Register<CameraSkybox>("CaelixControl.CameraSkybox", nullptr);
    registry.Register<CameraOrbitMotion>("CaelixControl.CameraOrbitMotion", [](Plat::FieldList& f) {
        f.Add("Rotation", &CameraOrbitMotion::Rotation)
            .Add("RotationSpeed", &CameraOrbitMotion::RotationSpeed)
            .Add("RotationDir", &CameraOrbitMotion::RotationDir)
            .Add("Zoom", &CameraOrbitMotion::Zoom)
            .Add("ZoomRangeMin", &CameraOrbitMotion::ZoomRangeMin)
            .Add("ZoomRangeMax", &CameraOrbitMotion::ZoomRangeMax)
            .Add("ZoomStep", &CameraOrbitMotion::ZoomStep)
            .Add("EnableZoomOvershoot0", &CameraOrbitMotion::EnableZoomOvershoot0)
            .Add("EnableZoomOvershoot1", &CameraOrbitMotion::EnableZoomOvershoot1)
            .Add("ZoomOnWheel", &CameraOrbitMotion::ZoomOnWheel)
            .Add("Center", &CameraOrbitMotion::Center)
            .Add("CameraFOVBasedRotation", &CameraOrbitMotion::CameraFOVBasedRotation);
    });
    // Only the lasting set-up is listed. The target, the observer offset and the ground sphere are
    // left out, as they are inputs a view fills before it enables the finder.
    registry.Register<CameraOrbitMotionFinder>("CaelixControl.CameraOrbitMotionFinder", [](Plat::FieldList& f) {
        // The enumeration goes in as name and value pairs, so a RotationType added to the header
        // has no name here until it gets a pair of its own.
        f.Enum("rotationType", &CameraOrbitMotionFinder::rotationType,
               {{"Direct", CameraOrbitMotionFinder::RotationType::Direct},
                {"NearestAvailable", CameraOrbitMotionFinder::RotationType::NearestAvailable}})
            .Add("enableTween", &CameraOrbitMotionFinder::enableTween)
            .Add("OrbitMotion", &CameraOrbitMotionFinder::OrbitMotion)
            .Add("ground", &CameraOrbitMotionFinder::ground)
            .Add("fov", &CameraOrbitMotionFinder::fov);
    });
    registry.Register<CameraDeviceOrientation>("CaelixControl.CameraDeviceOrientation", nullptr);
    // The id is the key that Control::GetViewFromID compares; when two registered views share one,
    // the earlier in the hub's list is found.
    registry.Register<ViewConstruct>("CaelixControl.ViewConstruct",
                                     [](Plat::FieldList& f) { f.Add("id", &ViewConstruct::id); });
    // The selection hub, the name search, the labels and the orbit lines.
    registry.Register<SelControl>("CaelixControl.SelControl", nullptr);
    registry.Register<SearchNames>("CaelixControl.SearchNames", nullptr);
    registry.Register<ScreenTopic>("CaelixControl.ScreenTopic", nullptr);
    registry.Register<ScreenTopicList>("CaelixControl.ScreenTopicList", nullptr);
    registry.Register<ScreenTopicListPool>("CaelixControl.ScreenTopicListPool", nullptr);
    registry.Register<SolarBodyTopicList>("CaelixControl.SolarBodyTopicList", nullptr);
    registry.Register<OrbitalLine>("CaelixControl.OrbitalLine", nullptr);
    // From here on come the body calculations, one type per body. BuildControlScene creates them
    // through the add function of each BodyTable row and not through these names, so a line here
    // does not by itself put a body in the scene.
    registry.Register<CalcSun>("CaelixControl.CalcSun", nullptr);
    registry.Register<CalcEarth>("CaelixControl.CalcEarth", nullptr);
    registry.Register<CalcMoon>("CaelixControl.CalcMoon", nullptr);
    registry.Register<CalcPluto>("CaelixControl.CalcPluto", nullptr);
    registry.Register<CalcMercury>("CaelixControl.CalcMercury", nullptr);
    registry.Register<CalcVenus>("CaelixControl.CalcVenus", nullptr);
    registry.Register<CalcMars>("CaelixControl.CalcMars", nullptr);
    registry.Register<CalcPhobos>("CaelixControl.CalcPhobos", nullptr);
    registry.Register<CalcDeimos>("CaelixControl.CalcDeimos", nullptr);
    registry.Register<CalcJupiter>("CaelixControl.CalcJupiter", nullptr);
    registry.Register<CalcIo>("CaelixControl.CalcIo", nullptr);
    registry.Register<CalcEuropa>("CaelixControl.CalcEuropa", nullptr);
    registry.Register<CalcGanymede>("CaelixControl.CalcGanymede", nullptr);
    registry.Register<CalcCallisto>("CaelixControl.CalcCallisto", nullptr);
    registry.Register<CalcSaturn>("CaelixControl.CalcSaturn", nullptr);
    registry.Register<CalcMimas>("CaelixControl.CalcMimas", nullptr);
    registry.Register<CalcEnceladus>("CaelixControl.CalcEnceladus", nullptr);
    registry.Register<CalcTethys>("CaelixControl.CalcTethys", nullptr);
    registry.Register<CalcDione>("CaelixControl.CalcDione", nullptr);
    registry.Register<CalcRhea>("CaelixControl.CalcRhea", nullptr);
    registry.Register<CalcTitan>("CaelixControl.CalcTitan", nullptr);
    registry.Register<CalcHyperion>("CaelixControl.CalcHyperion", nullptr);
    registry.Register<CalcIapetus>("CaelixControl.CalcIapetus", nullptr);
    registry.Register<CalcUranus>("CaelixControl.CalcUranus", nullptr);
    registry.Register<CalcMiranda>("CaelixControl.CalcMiranda", nullptr);
    registry.Register<CalcAriel>("CaelixControl.CalcAriel", nullptr);
    registry.Register<CalcUmbriel>("CaelixControl.CalcUmbriel", nullptr);
    registry.Register<CalcTitania>("CaelixControl.CalcTitania", nullptr);
    registry.Register<CalcOberon>("CaelixControl.CalcOberon", nullptr);
    registry.Register<CalcPuck>("CaelixControl.CalcPuck", nullptr);
    registry.Register<CalcNeptune>("CaelixControl.CalcNeptune", nullptr);
    registry.Register<CalcTriton>("CaelixControl.CalcTriton", nullptr);
    registry.Register<CalcProteus>("CaelixControl.CalcProteus", nullptr);
    registry.Register<CalcCeres>("CaelixControl.CalcCeres", nullptr);
    registry.Register<CalcEris>("CaelixControl.CalcEris", nullptr);
    registry.Register<CalcHaumea>("CaelixControl.CalcHaumea", nullptr);
    registry.Register<CalcMakemake>("CaelixControl.CalcMakemake", nullptr);
    registry.Register<CalcHalley>("CaelixControl.CalcHalley", nullptr);
    registry.Register<CalcEncke>("CaelixControl.CalcEncke", nullptr);
    registry.Register<Calc67P>("CaelixControl.Calc67P", nullptr);
    registry.Register<CalcLinear209p>("CaelixControl.CalcLinear209p", nullptr);
    registry.Register<CalcISON>("CaelixControl.CalcISON", nullptr);
    registry.Register<CalcLovejoy2011>("CaelixControl.CalcLovejoy2011", nullptr);
    registry.Register<CalcLovejoy2013>("CaelixControl.CalcLovejoy2013", nullptr);
    registry.Register<CalcPanStarrs>("CaelixControl.CalcPanStarrs", nullptr);
    registry.Register<CalcSidingSpring>("CaelixControl.CalcSidingSpring", nullptr);
}

// Makes the location-check object available as a template under its singleton name. Nothing is
// created here; the object comes into being when the factory runs.
void RegisterControlTemplates(Plat::TemplateRegistry& templates)
{
    // Makes a repeated call harmless: whatever is already registered under this name stays in
    // place.
    if (templates.Has(GeoLocationCheck::singletonTemplate)) return;
    templates.RegisterFactory(
        GeoLocationCheck::singletonTemplate,
        [](Plat::Scene& scene, Plat::SceneObject* parent) {
            // The factory captures nothing and works only on the scene and parent it is handed, so
            // it holds no link to the scene that existed at registration.
            Plat::SceneObject* object = scene.CreateObject(GeoLocationCheck::singletonTemplate, parent);
            object->AddComponent<GeoLocationCheck>();
            return object;
        },
        true);
}

// Builds the tree from the top down: the root with the hub and its companions, the SolarSystem
// object, the bodies, and last the component that manages them. The hub's views, sel, stars and
// planetStructure are not set here and stay empty unless other code fills them.
Plat::SceneObject* BuildControlScene(Plat::Scene& scene)
{
    // The hub's constructor sets Control::A, so building a second control scene moves that pointer
    // to the newer hub.
    Plat::SceneObject* root = scene.CreateObject("Control");
    // The hub first: the others find it when they wake.
    Control* hub = root->AddComponent<Control>();
    // The reference is set only once AddComponent has returned, so code that runs inside that call
    // cannot yet reach the new component through the hub.
    hub->date = root->AddComponent<DateControl>();
    hub->geo = root->AddComponent<GeoControl>();
    // The camera set gathers the cameras placed under the hub before the
    // first frame, and its base list, on first use.
    hub->camera = root->AddComponent<CameraControl>();

    Plat::SceneObject* system = scene.CreateObject("SolarSystem", root);
    // Bodies built so far, by name. The std::string keys compare by text, so a parent matches by
    // spelling; the map is needed only while the tree is built.
    std::map<std::string, Plat::SceneObject*> objects;
    // The table's order matters: a parent must have its row before those of its children.
    for (const BodyDef& def : BodyTable()) {
        Plat::SceneObject* parent = system;
        // An empty parent name leaves the body directly under SolarSystem. Otherwise at() finds
        // the object stored by an earlier row: a row with the parent "Earth" needs a row named
        // "Earth" above it. If there is none, at() throws std::out_of_range and the build stops
        // with the tree half made, where operator[] would have given a null parent.
        if (*def.parent != '\0') parent = objects.at(def.parent);
        Plat::SceneObject* object = scene.CreateObject(def.name, parent);
        // The row's add function attaches the body's component and returns it. The result is used
        // at once, so it must not be null. The scale is updated with the object already under its
        // parent.
        def.add(*object)->UpdateScale();
        // Stored after creation, so a row cannot name itself as parent. If two rows share a name,
        // both objects exist, but later children go under the second.
        objects[def.name] = object;
    }
    // Added after the loop, so that the whole tree of bodies is in place below this object when
    // the component arrives.
    hub->solarSystem = system->AddComponent<SCSolarSystem>();
    return root;
}

}  // namespace CaelixControl
