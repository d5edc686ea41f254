#pragma once
// Caelix::Stars::StarsGroup: the element group of the catalogue stars; member
// key 0 is the Sun. It holds the star field (`stars`, with its catalogue),
// the constellations, the sky box element that draws the far sky, the
// builder of multiple-star systems made as bodies, and the list of stars the
// star field takes into its near and far planes.
//
// This is the part of the star field the labels and enablers read; the star
// mesh, the octree sectors and the key-child pooling are built on top of it.
// Positions: the catalogue is in exponent 16 (10^16 m) in the group's local
// axes; GetKeyChildTransformPosition gives a star in the group scene object's
// parent frame (the camera-centred frame of the view). Main thread only.

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/View.h"
#include "engine/base/MDist.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "sky/ConstellationsControl.h"
#include "sky/MultipleStar.h"
#include "sky/StarsControl.h"
#include "sky/StarsData.h"

#include <map>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class ComponentRegistry;
class MeshRenderer;
}  // namespace Plat

namespace Caelix::Stars {

class StarsGroup : public ElementGroup {
public:
    enum class EnableFindingPointerObject : int { None = 0, Star = 1, Constellation = 2 };

    StarsGroup();

    StarsControl stars;
    ConstellationsControl constellations;
    // The sky-box element (attached or not).
    Plat::Ref<Element> skybox;
    GenericStarSystem genericStarSystem;
    static constexpr int StarPositionSpace = 16;
    // Catalogue position to the view group's render space (rebuilt in the
    // transform step) and to view space in units of 1e16 m (rebuilt when
    // the group's view position and rotation are ready).
    Plat::Matrix4x4 transformMatrix = Plat::Matrix4x4::identity;
    Plat::Matrix4x4 transformMatrixSpace16 = Plat::Matrix4x4::identity;
    EnableFindingPointerObject enableFindingPointerObject = EnableFindingPointerObject::Star;
    std::vector<int> manualStarIDNearFar;
    // The scene's own Sun, standing as key 0 while it exists: it is never
    // made, moved or pooled by the group (scene reference "sun").
    Plat::Ref<Element> sun;
    // The template of star bodies (scene reference "protoformStar").
    Plat::Ref<Body> protoformStar;

    // The catalogue file read at the first attach when the star field holds
    // no stars yet (set by the program; empty: none is read).
    static std::string& CatalogueFile();

    // The per-frame steps: the cull runs once the group's view position and
    // rotation are known; the near and far planes come from the nearest and
    // furthest drawn star; the finalize step fills the star mesh and hands
    // it to the group's mesh renderer ("Caelix/StarSprite" material).
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                      const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                      const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                      const ViewReadyCallback* callOnViewPositionAndRotationReady) override;
    using ElementGroup::AttachToView;
    void OnViewPositionAndRotationReady(View& view);
    // The key-child passes of one frame after the cull: removal (a key stays
    // while clipped near, in the focus hierarchy or asked for by a caller, or
    // while its system's first star stays), creation of the clipped-near
    // stars, and display (a created star's body is shown within the clip
    // distance only). `focus` may be null.
    void UpdateKeyChilds(View* view, const Target* focus);
    bool UpdateViewNearFar(View& view) override;
    // The near and far planes from this frame's cull and the listed stars,
    // with that camera's point test; false (planes unchanged) when no star
    // gives a depth.
    bool UpdateViewNearFar(const View::Camera& camera);
    // The finalize step ends with the constellation control's pointer
    // search; the statistics step runs the control's (once per frame).
    void FinalizeView() override;
    void FinalizeStats() override;
    void FinalizeView_Transform() override;
    // The sky box element is a sky box that replaces the stars this frame.
    bool SkyboxEnabledAndValid();

    // The key child of a star; a star of a multiple-star system comes with
    // every star of its system. The Sun (key 0) is the scene's own when set.
    Element* GetOrCreateKeyChild(int key, View* view, const void* caller) override;
    void RemoveKeyChild(int key, View* view) override;
    Element* CreateKeyChildElement(int key, View* view) override;
    // "sun" for key 0, else "starID" + the key.
    std::string GetKeyChildID(int key) override;
    // The star's combined name, designations abbreviated.
    std::string GetKeyChildName(int key) override;
    void GetKeyChildPosition(int key, Plat::Vector3& vector, int& space) override;
    // A star's position in the parent frame of the group's scene object; for
    // an id outside the catalogue logs "error starID out of range : id[<id>]"
    // and gives the zero vector.
    Plat::Vector3 GetKeyChildTransformPosition(int key) override;
    using ElementGroup::GetKeyChildPosition;
    // The created child's radius, else the catalogue's; else logs "unable
    // to compute star radius : key[<key>] hip[<hip>]" and gives the Sun's
    // child's radius, or the Sun's catalogue radius when it has none.
    void GetKeyChildRadius(int key, float& size, int& space) override;
    using ElementGroup::GetKeyChildRadius;
    // The star field's maximum drawing distance of the star.
    void GetKeyChildViewDistanceMax(int key, MDist& viewDistanceMax) override;

    // The star named by a target (a member element of a star group, or a
    // group key of one), climbing the parents when searchParents is set
    // (bounded by the tree depth limit); -1 when none.
    static int FindStarIDFromTargetHierarchy(const Element::Target* target, bool searchParents);
    // The same, writing the star group found (null when none).
    static bool FindStarIDFromTargetHierarchy(const Element::Target* target, StarsGroup*& starsGroup, int& starID,
                                              bool searchParents);

    // The constellation control's switch distance from the sky figures to
    // the figures in space (scene value "linesAsterisSwitch2DTo3DDistance").
    const MDist& constellationsSwitchDistance() const { return constellations.linesAsterisSwitch2DTo3DDistance; }
    void SetConstellationsSwitchDistance(const MDist& d) { constellations.linesAsterisSwitch2DTo3DDistance = d; }

    // The model of a body picture of a catalogue star: a new star model for
    // a target naming a star of a star group (null otherwise: the scene's
    // Sun body is not marked as a member, its own model is pictured).
    static Model* CreateStarModelForPicture(const Element::Target& target);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    void LoadCatalogueOnce();
    void UploadStarMesh(int count);
    bool KeepsKeyChild(int key, const Target* focus) const;
    bool PointerListensForStars(View& view) const;
    std::vector<int> starIDsInSystem;
    bool IsAdoptedSun(int key) const { return key == 0 && sun && GetCreatedKeyChild(0) == sun.get(); }
    std::vector<int> scratchKeys_;
    bool catalogueTried_ = false;
    ViewReadyCallback onReady_;
    Plat::MeshHandle starMesh_;
    Plat::MaterialHandle starMaterial_;
    Plat::TextureHandle starAtlas_;
    Plat::MeshRenderer* starRenderer_ = nullptr;
};

// Installs the star field's answers that the element tree asks through
// ElementKinds and StarsGroupHooks (kind tests, constellation look-ups).
void InstallSkyHooks();

}  // namespace Caelix::Stars
