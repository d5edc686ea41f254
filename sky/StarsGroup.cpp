/*
 * Takes the catalogue stars through a frame: the attach step leads to a cull, the cull's near list
 * decides which stars exist as key children, and the finalize step fills one mesh and hands it to
 * the graphics device. A star's number is both its index in the catalogue arrays and the key of
 * its child element. transformMatrixSpace16 ties the steps together:
 * OnViewPositionAndRotationReady writes it, then the body display test, the near and far planes
 * and the mesh fill read it, so those must run later in the same frame. The functions at the end
 * let the element tree ask about star groups through installed hooks.
 */
#include "sky/StarsGroup.h"

#include "engine/ElementKinds.h"
#include "engine/ElementTarget.h"
#include "engine/FieldCodecs.h"
#include "engine/PointerEvents.h"
#include "engine/StarsGroupHooks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "render/BodySnapshot.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "sky/DSOField.h"
#include "sky/DSOMaker.h"
#include "sky/DSOPictures.h"
#include "sky/Skybox.h"
#include "sky/SkyboxModel.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/DSO.h"
#include "sky/SkyLineComponents.h"
#include "sky/base/StarGradientMapIcon.h"
#include "sky/base/StarGradientMapTexture.h"
#include "sky/StarSpectralClassHelperTable.h"

#include <algorithm>
#include <cstddef>

namespace Caelix::Stars {

// Members are wired to their siblings by address, so these links hold only while the group stays
// where it was constructed. The model maker slot is static: a second group writes the same static
// function again, which changes nothing.
StarsGroup::StarsGroup()
{
    genericStarSystem.starsGroup = this;
    stars.starsGroup = this;
    stars.data.genericStarSystem = &genericStarSystem;
    stars.data.constellations = &constellations.data;
    UI::RenderBodyStage::starModelMaker = &StarsGroup::CreateStarModelForPicture;
}

// Looks at the target alone, without climbing to its parents, so a planet's target does not yield
// the model of the star above it. The result is null when the target names no star.
Model* StarsGroup::CreateStarModelForPicture(const Element::Target& target)
{
    StarsGroup* group = nullptr;
    int starID = -1;
    if (!FindStarIDFromTargetHierarchy(&target, group, starID, false) || !group) return nullptr;
    // The builder keeps its own reference to the template, so it is refreshed before building, as
    // CreateKeyChildElement does too.
    group->genericStarSystem.protoformStar = group->protoformStar;
    return group->genericStarSystem.CreateStarModel(starID, &group->sceneObject());
}

std::string StarsGroup::GetKeyChildID(int key)
{
    if (key == 0) return "sun";
    return "starID" + std::to_string(key);
}

std::string StarsGroup::GetKeyChildName(int key) { return stars.data.GetStarNameCombined(key, true); }

// Gives the raw catalogue position, without the group's own placement. Both outputs are written on
// the error path too, so a caller never reads leftover values.
void StarsGroup::GetKeyChildPosition(int key, Plat::Vector3& vector, int& space)
{
    if (!stars.data.IsValidStarID(key)) {
        Plat::Log::Error("error starID out of range : id[{}]", key);
        vector = Plat::Vector3{0.0f, 0.0f, 0.0f};
        space = 0;
        return;
    }
    // The exponent of the catalogue unit, the same value as StarPositionSpace: an x of 3 means
    // 3e16 m.
    space = 16;
    vector = stars.data.starPositions[static_cast<std::size_t>(key)];
}

// Unlike GetKeyChildPosition, this applies the group's transform. With scale 2, no turn and the
// group at (10, 0, 0), a star at (1, 2, 3) comes out at (12, 4, 6).
Plat::Vector3 StarsGroup::GetKeyChildTransformPosition(int key)
{
    if (!stars.data.IsValidStarID(key)) {
        Plat::Log::Error("error starID out of range : id[{}]", key);
        return Plat::Vector3{0.0f, 0.0f, 0.0f};
    }
    const Plat::Transform& t = transform();
    const Plat::Vector3 local = stars.data.starPositions[static_cast<std::size_t>(key)];
    // The group's own placement in its parent's frame: scale, turn, move.
    return t.localPosition() + t.localRotation() * Plat::Vector3::Scale(local, t.localScale());
}

// One path shared by every group. The function-local static is built on the first call, so the
// program can set it before a group exists; a change made after a group's first attach no longer
// reaches that group.
std::string& StarsGroup::CatalogueFile()
{
    static std::string path;
    return path;
}

void StarsGroup::LoadCatalogueOnce()
{
    if (catalogueTried_) return;
    // Set before the work starts, because AttachToView calls this each time: a missing or
    // unreadable file is tried once, not on every frame.
    catalogueTried_ = true;
    // The spectral reference rows sit on the group's own scene object.
    if (!stars.data.starSpectralHelperTable)
        stars.data.starSpectralHelperTable = gameObject().GetComponent<StarSpectralClassHelperTable>();
    if (!constellations.starsGroup) constellations.starsGroup = this;
    // Returning here also skips the constellation figures, as does a failed load on the next line.
    // Figures are only read beside a catalogue that this call has just loaded.
    if (stars.data.starCount() > 0 || CatalogueFile().empty()) return;
    if (!LoadStarsCatalogueFile(CatalogueFile(), stars.data)) return;
    Plat::Log::Info("Star catalogue loaded : stars[{}]", stars.data.starCount());
    // The constellation figures name stars of this catalogue: they come from
    // the same conversion, beside it.
    if (constellations.data.count() == 0 &&
        LoadConstellationDataFile(ConstellationFileBeside(CatalogueFile()), constellations.data) &&
        stars.figureStarIDs.empty())
        stars.figureStarIDs = ConstellationFigureStarIDs(constellations.data);
}

void StarsGroup::AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                              const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                              const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                              const ViewReadyCallback* /*callOnViewPositionAndRotationReady*/)
{
    LoadCatalogueOnce();
    if (Skybox* sky = dynamic_cast<Skybox*>(skybox.get())) sky->enableElement = sky->IsAvailable();
    // Built once and kept as a member, since the base class receives its address. It captures this
    // group and is the way the base attach gets back to the cull.
    if (!onReady_) onReady_ = [this](View& v) { OnViewPositionAndRotationReady(v); };
    ElementGroup::AttachToView(elements, lightSources, view, from, fromViewPosition, fromViewRotation, fromPosition,
                               addRotation, attachAllowed, &onReady_);
    // The parameter hides the member of the same name, so this-> is needed to ask whether the
    // group itself ended up attached.
    if (this->view) return;
    // Not attached this frame: only what the focus holds or a caller asked
    // for stays.
    scratchKeys_ = keysWithCreatedKeyChilds;
    // The loop walks a copy because RemoveKeyChild edits keysWithCreatedKeyChilds. The copy is a
    // member so that its storage is reused between frames.
    for (std::size_t i = scratchKeys_.size(); i-- > 0;) {
        const int k = scratchKeys_[i];
        // Stricter than KeepsKeyChild: being on the clipped-near list does not save a star here.
        if (!IsAdoptedSun(k) && !IsGroupKeyInTargetHierarchy(k, &view.target().focus()) && !HasKeyChildCaller(k))
            RemoveKeyChild(k, &view);
    }
}

