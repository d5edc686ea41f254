#pragma once
// BodyBundleLoader: the registry of the body texture packages, one entry per
// package file named "<platform>_<baseName>_<resolution>.bundle" (zip
// content packages, see ContentPackage). One live instance, made from the
// persistent template "BodyBundleLoader" on first use and kept across scene
// loads; the template lists the packages (by default those the texture
// converter wrote, from "Bodies/index.json" in the packed data).
//
// It picks for a body the package that fits the texture quality, keeps one
// shared automatic entry per body that follows the quality and swaps the
// package only once the replacement has loaded, falls back to the resident
// low-resolution package held by "preload", and sorts a loaded package's
// textures by name tokens into six-face sets (face i is cube face i) and
// single textures. At start, packages registered for download whose file is
// on the device become local entries, and the web entries left are dropped.
// Main thread only.

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "startup/base/BundleLoader.h"
#include "startup/content/ContentTexture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}
class TextureQuality;

class BodyBundleLoader : public Plat::Singleton<BodyBundleLoader> {
public:
    static constexpr const char* singletonTemplate = "BodyBundleLoader";
    // The converter's list of the packages it wrote, in the packed data.
    static constexpr const char* IndexPath = "Bodies/index.json";

    using Source = BundleLoader::BundleSource::Source;
    using Caller = BundleLoader::Caller;
    using Action = BundleLoader::Action;

    struct Tex1 {
        std::string name;
        Caelix::ContentTexturePtr texture;
    };

    struct Tex6 {
        enum class Type : int {
            Other = 0,
            Diffuse = 1,
            DiffuseNight = 2,
            DiffuseSurface = 3,
            Normal = 4,
            NormalSurface = 5,
            Specular = 6
        };
        static constexpr std::array<Type, 6> Types = {Type::Diffuse, Type::DiffuseNight,  Type::DiffuseSurface,
                                                      Type::Normal,  Type::NormalSurface, Type::Specular};
        static constexpr std::array<const char*, 6> TypeNames = {"dif", "difn", "difs", "nrm", "nrms", "spc"};
        static const char* EnumName(Type t);

        std::string name;
        Type type = Type::Other;
        std::array<Caelix::ContentTexturePtr, 6> textures;
    };

    struct BodyTextures {
        std::vector<Tex1> tex1;
        std::vector<Tex6> tex6;
        void Clear()
        {
            tex1.clear();
            tex6.clear();
        }
        // Sorts textures by their name tokens (resolution, map type, face).
        void CreateFromAssetsList(const std::vector<BundleLoader::Asset>& assets);
        const std::array<Caelix::ContentTexturePtr, 6>* GetTex6(Tex6::Type type) const;
        Caelix::ContentTexturePtr GetTex1(std::string_view name) const;
        // The token test: removes pattern from pending when it matches.
        static bool TakeToken(std::string& pending, std::string_view pattern);
    };

    // One package file. Other names than the pattern above leave platform
    // and baseName empty and resolution 0; a resolution that is not a
    // decimal integer reads -1.
    class BodyBundleSource : public BundleLoader::BundleSource {
    public:
        BodyBundleSource() = default;
        BodyBundleSource(std::string path, std::int64_t size, Source source);

        std::string baseName;
        std::string platform;
        int resolution = 0;
        BodyTextures textures;

        // Re-reads fileName, platform, baseName and resolution from path.
        void ParseFileName();
        void CreateLoader() override;
        void ProccessAssets(BundleLoader::Loader& loader) override;
        void ProcessClearComplete(BundleLoader::Loader& loader) override;
    };

    // The automatic entry of one body, shared by all its users.
    class BodyBundleAuto {
    public:
        explicit BodyBundleAuto(std::string baseName);
        ~BodyBundleAuto();
        BodyBundleAuto(const BodyBundleAuto&) = delete;
        BodyBundleAuto& operator=(const BodyBundleAuto&) = delete;

        std::string baseName;
        std::vector<Caller> callers;
        std::vector<Action> onLoads;
        int resolution = 0;
        // The chosen package's path (entries are found by path, so the
        // registry list may change under it); empty: none.
        std::string bundle;

