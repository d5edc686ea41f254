#pragma once

#include "platform/storage/PrefStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace Plat {

// The app's preference store: static calls on one process-wide PrefStore.
// By default the store is the file "prefs.sqlite" in the data folder, opened
// on first use; the test host installs an in-memory store with SetStore.
// Semantics of each call are those of PrefStore. Main thread only.
struct PlayerPrefs {
    static constexpr const char* FileName = "prefs.sqlite";

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f)
    {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {})
    {
        return Store().GetString(key, defaultValue);
    }
    static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
    static void Save() { Store().Save(); }

    // The store in use, opened on first use.
    static PrefStore& Store();
    // Replaces the store (tests: PrefStore::OpenInMemory()); null restores
    // the default file store, reopened on next use.
    static void SetStore(std::unique_ptr<PrefStore> store);
};

}  // namespace Plat
