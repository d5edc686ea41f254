/*
 * Draws single bodies into textures, using copies of their models posed before one shared camera.
 * An image's LateUpdate calls its Render, which fits scale and offsets to the rectangle and passes
 * them to the stage's Render; that gets or makes the copy, places camera, copy and light, and
 * draws at once. Two lists keyed by the same ids, callers and models, tie this together: drawing
 * registers the caller, ClearTarget removes it, and the copy goes with its last caller.
 */
#include "render/BodySnapshot.h"

#include "engine/Body.h"
#include "engine/Model.h"
#include "engine/ModelComet.h"
#include "engine/ModelPlanet.h"
#include "engine/ViewCamera.h"
#include "orbits/Calc.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/FieldCodecGfx.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/math/Mathf.h"
#include "render/ModelCometNucleus.h"
#include "render/ModelPlanetSphere.h"
#include "render/ModelPlanetVariants.h"
#include "render/ModelStar.h"
#include "render/SpaceEffects.h"

#include <algorithm>
#include <cmath>

namespace Caelix::UI {

const Plat::Color RenderBodyStage::cameraColorTransparent{0.0f, 0.0f, 0.0f, 0.0f};
const Plat::Color RenderBodyStage::cameraColorSolid{0.0f, 0.0f, 0.0f, 1.0f};

namespace {

constexpr float kCometFramingRadius = 1.1764705f;

// Linear search by id in either list; a missing id gives end(). The iterator must not be used
// after its vector changes.
template <class List>
auto FindEntry(List& list, const std::string& id)
{
    return std::find_if(list.begin(), list.end(), [&id](const auto& e) { return e.first == id; });
}

void SetLayerRecursively(Plat::SceneObject& o, int layer)
{
    o.layer(layer);
    Plat::Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (Plat::Transform* c = t.GetChild(i)) SetLayerRecursively(c->sceneObject(), layer);
}

// The component goes at once, not at the end of the frame, because a new copy is drawn in the same
// Render call that made it.
template <class T>
void DestroyEffect(Plat::SceneObject& o)
{
    if (T* c = o.GetComponent<T>()) {
        c->enabled(false);
        Plat::Object::DestroyImmediate(c);
    }
}

Element* ElementOf(const Element::Target& target) { return target.GetElementOrCreatedGroupKeyElement(); }

}  // namespace

// ---- Stage -------------------------------------------------------------------

RenderBodyStage::RenderBodyStage() = default;

void RenderBodyStage::Awake()
{
    Instance = this;
    SelectionLayer();
}

// Copies already destroyed elsewhere read as null and are skipped. Both lists are emptied
// together, since an id belongs in both or in neither.
void RenderBodyStage::OnDestroy()
{
    for (auto& [id, model] : models)
        if (Model* m = model.get()) Plat::Object::DestroyImmediate(&m->sceneObject());
    models.clear();
    callers.clear();
}

int RenderBodyStage::SelectionLayer()
{
    int layer = Plat::Layers::NameToLayer("Selection");
    if (layer < 0) {
        Plat::Layers::SetName(kSelectionLayerDefault, "Selection");
        layer = kSelectionLayerDefault;
    }
    return layer;
}

Model* RenderBodyStage::FindModel(const std::string& id) const
{
    auto it = FindEntry(models, id);
    return it == models.end() ? nullptr : it->second.get();
}

// Returns the shared copy for the target's id, making it on first request, and enters the caller
// as a user. When no copy can be made, nothing is entered and a later call tries afresh.
Model* RenderBodyStage::GetOrCloneBodyModel(const void* caller, const Element::Target& target)
{
    if (target.IsEmpty()) return nullptr;
    const std::string id = target.GetID();
    if (auto it = FindEntry(callers, id); it != callers.end()) {
        if (std::find(it->second.begin(), it->second.end(), caller) == it->second.end()) it->second.push_back(caller);
        if (Model* m = FindModel(id)) return m;
        // The copy died under the stage (destroyed from outside): make it again.
        callers.erase(it);
        // The dead copy's other callers were dropped with its entry; each is entered again the
        // next time it draws.
        if (auto m = FindEntry(models, id); m != models.end()) models.erase(m);
    }

    Model* copy = nullptr;
    // The star maker is asked first; a null answer leaves the target to the body route below.
    if (starModelMaker) {
        if (Model* star = starModelMaker(target)) {
            copy = star;
            copy->sceneObject().name = "SelModel_" + copy->sceneObject().name;
            copy->transform().localScale(Plat::Vector3::one);
        }
    }
    if (!copy) {
        Element* element = ElementOf(target);
        if (!element && target.GetTypeValue() == Element::Target::Type::Group)
            element = target.GetElementOrCreateGroupKeyElement(nullptr, this);
        if (!element) {
            Plat::Log::Error("error - was not able to create element from target in RenderBodyStage");
            return nullptr;
        }
        Body* body = dynamic_cast<Body*>(element);
        if (!body) {
            Plat::Log::Error("error - trying to add element to RenderBodyStage which is not Body");
            return nullptr;
        }
        if (auto* planet = dynamic_cast<ModelPlanetSphere*>(body->modelPlanet.get())) {
            copy = planet->ClonePlanet();
        } else if (ModelComet* comet = body->modelComet.get()) {
            copy = Plat::Instantiate(*comet);
        } else if (Model* model = body->model.get()) {
            copy = Plat::Instantiate(*model);
        }
        if (!copy) return nullptr;
        copy->sceneObject().name = "SelModel_" + body->sceneObject().name;
        const Calc* calc = body->calc();
        // Render later reads this scale back from the copy's world scale to choose the camera
        // distance.
        copy->transform().localScale(calc ? calc->radiusScale : Plat::Vector3::one);
    }

    Plat::SceneObject& node = copy->sceneObject();
    if (auto* sphere = dynamic_cast<ModelPlanetSphere*>(copy)) {
        DestroyEffect<SpaceAtmosphere>(node);
        DestroyEffect<SpaceCloudsphere>(node);
        DestroyEffect<SpaceCorona>(node);
        DestroyEffect<SpaceProminence>(node);
        sphere->componentsChecked = false;
        sphere->SetLOD(4);
    } else if (auto* comet = dynamic_cast<ModelCometNucleus*>(copy)) {
        for (Plat::SceneObject* part : {comet->cometCirc.get(), comet->cometTail.get()}) {
            if (!part) continue;
            Plat::Transform& t = part->transform();
            t.localPosition(t.localPosition() - t.localRotation() * Plat::Vector3::forward);
        }
        // Replaces the radiusScale set above: Render frames a comet with a fixed radius, so
        // another scale here would change its size in the picture.
        copy->transform().localScale(Plat::Vector3::one);
        comet->ResetForStaticView();
    }

    callers.emplace_back(id, std::vector<const void*>{caller});
    models.emplace_back(id, Plat::Ref<Model>(copy));
    SetLayerRecursively(node, SelectionLayer());
    node.SetParent(&sceneObject(), false);
    node.SetActive(false);
    node.SetActive(true);
    UpdateModelPositions();
    return copy;
}

// Removes the caller and destroys the copy when no caller is left. An unknown id or caller is
// ignored, so a second call changes nothing. The pointer is compared and not followed; it serves
// purely as an identity.
void RenderBodyStage::ClearTarget(const Element::Target& target, const void* caller)
{
    const std::string id = target.GetID();
    auto it = FindEntry(callers, id);
    if (it == callers.end()) return;
    auto c = std::find(it->second.begin(), it->second.end(), caller);
    if (c == it->second.end()) return;
    it->second.erase(c);
    if (!it->second.empty()) return;
    callers.erase(it);
    if (auto m = FindEntry(models, id); m != models.end()) {
        if (Model* model = m->second.get()) Plat::Object::DestroyImmediate(&model->sceneObject());
        models.erase(m);
    }
    // Closing the gap moves the later copies, which is why Render reads the copy's position anew
    // on each call.
    UpdateModelPositions();
}

Plat::RenderTextureRef RenderBodyStage::CreateRenderTextureForTarget(const Element::Target& target, int resolution)
{
    const int size = std::clamp(resolution, 1, Plat::TextureDesc::kMaxSize);
    auto t = Plat::RenderTexture::Make(size, size);
    if (const Plat::RenderTexture* tmpl = renderTexture.get()) {
        t->depth = tmpl->depth;
        t->format = tmpl->format;
        t->dimension = tmpl->dimension;
        t->antiAliasing = tmpl->antiAliasing;
        t->wrapMode = tmpl->wrapMode;
        t->filterMode = tmpl->filterMode;
    }
    t->name = "renderTexture_" + target.GetID();
    return t;
}

Plat::MaterialRef RenderBodyStage::GetRenderMaterialForTarget(const Element::Target& target)
{
    const auto* body = dynamic_cast<const Body*>(ElementOf(target));
    return body && body->type == Body::BodyType::Comet ? renderMaterialAdditive : renderMaterialDefault;
}

Plat::RenderTextureRef RenderBodyStage::GetRenderTextureForTarget(const Element::Target&) { return renderTexture; }

void RenderBodyStage::UpdateModelPositions()
{
    float i = 0.0f;
    for (auto& [id, model] : models) {
        // Three copies stand at x = 0, 100 and 200; when the first is removed, the others move to
        // 0 and 100. A dead entry still takes up its slot.
        if (Model* m = model.get()) m->transform().localPosition({100.0f * i, 100.0f, 0.0f});
        i += 1.0f;
    }
}

// Draws the target before returning. A scale of 0 or NaN, or a missing camera, ends the call
// before a copy is made or the caller entered. Without a texture, the stage's own is used.
void RenderBodyStage::Render(const void* caller, const Element::Target& target, Plat::RenderTextureRef texture,
                             float scale, float offsetX, float offsetY, float scaleToMaxRings, bool transparent,
                             std::optional<Plat::Color> backgroundColor, MotionType motionType, float addAxisRotation)
{
    if (scale == 0.0f || std::isnan(scale)) return;
    Plat::Camera* cam = camera.get();
    if (!cam) return;
    Model* copy = GetOrCloneBodyModel(caller, target);
    if (!copy) return;
    auto* planet = dynamic_cast<ModelPlanetSphere*>(copy);
    auto* comet = dynamic_cast<ModelCometNucleus*>(copy);
    if (!texture) texture = renderTexture;
    if (!texture) return;

    Plat::Transform& ct = cam->transform();
    Plat::Transform& mt = copy->transform();
    const Plat::Vector3 ws = mt.lossyScale();
    float r = std::max({std::fabs(ws.x), std::fabs(ws.y), std::fabs(ws.z)});
    // Widens the framing towards the ring's outer edge: with r = 2, outerRadius = 2.5 and
    // scaleToMaxRings = 0.5, the edge lies at 5 and r becomes 3.5.
    if (!Plat::Mathf::Approximately(scaleToMaxRings, 0.0f) && planet && dynamic_cast<ModelRinged*>(planet))
        if (const PlanetRing* ring = planet->GetRing())
            r = Plat::Mathf::Lerp(r, ring->outerRadius * r, scaleToMaxRings);
    const float framing = comet ? kCometFramingRadius : r;
    const float fov = cam->fieldOfView();
    const float distance = View::Camera::SphereDistance(framing, scale, fov);

    ct.rotation(motionType == MotionType::AxisRotation ? Plat::Quaternion::AngleAxis(10.0f, Plat::Vector3::right)
                                                       : Plat::Quaternion::identity);
    ct.position(mt.position() - ct.forward() * distance);
    if (offsetX != 0.0f || offsetY != 0.0f) {
        // The camera moves against the offset, so a positive offsetX shifts the body right in the
        // picture and a positive offsetY shifts it up.
        const float h = 0.5f / View::Camera::QuadScreenSizePer(distance, fov);
        ct.position(ct.position() - ct.right() * (h * offsetX));
        ct.position(ct.position() - ct.up() * (h * offsetY));
    }

    switch (motionType) {
    case MotionType::AxisRotation: {
        const auto* body = dynamic_cast<const Body*>(ElementOf(target));
        const Calc* calc = body ? const_cast<Body*>(body)->calc() : nullptr;
        const float tilt = calc ? calc->axialTilt : 0.0f;
        // The product applies from right to left: the copy spins about its own axis, that axis is
        // tilted, and the whole is turned by -20 degrees. In another order the tilted axis itself
        // would swing round with the spin.
        mt.rotation(Plat::Quaternion::AngleAxis(-20.0f, Plat::Vector3::up) *
                    Plat::Quaternion::AngleAxis(tilt, Plat::Vector3::forward) *
                    Plat::Quaternion::AngleAxis(addAxisRotation, Plat::Vector3::up));
        break;
    }
    case MotionType::ViewRotation: {
        // The body as it stands in the main view this frame. While a screen
        // holds the view back (the view selection screen does) nothing was
        // attached this frame: the copy takes the orientation the view last
        // gave the body, so a ring is seen as the user last saw it, not
        // edge-on as the copy's unturned pose shows it.
        const auto frame = static_cast<int>(Plat::Time::frameCount());
        const Element* last = nullptr;
        // Walks from the target up through its parents. An element attached this frame ends the
        // search; failing that, the nearest one with a frame of 0 or later is used. At frame 100,
        // a moon last attached at 90 under a planet attached at 100 takes the planet's rotation.
        // With no match the copy keeps its rotation.
        for (const Element::Target* t = &target; t && t->IsNonEmpty(); t = t->GetParent()) {
            const Element* e = ElementOf(*t);
            if (!e) continue;
            if (e->frame_AttachToView == frame) {
                last = e;
                break;
            }
            if (!last && e->frame_AttachToView >= 0) last = e;
        }
        if (last) mt.rotation(last->viewRotation());
        break;
    }
    case MotionType::None: break;
    }
    if (comet) comet->FinalizeOnStaticCamera(*cam);
    // The light shines from the camera towards the body, so the side in view is lit however the
    // copy is turned. It uses the camera position after the offsets.
    if (Plat::Light* l = light.get())
        l->transform().rotation(Plat::Quaternion::LookRotation(mt.position() - ct.position(), Plat::Vector3::up));

    const Plat::RenderTextureRef previous = Plat::RenderTexture::active();
    Plat::RenderTexture::active(cam->targetTexture);
    cam->sceneObject().SetActive(true);
    // The camera holds the texture just for this draw; afterwards its target is cleared and the
    // earlier active texture restored.
    cam->targetTexture = texture;
    if (planet) {
        planet->UpdateLODMesh();
        // A copy that joined a body package shared with the body's own model
        // is not always told when that package is served or replaced by
        // another resolution: it takes the served maps whenever they differ
        // from the ones it shows.
        const Plat::Material* face = planet->materials[0].get();
        // The texture at index 0 stands for the whole set: if its handle differs from the one
        // shown, all maps are taken over again.
        const auto* served = planet->Tex6(ModelPlanetSphere::Tex6Type::Diffuse);
        if (face && served && (*served)[0] && face->HasProperty("_MainTex") &&
            face->GetTexture("_MainTex") != (*served)[0]->handle())
            planet->LoadTexturesFinished();
    }
    cam->clearFlags = Plat::CameraClearFlags::SolidColor;
    // A transparent picture ignores the given background colour; solid black applies when no
    // colour is given.
    cam->backgroundColor = transparent ? cameraColorTransparent : backgroundColor.value_or(cameraColorSolid);
    cam->Render();
    cam->targetTexture = nullptr;
    Plat::RenderTexture::active(previous);
}

void RenderBodyStage::Describe(Plat::FieldList& f)
{
    f.Add("camera", &RenderBodyStage::camera);
    f.Add("light", &RenderBodyStage::light);
    f.Add("renderMaterialDefault", &RenderBodyStage::renderMaterialDefault);
    f.Add("renderMaterialAdditive", &RenderBodyStage::renderMaterialAdditive);
    f.Add("renderTexture", &RenderBodyStage::renderTexture);
}

// ---- Image -------------------------------------------------------------------

void RenderBodyImage::ApplyFit(FitMaskType fit, float width, float height, float& s, float& ox, float& oy)
{
    // The height must not be 0, which Render checks beforehand. For 200 x 100, r is 2: Contain
    // halves s and oy, Envelope doubles s and ox. For 100 x 200, r is 0.5: Contain halves s and
    // ox, Envelope doubles s and oy.
    const float r = width / height;
    if (r == 1.0f) return;
    const bool tall = r < 1.0f;
    switch (fit) {
    case FitMaskType::None: break;
    case FitMaskType::Horizontal:
        if (tall) s *= r, ox *= r;
        break;
    case FitMaskType::Vertical:
        if (!tall) s /= r, oy /= r;
        break;
    case FitMaskType::Contain:
        if (tall)
            s *= r, ox *= r;
        else
            s /= r, oy /= r;
        break;
    case FitMaskType::Envelope:
        if (tall)
            s /= r, oy /= r;
        else
            s *= r, ox *= r;
        break;
    }
}

void RenderBodyImage::Render()
{
    const float w = rectSize.x;
    const float h = rectSize.y;
    // The negated comparison refuses NaN along with zero and negative sizes. Until the layout has
    // written rectSize, nothing is drawn.
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    // The fit works on local values; applied to the fields, it would compound from frame to frame.
    float s = scale;
    float ox = offsetX;
    float oy = offsetY;
    ApplyFit(fit, w, h, s, ox, oy);
    // The spin advances 25 degrees per second, a full turn in 14.4 seconds, and pauses while the
    // rectangle is empty.
    if (motionType == RenderBodyStage::MotionType::AxisRotation) axisRotationAdd += 25.0f * Plat::Time::deltaTime();
    if (RenderBodyStage* stage = RenderBodyStage::Instance.get())
        stage->Render(this, target, renderTexture, s, ox, oy, scaleToMaxRings, transparent, backgroundColor, motionType,
                      axisRotationAdd);
}

void RenderBodyImage::LateUpdate()
{
    // The texture replaced in the last frame: its host has switched by now.
    retiredTexture_.reset();
    RenderBodyStage* stage = RenderBodyStage::Instance.get();
    if (!target.EqualsCountingWithCreatedGroupChild(&targetLast)) {
        // The old target must be let go before targetLast is overwritten, as it records which copy
        // this image was using.
        if (stage && targetLast.IsNonEmpty()) stage->ClearTarget(targetLast, this);
        targetLast.CopyFrom(target);
        if (target.IsNonEmpty() && stage) {
            // The hosting image may have read the previous texture earlier
            // in this frame and draws it once more: it is given back a
            // frame later, not under the host's draw.
            retiredTexture_ = std::move(renderTexture);
            renderTexture = stage->CreateRenderTextureForTarget(target, resolution);
            shownTexture = renderTexture;
            shownMaterial = stage->GetRenderMaterialForTarget(target);
            shownAdditive = shownMaterial && Plat::Material::ShaderIsAdditive(shownMaterial->shaderName());
        }
    }
    // With a target set, the picture is drawn anew each frame, so it follows the body's rotation
    // and newly served maps.
    imageEnabled = target.IsNonEmpty();
    if (imageEnabled) {
        Render();
    } else {
        if (renderTexture) retiredTexture_ = std::move(renderTexture);
        renderTexture.reset();
        shownTexture.reset();
    }
}

void RenderBodyImage::OnDisable()
{
    // The texture and targetLast are kept. Enabled again with the same target, the image draws
    // into its old texture, and the stage's Render enters it as a caller again, making the copy if
    // needed.
    if (target.IsNonEmpty())
        if (RenderBodyStage* stage = RenderBodyStage::Instance.get()) stage->ClearTarget(target, this);
}

void RenderBodyImage::Describe(Plat::FieldList& f)
{
    f.Enum("fit", &RenderBodyImage::fit,
           {{"None", FitMaskType::None},
            {"Horizontal", FitMaskType::Horizontal},
            {"Vertical", FitMaskType::Vertical},
            {"Contain", FitMaskType::Contain},
            {"Envelope", FitMaskType::Envelope}});
    f.Add("scale", &RenderBodyImage::scale);
    f.Add("offsetX", &RenderBodyImage::offsetX);
    f.Add("offsetY", &RenderBodyImage::offsetY);
    f.Add("resolution", &RenderBodyImage::resolution);
    f.Add("transparent", &RenderBodyImage::transparent);
    f.Add("backgroundColor", &RenderBodyImage::backgroundColor);
    f.Add("scaleToMaxRings", &RenderBodyImage::scaleToMaxRings);
}

}  // namespace Caelix::UI
