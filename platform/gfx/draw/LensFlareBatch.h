#pragma once
// Plat::LensFlare and Plat::LensFlareBatch: camera-facing lens flares.
//
// A LensFlare is a component on a node: while it is added to a batch, the
// batch draws it at the node's world position and scale (the x of the
// lossy scale), as a soft glow with two fainter ghosts on the line from the
// source through the middle of the view, all tinted by the flare's
// globalTintColor (its alpha is the opacity).
//
// A LensFlareBatch has its own flare camera, which follows a game camera:
// every frame (late update) the flare camera takes the game camera's
// rotation, field of view and lens shift, and the batch builds one mesh of quads for the
// "Additive" shader, drawn on `layer` for the flare camera only. Flare
// positions are in the flare camera's space (the camera stands where its
// node is). The mesh, material and glow texture are made on the current
// device on first use and kept. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color.h"

#include <cstddef>
#include <vector>

namespace Plat {

class FieldList;
class GfxDevice;

class LensFlare : public Behaviour {
public:
    // Multiplies every part of the flare; its alpha is the opacity.
    Color globalTintColor = Color::white;
    // Full width of the glow at node scale 1.
    float size = 1.0f;

    static void Describe(FieldList& fields);
};

class LensFlareBatch : public Behaviour {
public:
    LensFlareBatch() = default;
    ~LensFlareBatch() override;

    // The batch's own camera (near and far clip planes bound the flares).
    Ref<Camera> flareCamera;
    // The camera followed.
    Ref<Camera> gameCamera;
    // Layer the flare mesh is drawn on.
    int layer = 0;

    // Adds once; removing one not added does nothing.
    void AddFlare(LensFlare& flare);
    void RemoveFlare(LensFlare& flare);
    bool IsAdded(const LensFlare& flare) const;
    std::size_t flareCount() const { return flares_.size(); }

    Camera* GetGameCamera() const { return gameCamera.get(); }
    void SetGameCamera(Camera* camera) { gameCamera = camera; }

    // Follows the game camera and queues the flares of this frame.
    void UpdateBatch();
    // The quads last built (three per drawn flare).
    const MeshData& meshData() const { return data_; }

    static void Describe(FieldList& fields);

protected:
    void LateUpdate() override { UpdateBatch(); }
    void OnDestroy() override;

private:
    void Release();

    std::vector<Ref<LensFlare>> flares_;
    MeshData data_;
    // The quads on the device; a frame that builds the same ones uploads
    // nothing (a still view changes nothing on the device).
    MeshData uploaded_;
    MeshHandle mesh_;
    MaterialHandle material_;
    TextureHandle glow_;
    GfxDevice* device_ = nullptr;
};

}  // namespace Plat
