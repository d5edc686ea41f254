#pragma once
// Caelix::Stars::StarsControl: the star field. Every catalogue star that is
// not shown as a full star model is drawn as one camera-facing sprite; all
// of them go into one dynamic mesh ("StarParticlesMesh") drawn in one call.
//
// The stars are sorted once into an octree of sectors; each frame whole
// sectors are tested against the view frustum and only the stars of visible
// sectors one by one (AttachToView). FinalizeView then fills the mesh and
// finds the star under the pointer. Sectors are half-open boxes (a star on
// a dividing plane goes to the upper octant only), so each star lies in
// exactly one sector and is culled, drawn and counted once.
//
// The mesh holds one point per drawn star: position = the catalogue
// position, uv = (atlas cell, half-size in catalogue units at that
// position), colour = the star's colour from its B-V index. The device
// expands each point into the quad of the Part's layout (see the
// "Caelix/StarSprite" shader): one vertex per star instead of four.
//
// Positions are in units of 1e16 m (space 16). Main thread only; after Init
// the per-frame steps allocate nothing.

#include "engine/View.h"
#include "engine/base/MDist.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "sky/StarsData.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Caelix::Stars {

class StarsGroup;

class StarsControl {
public:
    struct Sector {
        std::string name;
        bool visible = false;
        std::vector<int> keys;
        std::vector<Plat::Vector3> positions;
        std::vector<Plat::Vector3> positionsWorldSpace16;
        std::vector<float> absMags;
        // The stars' squared maximum drawing distances, parallel to keys.
        std::vector<float> maxDistancesSqr;
        std::vector<std::uint8_t> visibles;
        // The largest of maxDistancesSqr: no star of the sector is drawn
        // further away than its root.
        float maxDistanceSqr = 0.0f;
        Plat::Bounds bounds;
        MSpace position;
        MDist radius;
        int starsCount = 0;
        int starsVisible = 0;
        int minStars = 0;
        int lastVisibleKey = 0;
    };

    // The owning star group (it sets itself).
    StarsGroup* starsGroup = nullptr;
    StarsData data;
    float particleScale = 1.0f;
    float brightnessScale = 1.0f;
    bool enableParticles = true;
    std::vector<Sector> sectors;
    Plat::Bounds bounds;
    bool prioritizeConstellationAbbrStars = true;
    static constexpr int MaxQuadCount = 16250;
    // The name of the star field's mesh.
    static constexpr const char* MeshName = "StarParticlesMesh";
    int maxQuadCount = -1;
    int maxStarsPerSector = 2000;
    int maxSectorLevel = 11;
    float quadSizeDef = 0.014f;
    std::vector<int> manuallyEnableFindingOfStarIDs;
    static constexpr std::array<Plat::Vector3, 4> quadVerticesOffsetBase{
        Plat::Vector3{-0.5f, -0.5f, 0.0f}, Plat::Vector3{0.5f, -0.5f, 0.0f}, Plat::Vector3{-0.5f, 0.5f, 0.0f},
        Plat::Vector3{0.5f, 0.5f, 0.0f}};
    // Texture coordinates of the 16 atlas cells, 4 per cell in corner order.
    std::array<Plat::Vector2, 64> uvsTexture{};
    std::vector<float> maxDistancesSqr;
    static constexpr float AppMagMinScale = 0.3f;
    static constexpr float AppMagDefScale = 1.0f;
    static constexpr float AppMagDelScale = 0.7f;
    static constexpr float AppMagInvMin = -7.0f;
    static constexpr float AppMagInvDel = 8.0f;
    float nearestVisibleStarDistanceZSpace16 = std::numeric_limits<float>::quiet_NaN();
    float furthestVisibleStarDistanceZSpace16 = std::numeric_limits<float>::quiet_NaN();
    int nearestVisibleStarDistanceZID = -1;
    int furthestVisibleStarDistanceZID = -1;
    int pointerStarID = -1;
    float pointerStarHitPercent = 0.0f;
    int limitCount = -1;
    std::vector<int> starIDsClippedNear;
    static constexpr float ClipDistanceSpace16Z = 1.0f;
    // Distance from which the star field itself draws catalogue stars.
    static const MDist ClipDistanceSpaceZ;
    bool initDone = false;

    // The figure stars of the constellations (ids), used to order sectors
    // when prioritizeConstellationAbbrStars is on; set before Init.
    std::vector<int> figureStarIDs;

    // What one frame's cull needs from the view: the space-16 view matrix
    // (catalogue position to camera space, depth along +z), the camera's
    // frustum, whether the sky image stands in for the stars, whether the
    // pointer looks for stars and whether the stereo display is on.
    struct CullInput {
        Plat::Matrix4x4 viewSpace16 = Plat::Matrix4x4::identity;
        const View::Camera* camera = nullptr;
        bool skyboxEnabledAndValid = false;
        bool pointerListening = false;
        bool stereo = false;
    };
    // What one frame's fill needs: the field of view (degrees), the view's
    // particle scale for the screen density and the star-field object's
    // world rotation.
    // The pointer search (when a camera is given): the stars drawn this
    // frame while the pointer listens for stars, and always the listed
    // manual stars (turned by viewSpace16), are projected to pixels; the
    // nearest to the pointer within hitScreenPercent of the screen height
    // becomes the pointer star.
    struct FillInput {
        float fieldOfView = 60.0f;
        float particleDPIScale = 1.0f;
        Plat::Quaternion worldRotation = Plat::Quaternion::identity;
        const View::Camera* camera = nullptr;
        bool pointerListening = false;
        Plat::Vector2 pointerPosition;
        float hitScreenPercent = 0.0f;
        Plat::Matrix4x4 viewSpace16 = Plat::Matrix4x4::identity;
    };