// The order matters: the matrix goes into the cull input, and UpdateKeyChilds then reads both the
// matrix and the near list the cull leaves behind.
void StarsGroup::OnViewPositionAndRotationReady(View& view)
{
    // The turn is applied first and the offset after it, so the view position counts along the
    // turned axes. With no turn and a view position of (0, 0, 2), a star at (0, 0, 5) lands at z =
    // 3. The scale is 1 because catalogue positions are already in exponent 16.
    transformMatrixSpace16 = Plat::Matrix4x4::TRS(-viewPosition().GetVector(StarPositionSpace), viewRotation(),
                                                  Plat::Vector3{1.0f, 1.0f, 1.0f});
    StarsControl::CullInput in;
    in.viewSpace16 = transformMatrixSpace16;
    in.camera = &view.camera();
    in.skyboxEnabledAndValid = SkyboxEnabledAndValid();
    in.pointerListening = PointerListensForStars(view);
    stars.data.genericStarSystem = &genericStarSystem;
    if (stars.data.view.get() != &view) stars.data.view = &view;
    stars.AttachToView(in);
    UpdateKeyChilds(&view, &view.target().focus());
}

// The cull and the mesh fill both ask this, so they agree on whether pointer work is wanted. A
// view without pointer events counts as not listening.
bool StarsGroup::PointerListensForStars(View& view) const
{
    const PointerEvents* events = view.pointerEvents.get();
    return enableFindingPointerObject == EnableFindingPointerObject::Star && events && events->listeningElements;
}

