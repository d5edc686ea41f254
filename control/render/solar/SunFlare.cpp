#include "control/render/solar/SunFlare.h"

#include <algorithm>
#include <cmath>

#include "control/render/solar/SolarSceneConfig.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SolarBody.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/draw/LensFlareBatch.h"

namespace CaelixControl {

void SunFlare::SetDefaults()
{
    enableOcclusionByUI = true;
    enableOcclusionBy3D = true;
    const int layer = Plat::Layers::NameToLayer("SolarSystem");
    if (layer >= 0) gameObject().layer(layer);
    SetFlare(DefaultFlare.get(), DefaultSize);
}

void SunFlare::SetFlare(Plat::LensFlare* flare, float size)
{
    if (flare == Flare.get() && size == Size) return;
    if (flare != Flare.get()) {
        if (Plat::LensFlare* old = Flare.get()) old->gameObject().SetActive(false);
        Flare = flare;
        if (flare != nullptr) flare->gameObject().SetActive(true);
    }
    Size = size;
    updatePending = true;
}

void SunFlare::SetOcclusionImmediate(bool occludedNow)
{
    occlusionScale = occludedNow ? 0.0f : 1.0f;
    updatePending = true;
}

void SunFlare::OnEnable()
{
    ObjectViewUpdater::OnEnable();
    if (DateControl* d = Control::A != nullptr ? Control::A->date.get() : nullptr) {
        d->OnUpdateDate -= {this, &SunFlare::OnUpdateDate};
        d->OnUpdateDate += {this, &SunFlare::OnUpdateDate};
        dateHooked_ = true;
    }
}

void SunFlare::OnDisable()
{
    if (dateHooked_)
        if (DateControl* d = Control::A != nullptr ? Control::A->date.get() : nullptr)
            d->OnUpdateDate -= {this, &SunFlare::OnUpdateDate};
    dateHooked_ = false;
    ObjectViewUpdater::OnDisable();
}

void SunFlare::LateUpdate()
{
    Plat::LensFlare* flare = Flare.get();
    if (flare == nullptr) return;
    const float now = Plat::Time::time();
    if (const SolarBody* sun = Sun.get(); sun != nullptr && sun->Model.get() != nullptr) {
        const Plat::Matrix4x4& m = sun->Model->localToWorldMatrix();
        if (m != SunMatrix) {
            SunMatrix = m;
            updatePending = true;
        } else if (now > occlusionCheckTime + kCheckSeconds || forceOcclusionFromUI != forceOcclusionFromUILast) {
            updatePending = true;
        }
    }
    ObjectViewUpdater::LateUpdate();

    const float target = (occludedBy3D || occludedByUI || forceOcclusionFromUI) ? 0.0f : 1.0f;
    if (occlusionScale != target) {
        if (forceOcclusionFromUI) {
            occlusionScale = 0.0f;
        } else if (forceOcclusionFromUILast) {
            occlusionScale = target;
        } else {
            const float rate = (occludedBy3D || occludedByUI) ? kFadeOutRate : kFadeInRate;
            const float t = std::clamp(rate * Plat::Time::deltaTime(), 0.0f, 1.0f);
            occlusionScale += (target - occlusionScale) * t;
            // The approach ends: the last thousandth is not a visible step,
            // and a fade that never arrives would keep a still window
            // drawing.
            if (std::fabs(target - occlusionScale) < kFadeDone) occlusionScale = target;
        }
    }
    forceOcclusionFromUILast = forceOcclusionFromUI;
    shownScale_ = SunCamScale * occlusionScale * Size;
    PlaceFlare(*flare);
}

void SunFlare::PlaceFlare(Plat::LensFlare& flare)
{
    // The flare's scale is a width on the screen (SolarScene::
    // kFlareScaleScreenHeight of it span the screen's height); the batch
    // draws the glow in world units at the Sun, so the scale becomes the
    // world width that covers that share of the view at the Sun's depth.
    Plat::Transform& node = flare.transform();
    const SolarBody* sun = Sun.get();
    const Plat::Camera* cam = camera();
    if (sun != nullptr && sun->transform().position() != node.position()) node.position(sun->transform().position());
    float world = 0.0f;
    if (cam != nullptr && flare.size > 0.0f) {
        const Plat::Transform& eye = cam->transform();
        const float depth = Plat::Vector3::Dot(node.position() - eye.position(), eye.forward());
        const float halfFov = cam->fieldOfView() * 0.5f * 3.14159265f / 180.0f;
        if (depth > 0.0f)
            world = shownScale_ / SolarScene::kFlareScaleScreenHeight * 2.0f * depth * std::tan(halfFov) / flare.size;
    }
    if (!std::isfinite(world)) world = 0.0f;
    if (world != node.localScale().x) node.localScale({world, world, world});
    // A window that draws only what changed must show the glow's new size:
    // the glow fades and follows the Sun's size without a camera move, and
    // a frame drawn in the middle of a fade would otherwise stay on screen.
    // Compared with the width last asked for, so that slow changes add up.
    const float asked = askedWidth_;
    if (world != asked &&
        (world == 0.0f || asked == 0.0f || std::fabs(world - asked) > kVisibleChange * std::max(world, asked))) {
        askedWidth_ = world;
        Plat::Redraw::Request();
    }
}

void SunFlare::UpdateOnChange()
{
    Plat::Camera* cam = camera();
    const SolarBody* sun = Sun.get();
    if (cam == nullptr || sun == nullptr) return;
    if (Plat::LensFlareBatch* batch = flareBatch.get()) batch->SetGameCamera(cam);
    const Plat::Transform& sunTransform = sun->transform();
    occludedByUI = false;
    if (enableOcclusionByUI) {
        const Plat::Vector3 p = cam->WorldToScreenPoint(sunTransform.position());
        occludedByUI = p.z > 0.0f && CameraControl::ScreenOverUI({p.x, p.y});
    }
    occludedBy3D = false;
    if (enableOcclusionBy3D)
        if (CameraControl* set = Control::A != nullptr ? Control::A->camera.get() : nullptr)
            occludedBy3D = set->ObjectOccludedBy3D(sun->gameObject()) != nullptr;
    occluded = occludedByUI || occludedBy3D;
    if (!occluded) {
        const Plat::Transform* model = sun->Model.get();
        const float r = model != nullptr ? model->lossyScale().x : sunTransform.lossyScale().x;
        const float d = (sunTransform.position() - cam->transform().position()).magnitude();
        if (d > r) SunCamScale = std::min(1.0f, 4.0f * CameraControl::CameraSphereSizePer(*cam, d, r));
    }
    occlusionCheckTime = Plat::Time::time();
}

}  // namespace CaelixControl
