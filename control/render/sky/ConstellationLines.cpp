/*
 * Builds and shows the constellation figures, once as strips on a sphere and once as 3D segments,
 * and switches between the two as the star camera moves. Both drawers read
 * StarsList::Constellations(), where an entry with ID_Hyg 0 in LineStars breaks a figure into
 * separate lines. ConstellationLines passes hover, selection and visibility on to both. The sphere
 * drawer applies them at once, while the 3D drawer notes them and rebuilds in its next LateUpdate.
 * The swap runs from UpdateOnChange, which may start a countdown, to LateUpdate, which ends it and
 * calls ApplyMode.
 */
#include "control/render/sky/ConstellationLines.h"

#include <cmath>

#include "control/render/sky/StarsList.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"

#include <string>

namespace CaelixControl {

// --- ConstellationLinesSimple -------------------------------------------------

void ConstellationLinesSimple::ConstLine::SetActive(bool value)
{
    // The flag starts as true, so the objects of a new figure are first touched when it is
    // switched off.
    if (value == active) return;
    active = value;
    for (const Plat::Ref<LineObject>& o : lineObjects)
        if (LineObject* lo = o.get()) lo->sceneObject().SetActive(value);
}

void ConstellationLinesSimple::ConstLine::SetMaterial(Plat::MaterialHandle value)
{
    for (const Plat::Ref<LineObject>& o : lineObjects) {
        LineObject* lo = o.get();
        if (lo && lo->renderer) lo->renderer->material = value;
    }
}

void ConstellationLinesSimple::SetActive(bool value)
{
    if (value == active) return;
    active = value;
    UpdateActive();
}

// Runs on enabling as well as on disabling, because a disabled component must hide even the
// hovered and selected figures. With the lines off, constOver 5 and constSel 12, just those two
// figures stay on.
void ConstellationLinesSimple::UpdateActive()
{
    const bool on = isActiveAndEnabled();
    for (ConstLine& c : constLines) c.SetActive(on && (active || c.id == constOver || c.id == constSel));
}

void ConstellationLinesSimple::SetConstOver(int id)
{
    if (id == constOver) return;
    constOver = id;
    // While all lines are on, a changed hover alters no visibility, and the new materials are
    // enough.
    if (!active) UpdateActive();
    UpdateMaterials();
}

void ConstellationLinesSimple::SetConstSel(int id)
{
    if (id == constSel) return;
    constSel = id;
    if (!active) UpdateActive();
    UpdateMaterials();
}

void ConstellationLinesSimple::UpdateMaterials()
{
    // The hover is tested first, so a figure that is both hovered and selected shows mOver and
    // falls back to mSel when the hover leaves it.
    for (ConstLine& c : constLines) c.SetMaterial(c.id == constOver ? mOver : c.id == constSel ? mSel : mDef);
}

int ConstellationLinesSimple::figureLineCount() const
{
    int n = 0;
    for (const ConstLine& c : constLines) n += static_cast<int>(c.lines.size());
    return n;
}

void ConstellationLinesSimple::CreateLines()
{
    linesCreatePending = false;
    // ConstellationLines::OnEnable calls this directly, and OnEnable below may have asked for it
    // too; whichever comes second finds the figures and returns.
    if (!constLines.empty()) return;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // Material handles mean something only to the device that made them, so DestroyMaterials
    // compares the current device with this one.
    materialDevice_ = device;
    if (device && material) {
        const int tint = Plat::Shader::PropertyToID("_TintColor");
        mDef = device->CopyMaterial(material);
        mSel = device->CopyMaterial(material);
        mOver = device->CopyMaterial(material);
        if (mDef) device->SetColor(mDef, tint, colorDef);
        if (mSel) device->SetColor(mSel, tint, colorSel);
        if (mOver) device->SetColor(mOver, tint, colorOver);
    }
    const std::vector<ConstellationInfo>& all = StarsList::Constellations();
    constLines.reserve(all.size());
    for (const ConstellationInfo& info : all) {
        ConstLine& c = constLines.emplace_back(info.id);
        LineMeshRef run;
        // Closes the current run. A run of one star has no line to draw and is dropped: the stars
        // A, 0, B, C give the single line B-C.
        auto finish = [&]() {
            if (run && run->points.size() >= 2) {
                run->Finalize(false);
                c.lines.push_back(run);
                lines.push_back(run);
            }
            run.reset();
        };
        for (const StarInfo* s : info.LineStars) {
            if (s->ID_Hyg == 0) {
                finish();
                continue;
            }
            // A run starts with its first real star, so repeated breaks create no empty meshes.
            // The name's index counts the lines kept so far, and dropped runs leave no gap in it.
            if (!run)
                run = std::make_shared<LineMesh>("Con_Line_" + info.nameLatin + "[" + std::to_string(c.lines.size()) +
                                                 "]");
            run->AddPoint(s->Pos3DN);
        }
        // The last run has no break after it and would be lost without this call.
        finish();
        for (const LineMeshRef& line : c.lines) {
            LineObject* lo = CreateLineObject(line);
            if (lo && lo->renderer) lo->renderer->material = mDef;
            c.lineObjects.emplace_back(lo);
        }
    }
    UpdateActive();
    linesScalePending = true;
}

void ConstellationLinesSimple::OnEnable()
{
    // The request is placed before the base class's OnEnable, so it is already set when that runs.
    if (constLines.empty()) linesCreatePending = true;
    SphereGrid::OnEnable();
    UpdateMaterials();
    UpdateActive();
}

// Relies on isActiveAndEnabled() being false already at this point.
void ConstellationLinesSimple::OnDisable() { UpdateActive(); }

void ConstellationLinesSimple::DestroyMaterials()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    for (Plat::MaterialHandle* m : {&mDef, &mSel, &mOver}) {
        // A handle from another device is not destroyed, but it is cleared all the same, so a
        // second call finds nothing to do.
        if (*m && device && device == materialDevice_) device->DestroyMaterial(*m);
        *m = {};
    }
    if (ownsMaterial && material && device && device == materialDevice_) device->DestroyMaterial(material);
    if (ownsMaterial) material = {};
}