// Any one reason is enough to stay. The near list is searched from front to back, so the cost
// grows with its length for each key tested.
bool StarsGroup::KeepsKeyChild(int key, const Target* focus) const
{
    if (IsAdoptedSun(key) || HasKeyChildCaller(key)) return true;
    const std::vector<int>& near = stars.starIDsClippedNear;
    if (std::find(near.begin(), near.end(), key) != near.end()) return true;
    return focus && IsGroupKeyInTargetHierarchy(key, focus);
}

// Removal comes first, then creation, then display, so the display pass also covers the bodies
// made in this call.
void StarsGroup::UpdateKeyChilds(View* view, const Target* focus)
{
    scratchKeys_ = keysWithCreatedKeyChilds;
    for (std::size_t i = scratchKeys_.size(); i-- > 0;) {
        const int k = scratchKeys_[i];
        if (KeepsKeyChild(k, focus)) continue;
        // The companions of a staying first star stay with it.
        const int first = stars.data.GetFirstStarIDInStarSystem(k);
        // With a system of 10, 11 and 12 whose first star is 10, a kept 10 also holds 11 and 12.
        // The rule runs one way: keeping 11 does not hold 10. A result of -1 (no system) or the
        // key itself adds no further reason to stay.
        if (first == -1 || first == k || !KeepsKeyChild(first, focus)) RemoveKeyChild(k, view);
    }
    for (std::size_t i = 0; i < stars.starIDsClippedNear.size(); ++i) {
        const int id = stars.starIDsClippedNear[i];
        // Creating one star brings its whole system, so a companion further down the near list is
        // usually found here already made.
        if (!GetCreatedKeyChild(id)) GetOrCreateKeyChild(id, view, nullptr);
    }
    for (int k : keysWithCreatedKeyChilds) {
        Element* child = GetCreatedKeyChild(k);
        Body* body = child ? child->body() : nullptr;
        // The scene's own Sun is skipped because its display flag is not the group's to set.
        if (!body || IsAdoptedSun(k) || !stars.data.IsValidStarID(k)) continue;
        const Plat::Vector3 p =
            transformMatrixSpace16.MultiplyPoint3x4(stars.data.starPositions[static_cast<std::size_t>(k)]);
        // Only the far side is limited: a star behind the viewer has a negative z and passes the
        // test.
        body->enableDisplay = p.z <= StarsControl::ClipDistanceSpace16Z;
    }
}

// Asking for 11 in a system of 10, 11 and 12 makes all three, registers the caller on each and
// returns 11. Existing children are returned without being rebuilt, but the caller is still
// recorded.
Element* StarsGroup::GetOrCreateKeyChild(int key, View* view, const void* caller)
{
    // The scene's Sun is adopted, not built: it is entered under key 0 once, and the check keeps
    // the key from being listed twice.
    if (key == 0 && sun) {
        if (!GetCreatedKeyChild(0)) {
            keyChilds[0] = sun;
            keysWithCreatedKeyChilds.push_back(0);
        }
        AddKeyChildCaller(0, caller);
        return sun.get();
    }
    if (Element* existing = GetCreatedKeyChild(key)) {
        AddKeyChildCaller(key, caller);
        return existing;
    }
    StarsData::Node* system = stars.data.GetStarSystem(key);
    if (!system) return ElementGroup::GetOrCreateKeyChild(key, view, caller);
    // The whole system at once, in the system's order.
    starIDsInSystem.clear();
    system->GetAllStarIDs(starIDsInSystem, stars.data);
    bool listed = false;
    for (int id : starIDsInSystem) {
        // The qualified call goes straight to the base version. An unqualified one would re-enter
        // this override and expand the same system again.
        ElementGroup::GetOrCreateKeyChild(id, view, caller);
        listed = listed || id == key;
    }
    // Null when the system's own list does not contain the requested key, even though its other
    // stars have been made.
    return listed ? GetCreatedKeyChild(key) : nullptr;
}

Element* StarsGroup::CreateKeyChildElement(int key, View* view)
{
    stars.Init();
    // Handed over before each build, so a template changed on the group applies to the next star
    // made.
    genericStarSystem.protoformStar = protoformStar;
    return genericStarSystem.AddStar(key, view);
}

// The adopted Sun is only forgotten: its entry and its key go, while the element stays with the
// scene. For other stars the builder lets go first, while the group still lists the child.
void StarsGroup::RemoveKeyChild(int key, View* view)
{
    if (IsAdoptedSun(key)) {
        keyChilds.erase(0);
        keysWithCreatedKeyChilds.erase(std::remove(keysWithCreatedKeyChilds.begin(), keysWithCreatedKeyChilds.end(), 0),
                                       keysWithCreatedKeyChilds.end());
        return;
    }
    genericStarSystem.RemoveStar(key, view);
    ElementGroup::RemoveKeyChild(key, view);
}

