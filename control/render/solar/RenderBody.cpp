/*
 * Draws pictures of single solar bodies into render textures, using private copies kept on one
 * layer with their own camera and light. RenderBodyImage asks for a picture in LateUpdate; Render
 * makes the copy on first need through CreateBody, frames it, poses it and draws once. Copies are
 * shared: callers lists who uses each body and models holds its copy, so ClearBody destroys the
 * copy when the last user leaves. An image must therefore release its body under the same caller
 * pointer it rendered with. CreateStage has to run first, as the images find the stage through A.
 */
#include "control/render/solar/RenderBody.h"

#include <algorithm>
#include <cmath>

#include "control/render/solar/BodyQuads.h"
#include "control/render/solar/CubeSphere.h"
#include "control/render/solar/SpecialSpheres.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Quaternion.h"
#include "render/BodySnapshot.h"
#include "render/SpaceEffects.h"

namespace CaelixControl {

namespace {

void SetLayerRecursive(Plat::SceneObject& object, int layer)
{
    object.layer(layer);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (Plat::SceneObject* child = object.GetChild(i)) SetLayerRecursive(*child, layer);
}

bool IsComet(const SolarBody& body) { return body.ModelComet.get() != nullptr && body.ModelSphere.get() == nullptr; }

}  // namespace

const Plat::Color RenderBody::cameraColorTransparent{0.0f, 0.0f, 0.0f, 0.0f};
const Plat::Color RenderBody::cameraColorSolid{0.0f, 0.0f, 0.0f, 1.0f};

RenderBody::RenderBody() { A = this; }

RenderBody::~RenderBody()
{
    // Another stage may have registered itself since, and its entry must stay.
    if (A.get() == this) A = nullptr;
}

int RenderBody::SelectionLayer() { return Caelix::UI::RenderBodyStage::SelectionLayer(); }

RenderBody* RenderBody::CreateStage(Plat::SceneObject& parent)
{
    Plat::SceneObject* object = Plat::SceneObject::Create("RenderBody", &parent);
    object->layer(SelectionLayer());
    RenderBody* stage = object->AddComponent<RenderBody>();
    const int layer = SelectionLayer();
    Plat::SceneObject* cameraObject = Plat::SceneObject::Create("RenderBodyCamera", object);
    Plat::Camera* cam = cameraObject->AddComponent<Plat::Camera>();
    // Camera and light are both limited to the selection layer, so objects on other layers stay
    // out of the picture and out of this light.
    cam->cullingMask = Plat::Layers::Bit(layer);
    cam->clearFlags = Plat::CameraClearFlags::SolidColor;
    cam->backgroundColor = cameraColorTransparent;
    cam->fieldOfView(30.0f);
    cam->nearClipPlane(0.01f);
    cam->farClipPlane(1000.0f);
    // Rendered on request only.
    cameraObject->SetActive(false);
    stage->camera = cam;
    Plat::SceneObject* lightObject = Plat::SceneObject::Create("RenderBodyLight", object);
    Plat::Light* l = lightObject->AddComponent<Plat::Light>();
    l->type = Plat::LightType::Directional;
    l->cullingMask = Plat::Layers::Bit(layer);
    stage->light = l;
    stage->renderMaterialDefault = Plat::Material::Create(Plat::BuiltinShaders::kUnlitPremultiplied);
    stage->renderMaterialAdditive = Plat::Material::Create(Plat::BuiltinShaders::kAdditivePicture);
    stage->renderTextureDefault = Plat::RenderTexture::Make(256, 256);
    stage->renderTextureAdditive = Plat::RenderTexture::Make(256, 256);
    return stage;
}

Plat::SceneObject* RenderBody::Copy(const SolarBody* body) const
{
    const auto it = models.find(body);
    return it != models.end() ? it->second.get() : nullptr;
}

void RenderBody::CreateBody(const void* caller, SolarBody* body)
{
    if (body == nullptr) return;
    std::vector<const void*>& list = callers[body];
    // A caller is listed once however often it renders, so one ClearBody call is enough to release
    // it. It is added before the test for an existing copy, so a second user of the same body is
    // counted as well.
    if (std::find(list.begin(), list.end(), caller) == list.end()) list.push_back(caller);
    if (Copy(body) != nullptr) return;
    Plat::SceneObject* copy = nullptr;
    if (auto* sphere = dynamic_cast<SphereBody*>(body->ModelSphere.get())) {
        SphereBody* clone = sphere->Clone();
        if (auto* sun = dynamic_cast<SphereSun*>(clone)) sun->EnableProminence(false);
        clone->SetLOD(4);
        copy = &clone->gameObject();
    } else if (const auto* comet = dynamic_cast<const CometModel*>(body->ModelComet.get())) {
        copy = Plat::SceneObject::Create(comet->gameObject().name, nullptr);
        copy->SetActive(false);
        CometModel* c = copy->AddComponent<CometModel>();
        c->color = comet->color;
        c->autoRotateToSun = false;
        c->CreateParts();
        for (Plat::Transform* part : {c->cometCirc.get(), c->cometTail.get()})
            if (part != nullptr) part->localPosition(part->localPosition() - Plat::Vector3::forward);
        c->SetDefaultScreenSizes();
    } else {
        // A body with neither model still gets an empty object, so the bookkeeping and Render work
        // the same for it.
        copy = Plat::SceneObject::Create(body->gameObject().name, nullptr);
        copy->SetActive(false);
    }
    // Done after the parts exist, because the walk reaches just the children present now; one on
    // another layer would be invisible to the stage camera.
    SetLayerRecursive(*copy, SelectionLayer());
    copy->name = "SelModel_" + body->gameObject().name;
    copy->transform().SetParent(&transform(), false);
    const CalcOrbital* calc = body->Calc.get();
    const Plat::Vector3 one = calc != nullptr ? calc->GetScaleVectorOne() : Plat::Vector3::one;
    // The x factor is used for z as well, so the body stays round about its y axis and can be
    // flattened along it alone.
    copy->transform().localScale({one.x, one.y, one.x});
    // Shown turned toward the stage camera: its axis tilted as in the sky
    // and leaning back a little, so a ring is seen open rather than edge on
    // (the camera looks along the stage's forward axis).
    const float tilt = calc != nullptr ? calc->axialTilt : 0.0f;
    copy->transform().localRotation(Plat::Quaternion::AngleAxis(kPoseLean, Plat::Vector3::right) *
                                    Plat::Quaternion::AngleAxis(tilt, Plat::Vector3::forward) *
                                    Plat::Quaternion::AngleAxis(-20.0f, Plat::Vector3::up));
    copy->SetActive(false);
    // Switched on after layer, parent and pose are set, as this is when a sphere's OnEnable starts
    // its texture load.
    copy->SetActive(true);
    models[body] = copy;
    PlaceCopies();
}

void RenderBody::PlaceCopies()
{
    int i = 0;
    // Copies stand at x = 0, 100, 200 and so on in map order, so adding a body can move the
    // others. Render reads the position each time and does not depend on a fixed place.
    for (auto& [body, object] : models)
        if (Plat::SceneObject* o = object.get()) o->transform().localPosition({100.0f * static_cast<float>(i++), 100.0f, 0.0f});
}

void RenderBody::ClearBody(SolarBody* body, const void* caller)
{
    const auto it = callers.find(body);
    if (body == nullptr || it == callers.end()) return;
    std::vector<const void*>& list = it->second;
    const auto c = std::find(list.begin(), list.end(), caller);
    if (c == list.end()) return;
    list.erase(c);
    if (!list.empty()) return;
    // The name list refers into this entry and must not be used after the erase.
    callers.erase(it);
    // Copy looks the object up in models, so that entry goes last.
    if (Plat::SceneObject* o = Copy(body)) Plat::Object::DestroyImmediate(o);
    models.erase(body);
}

Plat::RenderTextureRef RenderBody::CreateRenderTextureForBody(const SolarBody& body, int resolution) const
{
    const Plat::RenderTextureRef& t = IsComet(body) ? renderTextureAdditive : renderTextureDefault;
    Plat::RenderTextureRef out = Plat::RenderTexture::Make(resolution, resolution, t ? t->depth : 24,
                                                           t ? t->format : Plat::TextureFormat::RGBA32);
    if (t) {
        out->dimension = t->dimension;
        out->antiAliasing = t->antiAliasing;
        out->wrapMode = t->wrapMode;
        out->filterMode = t->filterMode;
    }
    out->name = "renderTexture_" + body.gameObject().name;
    return out;
}

Plat::MaterialRef RenderBody::GetRenderMaterialForBody(const SolarBody& body) const
{
    return IsComet(body) ? renderMaterialAdditive : renderMaterialDefault;
}

void RenderBody::Render(const void* caller, SolarBody* body, Plat::RenderTextureRef target, float scale, float offsetX,
                        float offsetY, float scaleToMaxRings, bool transparent, MotionType motionType,
                        float axisRotationAdd)
{
    if (scale == 0.0f || std::isnan(scale) || body == nullptr) return;
    Plat::Camera* cam = camera.get();
    if (cam == nullptr) return;
    // Rendering registers the caller, who then owes a ClearBody.
    CreateBody(caller, body);
    Plat::SceneObject* copy = Copy(body);
    if (copy == nullptr) return;
    if (!target) target = IsComet(*body) ? renderTextureAdditive : renderTextureDefault;
    if (!target) return;

    Plat::Transform& mt = copy->transform();
    const Plat::Vector3 ws = mt.lossyScale();
    float size = std::max({std::fabs(ws.x), std::fabs(ws.y), std::fabs(ws.z)});
    // Widens the frame from the body to its ring by the given share: size 1, outerRadius 2 and a
    // share of 0.5 give 1 + (2 - 1) * 0.5 = 1.5.
    if (std::fabs(scaleToMaxRings) > 1e-6f && Control::A != nullptr)
        if (const SCSolarSystem* root = Control::A->solarSystem.get();
            root != nullptr && (body == root->Saturn.get() || body == root->Uranus.get()))
            if (const auto* ring = copy->GetComponent<Caelix::SpaceRing>())
                size += (ring->outerRadius * size - size) * scaleToMaxRings;
    // A larger scale shrinks the framed radius and brings the camera closer: size 1 at scale 2 is
    // framed as 0.5, so the body looks bigger.
    const float radius = (1.0f / scale) * (IsComet(*body) ? kCometFramingRadius : size);
    const float distance = CameraControl::CameraSphereDistance(cam->fieldOfView(), radius, 1.0f);

    Plat::Transform& ct = cam->transform();
    ct.rotation(motionType == MotionType::AxisRotation ? Plat::Quaternion::AngleAxis(10.0f, Plat::Vector3::right)
                                                       : Plat::Quaternion::identity);
    ct.position(mt.position() - ct.forward() * distance);
    if (offsetX != 0.0f || offsetY != 0.0f) {
        const float unit = 0.5f / CameraControl::CameraQuadSizePer(cam->fieldOfView(), distance);
        ct.position(ct.position() - ct.right() * (unit * offsetX) - ct.up() * (unit * offsetY));
    }
    const CalcOrbital* calc = body->Calc.get();
    if (motionType == MotionType::AxisRotation) {
        const float tilt = calc != nullptr ? calc->axialTilt : 0.0f;
        // Rebuilt from scratch each time: spin by axisRotationAdd about the body's own axis, then
        // the tilt, then a fixed -20 degree turn. Nothing accumulates in the transform.
        mt.rotation(Plat::Quaternion::AngleAxis(-20.0f, Plat::Vector3::up) *
                    Plat::Quaternion::AngleAxis(tilt, Plat::Vector3::forward) *
                    Plat::Quaternion::AngleAxis(axisRotationAdd, Plat::Vector3::up));
    } else if (motionType == MotionType::BodyCamera) {
        if (const Plat::Camera* view = body->camera(); view != nullptr && body->Model.get() != nullptr) {
            const Plat::Transform& vt = view->transform();
            // Undoing the view camera's rotation leaves the model's orientation as that camera
            // sees it; the stage camera has no rotation in this mode, so the copy shows the same
            // side.
            mt.rotation(Plat::Quaternion::Inverse(Plat::Quaternion::LookRotation(vt.forward(), vt.up())) *
                        body->Model->rotation());
        }
    }
    // The light points the way the camera looks at the copy, so the visible side is lit and not a
    // night side.
    if (Plat::Light* l = light.get())
        l->transform().rotation(Plat::Quaternion::LookRotation(mt.position() - ct.position(), Plat::Vector3::up));

    const Plat::RenderTextureRef previous = Plat::RenderTexture::active();
    Plat::RenderTexture::active(cam->targetTexture);
    cam->gameObject().SetActive(true);
    cam->targetTexture = target;
    cam->backgroundColor = transparent ? cameraColorTransparent : cameraColorSolid;
    cam->Render();
    cam->targetTexture = nullptr;
    cam->gameObject().SetActive(false);
    Plat::RenderTexture::active(previous);
}

void RenderBody::OnDestroy()
{
    for (auto& [body, object] : models)
        if (Plat::SceneObject* o = object.get()) Plat::Object::DestroyImmediate(o);
    models.clear();
    callers.clear();
    Plat::Behaviour::OnDestroy();
}

// ---- RenderBodyImage -------------------------------------------------------------

RenderBodyImage::~RenderBodyImage() = default;

// The cast goes by number, so both FitMaskType enums must keep the same order and values. s, x and
// y are changed in place.
void RenderBodyImage::Fit(FitMaskType fit, float width, float height, float& s, float& x, float& y)
{
    // The same rule as the main front end's pictures.
    Caelix::UI::RenderBodyImage::ApplyFit(static_cast<Caelix::UI::RenderBodyImage::FitMaskType>(fit), width, height, s,
                                          x, y);
}

// Gives the centred part of a square picture that fills the area: 200 by 100 gives h = 0.5 and y =
// 0.25. Zero, negative and non-finite sizes give the whole picture.
void RenderBodyImage::ShownPart(float width, float height, float& x, float& y, float& w, float& h)
{
    x = y = 0.0f;
    w = h = 1.0f;
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) return;
    if (width > height) {
        h = height / width;
        y = (1.0f - h) * 0.5f;
    } else if (height > width) {
        w = width / height;
        x = (1.0f - w) * 0.5f;
    }
}