        void Load(const Caller& caller, Action action);
        void Unload(const Caller& caller);
        void ClearOnLoad(const Caller& caller);
        bool IsFinished() const;
        BodyBundleSource* Chosen() const;
        // The chosen package when loaded, else the one it replaces while
        // that is still held, else the resident "preload" package.
        BodyBundleSource* GetLoadedBundle() const;
        const std::array<Caelix::ContentTexturePtr, 6>* GetTex6(Tex6::Type type) const;
        Caelix::ContentTexturePtr GetTex1(std::string_view name) const;
        void UpdateBundle();

    private:
        Caller EntryKey() const { return "auto:" + baseName; }
        void Completion();
        std::vector<std::string> held_;
        Plat::Ref<TextureQuality> quality_;
    };

    class BodyBundleQueueAuto : public BundleLoader::LoaderQueue {
    public:
        BodyBundleQueueAuto(Caller caller, Action onLoad) : LoaderQueue(std::move(caller), std::move(onLoad)) {}
        ~BodyBundleQueueAuto() override;

        bool callOnLoadForOtherResolutions = true;
        std::vector<BodyBundleAuto*> bundles;

        bool Add(const std::string& baseName);
        BundleLoader::Loader* Add(const std::string& filePath, Source source, int version, std::uint32_t crc) override;
        void Add(BundleLoader::Loader* loader) override;
        void Load() override;
        bool IsFinished() const override;
        float GetProgress(float& totalSize, float& loadedSize) const override;
        void Unload() override;
        void ClearOnLoad() override;
        void Clear() override;
        int GetFailedCount() const override;
        bool HasLoaders() const override { return !bundles.empty(); }
        int LoadersCount() const override { return static_cast<int>(bundles.size()); }

        const std::array<Caelix::ContentTexturePtr, 6>* GetTex6(std::string_view baseName, Tex6::Type type) const;
        Caelix::ContentTexturePtr GetTex1(std::string_view baseName, std::string_view name) const;

    private:
        // The entries in `bundles` belong to this registry: once it is gone
        // (a scene torn down, the service made anew) they are gone too, and
        // the queue forgets them instead of reading freed entries.
        bool EntriesAlive() const { return !bundles.empty() && owner_; }
        void ForgetDeadEntries()
        {
            if (!owner_) bundles.clear();
        }
        Plat::Ref<BodyBundleLoader> owner_;
    };

    class BodyBundleQueueManual : public BundleLoader::LoaderQueue {
    public:
        using LoaderQueue::Add;
        using LoaderQueue::LoaderQueue;
        void Add(const std::string& baseName, int resolution);
    };

    // Shared version stamp of every body package entry.
    static constexpr int version = 2;

    std::vector<BodyBundleSource> bundleSources;
    std::vector<std::unique_ptr<BodyBundleAuto>> bodyBundles;

    BodyBundleSource* GetBodyBundle(std::string_view baseName, int preferredResolution, bool createLoader);
    BodyBundleAuto* GetBodyBundleAuto(const std::string& baseName);
    bool HasBundle(std::string_view baseName) const;
    bool HasBundleLoaded(std::string_view baseName) const;
    BodyBundleSource* GetBodyBundlePreloaded(std::string_view baseName);
    BodyBundleSource* FindSource(std::string_view path);

    // Web entries whose file is packed with the app become StreamingAssets
    // entries, those found in the writable data folder PersistentData; others
    // stay web entries.
    void UpdateWebSourceIfLocalFileExists();
    // Drops every entry still registered for download (from the end of the
    // list).
    void RemoveWebSources();
    // Reads the converter's package list from the packed data; false when
    // there is none or it does not parse (logged).
    bool LoadIndex();
    // The package list's text ({"bundleSources": [...]}, the scene-file form
    // below): false, logged, when it does not parse; refused entries are
    // logged and skipped.
    static bool ParseIndex(std::string_view text, std::vector<BodyBundleSource>& out);

    // Scene-file form of the list: "bundleSources" as an array of
    // {"path": text, "size": integer, "source": 0..4 or its name}. Entries
    // with a path that is empty, absolute or climbs out ("..") are refused
    // (logged) and skipped.
    static void Describe(Plat::FieldList& fields);
    // True for a relative path without "..", backslashes or NUL.
    static bool IsSafeRelativePath(std::string_view path);
    static int CurrentResolution();
};