void StarsGroup::GetKeyChildRadius(int key, float& size, int& space)
{
    if (Element* child = GetCreatedKeyChild(key)) {
        size = child->radius().size();
        space = child->radius().space();
        return;
    }
    if (stars.data.GetStarRadius(key, size, space)) return;
    // Needed for the log message only. The HIP list gets its own bounds check, so a valid star
    // without an entry there is logged as -1.
    const int hip = stars.data.IsValidStarID(key) && static_cast<std::size_t>(key) < stars.data.starHIPIDs.size()
                        ? stars.data.starHIPIDs[static_cast<std::size_t>(key)]
                        : -1;
    Plat::Log::Error("unable to compute star radius : key[{}] hip[{}]", key, hip);
    if (Element* sun = GetCreatedKeyChild(0)) {
        size = sun->radius().size();
        space = sun->radius().space();
        return;
    }
    // The Sun's catalogue radius, 696.342e6 m.
    size = 696.342f;
    space = 6;
}

void StarsGroup::GetKeyChildViewDistanceMax(int key, MDist& viewDistanceMax)
{
    stars.CalculateViewDistanceMax(key, viewDistanceMax);
}

bool StarsGroup::UpdateViewNearFar(View& view) { return UpdateViewNearFar(view.camera()); }

// Combines the depth range of the cull with the listed stars. When no star gives a depth it
// returns before touching viewNear and viewFar.
bool StarsGroup::UpdateViewNearFar(const View::Camera& camera)
{
    const Plat::Matrix4x4& m = transformMatrixSpace16;
    float nearZ = 0.0f;
    float farZ = 0.0f;
    bool any = false;
    // Stretches the range to include one star. The first accepted star sets both ends, since the
    // starting zeros are not real depths.
    const auto widen = [&](int id, bool onlyWithoutChild) {
        if (!stars.data.IsValidStarID(id) || (onlyWithoutChild && GetCreatedKeyChild(id))) return;
        const Plat::Vector3 p = m.MultiplyPoint3x4(stars.data.starPositions[static_cast<std::size_t>(id)]);
        // Written as a negated comparison so that a NaN depth is rejected along with stars behind
        // the camera.
        if (!(p.z >= 0.0f) || !camera.CheckOnScreenIgnoreZ(p)) return;
        if (!any) {
            nearZ = farZ = p.z;
        } else {
            nearZ = std::min(nearZ, p.z);
            farZ = std::max(farZ, p.z);
        }
        any = true;
    };
    if (stars.nearestVisibleStarDistanceZID == -1 || stars.furthestVisibleStarDistanceZID == -1) {
        // The near-far scan of the listed stars starts from the first one
        // that passes.
        for (int id : manualStarIDNearFar) widen(id, false);
        if (!any) return false;
    } else {
        // Raises the cull's nearest depth to at least one catalogue unit: 0.4 becomes 1. The floor
        // is applied before the listed stars are added, so one of them at 0.6 still pulls the near
        // plane to 0.6.
        nearZ = std::max(stars.nearestVisibleStarDistanceZSpace16, 1.0f);
        farZ = stars.furthestVisibleStarDistanceZSpace16;
        any = true;
        // Here listed stars that already exist as key children are left out; without a cull result
        // they are counted.
        for (int id : manualStarIDNearFar) widen(id, true);
    }
    // At most four decimal orders between the planes.
    if (farZ > nearZ * 1e4f) farZ = nearZ * 1e4f;
    // When the range is too wide the far plane gives way, not the near one: near 2 with a furthest
    // star at 50000 is stored as 2 and 20000.
    viewNear = MDist{nearZ, StarPositionSpace};
    viewFar = MDist{farZ, StarPositionSpace};
    return true;
}

void StarsGroup::FinalizeView_Transform()
{
    ElementGroup::FinalizeView_Transform();
    ViewGroup* group = viewGroup.get();
    if (!group) return;
    // The size of one catalogue unit in the view group's space. If that space were exponent 14,
    // the scale would be 100.
    const float scale = MDist{1.0f, StarPositionSpace}.GetSize(group->space);
    Plat::Transform& t = viewTransform();
    t.localScale(Plat::Vector3{scale, scale, scale});
    // The scale acts on the catalogue position only. The offset is fetched in the group's space
    // already, so it must not be scaled again.
    transformMatrix = Plat::Matrix4x4::TRS(-viewPosition().GetVector(group->space), viewRotation(),
                                           Plat::Vector3{scale, scale, scale});
}

