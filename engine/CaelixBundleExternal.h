#pragma once
// Caelix::CaelixBundleExternal: one optional content package of an element
// (a model, terrain or sky box), a component on its own scene object below
// the element. While the element is attached to the view it loads the
// package and puts the package's first object under its own scene object;
// while detached it releases the package and shows the objects it stands in
// for (`asAlternativeTo`).
//
// The package is offered only in the editions of `availableProjects` (an
// empty list offers it nowhere) and only when a local copy exists (packed
// with the app or downloaded earlier into the data folder): it is never
// downloaded on demand. Packages are read through the installed Loader (the
// content cache); with none installed a package never becomes ready.
// A package that fails to load (or holds no object) shows the alternatives
// instead and counts as ready until the next detach; the following attach
// tries it again. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "startup/base/ProjectSwitcher.h"

#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
struct PackageAsset;
}  // namespace Plat

namespace Caelix {

class Element;

class CaelixBundleExternal : public Plat::Behaviour {
public:
    // The content cache as this component uses it; each call names the
    // component as the caller holding the package.
    class Loader {
    public:
        virtual ~Loader() = default;
        // Starts or continues loading; true once the package is ready.
        virtual bool LoadItem(std::string_view path, const void* caller) = 0;
        // Whether the caller holds an item of that path.
        virtual bool HasItem(std::string_view path, const void* caller) = 0;
        virtual void UnloadItem(std::string_view path, const void* caller) = 0;
        // Progress 0..1 of the caller's item, -1 when it holds none.
        virtual float GetProgress(std::string_view path, const void* caller) = 0;
        // A new copy of the package's first object under `parent`, or null
        // (logged by the loader) when the package holds none.
        virtual Plat::SceneObject* CreateFirstSceneNode(std::string_view path, Plat::SceneObject& parent) = 0;
        // A decoded asset of a ready package by its name (the models a
        // package's node tree makes read their textures here); null when
        // the package is not ready or has no such asset.
        virtual const Plat::PackageAsset* FindAsset(std::string_view path, std::string_view name)
        {
            (void)path;
            (void)name;
            return nullptr;
        }
    };
    // The installed loader (not owned); null: packages never become ready.
    static inline Loader* loader = nullptr;

    // ---- Fields, in declaration order ------------------------------------
    // The package: its path relative to the content root.
    std::string protoform;
    Plat::Ref<Plat::SceneObject> protoformInstance;
    std::vector<ProjectSwitcher::Project> availableProjects;
    std::vector<Plat::Ref<Plat::SceneObject>> asAlternativeTo;
    // Whether this component holds its package item.
    bool cacheItem = false;
    bool attached = false;
    Plat::Ref<Element> parentElement;
    bool isAvailableChecked = false;
    bool isAvailable = false;
    // This attach's package failed: the alternatives show instead.
    bool failed = false;

    // Decided once: offered in the running edition and a local copy exists.
    bool IsAvailable();
    // Called on every pass of the view's attach walk.
    virtual void AttachToView(Element& element, bool attach);
    // The own object is active exactly while the element has a view group;
    // the instance takes the group's layer.
    virtual void FinalizeView();
    // 1 when instantiated, else the held item's progress, -1 when none.
    float GetLoadedPercent();
    bool IsLoadedAndAttached() const { return attached && protoformInstance; }
    // Attached: loaded and attached, or failed (its alternatives shown);
    // not attached: true.
    virtual bool IsReady() { return attached ? IsLoadedAndAttached() || failed : true; }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    void ReleaseItem();
    void SetAlternativesActive(bool active);
    void SetLayerBelow(Plat::SceneObject& object, int layer);
};

}  // namespace Caelix
