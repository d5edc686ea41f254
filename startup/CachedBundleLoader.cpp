/*
 * Serves content packages by relative path, one shared item per path with a list of callers.
 * LoadItem makes the item and registers the caller with the content cache under the item's
 * address; Poll then moves it from held, to decoding, to ready or failed. LoadItem, GetProgress
 * and WaitAll drive Poll, while FindAsset and CreateFirstSceneNode only read an item that is
 * already ready. A refused data-folder copy makes FetchAgain switch the item to its server address
 * and wait again.
 */
#include "startup/CachedBundleLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PackageRequests.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/SafePath.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/ContentLoaders.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Caelix {

namespace {

// The data-folder copy an address was read from, when it was read from
// there (a copy packed with the app comes first and is never touched).
std::string DataFolderCopyOf(std::string_view address)
{
    // An address that gives no guarded relative path yields an empty string, so Poll has no file
    // to remove.
    const auto safe = CaelixBundles::SafeRelativePath(CaelixBundles::GetLocalPathFromURL(address));
    if (!safe) return {};
    std::error_code ec;
    const std::string packed = CaelixBundles::FilePath(*safe, CaelixBundles::Source::StreamingAssets);
    if (Plat::PackedData::Exists(*safe) || (!packed.empty() && std::filesystem::exists(packed, ec))) return {};
    const std::string file = CaelixBundles::FilePath(*safe, CaelixBundles::Source::PersistentData);
    // The error_code forms keep a file system error from throwing; it simply counts as no copy.
    return !file.empty() && std::filesystem::is_regular_file(file, ec) ? file : std::string();
}

}  // namespace

CachedBundleLoader::~CachedBundleLoader() { items_.clear(); }

CachedBundleLoader::Item* CachedBundleLoader::Find(std::string_view path)
{
    // The map compares with std::less<>, so the view is looked up without building a string.
    auto it = items_.find(path);
    return it == items_.end() ? nullptr : &it->second;
}

std::string CachedBundleLoader::AddressOf(std::string_view path) const
{
    auto it = items_.find(path);
    return it == items_.end() ? std::string() : it->second.address;
}

void CachedBundleLoader::Fail(Item& item, std::string_view path, std::string_view why)
{
    // Failure is final for this item: Poll returns early on it and later callers ask nothing of
    // the cache. Only when the last caller unloads is it forgotten, and a new LoadItem then starts
    // afresh.
    item.failed = true;
    item.decode.reset();
    item.assets.clear();
    Plat::Log::Error("Content package not loaded [{}]: {}", Plat::SafePath::Printable(path), why);
}

bool CachedBundleLoader::FetchAgain(Item& item, std::string_view path)
{
    Brisko::AssetBundlesLoader* cache = Brisko::AssetBundlesLoader::InstanceIfExists();
    // One retry per item, so a server copy that is refused as well ends in Fail instead of a loop.
    if (item.fetchedAgain || !cache) return false;
    const auto safe = CaelixBundles::SafeRelativePath(path);
    if (!safe) return false;
    // Only a copy the data folder held, and no longer holds: a packed copy
    // is never replaced.
    std::error_code ec;
    const std::string packed = CaelixBundles::FilePath(*safe, CaelixBundles::Source::StreamingAssets);
    if (Plat::PackedData::Exists(*safe) || (!packed.empty() && std::filesystem::exists(packed, ec))) return false;
    const std::string kept = CaelixBundles::FilePath(*safe, CaelixBundles::Source::PersistentData);
    // A file still in place blocks the retry, which is why Poll removes a copy that does not
    // decode before it calls here.
    if (kept.empty() || std::filesystem::exists(kept, ec)) return false;
    item.fetchedAgain = true;
    Plat::Log::Warning("Content package copy refused; it is fetched again [{}]", Plat::SafePath::Printable(path));
    // Each caller's hold moves from the old address to the new one. The address must change
    // between the two loops, since UnloadItem later releases whatever address the item has then.
    for (const void* caller : item.callers) cache->UnloadItem(item.address, caller);
    item.address = CaelixBundles::GetPath(*safe, CaelixBundles::Source::Cloud);
    for (const void* caller : item.callers) cache->LoadItem(item.address, caller);
    return true;
}

bool CachedBundleLoader::LoadItem(std::string_view path, const void* caller)
{
    Brisko::AssetBundlesLoader* cache = Brisko::AssetBundlesLoader::Instance();
    Item* item = Find(path);
    if (!item) {
        Item fresh;
        // The catalogue's address, refused paths giving none.
        fresh.address = CaelixBundles::GetPathCloudOrLocal(path);
        // Map nodes do not move, so this pointer stays valid while other paths are added.
        item = &items_.emplace(std::string(path), std::move(fresh)).first->second;
        if (item->address.empty()) {
            Fail(*item, path, "its path is refused");
        } else if (!cache) {
            Fail(*item, path, "the content cache is missing");
        }
    }
    // A caller is listed once however often it asks, so repeated calls act as polling and a single
    // UnloadItem undoes them.
    if (std::find(item->callers.begin(), item->callers.end(), caller) == item->callers.end()) {
        item->callers.push_back(caller);
        // A caller that joins a failed item is still listed, so HasItem answers true for it, but
        // the cache is not asked.
        if (!item->failed && cache) cache->LoadItem(item->address, caller);
    }
    return Poll(*item, path);
}

