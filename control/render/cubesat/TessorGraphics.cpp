/*
 * Build creates the cube's model, far mark and orbit line once, and afterwards only transforms
 * change. The cube's open event reaches ShowOpened, which turns the panel pivots collected in
 * panels_. LateUpdate resizes the far mark for the camera's distance and queues the orbit line,
 * taking the radius and the plane's longitude from the cube's TessorCalc, so the line follows
 * whatever position was computed last. Until Build has run, cube_ is empty and LateUpdate does
 * nothing.
 */
#include "control/render/cubesat/TessorGraphics.h"

#include <array>
#include <cmath>

#include "control/render/cubesat/TessorCalc.h"
#include "control/render/cubesat/TessorObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/math/Color32.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace CaelixControl {

namespace {

// The cube's body and its panels (the model's own units: the body is 1
// across, the object's scale makes it small).
constexpr Plat::Color kBodyColor{0.86f, 0.70f, 0.36f, 1.0f};
constexpr Plat::Color kPanelColor{0.16f, 0.24f, 0.55f, 1.0f};
constexpr Plat::Color kDotColor{0.75f, 1.0f, 1.0f, 1.0f};
constexpr float kPanelLength = 1.0f;
constexpr float kPanelThickness = 0.04f;

// The renderer receives only the material's handle; the reference itself is kept by the caller,
// which Build does in materials_.
Plat::MeshRenderer* Draw(Plat::SceneObject& object, const Plat::MeshRef& mesh, const Plat::MaterialRef& material)
{
    object.AddComponent<Plat::MeshHolder>()->sharedMesh = mesh;
    auto* r = object.AddComponent<Plat::MeshRenderer>();
    r->material = material->handle();
    r->castShadows = false;
    r->receiveShadows = false;
    return r;
}

}  // namespace