void ConstellationLinesSimple::OnDestroy() { DestroyMaterials(); }

// --- ConstellationLines3D -----------------------------------------------------

namespace {
// A figure is drawn when its centre's direction from the camera makes a dot
// product above this with the viewing axis.
constexpr float kFigureInFront = 0.4f;
}  // namespace

// Only notes the new pair; the figures are built or dropped in the next LateUpdate, so several
// changes within one frame cost one rebuild.
void ConstellationLines3D::SetKeys(int over, int sel)
{
    if (over == keyOver && sel == keySel) return;
    keyOver = over;
    keySel = sel;
    statsChange = true;
    updatePending = true;
}

int ConstellationLines3D::builtCount() const
{
    int n = 0;
    for (const auto& l : lines) n += l ? 1 : 0;
    return n;
}

void ConstellationLines3D::DestroyLines()
{
    // Entries are emptied and not erased, because the position in the list is the constellation's
    // key.
    for (auto& l : lines) l.reset();
}

void ConstellationLines3D::CreateLines()
{
    const std::vector<ConstellationInfo>& all = StarsList::Constellations();
    if (lines.size() != all.size()) {
        lines.clear();
        lines.resize(all.size());
    }
    // Cleared here and set again in the loop as soon as one figure is needed, so an empty sky asks
    // for no update.
    updatePending = false;
    std::vector<Plat::Vector3> points;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The 3D figures are matched by their index in the star list, the sphere figures by
        // info.id. Both receive the same keys, so the two must agree for a constellation.
        const int id = static_cast<int>(i);
        const bool needed = activeReal || id == keySel || id == keyOver;
        if (!needed) {
            lines[i].reset();
            continue;
        }
        updatePending = true;
        // A figure already built is kept, so a change of hover builds at most the figures that
        // were not there.
        if (lines[i]) continue;
        points.clear();
        const std::vector<const StarInfo*>& f = all[i].LineStars;
        // The bound is written as k + 1 < size because size - 1 would wrap around for an empty
        // list. Discrete lines take points in pairs: A, B, C become A, B, B, C, and a 0 between
        // two stars drops both pairs it belongs to.
        for (std::size_t k = 0; k + 1 < f.size(); ++k) {
            if (f[k]->ID_Hyg == 0 || f[k + 1]->ID_Hyg == 0) continue;
            points.push_back(f[k]->Pos3D);
            points.push_back(f[k + 1]->Pos3D);
        }
        auto line = std::make_unique<Plat::Line3D>("Con_Line_" + all[i].nameLatin, points, weight,
                                                   Plat::Line3D::LineType::Discrete);
        line->material = material;
        line->texture = texture;
        line->layer = sceneObject().layer();
        line->drawTransform = transform().localToWorldMatrix();
        // A new line stays off until UpdateOnChange has given it a colour and found it in front of
        // the camera.
        line->active = false;
        lines[i] = std::move(line);
    }
}

void ConstellationLines3D::OnDestroy()
{
    // The lines hold the material's handle, so they go before the material is destroyed.
    lines.clear();
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (ownsMaterial && material && device) device->DestroyMaterial(material);
    if (ownsMaterial) material = {};
}

void ConstellationLines3D::LateUpdate()
{
    const bool real = active && opacity > 0.0f;
    if (statsChange) {
        statsChange = false;
        // Stored in this branch too, or the comparison below would rebuild once more in the next
        // frame.
        activeReal = real;
        CreateLines();
    } else if (real != activeReal) {
        activeReal = real;
        // Happens when the lines are switched or the opacity reaches or leaves 0. Going from 0.5
        // to 0 destroys all but the hovered and selected figures.
        CreateLines();
    }
    LinesManager::LateUpdate();
}

