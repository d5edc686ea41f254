#pragma once
// Caelix::ViewAddons::LensFlares: a lens flare for each light source (such
// as the Sun) of the nearest view group, drawn by a flare batch whose camera
// follows that group's camera. A flare is sized so that it stays readable at
// any distance, shrinks over the last four decades before the source's view
// distance limit (or the star field's clip distance), and dims to 35 % while
// a panel of the user interface covers the source.
//
// After the lights are ready (once per frame) the add-on assigns pooled
// flares to the light sources and places them; after each frame's updates it
// places them again when the view did not run in that frame, so the fades go
// on while the scene stands still. Flares are pooled and never destroyed.
//
// Flare positions are in the flare camera's space in units of `eyesScale`
// (1 m), clamped into its near and far planes. Main thread only.

#include "engine/base/MDist.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "view_addons/base/ViewAddon.h"

#include <cstdint>
#include <vector>

namespace Plat {
class FieldList;
class LensFlare;
class LensFlareBatch;
class Transform;
}  // namespace Plat

namespace Caelix {
class Element;
class ViewGroup;
}  // namespace Caelix

namespace Caelix::ViewAddons::LensFlares {

class LensFlaresAddon;

class LensFlare : public Plat::Behaviour {
public:
    LensFlare();

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<LensFlaresAddon> control;
    // The source it stands for: the element of a light source of
    // viewGroupNearest (null: none).
    Plat::Ref<Element> lightSource;
    Plat::Ref<ViewGroup> viewGroupNearest;
    float lightIntensity = 0.0f;
    Plat::Ref<Plat::LensFlare> flare;
    float uiOcclusionPercent = 0.0f;
    MDist clipDistance;
    float flareIntensity = 0.0f;

    void FinalizeFlare();
    bool CheckOverUI();

    // The user-interface hit test at a screen point (pixels, origin
    // bottom-left): whether an interface element covers it. Null: nothing
    // is ever covered.
    using UIHitTest = bool (*)(const Plat::Vector2& screenPoint);
    static UIHitTest& uiHitTest();

    // The flare's size factor before the distance fade: (d / k) x scale /
    // (log10 d - log10(e k) + 1) with k the distance at which a unit quad
    // fills a 60-degree view; the denominator is kept at least
    // kMinSizeDenominator, so a source seen from very near (or from inside)
    // keeps a positive, bounded size.
    static float SizeFactor(float d, float e, float scale);
    static constexpr float kMinSizeDenominator = 0.05f;
    // 0 up to four decades before the clip distance, 1 at it (both metres).
    static float DistanceFade(const MDist& viewDistance, const MDist& clip);

    static void Describe(Plat::FieldList& fields);
};

class LensFlaresAddon : public ViewAddon {
public:
    LensFlaresAddon();

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<LensFlare> flareProtoform;
    Plat::Ref<Plat::Transform> flareHolderMain;
    Plat::Ref<Plat::Transform> flareHolderHeadset;
    Plat::Ref<Plat::LensFlareBatch> flareBatchMain;
    Plat::Ref<Plat::LensFlareBatch> flareBatchHeadset;
    Plat::Ref<Plat::LensFlareBatch> flareBatch;
    float flareScale = 1.0f;
    float flareOpacity = 1.0f;
    bool enableUIOcclusion = true;
    static constexpr float UIOcclusionWeight = 0.65f;
    static constexpr float FlareScaleBaseVRMult = 0.6f;
    std::vector<Plat::Ref<LensFlare>> flares;
    int activeFlaresCount = 0;
    MDist eyesScale{1.0f, 0};
    std::int64_t updateFrame = -1;

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.LensFlares.LensFlaresAddon"; }

    void AfterLightsReady();
    void ClearFlares();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    void Release(LensFlare& f);
};

}  // namespace Caelix::ViewAddons::LensFlares
