/*
 * Opens the process-wide preference store on first use and keeps it in a function-local static
 * shared by Store and SetStore.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/storage/DataFolder.h"
#include "platform/core/Log.h"

namespace Plat {

namespace {

std::unique_ptr<PrefStore>& Current()
{
    static std::unique_ptr<PrefStore> store;
    return store;
}

}  // namespace

PrefStore& PlayerPrefs::Store()
{
    std::unique_ptr<PrefStore>& store = Current();
    // Null means not opened yet, which is also how SetStore(nullptr) brings the default back.
    // References from earlier Store calls dangle after a replacement.
    if (!store) {
        const std::filesystem::path folder = DataFolder::Path();
        if (folder.empty()) {
            Log::Error("Preferences: no data folder; values are kept in memory only");
            store = PrefStore::OpenInMemory();
        } else {
            store = PrefStore::OpenFile(folder / FileName);
        }
    }
    return *store;
}

void PlayerPrefs::SetStore(std::unique_ptr<PrefStore> store) { Current() = std::move(store); }

}  // namespace Plat
