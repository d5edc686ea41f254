#include "control/render/sky/ConstellationLines.h"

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

void ConstellationLinesSimple::UpdateActive()
{
    const bool on = isActiveAndEnabled();
    for (ConstLine& c : constLines) c.SetActive(on && (active || c.id == constOver || c.id == constSel));
}

void ConstellationLinesSimple::SetConstOver(int id)
{
    if (id == constOver) return;
    constOver = id;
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
    if (!constLines.empty()) return;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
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
            if (!run)
                run = std::make_shared<LineMesh>("Con_Line_" + info.nameLatin + "[" + std::to_string(c.lines.size()) +
                                                 "]");
            run->AddPoint(s->Pos3DN);
        }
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
    if (constLines.empty()) linesCreatePending = true;
    SphereGrid::OnEnable();
    UpdateMaterials();
    UpdateActive();
}

void ConstellationLinesSimple::OnDisable() { UpdateActive(); }

void ConstellationLinesSimple::DestroyMaterials()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    for (Plat::MaterialHandle* m : {&mDef, &mSel, &mOver}) {
        if (*m && device && device == materialDevice_) device->DestroyMaterial(*m);
        *m = {};
    }
    if (ownsMaterial && material && device && device == materialDevice_) device->DestroyMaterial(material);
    if (ownsMaterial) material = {};
}

void ConstellationLinesSimple::OnDestroy() { DestroyMaterials(); }

// --- ConstellationLines -------------------------------------------------------

void ConstellationLines::SetActive(bool value)
{
    if (value == active) return;
    active = value;
    if (linesSimple && linesSimple->active != value) linesSimple->SetActive(value);
}

void ConstellationLines::SetOpacity(float value)
{
    if (value == opacity) return;
    opacity = value;
}

void ConstellationLines::SetConstOver(int id)
{
    if (linesSimple) linesSimple->SetConstOver(id);
}

void ConstellationLines::SetConstSel(int id)
{
    if (linesSimple) linesSimple->SetConstSel(id);
}

void ConstellationLines::OnEnable()
{
    Plat::Camera* starCamera = nullptr;
    if (Control::A && Control::A->camera) starCamera = Control::A->camera->Camera_Stars.get();
    if (starCamera) {
        camera(starCamera);
        if (linesSimple) linesSimple->camera(starCamera);
    }
    if (linesSimple) linesSimple->CreateLines();
    updatePending = true;
}

void ConstellationLines::UpdateOnChange()
{
    const Plat::Camera* cam = camera();
    if (!cam || !linesSimple) return;
    const bool atSun = cam->transform().position().magnitude() < kAtSun;
    if (linesSimple->enabled() != atSun) linesSimple->enabled(atSun);
}

}  // namespace CaelixControl
