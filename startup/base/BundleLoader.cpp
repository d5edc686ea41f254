/*
 * Takes packages from file to finished textures through a state machine polled once per frame.
 * Loader::Load records a caller and queues the loader, BundleLoader::OnFrame starts queued loaders
 * as loadQueueManage allows, and Loader::OnFrame opens, decodes, uploads and then notifies. After
 * the last caller leaves, the loader passes through ClearPending and ClearPendingSafe to Release;
 * a caller that returns before then picks up the work already done. BundleSource hooks a registry
 * entry to its loader, and LoaderQueue handles several loaders under one caller key. Both hold raw
 * pointers, which rely on loaders staying in the service's list after Release.
 */
#include "startup/base/BundleLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/storage/SafePath.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/CompactMap.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using Caelix::CaelixBundles;

// The key is the object's address as text, so it identifies the object only while it lives: unload
// with it before the object goes, or a later object at the same address shares the key.
BundleLoader::Caller BundleLoader::CallerKey(const void* object)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "obj:%p", object);
    return buf;
}

// ---------------------------------------------------------------- loader

bool BundleLoader::Loader::isPreload() const
{
    return std::find(callers.begin(), callers.end(), Caller(PreloadID)) != callers.end();
}

std::string BundleLoader::Loader::GenerateURL(std::string_view filePath, int source)
{
    // Default and DownloadFromHomepage end in the error below with an empty URL. DownloadFromCloud
    // gets a URL, but OnFrame still fails such a loader instead of opening it.
    switch (static_cast<BundleSource::Source>(source)) {
    case BundleSource::Source::StreamingAssets:
        return CaelixBundles::GetPath(filePath, CaelixBundles::Source::StreamingAssets);
    case BundleSource::Source::PersistentData:
        return CaelixBundles::GetPath(filePath, CaelixBundles::Source::PersistentData);
    case BundleSource::Source::DownloadFromCloud: return CaelixBundles::GetPath(filePath, CaelixBundles::Source::Cloud);
    default: break;
    }
    Plat::Log::Error(std::string("error creating asset download url : Source[") +
                     BundleSource::SourceName(static_cast<BundleSource::Source>(source)) +
                     "] is not allowed for Mobile Platform");
    return {};
}

void BundleLoader::Loader::UpdateURL() { url = GenerateURL(filePath, source); }

// callers and onLoad are parallel: index i in one belongs to index i in the other, so they must
// grow and shrink together. A key that is already present gets its action replaced and is not
// counted twice, so one Unload ends it however often it loaded.
void BundleLoader::Loader::Load(const Caller& caller, Action action)
{
    const auto it = std::find(callers.begin(), callers.end(), caller);
    if (it == callers.end()) {
        callers.push_back(caller);
        onLoad.push_back(action);
    } else {
        onLoad[static_cast<std::size_t>(it - callers.begin())] = action;
    }
    switch (status) {
    // Requests, package and assets are still held while clearing, so a caller coming back goes
    // through the queue again but OnFrame finds the work done or partly done and continues from
    // there.
    case Status::None:
    case Status::ClearPending:
    case Status::ClearPendingSafe: status = Status::DownloadPending; break;
    // Here the action runs inside this call, before Load returns. A failed loader is not tried
    // again while it has callers; they must all leave first.
    case Status::Loaded:
    case Status::Failed:
        if (action) action();
        break;
    default: break;
    }
}

void BundleLoader::Loader::LastCallerLeft()
{
    status = Status::ClearPending;
    unloadRequestStartTime = Plat::Time::time();
    progressDownload = 0.0f;
    progressLoad = 0.0f;
}

void BundleLoader::Loader::Unload(const Caller& caller)
{
    const auto it = std::find(callers.begin(), callers.end(), caller);
    // An unknown key must not reach LastCallerLeft, which would restart the waiting time of a
    // loader that is already clearing.
    if (it == callers.end()) return;
    onLoad.erase(onLoad.begin() + (it - callers.begin()));
    callers.erase(it);
    if (callers.empty()) LastCallerLeft();
}

