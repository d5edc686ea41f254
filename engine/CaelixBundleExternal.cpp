/*
 * Loads one optional package while its element is attached and swaps it with the objects it stands
 * in for. AttachToView is meant to be called repeatedly: each pass asks the loader again until an
 * instance exists or the attempt has failed, and a detach undoes both outcomes. FinalizeView then
 * matches activity and layer to the element's view group, using the parentElement that
 * AttachToView stored. Both first ask IsAvailable, whose answer is kept after the first call.
 */
#include "engine/CaelixBundleExternal.h"

#include "engine/Element.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/Transform.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PackedData.h"

namespace Caelix {

// The flag is set before the tests, so a negative answer is kept too: a local copy that appears
// later is not noticed while isAvailableChecked stays true.
bool CaelixBundleExternal::IsAvailable()
{
    if (isAvailableChecked) return isAvailable;
    isAvailableChecked = true;
    isAvailable = false;
    if (!ProjectSwitcher::Contains(availableProjects, ProjectSwitcher::CurrentProject())) return false;
    // Both stores refuse paths that leave their folder.
    isAvailable = !protoform.empty() && (Plat::PackedData::Exists(protoform) || Plat::DataFolder::Exists(protoform));
    return isAvailable;
}

void CaelixBundleExternal::AttachToView(Element& element, bool attach)
{
    // Leaves before attached is set and without touching the alternatives, so a package that was
    // never available does not hold up IsReady.
    if (!IsAvailable()) {
        gameObject().SetActive(false);
        return;
    }
    parentElement = &element;
    if (!attach) {
        ReleaseItem();
        failed = false;
        if (Plat::SceneObject* instance = protoformInstance.get()) Plat::Object::DestroyImmediate(instance);
        protoformInstance = nullptr;
        gameObject().SetActive(false);
        SetAlternativesActive(true);
    } else if (!protoformInstance && !failed) {
        if (loader) {
            // Set before the load starts, so that ReleaseItem unloads even an item that never
            // became ready.
            cacheItem = true;
            if (loader->LoadItem(protoform, this)) {
                if (Plat::SceneObject* instance = loader->CreateFirstSceneNode(protoform, gameObject())) {
                    instance->transform().SetParent(&transform(), false);
                    instance->name = "Instance_" + protoform;
                    protoformInstance = instance;
                } else {
                    failed = true;
                }
            } else if (loader->GetProgress(protoform, this) < 0.0f) {
                failed = true;
            }
            if (failed) Plat::Log::Warning("Content package failed, its alternatives are shown [{}]", protoform);
        }
        // Runs on each attached pass without an instance, so the alternatives are already hidden
        // while the package is loading and return only on failure.
        SetAlternativesActive(failed);
    }
    attached = attach;
}

void CaelixBundleExternal::FinalizeView()
{
    if (!IsAvailable()) {
        gameObject().SetActive(false);
        return;
    }
    const Element* element = parentElement.get();
    const ViewGroup* group = element ? element->viewGroup.get() : nullptr;
    const bool active = group != nullptr;
    if (gameObject().activeSelf() != active) gameObject().SetActive(active);
    // The instance's layer alone decides whether the recursive walks run, so passes with a
    // matching layer skip them.
    if (Plat::SceneObject* instance = protoformInstance.get(); instance && group && instance->layer() != group->layer) {
        SetLayerBelow(*instance, group->layer);
        SetLayerBelow(gameObject(), group->layer);
    }
}

float CaelixBundleExternal::GetLoadedPercent()
{
    if (protoformInstance) return 1.0f;
    if (!loader || !loader->HasItem(protoform, this)) return -1.0f;
    return loader->GetProgress(protoform, this);
}

// May be called repeatedly, as on detach and then on destruction: with cacheItem cleared, a
// further unload happens only if the loader still reports an item.
void CaelixBundleExternal::ReleaseItem()
{
    if (loader && (cacheItem || loader->HasItem(protoform, this))) loader->UnloadItem(protoform, this);
    cacheItem = false;
}

void CaelixBundleExternal::SetAlternativesActive(bool active)
{
    for (const Plat::Ref<Plat::SceneObject>& alt : asAlternativeTo)
        if (Plat::SceneObject* o = alt.get()) o->SetActive(active);
}

void CaelixBundleExternal::SetLayerBelow(Plat::SceneObject& object, int layer)
{
    object.layer(layer);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (Plat::SceneObject* child = object.GetChild(i)) SetLayerBelow(*child, layer);
}

void CaelixBundleExternal::OnDestroy() { ReleaseItem(); }

void CaelixBundleExternal::Describe(Plat::FieldList& f)
{
    f.Add("protoform", &CaelixBundleExternal::protoform);
    f.Add("availableProjects", &CaelixBundleExternal::availableProjects);
    f.Add("asAlternativeTo", &CaelixBundleExternal::asAlternativeTo);
}

}  // namespace Caelix
