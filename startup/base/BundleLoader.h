#pragma once
// BundleLoader: opens content packages that lie on the device (packed with
// the app, or downloaded earlier into the writable data folder) and loads
// their assets over frames: the file is opened and checked, then every
// asset read and decoded, on worker threads; the main thread polls once per
// frame and sends the decoded images to the device band by band within a
// small time budget per frame; the package is loaded once every texture is
// complete. One loader per package file, reused for the life of the
// service; callers are counted by key, and a package nobody uses is
// released no sooner than 1 s after its last caller left, at most one per
// frame. The caller "preload" is resident. It never downloads.
// Single-instance service (template "BundleLoader"). Main thread only.

#include "platform/core/Singleton.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/PackageRequests.h"
#include "startup/content/ContentTexture.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BundleLoader : public Plat::Singleton<BundleLoader> {
public:
    static constexpr const char* singletonTemplate = "BundleLoader";
    // Time the main thread may spend sending textures in one frame: bands
    // of rows go on while the next one (as long as the last) still fits (at
    // least one a frame), so that no frame holds a whole picture's upload.
    // The device makes each texture's storage first, possibly on a thread
    // of its own; sending waits for it from frame to frame.
    static constexpr double TextureBudgetSeconds = 0.0006;
    // Where frames take longer (a slow machine, a software renderer, a
    // busy system), the budget grows with them, to this share of the last
    // frame's time, up to TextureBudgetMaxSeconds: sending keeps the same
    // small part of each frame, and a picture does not take ten times as
    // many seconds to arrive because each frame takes ten times as long.
    static constexpr double TextureBudgetFrameShare = 0.04;
    static constexpr double TextureBudgetMaxSeconds = 0.008;
    // The budget for a frame that followed the last one by frameSeconds.
    static double TextureBudget(double frameSeconds);

    enum class Status : int { Loading = 0, Finished = 1 };
    enum class LoadQueueManage : int { LoadImmediate = 0, LoadNewOnFrame = 1, LoadNewOnFinishPrevious = 2 };

    // A caller key: any text; objects use CallerKey(this).
    using Caller = std::string;
    static Caller CallerKey(const void* object);
    using Action = std::function<void()>;

    // One loaded asset: a texture, or the raw bytes of another type.
    struct Asset {
        std::string name;
        Plat::PackageAssetType type = Plat::PackageAssetType::Texture;
        Caelix::ContentTexturePtr texture;
        std::vector<std::uint8_t> bytes;
    };

    class BundleSource;

    class Loader {
    public:
        static constexpr const char* PreloadID = "preload";
        enum class Status : int {
            None = 0,
            DownloadPending = 1,
            Downloading = 2,
            Loading = 3,
            Loaded = 4,
            Failed = 5,
            ClearPending = 6,
            ClearPendingSafe = 7
        };

        std::string filePath;
        int version = 1;
        std::uint32_t crc = 0;
        std::string url;
        std::vector<Action> onLoad;
        std::vector<Caller> callers;
        std::function<void(Loader&)> processAssets;
        std::function<void(Loader&)> processClearComplete;
        float progressDownload = 0.0f;
        float progressLoad = 0.0f;
        float fileSize = -1.0f;
        Status status = Status::None;
        std::shared_ptr<Plat::PackageOpenRequest> openRequest;
        std::shared_ptr<Plat::ContentPackage> package;
        std::shared_ptr<Plat::PackageLoadAllRequest> loadAllRequest;
        std::vector<Asset> assets;
        int source = 0;  // BundleSource::Source
        float unloadRequestStartTime = 0.0f;

        bool loading() const
        {
            return status == Status::DownloadPending || status == Status::Downloading || status == Status::Loading;
        }
        bool finished() const { return status == Status::None || status == Status::Loaded || status == Status::Failed; }
        bool loaded() const { return status == Status::Loaded; }
        float progress() const { return progressDownload * 0.9f + progressLoad * 0.1f; }
        bool isPreload() const;
        bool isPreloadOnly() const { return callers.size() == 1 && callers[0] == PreloadID; }

        void Load(const Caller& caller, Action action);
        void Unload(const Caller& caller);
        void Unload();
        void ClearOnLoad(const Caller& caller);
        void OnFrame();
        bool ClearCheck();
        void UpdateURL();

        static std::string GenerateURL(std::string_view filePath, int source);

    private:
        void RunActions();
        void Fail();
        void LastCallerLeft();
        void Release();
        // Decoded assets still to be made into textures.
        std::vector<Plat::PackageAsset> pending_;
        std::size_t pendingNext_ = 0;
        // Textures made and not yet sent whole: the one being sent first,
        // then the one made ahead.
        std::deque<Caelix::ContentTexturePtr> sending_;
        bool assetsReady_ = false;
    };

    class BundleSource {
    public:
        enum class Source : int {
            Default = 0,
            StreamingAssets = 1,
            PersistentData = 2,
            DownloadFromHomepage = 3,
            DownloadFromCloud = 4
        };
        static const char* SourceName(Source s);

        BundleSource() = default;
        BundleSource(std::string path, std::int64_t sizeBytes, Source source, int version = 1);
        virtual ~BundleSource() = default;

        std::string fileName;
        std::string path;
        std::uint32_t crc = 0;
        int version = 1;
        Loader* loader = nullptr;
        std::int64_t size = 0;
        float fileSize = 0.0f;  // megabytes
        Source source = Source::StreamingAssets;

        bool IsWebSource() const
        {
            return source == Source::DownloadFromHomepage || source == Source::DownloadFromCloud;
        }
        // Gets or makes the service's loader (once); the loader's process
        // actions call this entry's, so the entry must stay where it is.
        virtual void CreateLoader();
        std::string GenerateURL() const { return Loader::GenerateURL(path, static_cast<int>(source)); }
        void UpdateURL();
        bool loaded() const { return loader && loader->loaded(); }
        bool finished() const { return !loader || loader->finished(); }

        virtual void ProccessAssets(Loader& loader);
        virtual void ProcessClearComplete(Loader& loader) { (void)loader; }

    protected:
        // Sets the loader's fields and binds its process actions to process.
        void AttachLoader(Loader* l, std::function<void(Loader&)> process, std::function<void(Loader&)> clear);
    };

    class LoaderQueue {
    public:
        LoaderQueue(Caller caller, Action onLoad);
        virtual ~LoaderQueue();
        LoaderQueue(const LoaderQueue&) = delete;
        LoaderQueue& operator=(const LoaderQueue&) = delete;

        Caller caller;
        std::vector<Loader*> loaders;
        Action onLoad;

        virtual Loader* Add(const std::string& filePath, BundleSource::Source source, int version, std::uint32_t crc);
        virtual void Add(Loader* loader);
        virtual void Load();
        virtual bool IsFinished() const;
        virtual float GetProgress(float& totalSize, float& loadedSize) const;
        float GetProgress() const
        {
            float t = 0.0f, l = 0.0f;
            return GetProgress(t, l);
        }
        virtual void Unload();
        virtual void ClearOnLoad();
        virtual void ChangeOnLoad(Action action) { onLoad = std::move(action); }
        virtual void Clear();
        virtual int GetFailedCount() const;
        virtual bool HasLoaders() const { return !loaders.empty(); }
        virtual int LoadersCount() const { return static_cast<int>(loaders.size()); }

    protected:
        void CompletionCheck();
        // Ties the queue's actions to its life: they do nothing once it is gone.
        std::shared_ptr<LoaderQueue*> alive_ = std::make_shared<LoaderQueue*>(this);
        Action CompletionAction();
    };

    Status status = Status::Finished;
    LoadQueueManage loadQueueManage = LoadQueueManage::LoadNewOnFinishPrevious;
    std::vector<std::unique_ptr<Loader>> loaders;

    void Load(const std::string& filePath, BundleSource::Source source, const Caller& caller, Action action);
    void Unload(const std::string& filePath, const Caller& caller);
    Loader* GetLoader(std::string_view filePath) const;
    Loader* GetOrCreateLoader(const std::string& filePath, BundleSource::Source source, int version, std::uint32_t crc);

    void Update() override { OnFrame(); }
    void OnFrame();
};
