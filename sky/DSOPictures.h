#pragma once
// The deep-sky pictures. A picture package (tools/dso) holds an atlas
// texture "atlas" and a JSON quad list "quads" ({"cellsX", "cellsY",
// "quads": [...]}, each quad with its atlas "cell" and four corners in the
// order of the cell's texture corners (0,0), (1,0), (1,1), (0,1)).
// Caelix::DeepSpace::PictureDrawing reads such a package on a worker and
// draws its quads as one mesh in one draw: one renderer, one alpha-blended
// tinted material, the atlas mipmapped, no depth writes. Two users share it:
//
// Caelix::DeepSpace::DSOPictures: the pictures of the Messier objects, an
// element beside the Sun whose quads have their corners at the picture's
// sky corners ("corners": [[ra, de] x 4], J2000 degrees, with "messier": N)
// at its object's distance (metres x 10^16 from the Sun, ecliptic frame).
// The mesh is made once the package and the Messier objects
// (`messierData`) are there. The pictures are the sky as seen from the Sun:
// they fade out as the camera leaves the solar neighbourhood (fully shown
// within 1e17 m of the Sun, gone beyond 1e18 m).
//
// Caelix::DeepSpace::GalaxyPicture: the picture on a galaxy's flat image
// quad, a component on the quad's own scene object below the galaxy; its
// quads lie in the galaxy's plane ("plane": [[x, z] x 4], in units of the
// galaxy's radius, y = 0). The package is read when the quad is first
// switched on (the galaxy switches it on and fades it by the camera's
// distance from its plane, see Galaxy), so a picture that is never seen is
// never read.
//
// A missing or bad package is logged once and nothing is drawn.
// Main thread only (the worker touches no scene object).

#include "engine/Element.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/storage/ContentPackage.h"

#include <future>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class GfxDevice;
class MeshRenderer;
class SceneObject;
}  // namespace Plat

namespace Caelix::DeepSpace {

class MessierData;

class PictureDrawing {
public:
    struct Loaded {
        bool ok = false;
        Plat::PackageImage atlas;
        std::vector<std::uint8_t> list;
    };
    // The package's atlas and quad list, read from a file (any thread). With
    // blocks, an atlas of sides powers of two of at least 64 comes with its
    // levels encoded into blocks with alpha (atlas.blocks; no pixels), the
    // form a device that keeps compact maps takes.
    static Loaded Load(std::string file, bool blocks = false);

    // Finds the package (relative to the packed data) and starts reading it
    // on a worker; false (logged) when it is not there.
    bool Start(const std::string& package);
    // True once: the package has been read into `out` (ok or not).
    bool TakeIfReady(Loaded& out);
    void Wait()
    {
        if (pending_.valid()) pending_.wait();
    }

    // The texture of a read atlas: from its blocks when it came in blocks
    // and the device takes them, else its pixels (decoded from the blocks
    // when need be). None (logged by the device) when it cannot be made.
    static Plat::TextureHandle MakeTexture(Plat::GfxDevice& device, const Plat::TextureDesc& desc,
                                           const Plat::PackageImage& atlas);

    // Makes the texture, material and mesh and puts the renderer on `on`.
    // False when no device is current.
    bool Show(Plat::SceneObject& on, const Plat::PackageImage& atlas, const Plat::MeshData& mesh);
    Plat::MeshRenderer* renderer() const { return renderer_.get(); }
    Plat::MaterialHandle material() const { return material_; }
    // The material's "_TintColor" (set only when it changes).
    void Tint(const Plat::Color& color);
    // Gives the device objects back (the renderer goes with its object).
    void Release();

private:
    std::future<Loaded> pending_;
    Plat::MeshHandle mesh_;
    Plat::MaterialHandle material_;
    Plat::TextureHandle texture_;
    Plat::Ref<Plat::MeshRenderer> renderer_;
    Plat::Color tint_{-1.0f, -1.0f, -1.0f, -1.0f};
};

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
    void WaitLoaded() { drawing_.Wait(); }

    bool UpdateViewNearFar(View& view) override;
    void FinalizeView() override;
    void UpdateViewDistanceMax() override { _viewDistanceMax = MDist{}; }

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();

    PictureDrawing drawing_;
    bool done_ = false;
    int quadCount_ = 0;
    // Nearest and farthest corner from the Sun, metres x 10^16.
    float nearest16_ = 0.0f;
    float farthest16_ = 0.0f;
};

class GalaxyPicture : public Plat::Behaviour {
public:
    // The package, relative to the packed data.
    std::string package = "DSO/milky_way.bundle";

    // Quads in the mesh (0 until it is made).
    int quadCount() const { return quadCount_; }
    // The mesh of a list's plane quads; false when the list does not read.
    static bool BuildMesh(const std::vector<std::uint8_t>& list, Plat::MeshData& mesh);
    // Waits until the package is read (tests).
    void WaitLoaded() { drawing_.Wait(); }
    Plat::MeshRenderer* renderer() const { return drawing_.renderer(); }

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    PictureDrawing drawing_;
    bool done_ = false;
    int quadCount_ = 0;
};

}  // namespace Caelix::DeepSpace
