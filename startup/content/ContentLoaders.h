#pragma once
// The two concrete content caches and their loaders and sources:
//   - Brisko::AssetBundlesLoader: content packages (T = an open package);
//   - Brisko::TexturesLoader: web images (T = a texture).
// Each loader is a single-instance service (templates "AssetBundlesLoader"
// and "TexturesLoader") that owns its cache and source and advances the
// source's loads once per frame.
//
// Lookup order: packed data, then the writable data folder, then the web.
// A texture load starts only once the platform's package cache is ready
// (Plat::PackageCache::ready), waiting for it frame by frame.
// A download is fetched with ByteDownload (https only outside loopback), held
// in memory until complete, checked against the expected size and CRC-32
// when the loader knows them, and only then written to its mirrored path
// under the writable data folder (temporary file and rename), so a partial
// file never counts as a local copy. A package copy under the writable data
// folder that does not open is removed, so that the next load fetches it
// again; copies in the packed data are never touched. A copy under the
// writable data folder of another version than the one expected for its
// file name (FileSizes::SetExpected: size and CRC-32) counts as none: it
// is downloaded again (an address in the data folder from the content
// server under the same relative path) and replaced when the new copy is
// whole and checked.

#include "platform/net/WebRequest.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/PackageRequests.h"
#include "startup/content/BriskoCache.h"
#include "startup/content/ContentTexture.h"

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Singleton.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brisko {

using PackagePtr = std::shared_ptr<Plat::ContentPackage>;

// Known file sizes (progress weights) and, optionally, the exact byte count
// and CRC-32 a download must have.
class FileSizes {
public:
    std::vector<std::string> files;
    std::vector<float> sizes;

    float GetFileSize(std::string_view nameOrAddress) const;
    void AddFile(std::string name, float size);

    struct Expected {
        std::uint64_t bytes = 0;
        std::optional<std::uint32_t> crc;
    };
    // Exact checks for a file name (the text after the last "/").
    void SetExpected(std::string name, Expected expected);
    std::optional<Expected> GetExpected(std::string_view nameOrAddress) const;

private:
    std::vector<std::pair<std::string, Expected>> expected_;
};

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

class CacheAssetsBundle : public Cache<PackagePtr> {
public:
    FileSizes* sizes = nullptr;
    bool GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull) override;
};

class AssetBundlesSource : public ICacheSource<PackagePtr> {
public:
    bool alwaysUnloadAllLoadedObjects = true;
    bool createItemOnLoad = true;
    FileSizes* sizes = nullptr;

    void LoadItem(const std::shared_ptr<CacheItem<PackagePtr>>& item) override;
    // Drops the item's package; with alwaysUnloadAllLoadedObjects the scene
    // objects made from it (CreateFirstSceneNode) are destroyed as well.
    void UnloadItem(CacheItem<PackagePtr>& item) override;
    // Advances the loads in hand (main thread, once per frame).
    void Update();
    std::size_t activeCount() const { return jobs_.size(); }
    // Blocks until the local opens in hand have ended (tests, tools); the
    // next Update takes their results.
    void WaitForOpens();

    // A local copy exists (in the data folder, of the expected version when
    // one is known), or the platform's package cache holds a version of
    // the file.
    static bool IsCached(std::string_view address);
    // A new root object in the current scene built from the package's first
    // asset (a node tree, in the scene file's object form). Null, logged,
    // when the item holds no package or its first asset is no node tree.
    // The object counts as made from the package: unloading the item
    // destroys it when the item's source says so.
    static Plat::SceneObject* CreateFirstSceneNode(CacheItem<PackagePtr>& item);

private:
    struct Made {
        const CacheItem<PackagePtr>* item = nullptr;
        std::uint64_t generation = 0;
        Plat::Ref<Plat::SceneObject> object;
    };
    std::vector<Made> made_;

    struct Job {
        std::shared_ptr<CacheItem<PackagePtr>> item;
        std::uint64_t generation = 0;
        std::string address;
        std::string localFile;  // the file opened, when local
        bool removeOnFailure = false;
        std::shared_ptr<Plat::WebRequest> download;
        std::shared_ptr<Plat::PackageOpenRequest> open;
        bool started = false;
    };
    bool Step(Job& job);  // true when the job ended
    void Fail(Job& job, std::string error, bool network, bool http, bool log);
    void End(Job& job);

    std::vector<Job> jobs_;
};

class AssetBundlesQueue : public CacheQueue<PackagePtr> {
public:
    explicit AssetBundlesQueue(std::vector<std::string> addresses);
    // Local paths in a content source, replaced by their addresses.
    AssetBundlesQueue(int source, std::vector<std::string>& localPaths);
    bool GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull) override;
    float GetKnownSize() const;
    bool IsCached() const;
    bool LoadIfNotCached(Caller c);
    bool LoadIfNotCached() { return LoadIfNotCached(this); }
};

class AssetBundlesLoader : public Plat::Singleton<AssetBundlesLoader> {
public:
    static constexpr const char* singletonTemplate = "AssetBundlesLoader";
    AssetBundlesLoader();

    AssetBundlesSource& source() { return _source; }
    CacheAssetsBundle& cache() { return _cache; }
    FileSizes& fileSizes() { return _fileSizes; }

