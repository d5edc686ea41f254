#pragma once
// BodyBundleLoader: the registry of the body texture packages, one entry per
// package file (path relative to the content root, byte size, where it comes
// from). One live instance, made from the persistent template
// "BodyBundleLoader" on first use and kept across scene loads; the template
// lists the packages.
//
// This holds the registry and the start-up source switch: packages that were
// registered for download but already exist on the device (packed with the
// app, or downloaded earlier into the data folder) become local entries, and
// the web entries that are left are dropped. Loading and the per-body
// automatic entries belong to the content loader.
// Main thread only.

#include "platform/core/Singleton.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

class BodyBundleLoader : public Plat::Singleton<BodyBundleLoader> {
public:
    static constexpr const char* singletonTemplate = "BodyBundleLoader";

    // Where a package file is read from.
    enum class Source : int { StreamingAssets = 0, PersistentData = 1, DownloadFromHomepage = 2, DownloadFromCloud = 3 };

    // One package file. The file name is "<platform>_<baseName>_<resolution>"
    // followed by ".bundle"; other names leave platform and baseName empty and
    // resolution 0, a resolution that is not a decimal integer reads -1.
    struct BodyBundleSource {
        BodyBundleSource() = default;
        BodyBundleSource(std::string path, std::int64_t size, Source source);

        std::string path;
        std::int64_t size = 0;
        Source source = Source::StreamingAssets;
        std::string fileName;
        std::string baseName;
        std::string platform;
        int resolution = 0;

        bool IsWebSource() const
        {
            return source == Source::DownloadFromHomepage || source == Source::DownloadFromCloud;
        }
        // Re-reads fileName, platform, baseName and resolution from path.
        void ParseFileName();
    };

    // Shared version stamp of every body package entry.
    static constexpr int version = 2;

    std::vector<BodyBundleSource> bundleSources;

    // Web entries whose file is packed with the app become StreamingAssets
    // entries, those found in the writable data folder PersistentData; others
    // stay web entries.
    void UpdateWebSourceIfLocalFileExists();
    // Drops every entry still registered for download (from the end of the
    // list).
    void RemoveWebSources();

    // Scene-file form of the list: "bundleSources" as an array of
    // {"path": text, "size": integer, "source": 0..3 or its name}. Entries
    // with a path that is empty, absolute or climbs out ("..") are refused
    // (logged) and skipped.
    static void Describe(Plat::FieldList& fields);
    // True for a relative path without "..", backslashes or NUL.
    static bool IsSafeRelativePath(std::string_view path);
};