bool CachedBundleLoader::Poll(Item& item, std::string_view path)
{
    if (item.ready) return true;
    if (item.failed) return false;
    if (!item.decode) {
        Brisko::AssetBundlesLoader* cache = Brisko::AssetBundlesLoader::InstanceIfExists();
        const auto held = cache ? cache->GetItem(item.address) : nullptr;
        if (!held) {
            Fail(item, path, "the content cache dropped it");
            return false;
        }
        if (held->isError) {
            // A copy that was had but refused, not a failed download.
            const bool refused = !held->isNetworkError && !held->isHttpError;
            // When FetchAgain succeeds the item is neither ready nor failed, and the next Poll
            // looks at the new address. A network or HTTP error skips the retry and fails at once.
            if (!refused || !FetchAgain(item, path)) Fail(item, path, Brisko::ErrorText(*held));
            return false;
        }
        if (!held->ready) return false;
        if (!held->item) {
            Fail(item, path, "the cache holds no open package");
            return false;
        }
        item.decode = Plat::PackageLoadAllRequest::Start(held->item);
    }
    if (!item.decode->isDone()) return false;
    // One asset that does not decode refuses the whole package; no partial set is handed out.
    if (item.decode->failedCount() > 0) {
        // A copy in the data folder that does not decode goes, so that it is
        // fetched again.
        if (const std::string copy = DataFolderCopyOf(item.address); !copy.empty()) {
            std::error_code ec;
            std::filesystem::remove(copy, ec);
        }
        // Without the request, the next Poll goes back to the cache branch, which a second fetch
        // needs.
        item.decode.reset();
        Plat::Log::Error("Content package not loaded [{}]: its assets do not decode", Plat::SafePath::Printable(path));
        if (!FetchAgain(item, path)) Fail(item, path, "its assets do not decode");
        return false;
    }
    item.assets = item.decode->TakeAssets();
    item.decode.reset();
    item.ready = true;
    return true;
}

bool CachedBundleLoader::HasItem(std::string_view path, const void* caller)
{
    Item* item = Find(path);
    return item && std::find(item->callers.begin(), item->callers.end(), caller) != item->callers.end();
}

void CachedBundleLoader::UnloadItem(std::string_view path, const void* caller)
{
    auto it = items_.find(path);
    if (it == items_.end()) return;
    Item& item = it->second;
    // A caller that is not listed releases nothing, so it cannot drop another caller's hold.
    if (std::find(item.callers.begin(), item.callers.end(), caller) == item.callers.end()) return;
    std::erase(item.callers, caller);
    if (Brisko::AssetBundlesLoader* cache = Brisko::AssetBundlesLoader::InstanceIfExists())
        cache->UnloadItem(item.address, caller);
    // Erasing the item frees its assets, so pointers from FindAsset end here, as does the
    // reference above.
    if (item.callers.empty()) items_.erase(it);
}

// The cache's part fills 0 to 0.5 and decoding 0.5 to 0.99, so 1 is returned only for a ready
// item. A cache progress of 0.6 gives 0.3, and a decode progress of 0.5 gives 0.745. Not held by
// this caller, or failed, gives -1.
float CachedBundleLoader::GetProgress(std::string_view path, const void* caller)
{
    Item* item = Find(path);
    if (!item || !HasItem(path, caller) || item->failed) return -1.0f;
    if (Poll(*item, path)) return 1.0f;
    // Checked again because the Poll just made may have failed the item.
    if (item->failed) return -1.0f;
    if (item->decode) return 0.5f + 0.49f * item->decode->progress();
    Brisko::AssetBundlesLoader* cache = Brisko::AssetBundlesLoader::InstanceIfExists();
    const auto held = cache ? cache->GetItem(item->address) : nullptr;
    return held ? 0.5f * std::clamp(held->GetProgress(), 0.0f, 1.0f) : 0.0f;
}

const Plat::PackageAsset* CachedBundleLoader::FindAsset(std::string_view path, std::string_view name)
{
    Item* item = Find(path);
    if (!item || !item->ready) return nullptr;
    // The first asset of that name wins, and the pointer leads into the item's own list.
    for (const Plat::PackageAsset& a : item->assets)
        if (a.name == name) return &a;
    return nullptr;
}

Plat::SceneObject* CachedBundleLoader::CreateFirstSceneNode(std::string_view path, Plat::SceneObject& parent)
{
    Item* item = Find(path);
    if (!item || !item->ready) return nullptr;
    const std::string label = Plat::SafePath::Printable(path);
    for (const Plat::PackageAsset& a : item->assets) {
        if (a.type != Plat::PackageAssetType::Json) continue;
        // With exceptions turned off, bad JSON comes back as a discarded value, which is treated
        // like a tree that does not build.
        const nlohmann::json tree = nlohmann::json::parse(a.bytes.begin(), a.bytes.end(), nullptr, false);
        Plat::SceneObject* made =
            tree.is_discarded() ? nullptr : Plat::SceneFile::BuildObject(tree, parent.scene(), &parent, label);
        if (!made) Plat::Log::Error("Content package node tree does not build [{}]", label);
        // Returns after the first JSON asset even when it built nothing; later ones are not tried.
        return made;
    }
    Plat::Log::Error("Content package holds no node tree [{}]", label);
    return nullptr;
}

void CachedBundleLoader::WaitAll()
{
    // Within a round the first Poll may start a decode, Wait ends it and the second Poll collects
    // the assets. Further rounds serve items that went back to the cache. Poll never adds or
    // erases items, so the loop over the map stays valid.
    for (int round = 0; round < 3; ++round) {
        if (Brisko::AssetBundlesLoader* cache = Brisko::AssetBundlesLoader::InstanceIfExists()) {
            cache->source().WaitForOpens();
            cache->source().Update();
        }
        for (auto& [path, item] : items_) {
            Poll(item, path);
            if (item.decode) {
                item.decode->Wait();
                Poll(item, path);
            }
        }
    }
}

}  // namespace Caelix