    void Init();
    void CreateSectors();
    // A cull with the same view, frustum, switches and settings as the last
    // one keeps the last one's results without walking the stars again.
    void AttachToView(const CullInput& in);
    // Fills the mesh (points); returns the number of stars written. The mesh
    // is left as it is (meshChanged() false) when the cull kept its results
    // and the fill's own inputs are those of the last fill.
    int FinalizeView(float brightnessScaleFromParent, const FillInput& in);
    // Whether the last fill wrote the mesh anew.
    bool meshChanged() const { return meshChanged_; }
    // How many culls walked the stars so far.
    std::uint64_t cullWalks() const { return cullGeneration_; }
    // Makes the next cull and fill walk and write again (after a change to
    // the stars' data or sectors made from outside).
    void Invalidate() { ++cullGeneration_; cullKeyValid_ = false; fillKeyValid_ = false; }

    // 10 x the distance at which a star of that absolute magnitude has
    // apparent magnitude 7, exponent 16.
    void CalculateViewDistanceMax(int key, float& size, int& space);
    void CalculateViewDistanceMax(int key, MDist& maxDistance);
    static void CalculateViewDistanceMax(float absMag, MDist& maxDistance);
    static float CalculateStarDistanceScale(float absMag, float distanceSpace16);
    // The quad size the star would have at its current place, in the star
    // group's local units: with p the catalogue position through the
    // group's transform (transformMatrix) and s its transform scale,
    // |p| x quadSizeDef x the view's particle scale x 2 x tan60 / s x
    // CalculateStarDistanceScale(absMag, |p| / s); 0 without a group or for
    // an id outside the catalogue.
    float CalculateStarScreenLocalScale(int starID) const;
    // Atlas cell (0 brightest .. 15 faintest) for a magnitude term k and a
    // brightness factor u.
    static int AtlasCell(float u, float k);

    // The drawn stars of the last fill: mesh data with one point each.
    const Plat::MeshData& meshData() const { return mesh_; }
    int quadCount() const { return quadCount_; }
    int drawnCount() const { return drawnCount_; }

    // RGBA pixels of the 4 x 4 atlas of star images (size x size, rows
    // bottom to top); cell 0 is the brightest image.
    static std::vector<std::uint8_t> MakeAtlasPixels(int size);
    // Colour of a star of that B-V index (white for NaN).
    static Plat::Color ColorFromColorIndex(float colorIndex);
    // Pixels (origin at the bottom left) of a view-space point in front of
    // the camera; false behind it.
    static bool ProjectToScreen(const View::Camera& camera, const Plat::Vector3& p, Plat::Vector2& pixel);

private:
    void CreateSectors(std::vector<int>& keys, const Plat::Bounds& box, int level, const std::string& name,
                       const std::vector<Plat::Vector3>& positions);
    void MakeLeaf(const std::vector<int>& keys, const Plat::Bounds& box, const std::string& name);
    void TestPointer(const FillInput& in, const Plat::Vector3& p, int starID, float& best);

    // What the cull and the fill read of each star, kept for all stars in
    // sector order (built at Init) so that the walk streams through memory:
    // the cull's test in 16 bytes, the fill's look beside it (same index).
    // Each sector's run is padded to a multiple of 4 with stars that never
    // pass (a negative maximum distance).
    struct alignas(16) StarReach {
        float x = 0.0f, y = 0.0f, z = 0.0f;  // catalogue position
        float maxDistanceSqr = -1.0f;
    };
    struct StarLook {
        Plat::Color color;
        float absMag = 0.0f;
        int key = -1;
    };
    struct DrawnStar {
        int star = 0;              // into starReaches_ and starLooks_
        float distanceSqr = 0.0f;  // from the camera, space 16
    };
    std::vector<StarReach> starReaches_;
    std::vector<StarLook> starLooks_;
    // Index of each sector's first star in those, parallel to sectors.
    std::vector<int> sectorFirstStar_;
    // The stars the last cull drew, in walk order, one slot per quad of the
    // budget; sector i's are those from sectorFirstDrawn_[i] up to
    // sectorFirstDrawn_[i + 1].
    std::vector<DrawnStar> drawList_;
    std::vector<int> sectorFirstDrawn_;
    Plat::MeshData mesh_;
    int quadCount_ = 0;
    int drawnCount_ = 0;

    // What decides a cull's and a fill's results, compared bit for bit with
    // the last ones' (plain floats and ints, no padding).
    struct CullKey {
        float matrix[16];
        float planes[16];
        int flags;
        int maxQuadCount;
        int limitCount;
        int starCount;
    };
    struct FillKey {
        std::uint64_t cullGeneration;
        float values[7];
        int flags;
    };
    CullKey cullKey_{};
    FillKey fillKey_{};
    bool cullKeyValid_ = false;
    bool fillKeyValid_ = false;
    bool meshChanged_ = false;
    // Counts the culls that walked the stars (and the sector rebuilds).
    std::uint64_t cullGeneration_ = 0;
};

}  // namespace Caelix::Stars