    CacheAssetsBundle::ItemPtr LoadItem(std::string_view address, Caller c) { return _cache.LoadItem(address, c); }
    void ReloadPending() { _cache.ReloadPending(); }
    void UnloadItem(std::string_view address, Caller c) { _cache.UnloadItem(address, c); }
    void UnloadItem(CacheItem<PackagePtr>* item, Caller c) { _cache.UnloadItem(item, c); }
    CacheAssetsBundle::ItemPtr GetItem(std::string_view address, Caller c) const { return _cache.GetItem(address, c); }
    CacheAssetsBundle::ItemPtr GetItem(std::string_view address) const { return _cache.GetItem(address); }
    void ClearCache() { _cache.ClearCache(); }
    void AbortLoad(CacheItem<PackagePtr>& item) { item.AbortLoad(); }
    float GetProgress() { return _cache.GetProgress(); }

    // The cache's load gate and error event, and its state.
    std::vector<CacheAssetsBundle::OnLoadPromptDelegate>& onLoadPrompt() { return _cache.onLoadPrompt; }
    Plat::Event<CacheItem<PackagePtr>&>& onLoadError() { return _cache.onLoadError; }
    bool ready() const { return _cache.ready(); }
    bool loading() const { return _cache.loading(); }
    bool isError() const { return _cache.isError(); }
    bool isNetworkError() const { return _cache.isNetworkError(); }
    bool isHttpError() const { return _cache.isHttpError(); }
    std::optional<std::string> error() const { return _cache.error(); }

    void Update() override { _source.Update(); }

private:
    AssetBundlesSource _source;
    CacheAssetsBundle _cache;
    FileSizes _fileSizes;
};

class CacheTexture : public Cache<Caelix::ContentTexturePtr> {
public:
    FileSizes* sizes = nullptr;
    bool GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull) override;
};

class TexturesSource : public ICacheSource<Caelix::ContentTexturePtr> {
public:
    bool useStreamingAssets = false;
    bool alwaysUnloadAllLoadedObjects = true;
    bool createItemOnLoad = true;
    FileSizes* sizes = nullptr;

    void LoadItem(const std::shared_ptr<CacheItem<Caelix::ContentTexturePtr>>& item) override;
    void UnloadItem(CacheItem<Caelix::ContentTexturePtr>& item) override;
    void Update();
    std::size_t activeCount() const { return jobs_.size(); }

    // A local copy exists (the platform's package cache is not asked).
    static bool IsCached(std::string_view address);

private:
    struct Job {
        std::shared_ptr<CacheItem<Caelix::ContentTexturePtr>> item;
        std::uint64_t generation = 0;
        std::string address;
        std::shared_ptr<Plat::WebRequest> download;
        bool started = false;
    };
    bool Step(Job& job);
    void End(Job& job);
    std::vector<Job> jobs_;
};

class TexturesQueue : public CacheQueue<Caelix::ContentTexturePtr> {
public:
    explicit TexturesQueue(std::vector<std::string> addresses);
    bool GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull) override;
    float GetKnownSize() const;
    bool IsCached() const;
    bool LoadIfNotCached(Caller c);
    bool LoadIfNotCached() { return LoadIfNotCached(this); }
};

class TexturesLoader : public Plat::Singleton<TexturesLoader> {
public:
    static constexpr const char* singletonTemplate = "TexturesLoader";
    TexturesLoader();

    TexturesSource& source() { return _source; }
    CacheTexture& cache() { return _cache; }
    FileSizes& fileSizes() { return _fileSizes; }

    CacheTexture::ItemPtr LoadItem(std::string_view address, Caller c) { return _cache.LoadItem(address, c); }
    void ReloadPending() { _cache.ReloadPending(); }
    void UnloadItem(std::string_view address, Caller c) { _cache.UnloadItem(address, c); }
    void UnloadItem(CacheItem<Caelix::ContentTexturePtr>* item, Caller c) { _cache.UnloadItem(item, c); }
    CacheTexture::ItemPtr GetItem(std::string_view address, Caller c) const { return _cache.GetItem(address, c); }
    CacheTexture::ItemPtr GetItem(std::string_view address) const { return _cache.GetItem(address); }
    void ClearCache() { _cache.ClearCache(); }
    void AbortLoad(CacheItem<Caelix::ContentTexturePtr>& item) { item.AbortLoad(); }
    float GetProgress() { return _cache.GetProgress(); }

    // The cache's load gate and error event, and its state.
    std::vector<CacheTexture::OnLoadPromptDelegate>& onLoadPrompt() { return _cache.onLoadPrompt; }
    Plat::Event<CacheItem<Caelix::ContentTexturePtr>&>& onLoadError() { return _cache.onLoadError; }
    bool ready() const { return _cache.ready(); }
    bool loading() const { return _cache.loading(); }
    bool isError() const { return _cache.isError(); }
    bool isNetworkError() const { return _cache.isNetworkError(); }
    bool isHttpError() const { return _cache.isHttpError(); }
    std::optional<std::string> error() const { return _cache.error(); }

    void Update() override { _source.Update(); }

private:
    TexturesSource _source;
    CacheTexture _cache;
    FileSizes _fileSizes;
};

}  // namespace Brisko
