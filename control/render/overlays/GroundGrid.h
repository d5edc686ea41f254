#pragma once
// CaelixControl::GroundGrid: the reference plane of the Control views that
// show one (heliocentric, night sky, planet system, near stars): a square
// grid drawn on three textured quads (coarse, middle, fine) lying in the
// grid object's plane (its local x-z plane). The quads grow with the
// camera's distance so that the grid fills the view while the lines stay
// fixed in the world; the spacing changes in steps of `tilesDelta`,
// cross-fading the coarse and the fine density so that no jump shows. The
// grid fades in over 10 degrees of camera pitch beyond the angle at which
// the camera's view touches the plane, and hides while the camera is not
// strictly above it.
//
// The line texture is drawn here, with its smaller mip levels brightened so
// that the thin lines stay visible at a distance; grids with the default
// texture settings share one texture. A redraw-on-change object: the quads
// are recomputed only when the camera, the grid's transform, its colour or
// a setting changed. Main thread only.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <span>

namespace Plat {
class SceneObject;
}

namespace CaelixControl {

class GroundGrid : public ObjectViewUpdater {
public:
    enum class TextureType : int { Center = 0, Corner = 1 };

    static constexpr int defaultTextureSize = 512;
    static constexpr TextureType defaultTextureType = TextureType::Corner;
    static constexpr int defaultTextureAnisoLevel = 2;
    static constexpr float defaultTextureMipMapBias = 0.3f;
    static constexpr int defaultTextureLineWidth = 1;
    // Pitch over which the grid fades in beyond the touching angle.
    static constexpr float kFadePitchDegrees = 10.0f;

    int tilesDelta = 9;
    Plat::Color color = Plat::Color::white;
    Plat::Color colorLast = Plat::Color::white;
    float opacity = 1.0f;
    Plat::Ref<Plat::SceneObject> quad0, quad1, quad2;
    Plat::MaterialHandle material0, material1, material2;
    float baseScale = 10.0f;
    int baseTiles = 20;
    float BaseScaleMult = 1.0f;
    float CurrentScaleMult = 1.5f;
    bool fadeWithCameraNear = true;
    int textureSize = defaultTextureSize;
    TextureType textureType = defaultTextureType;
    int textureAnisoLevel = defaultTextureAnisoLevel;
    float textureMipMapBias = defaultTextureMipMapBias;
    int textureLineWidth = defaultTextureLineWidth;
    std::optional<Plat::Vector3> center;
    float scaleRatio = -1.0f;
    Plat::Vector3 CameraFocalCenter;
    float CameraAngleTouch = 0.0f;
    Plat::Vector3 lastGridPosition;
    float lastCameraDistFromFocal = -1.0f;

    GroundGrid();
    ~GroundGrid() override;

    void SetColor(const Plat::Color& value);
    void SetOpacity(float value);
    float tweenOpacity() const { return _tweenOpacity; }
    void tweenOpacity(float value);
    void SetBaseScaleMultiply(float value);
    void SetUpdatePending() { updatePending = true; }
    void UpdateImmediate();
    void SetTexture(Plat::TextureHandle texture);
    void UpdateCameraFocalCenter();

    // The line texture: N x N, full mip chain, repeat wrapping, trilinear;
    // its pixels leave main memory once on the device unless kept readable.
    static Plat::Texture2DRef CreateGridTexture(int size, TextureType type, int anisoLevel, float mipMapBias,
                                                int lineWidth, bool keepReadable = false);
    static const Plat::Texture2DRef& defaultGridTexture();
    // Whether pixel (x, y) of a level of side s is on a line.
    static bool OnLine(TextureType type, int s, int lineWidth, int x, int y);
    // One smaller level brightened: every pixel times m / d, m = min(255,
    // (1 - level / (mipCount - 1)) x 255 + d), capped at 255. A line
    // brightness d of 0 gives black.
    static void BrightenLevel(std::span<Plat::Color32> pixels, int lineBrightness, int level, int mipCount);
    // Where the line meets the plane (all NaN when parallel); the
    // direction need not be of unit length.
    static Plat::Vector3 LinePlaneIntersection(const Plat::Vector3& point, const Plat::Vector3& direction,
                                               const Plat::Vector3& planePoint, const Plat::Vector3& normal);

    // The three quads and their materials under the grid's object (a scene
    // that gives none); also takes the texture.
    void CreateQuads();

    // Last step values, for tests: the visible height v and the step b.
    float visibleHeight() const { return v_; }
    float step() const { return b_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void UpdateOnChange() override;
    void OnDestroy() override;

private:
    void EnsureMaterials();
    Plat::Texture2DRef ownTexture_;
    Plat::MeshHandle quadMesh_;
    bool ownMaterials_ = false;
    bool materialsReady_ = false;
    bool usesShared_ = false;
    float _tweenOpacity = 1.0f;
    float v_ = 0.0f;
    float b_ = 0.0f;
};

}  // namespace CaelixControl
