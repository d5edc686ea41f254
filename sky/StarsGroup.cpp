#include "sky/StarsGroup.h"

#include "engine/ElementKinds.h"
#include "engine/ElementTarget.h"
#include "engine/StarsGroupHooks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "sky/DSO.h"
#include "sky/StarSpectralClassHelperTable.h"

#include <cstddef>

namespace Caelix::Stars {

std::string StarsGroup::GetKeyChildID(int key)
{
    if (key == 0) return "sun";
    return "starID" + std::to_string(key);
}

std::string StarsGroup::GetKeyChildName(int key) { return stars.data.GetStarNameCombinedBasedOnDistance(key); }

void StarsGroup::GetKeyChildPosition(int key, Plat::Vector3& vector, int& space)
{
    space = 16;
    vector = stars.data.IsValidStarID(key) ? stars.data.starPositions[static_cast<std::size_t>(key)]
                                           : Plat::Vector3{0.0f, 0.0f, 0.0f};
}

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

int StarsGroup::FindStarIDFromTargetHierarchy(const Element::Target* target, bool searchParents)
{
    for (int step = 0; target && step < Element::kMaxTreeDepth; ++step) {
        if (target->GetTypeValue() == Element::Target::Type::Group) {
            if (dynamic_cast<StarsGroup*>(target->GetElementGroup()) && target->GetElementGroupKey() >= 0)
                return target->GetElementGroupKey();
        } else if (target->GetTypeValue() == Element::Target::Type::Element) {
            Element* e = target->GetElement();
            if (e && e->keyElementGroup && dynamic_cast<StarsGroup*>(e->keyElementGroup.get()) &&
                e->keyElementKey >= 0)
                return e->keyElementKey;
        }
        if (!searchParents) return -1;
        target = target->GetParent();
    }
    return -1;
}

void StarsGroup::Describe(Plat::FieldList& f)
{
    ElementGroup::Describe(f);
    f.Add("skybox", &StarsGroup::skybox);
}

namespace {

StarsGroup* AsStarsGroup(Element* e) { return dynamic_cast<StarsGroup*>(e); }
DeepSpace::Galaxy* AsGalaxy(Element* e) { return dynamic_cast<DeepSpace::Galaxy*>(e); }
DeepSpace::MessierObject* MessierOf(DeepSpace::DSO* d) { return d ? d->messier() : nullptr; }
int GetSel(StarsGroup* g) { return g ? g->constellations.constellationIDSel : -1; }
void SetSel(StarsGroup* g, int id)
{
    if (g) g->constellations.constellationIDSel = id;
}
ElementGroup* GroupElement(StarsGroup* g) { return g; }
Constellation* GetConstellation(StarsGroup* g, int id) { return g ? g->constellations.data.Get(id) : nullptr; }
void ConvertToCenter(Constellation* c, MSpace& viewPosition, const Plat::Quaternion& rotation)
{
    if (c) c->ConvertViewPositionStarsToConstellationApparentCenter(viewPosition, rotation);
}

}  // namespace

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

void RegisterSkyComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<StarsGroup>("Caelix.Stars.StarsGroup");
    registry.Register<DeepSpace::DSO>("Caelix.DeepSpace.DSO");
    registry.Register<DeepSpace::Galaxy>("Caelix.DeepSpace.Galaxy");
    registry.Register<DeepSpace::MessierObject>("Caelix.DeepSpace.MessierObject");
    registry.Register<StarSpectralClassHelperTable>("Caelix.Stars.StarSpectralClassHelperTable");
    InstallSkyHooks();
}

}  // namespace Caelix::Stars
