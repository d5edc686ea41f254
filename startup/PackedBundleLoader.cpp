/*
 * Loads content packages from local files on worker threads and hands their assets to callers on
 * the main thread. LoadItem finds the file, starts the worker and records the caller; its Poll, or
 * that of GetProgress, later moves the finished result into the item. FindAsset and
 * CreateFirstSceneNode do not poll and return null until that has happened. UnloadItem gives up a
 * caller's hold.
 */
#include "startup/PackedBundleLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "startup/content/CaelixBundles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace Caelix {

PackedBundleLoader::~PackedBundleLoader() { WaitAll(); }

void PackedBundleLoader::WaitAll()
{
    for (auto& [path, item] : items_)
        if (item.pending.valid()) item.pending.wait();
}

PackedBundleLoader::Loaded PackedBundleLoader::Load(std::string file)
{
    Loaded out;
    std::shared_ptr<Plat::ContentPackage> package = Plat::ContentPackage::OpenFile(file);
    if (!package) return out;
    out.assets.resize(package->assets().size());
    // All or nothing: one asset that fails to load yields an empty result with ok false, so no
    // item becomes ready with some assets missing.
    for (std::size_t i = 0; i < package->assets().size(); ++i)
        if (!package->LoadAsset(i, out.assets[i])) return Loaded{};
    out.ok = true;
    return out;
}

PackedBundleLoader::Item* PackedBundleLoader::Find(std::string_view path)
{
    auto it = items_.find(path);
    return it == items_.end() ? nullptr : &it->second;
}

bool PackedBundleLoader::Poll(Item& item, std::string_view path)
{
    if (item.loaded) return true;
    if (item.failed || !item.pending.valid()) return false;
    // A wait of zero seconds asks for the state without blocking the frame. The get below empties
    // the future, so the result is taken once and pending is no longer valid from then on.
    if (item.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Loaded result = item.pending.get();
    if (!result.ok) {
        item.failed = true;
        Plat::Log::Error("Content package not loaded [{}]", std::string(path));
        return false;
    }
    item.loaded = std::make_shared<Loaded>(std::move(result));
    return true;
}

bool PackedBundleLoader::LoadItem(std::string_view path, const void* caller)
{
    Item* item = Find(path);
    if (!item) {
        // Both folders refuse paths that leave them.
        std::string file;
        for (const auto source : {CaelixBundles::Source::StreamingAssets, CaelixBundles::Source::PersistentData}) {
            std::string candidate = CaelixBundles::FilePath(path, source);
            std::error_code ec;
            if (!candidate.empty() && std::filesystem::is_regular_file(candidate, ec)) {
                file = std::move(candidate);
                break;
            }
        }
        Item fresh;
        if (file.empty()) {
            Plat::Log::Error("Content package has no local copy [{}]", std::string(path));
            // The failure is kept as an item, so callers asking again each frame get false without
            // a new search or log line. It goes with its last caller, and a later LoadItem
            // searches again.
            fresh.failed = true;
        } else {
            fresh.pending = std::async(std::launch::async, &PackedBundleLoader::Load, file);
        }
        item = &items_.emplace(std::string(path), std::move(fresh)).first->second;
    }
    if (std::find(item->callers.begin(), item->callers.end(), caller) == item->callers.end())
        item->callers.push_back(caller);
    return Poll(*item, path);
}

bool PackedBundleLoader::HasItem(std::string_view path, const void* caller)
{
    Item* item = Find(path);
    return item && std::find(item->callers.begin(), item->callers.end(), caller) != item->callers.end();
}

void PackedBundleLoader::UnloadItem(std::string_view path, const void* caller)
{
    auto it = items_.find(path);
    if (it == items_.end()) return;
    std::erase(it->second.callers, caller);
    // An item still loading stays until its worker ends (its result is then dropped with it).
    if (it->second.callers.empty() && !(it->second.pending.valid())) items_.erase(it);
}

float PackedBundleLoader::GetProgress(std::string_view path, const void* caller)
{
    Item* item = Find(path);
    if (!item || !HasItem(path, caller)) return -1.0f;
    // -1 stands for an item this caller does not hold or one that has failed, 0 for loading and 1
    // for ready; there are no values between.
    if (item->failed) return -1.0f;
    return Poll(*item, path) ? 1.0f : 0.0f;
}

const Plat::PackageAsset* PackedBundleLoader::FindAsset(std::string_view path, std::string_view name)
{
    Item* item = Find(path);
    if (!item || !item->loaded) return nullptr;
    // The pointer leads into the item's own asset list and holds as long as the item does, so a
    // caller must not use it after giving up its hold.
    for (const Plat::PackageAsset& a : item->loaded->assets)
        if (a.name == name) return &a;
    return nullptr;
}

Plat::SceneObject* PackedBundleLoader::CreateFirstSceneNode(std::string_view path, Plat::SceneObject& parent)
{
    Item* item = Find(path);
    if (!item || !item->loaded) return nullptr;
    for (const Plat::PackageAsset& a : item->loaded->assets) {
        if (a.type != Plat::PackageAssetType::Json) continue;
        // Parsing with exceptions off gives a discarded value for broken text. The first Json
        // asset decides: if it does not build, null is returned and later ones are not tried.
        const nlohmann::json tree = nlohmann::json::parse(a.bytes.begin(), a.bytes.end(), nullptr, false);
        Plat::SceneObject* made =
            tree.is_discarded() ? nullptr : Plat::SceneFile::BuildObject(tree, parent.scene(), &parent, path);
        if (!made) Plat::Log::Error("Content package node tree does not build [{}]", std::string(path));
        return made;
    }
    Plat::Log::Error("Content package holds no node tree [{}]", std::string(path));
    return nullptr;
}

}  // namespace Caelix