void ConstellationLines3D::UpdateOnChange()
{
    if (!activeReal && keyOver == -1 && keySel == -1) return;
    Plat::Camera* cam = camera();
    Plat::Line3D::SetCamera3D(cam);
    if (!cam) return;
    const std::vector<ConstellationInfo>& all = StarsList::Constellations();
    const Plat::Matrix4x4& m = transform().localToWorldMatrix();
    const Plat::Vector3 origin = cam->transform().position();
    const Plat::Vector3 forward = cam->transform().forward();
    const int layer = sceneObject().layer();
    for (std::size_t i = 0; i < lines.size() && i < all.size(); ++i) {
        Plat::Line3D* line = lines[i].get();
        if (!line) continue;
        // The centre is taken through the drawer's own matrix first, because the camera position
        // it is compared with is in world space.
        const Plat::Vector3 d = (m.MultiplyPoint3x4(all[i].LineStarsCenter) - origin).normalized();
        const bool show = Plat::Vector3::Dot(d, forward) > kFigureInFront;
        if (show) {
            const int id = static_cast<int>(i);
            Plat::Color c = id == keyOver ? colorOver : id == keySel ? colorSel : colorDef;
            // An opacity of 0.5 turns the default alpha of 0.55 into 0.275; the hovered and
            // selected figures keep their full colour.
            if (id != keyOver && id != keySel) c.a *= opacity;
            line->SetColor(Plat::Color32(c));
            if (line->layer != layer) line->layer = layer;
            line->drawTransform = m;
        }
        // A figure out of view keeps its old colour, layer and matrix, which are renewed in the
        // same pass that shows it again.
        line->active = show;
    }
}

// --- ConstellationLines -------------------------------------------------------

void ConstellationLines::SetActive(bool value)
{
    if (value == active) return;
    active = value;
    // The 3D drawer compares this field with its last state in LateUpdate, so a plain write is
    // enough, whereas the sphere drawer has to be called to switch its objects.
    if (lines3D) lines3D->active = value;
    if (linesSimple && linesSimple->active != value) linesSimple->SetActive(value);
}

void ConstellationLines::SetOpacity(float value)
{
    if (value == opacity) return;
    opacity = value;
    if (lines3D) lines3D->opacity = value;
}

void ConstellationLines::SetConstOver(int id)
{
    constOver_ = id;
    if (linesSimple) linesSimple->SetConstOver(id);
    // SetKeys takes both keys together, so the other one is kept here and passed along unchanged.
    if (lines3D) lines3D->SetKeys(constOver_, constSel_);
}

void ConstellationLines::SetConstSel(int id)
{
    constSel_ = id;
    if (linesSimple) linesSimple->SetConstSel(id);
    if (lines3D) lines3D->SetKeys(constOver_, constSel_);
}

void ConstellationLines::OnEnable()
{
    Plat::Camera* starCamera = nullptr;
    if (Control::A && Control::A->camera) starCamera = Control::A->camera->Camera_Stars.get();
    // Without a star camera the three components keep the cameras they have.
    if (starCamera) {
        camera(starCamera);
        if (linesSimple) linesSimple->camera(starCamera);
        if (lines3D) lines3D->camera(starCamera);
    }
    if (linesSimple) linesSimple->CreateLines();
    updatePending = true;
}

void ConstellationLines::ApplyMode(bool atSun)
{
    // The 3D drawer should be enabled exactly when the camera is not at the Sun, so equality means
    // it is in the wrong state. Nothing is written when the state is right already.
    if (lines3D && lines3D->enabled() == atSun) lines3D->enabled(!atSun);
    if (linesSimple && linesSimple->enabled() != atSun) linesSimple->enabled(atSun);
}

bool ConstellationLines::CameraAtSun(const Plat::Camera& cam) const
{
    // The star frame is the one the 3D figures are drawn in (star positions
    // in parsecs); the views move and scale it, so the camera's world
    // position says nothing of where it stands among the stars.
    const Plat::Transform& frame = lines3D ? lines3D->transform() : transform();
    const Plat::Vector3 local = frame.InverseTransformPoint(cam.transform().position());
    // A position that is not finite counts as away from the Sun. The limit is exclusive: 0.0005 is
    // at the Sun, 0.001 is not.
    return std::isfinite(local.x) && local.magnitude() < kAtSun;
}

void ConstellationLines::UpdateOnChange()
{
    const Plat::Camera* cam = camera();
    if (!cam) return;
    const bool atSun = CameraAtSun(*cam);
    if (atSun) {
        // Cancels a countdown still running from a departure, so a camera that returns within it
        // does not have its sphere figures hidden afterwards.
        swapFrames_ = 0;
        ApplyMode(true);
        return;
    }
    if (lines3D && !lines3D->enabled()) lines3D->enabled(true);
    // The countdown starts only from 0. Otherwise a camera that keeps moving would restart it with
    // each change, and the sphere figures would never go.
    if (linesSimple && linesSimple->enabled() && swapFrames_ == 0) swapFrames_ = kSwapFrames;
}

void ConstellationLines::LateUpdate()
{
    ObjectViewUpdater::LateUpdate();
    // A countdown set to 2 during the base call above drops to 1 in this same call and reaches 0
    // in the next.
    if (swapFrames_ > 0 && --swapFrames_ == 0) {
        const Plat::Camera* cam = camera();
        // The camera's place is tested again and not assumed, since it may have changed since the
        // countdown began.
        if (cam) ApplyMode(CameraAtSun(*cam));
    }
}

}  // namespace CaelixControl