bool StarsGroup::SkyboxEnabledAndValid()
{
    Skybox* sky = dynamic_cast<Skybox*>(skybox.get());
    return sky && sky->IsSkyboxEnabledAndValid();
}

void StarsGroup::FinalizeView()
{
    ElementGroup::FinalizeView();
    View* v = view.get();
    StarsControl::FillInput in;
    // The selected star (else the last selected) is tested for the pointer
    // even when it is not drawn.
    stars.manuallyEnableFindingOfStarIDs.clear();
    // The list is rebuilt each frame and holds at most one star; -1 stands for no selection.
    const int manual = selKey != -1 ? selKey : selKeyLast;
    if (manual != -1) stars.manuallyEnableFindingOfStarIDs.push_back(manual);
    PointerEvents* events = v ? v->pointerEvents.get() : nullptr;
    // Without a view the camera, pointer and scale inputs keep their defaults, while the matrix
    // and rotation below are still filled in.
    if (v) {
        in.fieldOfView = v->camera().fov;
        in.particleDPIScale = v->particleDPIScale;
        in.camera = &v->camera();
        in.pointerListening = PointerListensForStars(*v);
        in.hitScreenPercent = v->hitScreenPercent;
        if (events) in.pointerPosition = events->position;
    }
    in.viewSpace16 = transformMatrixSpace16;
    in.worldRotation = viewRotation();
    // The first argument drops to 0 while the sky box replaces the stars. The returned count
    // decides whether the mesh is uploaded and its renderer shown.
    UploadStarMesh(stars.FinalizeView(SkyboxEnabledAndValid() ? 0.0f : 1.0f, in));
    // Read after the fill, which is the call that receives the pointer position. An id of -1 means
    // no star was hit.
    if (events && stars.pointerStarID != -1)
        events->ProcessElementHit(this, stars.pointerStarID, stars.pointerStarHitPercent);
    // The constellation under the pointer, when the pointer looks for them.
    constellations.FinalizeView(enableFindingPointerObject == EnableFindingPointerObject::Constellation);
}

void StarsGroup::FinalizeStats()
{
    ElementGroup::FinalizeStats();
    constellations.FinalizeStats();
}

// The graphics objects are made when there is first something to draw, then reused. A count of
// zero hides the renderer but keeps the mesh, material and texture for later frames.
void StarsGroup::UploadStarMesh(int count)
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return;
    if (count > 0 && !starMesh_) {
        starMesh_ = device->CreateMesh(stars.meshData());
        starMaterial_ = device->CreateMaterial(Plat::BuiltinShaders::kStarSprite);
        Plat::TextureDesc desc;
        // Must match the size passed to MakeAtlasPixels below, as the texture is created from that
        // pixel buffer.
        desc.width = desc.height = 256;
        desc.mipmaps = true;
        desc.filter = Plat::FilterMode::Trilinear;
        starAtlas_ = device->CreateTexture(desc, StarsControl::MakeAtlasPixels(256));
        device->SetTexture(starMaterial_, Plat::Shader::PropertyToID("_MainTex"), starAtlas_);
        device->SetColor(starMaterial_, Plat::Shader::PropertyToID("_TintColor"), Plat::Color{1.0f, 1.0f, 1.0f, 1.0f});
        starRenderer_ = sceneObject().AddComponent<Plat::MeshRenderer>();
        starRenderer_->mesh = starMesh_;
        starRenderer_->material = starMaterial_;
        starRenderer_->castShadows = starRenderer_->receiveShadows = false;
    } else if (count > 0 && stars.meshChanged()) {
        // Reached only for an existing mesh: a newly created one has just taken the same data.
        device->UpdateMesh(starMesh_, stars.meshData());
    }
    // The renderer is null until the first non-zero count, and it is written to only when its
    // state really changes.
    if (starRenderer_ && starRenderer_->enabled() != (count > 0)) starRenderer_->enabled(count > 0);
}

void StarsGroup::OnDestroy()
{
    ElementGroup::OnDestroy();
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        device->DestroyMesh(starMesh_);
        device->DestroyMaterial(starMaterial_);
        device->DestroyTexture(starAtlas_);
    }
    // Cleared even when no device is left, so that no handle outlives the objects it named.
    starMesh_ = {};
    starMaterial_ = {};
    starAtlas_ = {};
}