void RenderBodyImage::SetBody(SolarBody* value)
{
    if (value == body.get()) return;
    // Runs while body still names the old one, which it needs to release that copy. The new copy
    // is made by the first LateUpdate.
    ClearBody();
    if (value == nullptr) return;
    body = value;
    if (RenderBody* stage = RenderBody::A.get()) {
        renderTexture = stage->CreateRenderTextureForBody(*value, resolution);
        shownMaterial = stage->GetRenderMaterialForBody(*value);
    }
    shownTexture = renderTexture;
    imageShown = true;
}

void RenderBodyImage::ClearBody()
{
    if (RenderBody* stage = RenderBody::A.get())
        if (SolarBody* b = body.get()) stage->ClearBody(b, this);
    renderTexture.reset();
    shownTexture.reset();
    body = nullptr;
    imageShown = false;
}

void RenderBodyImage::OnDisable()
{
    // Releases the copy but keeps body and the texture, so LateUpdate registers again after the
    // image is enabled.
    if (RenderBody* stage = RenderBody::A.get())
        if (SolarBody* b = body.get()) stage->ClearBody(b, this);
}

void RenderBodyImage::LateUpdate()
{
    SolarBody* b = body.get();
    RenderBody* stage = RenderBody::A.get();
    if (b == nullptr || stage == nullptr) return;
    // Local copies, because Fit changes them; writing the members would apply the fit again each
    // frame.
    float s = scale, x = offsetX, y = offsetY;
    Fit(fitMaskType, maskSize.x, maskSize.y, s, x, y);
    // Turns 25 degrees per second, a full turn in 14.4 seconds whatever the frame rate.
    if (motionType == RenderBody::MotionType::AxisRotation) axisRotationAdd += 25.0f * Plat::Time::deltaTime();
    stage->Render(this, b, renderTexture, s, x, y, scaleToMaxRings, transparent, motionType, axisRotationAdd);
}

}  // namespace CaelixControl