void BundleLoader::Loader::Unload()
{
    // Going backwards, an erase moves only elements that were already visited, so no index is
    // skipped.
    for (std::size_t i = callers.size(); i-- > 0;) {
        if (callers[i] == PreloadID) continue;
        callers.erase(callers.begin() + static_cast<std::ptrdiff_t>(i));
        onLoad.erase(onLoad.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (callers.empty()) LastCallerLeft();
}

// Only the action is blanked. The slot stays, which keeps the two vectors aligned and the caller
// counted, so the package remains in use.
void BundleLoader::Loader::ClearOnLoad(const Caller& caller)
{
    const auto it = std::find(callers.begin(), callers.end(), caller);
    if (it != callers.end()) onLoad[static_cast<std::size_t>(it - callers.begin())] = nullptr;
}

double BundleLoader::TextureBudget(double frameSeconds)
{
    // Written as a negation so that NaN also takes the minimum. A frame of 0.1 s gives 0.1 * 0.04
    // = 0.004 s; one of 0.01 s would give 0.0004 and is raised to 0.0006; one of 0.3 s would give
    // 0.012 and is cut to 0.008.
    if (!(frameSeconds > 0.0)) return TextureBudgetSeconds;
    return std::clamp(frameSeconds * TextureBudgetFrameShare, TextureBudgetSeconds, TextureBudgetMaxSeconds);
}

void BundleLoader::Loader::RunActions()
{
    // An action may call Load, Unload or ClearOnLoad on this loader, which can move the vector or
    // overwrite the function being run. Hence the index, the size read again on each pass, and the
    // copy.
    for (std::size_t i = 0; i < onLoad.size(); ++i) {
        Action a = onLoad[i];
        if (a) a();
    }
}

// Callers' actions run on failure too, so they have to look at the status to tell the outcomes
// apart. It is set first so that they, and a queue's IsFinished, see Failed.
void BundleLoader::Loader::Fail()
{
    status = Status::Failed;
    RunActions();
}

void BundleLoader::Loader::OnFrame()
{
    if (status == Status::Downloading) {
        // A null openRequest means the file has not been asked for yet. url and source are read
        // only in this block; later frames just poll the request.
        if (!openRequest) {
            const auto s = static_cast<BundleSource::Source>(source);
            if (s != BundleSource::Source::StreamingAssets && s != BundleSource::Source::PersistentData) {
                Plat::Log::Info(std::string("warning bundle loader will not load data from source[") +
                                BundleSource::SourceName(s) + "]");
                Fail();
                return;
            }
            if (!CaelixBundles::CheckIfLocalFileExistsFromURL(url)) {
                Plat::Log::Error("trying to load local bundle file that does not exist : path[" +
                                 Plat::SafePath::Printable(url) + "]");
                Fail();
                return;
            }
            const std::string file = CaelixBundles::FilePath(CaelixBundles::GetLocalPathFromURL(url),
                                                             s == BundleSource::Source::StreamingAssets
                                                                 ? CaelixBundles::Source::StreamingAssets
                                                                 : CaelixBundles::Source::PersistentData);
            if (file.empty()) {
                Fail();
                return;
            }
            openRequest = Plat::PackageOpenRequest::Start(file);
        }
        progressDownload = openRequest->progress();
        if (!openRequest->isDone()) return;
        progressDownload = 1.0f;
        if (!package) package = openRequest->package();
        if (!package) {
            Fail();
            return;
        }
        if (!loadAllRequest) {
            // A device that keeps compact maps in blocks is given them
            // encoded on the loading threads, not on this one.
            const Plat::GfxDevice* d = Plat::GfxDevice::Current();
            std::function<void(Plat::PackageAsset&)> prepare;
            if (d && d->KeepsCompactMapsInBlocks()) {
                const bool normals = d->KeepsNormalMapsInBlocks();
                // normals is captured by value because the function runs on worker threads after
                // this call has returned.
                prepare = [normals](Plat::PackageAsset& a) {
                    if (a.type == Plat::PackageAssetType::Texture) Caelix::EncodeCompactMap(a.name, a.image, normals);
                };
            }
            loadAllRequest = Plat::PackageLoadAllRequest::Start(package, std::move(prepare));
        }
        status = Status::Loading;
    }
    if (status == Status::Loading) {
        if (!assetsReady_) {
            progressLoad = loadAllRequest->progress() * 0.5f;
            if (!loadAllRequest->isDone()) return;
            // The assets are taken from the request once. pending_ keeps its length while
            // pendingNext_ moves through it, so on later frames this condition is false and
            // sending resumes where it stopped.
            if (pending_.empty() && pendingNext_ == 0) pending_ = loadAllRequest->TakeAssets();
            // Textures are sent to the device on the main thread, a band of
            // rows at a time within a budget per frame (at least one step).
            // The texture after the one being sent is made ahead, so that a
            // device making storage on a thread of its own has it ready when
            // its turn comes. A step that would pass the budget waits for the
            // next frame.
            const double budget = TextureBudget(Plat::Time::unscaledDeltaTime());
            const auto start = std::chrono::steady_clock::now();
            auto stepStart = start;
            for (;;) {
                // One pass is one step: make an asset while fewer than two textures are waiting,
                // otherwise send a slice of the front one. With three large textures, the first
                // two are made, the first is sent whole and popped, and only then is the third
                // made.
                if (sending_.size() < 2 && pendingNext_ < pending_.size()) {
                    Plat::PackageAsset& a = pending_[pendingNext_++];
                    Asset out;
                    out.name = a.name;
                    out.type = a.type;
                    if (a.type == Plat::PackageAssetType::Texture) {
                        out.texture = Caelix::ContentTexture::CreateSliced(a.name, std::move(a.image));
                        // The same texture is held by assets and sending_, so it is listed before
                        // its rows have arrived. It is complete only once the loader reaches
                        // Loaded.
                        if (!out.texture->complete()) sending_.push_back(out.texture);
                    } else {
                        out.bytes = std::move(a.bytes);
                    }
                    assets.push_back(std::move(out));
                } else if (!sending_.empty()) {
                    // The device may still be making its storage elsewhere.
                    if (!sending_.front()->storageReady()) break;
                    if (sending_.front()->UploadNextSlice()) sending_.pop_front();
                } else {
                    break;
                }
                const auto now = std::chrono::steady_clock::now();
                const std::chrono::duration<double> spent = now - start, step = now - stepStart;
                stepStart = now;
                // The next step is assumed to take as long as the last. With a budget of 0.6 ms
                // and steps of 0.25 ms, the first gives 0.25 + 0.25 = 0.5 and goes on, the second
                // gives 0.5 + 0.25 = 0.75 and stops.
                if (spent.count() + step.count() > budget) break;
            }
            // An empty package would divide by zero, hence the separate case. The count is of
            // assets made, not sent: 3 of 4 give 0.5 + 0.375 = 0.875, and the value can reach 1
            // while the last textures are still being sent.
            progressLoad = pending_.empty()
                               ? 1.0f
                               : 0.5f + 0.5f * static_cast<float>(pendingNext_) / static_cast<float>(pending_.size());
            if (!sending_.empty() || pendingNext_ < pending_.size()) return;
            pending_.clear();
            pendingNext_ = 0;
            // Stays set until Release, so a caller returning during clearing gets to Loaded
            // without a second upload, and processAssets runs again.
            assetsReady_ = true;
        }
        progressLoad = 1.0f;
        // The status changes before the hook and the actions so that both see a loaded package,
        // and the hook goes first so that the actions find its results in place.
        status = Status::Loaded;
        if (processAssets) processAssets(*this);
        RunActions();
        return;
    }
    // Worker requests that are still running are left to finish; only then may Release drop them
    // and the package.
    if (status == Status::ClearPending) {
        const bool openDone = !openRequest || openRequest->isDone();
        const bool loadDone = !loadAllRequest || loadAllRequest->isDone();
        if (openDone && loadDone) status = Status::ClearPendingSafe;
    }
}

// The time is measured from the moment the last caller left: gone at 10.0, the package can be
// released at the first check after 11.0. The return value lets the service stop after one
// release.
bool BundleLoader::Loader::ClearCheck()
{
    if (status != Status::ClearPendingSafe || !(Plat::Time::time() > unloadRequestStartTime + 1.0f)) return false;
    Release();
    return true;
}

// Empties the loader but keeps its path, URL and hooks, so the same object can load again. The
// clear hook runs last and finds the status None and no assets.
void BundleLoader::Loader::Release()
{
    status = Status::None;
    loadAllRequest.reset();
    assets.clear();
    pending_.clear();
    pendingNext_ = 0;
    sending_.clear();
    assetsReady_ = false;
    package.reset();
    openRequest.reset();
    if (processClearComplete) processClearComplete(*this);
}

// ---------------------------------------------------------------- service

void BundleLoader::Load(const std::string& filePath, BundleSource::Source source, const Caller& caller, Action action)
{
    // Source, version 1 and crc 0 matter only when the path has no loader yet; an existing one
    // keeps its own values.
    GetOrCreateLoader(filePath, source, 1, 0)->Load(caller, std::move(action));
}

void BundleLoader::Unload(const std::string& filePath, const Caller& caller)
{
    if (Loader* l = GetLoader(filePath)) l->Unload(caller);
}

BundleLoader::Loader* BundleLoader::GetLoader(std::string_view filePath) const
{
    for (const auto& l : loaders) {
        if (l->filePath == filePath) return l.get();
    }
    return nullptr;
}

// Loaders are matched by the exact path text. They are held through unique_ptr, so pointers handed
// out earlier stay good when the vector grows.
BundleLoader::Loader* BundleLoader::GetOrCreateLoader(const std::string& filePath, BundleSource::Source source,
                                                      int version, std::uint32_t crc)
{
    if (Loader* l = GetLoader(filePath)) return l;
    auto l = std::make_unique<Loader>();
    l->filePath = filePath;
    l->source = static_cast<int>(source);
    l->version = version;
    l->crc = crc;
    l->UpdateURL();
    loaders.push_back(std::move(l));
    return loaders.back().get();
}

void BundleLoader::OnFrame()
{
    using S = Loader::Status;
    auto firstPending = [&]() -> Loader* {
        for (const auto& l : loaders) {
            if (l->status == S::DownloadPending) return l.get();
        }
        return nullptr;
    };
    switch (loadQueueManage) {
    case LoadQueueManage::LoadImmediate:
        for (const auto& l : loaders) {
            if (l->status == S::DownloadPending) l->status = S::Downloading;
        }
        break;
    case LoadQueueManage::LoadNewOnFrame:
        if (Loader* l = firstPending()) l->status = S::Downloading;
        break;
    // This check comes before the loaders are stepped, so the next package starts on the frame
    // after the previous one finished or failed.
    case LoadQueueManage::LoadNewOnFinishPrevious: {
        const bool busy = std::any_of(loaders.begin(), loaders.end(), [](const auto& l) {
            return l->status == S::Downloading || l->status == S::Loading;
        });
        if (!busy) {
            if (Loader* l = firstPending()) l->status = S::Downloading;
        }
        break;
    }
    }
    // Worked out before the loaders advance, so it still says Loading on the frame in which the
    // last one completes.
    status = Status::Finished;
    for (const auto& l : loaders) {
        if (l->loading()) status = Status::Loading;
    }
    // Loads advance once per frame: while any is under way, frames follow
    // each other at the frame rate even in a still window (they are stepped,
    // not drawn), so a queue of loads does not wait for events.
    if (status == Status::Loading) Plat::Redraw::KeepStepping();
    // Hooks and actions run from here may add loaders, which would invalidate iterators; indexes
    // with the size read again allow for that.
    for (std::size_t i = 0; i < loaders.size(); ++i) loaders[i]->OnFrame();
    for (std::size_t i = 0; i < loaders.size(); ++i) {
        if (loaders[i]->ClearCheck()) break;
    }
}

// ---------------------------------------------------------------- sources

const char* BundleLoader::BundleSource::SourceName(Source s)
{
    // Loader::source is a plain int cast back to the enum, so a number outside the list can arrive
    // here and falls through to "Unknown".
    switch (s) {
    case Source::Default: return "Default";
    case Source::StreamingAssets: return "StreamingAssets";
    case Source::PersistentData: return "PersistentData";
    case Source::DownloadFromHomepage: return "DownloadFromHomepage";
    case Source::DownloadFromCloud: return "DownloadFromCloud";
    }
    return "Unknown";
}

// Sizes become decimal megabytes: 2500000 bytes give 2.5. fileName is declared before path and so
// is set in the body, once path holds its text; "a/b.pkg" gives "b.pkg", and a path without a
// slash is used whole.
BundleLoader::BundleSource::BundleSource(std::string p, std::int64_t sizeBytes, Source s, int v)
    : path(std::move(p)), version(v), size(sizeBytes), fileSize(static_cast<float>(sizeBytes) * 1e-6f), source(s)
{
    const std::size_t slash = path.rfind('/');
    fileName = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Loaders are shared by path, so if two entries attach to the same one, the later entry's size and
// hooks replace the earlier's.
void BundleLoader::BundleSource::AttachLoader(Loader* l, std::function<void(Loader&)> process,
                                              std::function<void(Loader&)> clear)
{
    loader = l;
    if (!l) return;
    l->fileSize = fileSize;
    l->processAssets = std::move(process);
    l->processClearComplete = std::move(clear);
}

void BundleLoader::BundleSource::CreateLoader()
{
    if (loader) return;
    BundleLoader* service = BundleLoader::Instance();
    // Without a service the entry keeps a null loader and counts as finished; a later call can
    // still attach one.
    if (!service) return;
    AttachLoader(
        service->GetOrCreateLoader(path, source, version, crc), [this](Loader& l) { ProccessAssets(l); },
        [this](Loader& l) { ProcessClearComplete(l); });
}

// This changes the shared loader, but a package already opened is not reopened: the new URL is
// used the next time the loader has no open request.
void BundleLoader::BundleSource::UpdateURL()
{
    if (!loader) return;
    loader->source = static_cast<int>(source);
    loader->UpdateURL();
}

// An empty package is only logged; the loader stays Loaded and its callers' actions still run.
void BundleLoader::BundleSource::ProccessAssets(Loader& l)
{
    if (l.assets.empty()) Plat::Log::Error("processing error : no assets found for [" + path + "]");
}

// ---------------------------------------------------------------- queue

BundleLoader::LoaderQueue::LoaderQueue(Caller c, Action a) : caller(std::move(c)), onLoad(std::move(a)) {}

// Clears the shared cell that completion actions look through. It does not unload: the caller key
// stays counted unless Unload or Clear was called before.
BundleLoader::LoaderQueue::~LoaderQueue() { *alive_ = nullptr; }

// The returned action is stored in loaders, which can outlive the queue, so it holds a weak
// pointer to the cell instead of the queue's address.
BundleLoader::Action BundleLoader::LoaderQueue::CompletionAction()
{
    std::weak_ptr<LoaderQueue*> weak = alive_;
    return [weak] {
        if (auto p = weak.lock()) {
            if (*p) (*p)->CompletionCheck();
        }
    };
}

// Reached when a loader of the queue is loaded or failed; it does nothing while another is pending
// or loading. onLoad is copied because the action may replace or clear it while it runs.
void BundleLoader::LoaderQueue::CompletionCheck()
{
    if (IsFinished() && onLoad) {
        Action a = onLoad;
        a();
    }
}

// Nothing starts loading until Load. The result is null when there is no service, and a path
// already in the queue returns its present loader with the new arguments ignored.
BundleLoader::Loader* BundleLoader::LoaderQueue::Add(const std::string& filePath, BundleSource::Source source,
                                                     int version, std::uint32_t crc)
{
    for (Loader* l : loaders) {
        if (l->filePath == filePath) return l;
    }
    BundleLoader* service = BundleLoader::Instance();
    if (!service) return nullptr;
    Loader* l = service->GetOrCreateLoader(filePath, source, version, crc);
    loaders.push_back(l);
    return l;
}

void BundleLoader::LoaderQueue::Add(Loader* l)
{
    if (l && std::find(loaders.begin(), loaders.end(), l) == loaders.end()) loaders.push_back(l);
}

void BundleLoader::LoaderQueue::Load()
{
    // A loader that is already loaded runs the completion action inside Load, and that action may
    // change the queue, so a copy of the list is walked.
    const std::vector<Loader*> list = loaders;
    for (Loader* l : list) l->Load(caller, CompletionAction());
}

// An empty queue is finished, and so is a loader at None; one that is still clearing is not.
bool BundleLoader::LoaderQueue::IsFinished() const
{
    return std::all_of(loaders.begin(), loaders.end(), [](const Loader* l) { return l->finished(); });
}

float BundleLoader::LoaderQueue::GetProgress(float& totalSize, float& loadedSize) const
{
    totalSize = loadedSize = 0.0f;
    if (loaders.empty()) return 1.0f;
    // Sizes are used as weights only if all are known, since a loader starts with -1. With 3 MB at
    // progress 1 and 1 MB at 0 the result is 3 / 4 = 0.75; without sizes it is the plain mean,
    // 0.5, and both totals stay 0.
    const bool sized = std::all_of(loaders.begin(), loaders.end(), [](const Loader* l) { return l->fileSize > 0.0f; });
    if (sized) {
        for (const Loader* l : loaders) {
            totalSize += l->fileSize;
            loadedSize += l->fileSize * l->progress();
        }
        return loadedSize / totalSize;
    }
    float sum = 0.0f;
    for (const Loader* l : loaders) sum += l->progress();
    return sum / static_cast<float>(loaders.size());
}

// The list is kept, so the same queue can be loaded again.
void BundleLoader::LoaderQueue::Unload()
{
    for (Loader* l : loaders) l->Unload(caller);
}

// The callers stay registered, so the packages remain held; only the notifications stop.
void BundleLoader::LoaderQueue::ClearOnLoad()
{
    onLoad = nullptr;
    for (Loader* l : loaders) l->ClearOnLoad(caller);
}

void BundleLoader::LoaderQueue::Clear()
{
    // Has to come before the key is cleared, because the loaders find this caller by it.
    Unload();
    caller.clear();
    onLoad = nullptr;
    loaders.clear();
}

// onLoad also runs when packages failed, so this count is how the owner can tell a full load from
// a partial one.
int BundleLoader::LoaderQueue::GetFailedCount() const
{
    return static_cast<int>(std::count_if(loaders.begin(), loaders.end(),
                                          [](const Loader* l) { return l->status == Loader::Status::Failed; }));
}
