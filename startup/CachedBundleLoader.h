#pragma once
// Caelix::CachedBundleLoader: the loader of the elements' optional content
// packages (CaelixBundleExternal: the stereo edition's sky box, models and
// terrains) through the content-package cache (Brisko::AssetBundlesLoader).
//
// A package named by its relative path is asked for at its address as
// CaelixBundles::GetPathCloudOrLocal gives it at the first call of a
// caller: the copy packed with the app, else the copy in the data folder,
// else the content server. The cache opens a local copy, or downloads the
// package, checks it and stores it once in the data folder under its
// guarded relative path (a temporary file renamed when whole), where the
// next start finds it. A copy there that is damaged, of an old package
// format or of another version than the one the cache expects (its known
// size and CRC-32) is refused, logged and fetched again.
//
// Once the cache holds the open package its assets are read and its
// textures decoded on workers; the item is ready when every asset is in.
// Items are held per caller (the component) in the cache and dropped with
// the last caller. CreateFirstSceneNode builds the package's first node
// tree (its first "json" asset, in the scene file's object form) under the
// caller's object; the models it makes read their textures through
// FindAsset. A data-folder copy that does not open or decode is removed
// and, while the caller waits, fetched again from the content server once.
// A package that fails (no copy, refused, not decodable, not fetched) is
// logged and never becomes ready. Main thread only.

#include "engine/CaelixBundleExternal.h"
#include "platform/storage/ContentPackage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Plat {
class PackageLoadAllRequest;
}

namespace Caelix {

class CachedBundleLoader : public CaelixBundleExternal::Loader {
public:
    ~CachedBundleLoader() override;

    bool LoadItem(std::string_view path, const void* caller) override;
    bool HasItem(std::string_view path, const void* caller) override;
    void UnloadItem(std::string_view path, const void* caller) override;
    float GetProgress(std::string_view path, const void* caller) override;
    Plat::SceneObject* CreateFirstSceneNode(std::string_view path, Plat::SceneObject& parent) override;
    const Plat::PackageAsset* FindAsset(std::string_view path, std::string_view name) override;

    // The address a path's item is held at (empty when none is held).
    std::string AddressOf(std::string_view path) const;
    // Waits until the local opens and the decoding in hand have ended
    // (tests; downloads still need frames).
    void WaitAll();

private:
    struct Item {
        std::string address;
        std::vector<const void*> callers;
        std::shared_ptr<Plat::PackageLoadAllRequest> decode;
        std::vector<Plat::PackageAsset> assets;
        bool ready = false;
        bool failed = false;
        // Its refused data-folder copy was asked for again from the server.
        bool fetchedAgain = false;
    };
    Item* Find(std::string_view path);
    // Advances the item; true once ready.
    bool Poll(Item& item, std::string_view path);
    void Fail(Item& item, std::string_view path, std::string_view why);
    // A data-folder copy refused (and removed) by the cache or the decoding
    // is fetched again from the content server, once per item; false when
    // that does not apply.
    bool FetchAgain(Item& item, std::string_view path);

    std::map<std::string, Item, std::less<>> items_;
};

}  // namespace Caelix