// Each face has four vertices of its own, 24 in all, because a corner shared between faces could
// not carry three flat normals. In all six calls a cross b points against the normal; swapping a
// and b would reverse that face's winding and turn it inside out.
Plat::MeshRef MakeTessorBox(float hx, float hy, float hz)
{
    Plat::MeshRef mesh = Plat::Mesh::Make("TessorBox");
    std::vector<Plat::Vector3> v, n;
    std::vector<Plat::Vector2> uv;
    std::vector<std::uint32_t> t;
    v.reserve(24);
    // One face: its normal and two axes in its plane (clockwise seen from
    // outside, the front-face winding).
    auto face = [&](Plat::Vector3 normal, Plat::Vector3 a, Plat::Vector3 b) {
        const auto base = static_cast<std::uint32_t>(v.size());
        // The normal has a single non-zero component, so this product picks the matching half
        // size: the panel's X face has its centre at x = 0.02.
        const Plat::Vector3 c{normal.x * hx, normal.y * hy, normal.z * hz};
        const Plat::Vector3 A{a.x * hx, a.y * hy, a.z * hz};
        const Plat::Vector3 B{b.x * hx, b.y * hy, b.z * hz};
        v.push_back(c - A - B);
        v.push_back(c - A + B);
        v.push_back(c + A + B);
        v.push_back(c + A - B);
        for (int i = 0; i < 4; ++i) n.push_back(normal);
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const Plat::Vector3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    face(X, Z, Y);
    face(-X, Y, Z);
    face(Y, X, Z);
    face(-Y, Z, X);
    face(Z, Y, X);
    face(-Z, X, Y);
    mesh->vertices(std::move(v));
    mesh->normals(std::move(n));
    mesh->uv(std::move(uv));
    mesh->triangles(std::move(t));
    mesh->RecalculateBounds();
    return mesh;
}

TessorGraphics::TessorGraphics() = default;
// Defined here because the header only declares Line3D, and unique_ptr needs the complete type to
// delete it.
TessorGraphics::~TessorGraphics() = default;

// Call this once per cube: each run creates another body and set of panels and adds the event
// handler again. Objects already set in the cube's mesh and quad are used as they are; otherwise
// they are created under the cube.
void TessorGraphics::Build(TessorObject& cube, int modelLayer, int orbitLayer, Plat::Camera* orbitCamera)
{
    cube_ = &cube;
    orbitCamera_ = orbitCamera;
    Plat::Scene& scene = sceneObject().scene();
    Plat::MaterialRef body = Plat::Material::Create(Plat::BuiltinShaders::kLitDiffuse);
    body->SetColor("_Color", kBodyColor);
    Plat::MaterialRef panel = Plat::Material::Create(Plat::BuiltinShaders::kLitDiffuse);
    panel->SetColor("_Color", kPanelColor);
    Plat::MaterialRef dot = Plat::Material::Create(Plat::BuiltinShaders::kUnlitColor);
    dot->SetColor("_Color", kDotColor);
    Plat::MaterialRef lineMaterial = Plat::Material::Create(Plat::BuiltinShaders::kLine);
    lineMaterial->SetColor("_TintColor", {1.0f, 1.0f, 1.0f, 1.0f});
    materials_ = {body, panel, dot, lineMaterial};
    box_ = MakeTessorBox(0.5f, 0.5f, 0.5f);
    Plat::MeshRef panelMesh = MakeTessorBox(kPanelThickness * 0.5f, kPanelLength * 0.5f, 0.45f);

    // The model: the body and its panels, hinged at the body's top edges.
    Plat::SceneObject* model = cube.mesh.get();
    if (!model) {
        model = scene.CreateObject("Model", &cube.sceneObject());
        cube.mesh = model;
    }
    model->layer(modelLayer);
    Draw(*scene.CreateObject("Body", model), box_, body)->sceneObject().layer(modelLayer);
    panels_.clear();
    for (int i = 0; i < 4; ++i) {
        Plat::SceneObject* hinge = scene.CreateObject("PanelHinge", model);
        hinge->layer(modelLayer);
        // The hinge carries the panel to its side of the body, in quarter turns, so that the pivot
        // below it can take the same local rotation on all four sides.
        hinge->transform().localRotation(Plat::Quaternion::AngleAxis(90.0f * static_cast<float>(i), Plat::Vector3::up));
        Plat::SceneObject* pivot = scene.CreateObject("Panel", hinge);
        pivot->layer(modelLayer);
        // The pivot lies on the panel's top edge, at x = 0.54 and y = 0.5. The plate hangs half
        // its length below, spanning y from -0.5 to 0.5 and x from 0.52 to 0.56, which leaves a
        // gap of 0.02 to the body.
        pivot->transform().localPosition({0.5f + kPanelThickness, 0.5f, 0.0f});
        Plat::SceneObject* plate = scene.CreateObject("Plate", pivot);
        plate->layer(modelLayer);
        plate->transform().localPosition({0.0f, -kPanelLength * 0.5f, 0.0f});
        Draw(*plate, panelMesh, panel);
        panels_.push_back(&pivot->transform());
    }

    // The far mark: a small box kept a few pixels big.
    Plat::SceneObject* far = cube.quad.get();
    if (!far) {
        far = scene.CreateObject("Quad", &cube.sceneObject());
        cube.quad = far;
    }
    far->layer(orbitLayer);
    Draw(*far, box_, dot)->sceneObject().layer(orbitLayer);
    quad_ = &far->transform();
    far->SetActive(!cube.isMesh);

    // The orbit line: a unit circle through the poles in the plane of x and
    // y, turned to the orbit's longitude and scaled to its radius when drawn.
    std::vector<Plat::Vector3> points;
    points.reserve(OrbitPoints);
    for (int i = 0; i < OrbitPoints; ++i) {
        // Dividing by OrbitPoints - 1 makes the last point repeat the first and so closes the
        // circle: 181 points give 180 steps of 2 degrees.
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(OrbitPoints - 1);
        points.push_back({std::cos(a), std::sin(a), 0.0f});
    }
    line_ = std::make_unique<Plat::Line3D>("TessorOrbit", points, OrbitWidth, Plat::Line3D::LineType::Continuous);
    line_->SetColor(Plat::Color32(OrbitColor));
    line_->layer = orbitLayer;
    line_->material = lineMaterial->handle();
    if (Plat::SceneObject* o = cube.orbit.get()) o->layer(orbitLayer);

    cube.OnOpenCube += {this, &TessorGraphics::OnOpenCube};
    // The event reports only changes, so the state the cube already has is applied here.
    ShowOpened(cube.opened);
}

void TessorGraphics::OnOpenCube()
{
    if (TessorObject* c = cube_.get()) ShowOpened(c->opened);
}

// A quarter turn about the pivot's z axis swings the plate from pointing down to pointing outward,
// so an opened panel reaches from x = 0.54 to 1.54 at the height of the body's top. The rotation
// is set, not added, so repeated calls with the same value change nothing.
void TessorGraphics::ShowOpened(bool opened)
{
    opened_ = opened;
    // Folded: the panels hang down along the sides; opened: straight out.
    const Plat::Quaternion turn =
        opened ? Plat::Quaternion::AngleAxis(90.0f, Plat::Vector3::forward) : Plat::Quaternion::identity;
    for (const Plat::Ref<Plat::Transform>& p : panels_)
        if (Plat::Transform* t = p.get()) t->localRotation(turn);
}

void TessorGraphics::LateUpdate()
{
    TessorObject* cube = cube_.get();
    if (!cube) return;
    Plat::Camera* camera = orbitCamera_.get();
    // The far mark keeps its size on screen.
    if (Plat::Transform* q = quad_.get(); q && camera && q->sceneObject().activeInHierarchy()) {
        const float d = Plat::Vector3::Distance(camera->transform().position(), q->position());
        const float h = static_cast<float>(camera->pixelHeight());
        // Pixels that one world unit covers at the mark's distance. With 1080 pixels, a 50 degree
        // view and a distance of 3, this is 1080 / (6 * 0.466) = 386, so 8 pixels need a box 0.021
        // units across.
        const float perUnit = h > 0.0f ? h / (2.0f * d * std::tan(camera->fieldOfView() * 0.5f * 3.14159265f / 180.0f)) : 0.0f;
        const float world = perUnit > 0.0f ? QuadPixels / perUnit : 0.0f;
        const Plat::Vector3 parent = cube->transform().lossyScale();
        // The local scale is multiplied by the cube's own, so that is divided out first; a scale
        // of zero leaves the mark as it was.
        if (parent.x > 0.0f) q->localScale(Plat::Vector3::one * (world / parent.x));
    }
    Plat::SceneObject* orbit = cube->orbit.get();
    TessorCalc* calc = cube->calc.get();
    if (!line_ || !orbit || !calc || !orbit->activeInHierarchy()) return;
    const float r = calc->smAxis;
    // The angle is negated because a positive turn about y carries +x toward -z, while PositionAt
    // moves toward +z as the longitude grows. With the wrong sign the cube would leave its line.
    line_->drawTransform = Plat::Matrix4x4::TRS(orbit->transform().position(),
                                                Plat::Quaternion::AngleAxis(-calc->_orbital.Lon, Plat::Vector3::up),
                                                Plat::Vector3::one * r);
    Plat::Line3D::SetCamera3D(camera);
    line_->Draw3D();
    // The camera is a static setting of Line3D, so it is cleared again to keep it from carrying
    // over to lines drawn later.
    Plat::Line3D::SetCamera3D(nullptr);
}

void TessorGraphics::OnDestroy()
{
    // The cube may outlive this component, and its event must not keep a handler into a destroyed
    // object.
    if (TessorObject* c = cube_.get()) c->OnOpenCube -= {this, &TessorGraphics::OnOpenCube};
    line_.reset();
}

}  // namespace CaelixControl
