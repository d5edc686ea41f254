#pragma once
// Caelix::PackedBundleLoader: the loader of the elements' optional content
// packages (CaelixBundleExternal) from the local copies: the data packed
// with the app, else the writable data folder (never downloaded). A package
// is opened and its textures decoded on a worker thread; the main thread
// asks each frame and takes the result when it is there. Items are held per
// caller and dropped with the last caller. CreateFirstSceneNode builds the
// package's first node tree (its first "json" asset, in the scene file's
// object form) under the caller's object; the models it makes read their
// textures through FindAsset. Bad packages are logged and never become
// ready. Main thread only (the worker touches no scene object).

#include "engine/CaelixBundleExternal.h"
#include "platform/storage/ContentPackage.h"

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Caelix {

class PackedBundleLoader : public CaelixBundleExternal::Loader {
public:
    ~PackedBundleLoader() override;

    bool LoadItem(std::string_view path, const void* caller) override;
    bool HasItem(std::string_view path, const void* caller) override;
    void UnloadItem(std::string_view path, const void* caller) override;
    float GetProgress(std::string_view path, const void* caller) override;
    Plat::SceneObject* CreateFirstSceneNode(std::string_view path, Plat::SceneObject& parent) override;
    const Plat::PackageAsset* FindAsset(std::string_view path, std::string_view name) override;

    // Waits for every worker (tests; the destructor does it too).
    void WaitAll();

private:
    struct Loaded {
        bool ok = false;
        std::vector<Plat::PackageAsset> assets;
    };
    struct Item {
        std::vector<const void*> callers;
        std::future<Loaded> pending;
        std::shared_ptr<Loaded> loaded;
        bool failed = false;
    };
    static Loaded Load(std::string file);
    Item* Find(std::string_view path);
    // Takes a finished worker's result; true when the item is ready.
    bool Poll(Item& item, std::string_view path);

    std::map<std::string, Item, std::less<>> items_;
};

}  // namespace Caelix
