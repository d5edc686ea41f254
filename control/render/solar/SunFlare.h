#pragma once
// CaelixControl::SunFlare: the Sun's lens flare in the Control scene. The
// flare is drawn by the platform's lens-flare batch; this component picks
// the flare shown, tests at most every 0.3 s (or when the Sun moved, or the
// screens' hide request changed) whether the Sun is hidden behind the
// interface or a body, and each frame sets the flare's scale from its size,
// the Sun's apparent size (at most 1) and an occlusion factor that fades
// out three times as fast as it fades in (24 and 8 per second). The screens
// that cover the scene hide it at once. Its redraw is the occlusion test;
// the per-frame step compares a matrix and moves one number.
// Main thread only.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"

namespace Plat {
class LensFlare;
class LensFlareBatch;
}  // namespace Plat

namespace CaelixControl {

class SolarBody;

class SunFlare : public ObjectViewUpdater {
public:
    static constexpr float kCheckSeconds = 0.3f;
    static constexpr float kFadeOutRate = 24.0f;
    static constexpr float kFadeInRate = 8.0f;
    // A fade this close to its end has ended.
    static constexpr float kFadeDone = 1e-3f;
    // A change of the glow's width from this share on asks for a frame.
    static constexpr float kVisibleChange = 0.002f;

    Plat::Ref<SolarBody> Sun;
    Plat::Matrix4x4 SunMatrix = Plat::Matrix4x4::zero;
    Plat::Ref<Plat::LensFlare> DefaultFlare;
    float DefaultSize = 1.0f;
    Plat::Ref<Plat::LensFlare> Flare;
    float Size = 1.0f;
    float SunCamScale = 1.0f;
    Plat::Ref<Plat::LensFlareBatch> flareBatch;
    bool occludedByUI = false;
    bool occludedBy3D = false;
    bool occluded = false;
    bool forceOcclusionFromUI = false;
    bool forceOcclusionFromUILast = false;
    bool enableOcclusionByUI = true;
    bool enableOcclusionBy3D = true;
    float occlusionScale = 1.0f;
    float occlusionCheckTime = -1.0f;

    void SetDefaults();
    void SetFlare(Plat::LensFlare* flare, float size);
    void SetOcclusionImmediate(bool occludedNow);
    // The flare's scale as last set (Sun size x occlusion x Size): the
    // glow's width on the screen, SolarScene::kFlareScaleScreenHeight of it
    // as wide as the screen is tall.
    float shownScale() const { return shownScale_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void UpdateOnChange() override;

private:
    void OnUpdateDate() { updatePending = true; }
    // The flare node at the Sun, scaled so that its glow covers the share
    // of the view the flare's scale asks for.
    void PlaceFlare(Plat::LensFlare& flare);
    float shownScale_ = -1.0f;
    // The glow's world width of the last frame asked for.
    float askedWidth_ = -1.0f;
    bool dateHooked_ = false;
};

}  // namespace CaelixControl