// A star can be named in two ways: by a group target carrying a key, or by an element target whose
// element is marked as a member of a star group. The nearest match on the way up wins.
bool StarsGroup::FindStarIDFromTargetHierarchy(const Element::Target* target, StarsGroup*& starsGroup, int& starID,
                                               bool searchParents)
{
    // Reset before the search, so every failing return leaves null and -1. The shorter overload
    // relies on this and ignores the returned flag.
    starsGroup = nullptr;
    starID = -1;
    // The step limit ends the climb even if the parent links formed a loop.
    for (int step = 0; target && step < Element::kMaxTreeDepth; ++step) {
        if (target->GetTypeValue() == Element::Target::Type::Group) {
            if (auto* g = dynamic_cast<StarsGroup*>(target->GetElementGroup());
                g && target->GetElementGroupKey() >= 0) {
                // A negative key means that the target is the group itself, not one of its stars;
                // the search then goes on to the parent if allowed.
                starsGroup = g;
                starID = target->GetElementGroupKey();
                return true;
            }
        } else if (target->GetTypeValue() == Element::Target::Type::Element) {
            Element* e = target->GetElement();
            auto* g = e ? dynamic_cast<StarsGroup*>(e->keyElementGroup.get()) : nullptr;
            if (g && e->keyElementKey >= 0) {
                starsGroup = g;
                starID = e->keyElementKey;
                return true;
            }
        } else {
            // A target of any other type ends the search, even when climbing was asked for.
            return false;
        }
        if (!searchParents) return false;
        target = target->GetParent();
    }
    return false;
}

int StarsGroup::FindStarIDFromTargetHierarchy(const Element::Target* target, bool searchParents)
{
    StarsGroup* group = nullptr;
    int starID = -1;
    FindStarIDFromTargetHierarchy(target, group, starID, searchParents);
    return starID;
}

void StarsGroup::Describe(Plat::FieldList& f)
{
    ElementGroup::Describe(f);
    f.Add("skybox", &StarsGroup::skybox);
    f.Add("sun", &StarsGroup::sun);
    f.Add("protoformStar", &StarsGroup::protoformStar);
    // Goes through a getter and setter because the value lives inside the constellations member,
    // where a plain pointer to a StarsGroup field cannot reach.
    f.Property("linesAsterisSwitch2DTo3DDistance", &StarsGroup::constellationsSwitchDistance,
               &StarsGroup::SetConstellationsSwitchDistance);
}

namespace {

// A null element or one of another kind gives null, so this serves as the kind test as well as the
// cast.
StarsGroup* AsStarsGroup(Element* e) { return dynamic_cast<StarsGroup*>(e); }
DeepSpace::Galaxy* AsGalaxy(Element* e) { return dynamic_cast<DeepSpace::Galaxy*>(e); }
DeepSpace::MessierObject* MessierOf(DeepSpace::DSO* d) { return d ? d->messier() : nullptr; }
// A missing group reads as -1, the same answer as having no constellation selected.
int GetSel(StarsGroup* g) { return g ? g->constellations.constellationIDSel : -1; }
void SetSel(StarsGroup* g, int id)
{
    if (g) g->constellations.constellationIDSel = id;
}
// The conversion to the base class compiles only where StarsGroup is fully defined, so code that
// knows it just by name has to ask through this hook.
ElementGroup* GroupElement(StarsGroup* g) { return g; }
Constellation* GetConstellation(StarsGroup* g, int id) { return g ? g->constellations.data.Get(id) : nullptr; }
void ConvertToCenter(Constellation* c, MSpace& viewPosition, const Plat::Quaternion& rotation)
{
    // With no constellation the view position is left as the caller passed it.
    if (c) c->ConvertViewPositionStarsToConstellationApparentCenter(viewPosition, rotation);
}

}  // namespace

// The installed functions hold no group of their own; each works on the pointer it is given.
// Installing them again writes the same values.
void InstallSkyHooks()
{
    ElementKinds& kinds = ElementKinds::Current();
    kinds.asStarsGroup = &AsStarsGroup;
    kinds.asGalaxy = &AsGalaxy;
    kinds.messierOf = &MessierOf;
    kinds.getConstellationIDSel = &GetSel;
    kinds.setConstellationIDSel = &SetSel;
    StarsGroupHooks& hooks = StarsGroupHooks::Current();
    hooks.groupElement = &GroupElement;
    hooks.getConstellation = &GetConstellation;
    hooks.convertToApparentCenter = &ConvertToCenter;
}

}  // namespace Caelix::Stars
