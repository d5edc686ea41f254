#pragma once
// Caelix::DeepSpace::DSOPictures: the pictures of the Messier objects, drawn
// as one mesh in one draw: an element beside the Sun whose mesh holds one
// flat quad per picture, its four corners at the picture's sky corners at
// its object's distance (metres x 10^16 from the Sun, ecliptic frame), each
// showing its cell of one atlas texture, alpha blended over the sky without
// depth writes. The atlas and the corners come in the picture package
// (tools/dso), read on a worker at wake-up; the mesh is made once the
// package and the Messier objects (`messierData`) are there. The pictures
// are the sky as seen from the Sun: they fade out as the camera leaves the
// solar neighbourhood (fully shown within 1e17 m of the Sun, gone beyond
// 1e18 m). A missing or bad package is logged once and nothing is drawn.
// Main thread only (the worker touches no scene object).

#include "engine/Element.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/storage/ContentPackage.h"

#include <future>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class MeshRenderer;
}  // namespace Plat

namespace Caelix::DeepSpace {

class MessierData;

class DSOPictures : public Element {
public:
    Plat::Ref<MessierData> messierData;
    // The package, relative to the packed data.
    std::string package = "DSO/messier_pictures.bundle";
    // Brightness of the pictures (tint of the material), 0..1.
    float brightness = 0.8f;

    // Quads in the mesh (0 until it is made).
    int quadCount() const { return quadCount_; }
    // Opacity at a camera distance from the Sun (metres x 10^exponent).
    static float FadeWithDistance(const MDist& distance);
    // The mesh of the pictures from the package's list and the objects'
    // distances; false when the list does not read.
    bool BuildMesh(const std::vector<std::uint8_t>& list, Plat::MeshData& mesh);

    // Waits until the package is read (tests).
    void WaitLoaded()
    {
        if (pending_.valid()) pending_.wait();
    }

    bool UpdateViewNearFar(View& view) override;
    void FinalizeView() override;
    void UpdateViewDistanceMax() override { _viewDistanceMax = MDist{}; }

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Loaded {
        bool ok = false;
        Plat::PackageImage atlas;
        std::vector<std::uint8_t> list;
    };
    static Loaded Load(std::string file);
    void Build();

    std::future<Loaded> pending_;
    bool done_ = false;
    int quadCount_ = 0;
    // Nearest and farthest corner from the Sun, metres x 10^16.
    float nearest16_ = 0.0f;
    float farthest16_ = 0.0f;
    Plat::MeshHandle mesh_;
    Plat::MaterialHandle material_;
    Plat::TextureHandle texture_;
    Plat::Ref<Plat::MeshRenderer> renderer_;
    float shownAlpha_ = -1.0f;
};

}  // namespace Caelix::DeepSpace
