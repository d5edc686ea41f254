/*
 * Opens the package at `source`, takes its first asset and builds the scene object it describes
 * below this component's own object. The work runs once, in Start, as a chain of checks in which a
 * failed step returns early, so `built` is set only when the whole chain has succeeded.
 */
#include "startup/content/SBundleTester.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/SafePath.h"

#include <nlohmann/json.hpp>

namespace Caelix {

void SBundleTester::Start()
{
    const auto package = Plat::ContentPackage::OpenFile(source);
    if (!package) {
        Plat::Log::Error("SBundleTester : could not open the package [{}]", Plat::SafePath::Printable(source));
        return;
    }
    if (package->assets().empty()) {
        Plat::Log::Warning("SBundleTester : the package holds no asset [{}]", Plat::SafePath::Printable(source));
        return;
    }
    Plat::PackageAsset asset;
    if (!package->LoadAsset(0, asset)) return;
    if (asset.type != Plat::PackageAssetType::Json) {
        Plat::Log::Warning("SBundleTester : the first asset [{}] is a {}, not an object description", asset.name,
                           Plat::ContentPackage::TypeName(asset.type));
        return;
    }
    // Exceptions are turned off here, so bad JSON comes back as a discarded value. is_object() is
    // false for that as for a JSON array, and both end in the error below without BuildObject
    // being called.
    const nlohmann::json object = nlohmann::json::parse(asset.bytes.begin(), asset.bytes.end(), nullptr, false);
    Plat::SceneObject* made = object.is_object()
                                  ? Plat::SceneFile::BuildObject(object, sceneObject().scene(), &sceneObject(), source)
                                  : nullptr;
    if (!made) {
        Plat::Log::Error("SBundleTester : the first asset [{}] is no object description", asset.name);
        return;
    }
    built = made;
}

void SBundleTester::Describe(Plat::FieldList& f) { f.Add("source", &SBundleTester::source); }

}  // namespace Caelix
