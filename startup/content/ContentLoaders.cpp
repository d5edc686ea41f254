/*
 * Loads packages and web pictures into cache items, from a copy on the device where a usable one
 * exists and by download otherwise. LoadItem makes a job and takes its first step at once; Update
 * then steps the jobs still in hand, so a running transfer is polled and not waited for. A package
 * is downloaded, saved and opened from its file, while a picture is decoded from the bytes
 * themselves. Results and errors are written to the shared item before End releases it. Each
 * loader owns one size table, which its cache and its source both use.
 */
#include "startup/content/ContentLoaders.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/net/ByteDownload.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PackageCache.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/SafePath.h"
#include "startup/content/CaelixBundles.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <system_error>

namespace Brisko {

using Caelix::CaelixBundles;

namespace {

// "Models/x.bundle" gives "x.bundle"; a name without a slash is its own answer. The size tables
// are searched by this bare name.
std::string_view FileNameOf(std::string_view nameOrAddress)
{
    const std::size_t slash = nameOrAddress.rfind('/');
    return slash == std::string_view::npos ? nameOrAddress : nameOrAddress.substr(slash + 1);
}

// Whether anything stands at path (see CaelixBundles: a FIFO or folder in a
// package's place is opened, and refused as what it is).
bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

struct LocalCopy {
    std::string file;
    // Decides whether a copy that fails to open may be deleted: one in the data folder can be
    // fetched again, a packed one is left alone.
    bool writable = false;  // in the writable data folder
};

// The CRC-32 of a file, read once per run for the same size and time
// (the version check of a data-folder copy asks for it at every load).
std::optional<std::uint32_t> FileCrc(const std::string& file, std::uintmax_t size)
{
    struct Known {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::uint32_t crc = 0;
    };
    // Shared by all calls and without a lock, so callers have to stay on one thread.
    static std::map<std::string, Known, std::less<>> known;
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    // A change of size or write time makes the entry stale; the file is then read again and its
    // entry overwritten below.
    if (auto it = known.find(file); it != known.end() && it->second.size == size && it->second.time == time)
        return it->second.crc;
    const auto bytes = Plat::FileIO::ReadBytes(file);
    if (!bytes) return std::nullopt;
    const std::uint32_t crc = Crc32(*bytes);
    known[file] = Known{size, time, crc};
    return crc;
}

// Whether a data-folder copy is of another version than the one expected
// for its file name (its size and, when known, its CRC-32); logged.
bool IsOutdated(const FileSizes* sizes, const std::string& file, std::string_view relative)
{
    // Without a table, or without an entry for this name, there is nothing to compare with and the
    // copy is accepted.
    if (!sizes) return false;
    const auto expected = sizes->GetExpected(relative);
    if (!expected) return false;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // An expected size of 0 means not known and is not compared. A file whose size cannot be read
    // counts as outdated.
    bool outdated = ec || (expected->bytes != 0 && size != expected->bytes);
    // The checksum may need the whole file to be read, so it is asked for only when the size has
    // not already settled the matter. A file that cannot be read is outdated too.
    if (!outdated && expected->crc) {
        const auto crc = FileCrc(file, size);
        outdated = !crc || *crc != *expected->crc;
    }
    if (outdated)
        Plat::Log::Warning("Content copy is not the expected version; it is fetched again [{}]",
                           Plat::SafePath::Printable(relative));
    return outdated;
}

// The local copy of an address: packed data first, then the writable folder
// (unless it is of another version than the one expected).
std::optional<LocalCopy> FindLocalCopy(std::string_view address, const FileSizes* sizes = nullptr)
{
    const auto safe = CaelixBundles::SafeRelativePath(CaelixBundles::GetLocalPathFromURL(address));
    // A refused address has no local copy, which sends the caller on to its download branch.
    if (!safe) return std::nullopt;
    const std::string packed = CaelixBundles::FilePath(*safe, CaelixBundles::Source::StreamingAssets);
    // Packed copies are taken as they are; the expected version is held only against the data
    // folder.
    if (Plat::PackedData::Exists(*safe) || IsFile(packed)) return LocalCopy{packed, false};
    const std::string writable = CaelixBundles::FilePath(*safe, CaelixBundles::Source::PersistentData);
    if (IsFile(writable) && !IsOutdated(sizes, writable, *safe)) return LocalCopy{writable, true};
    return std::nullopt;
}

// Where an address without a good local copy is downloaded from: an
// address in the data folder (its copy gone or outdated) is fetched from
// the content server under the same relative path; any other as it is.
std::string DownloadAddress(std::string_view address)
{
    const std::filesystem::path data = Plat::DataFolder::Path();
    const std::string root = data.empty() ? std::string() : data.string();
    // The slash test keeps out a folder whose name merely begins alike: with the root
    // "/data/files", "/data/files/x" has its slash at index 11, while "/data/files2/x" has a '2'
    // there.
    if (!root.empty() && address.size() > root.size() && address.substr(0, root.size()) == root &&
        address[root.size()] == '/') {
        if (const auto safe = CaelixBundles::SafeRelativePath(address.substr(root.size())))
            return CaelixBundles::GetPath(*safe, CaelixBundles::Source::Cloud);
    }
    return std::string(address);
}

// Checks a finished download and writes it to the address's mirrored path
// in the writable data folder. Empty answer: the saved file; else why not.
std::string SaveDownload(const FileSizes* sizes, std::string_view address, std::span<const std::uint8_t> bytes,
                         std::string& savedFile)
{
    // Size and checksum are compared before anything is written, so a reply that does not match
    // leaves an existing file as it was.
    if (sizes) {
        if (const auto expected = sizes->GetExpected(address)) {
            if (expected->bytes != 0 && expected->bytes != bytes.size()) return "Download size mismatch";
            if (expected->crc && *expected->crc != Crc32(bytes)) return "Download checksum mismatch";
        }
    }
    // Filled in before the write, so a caller may use savedFile only when the answer is empty.
    savedFile =
        CaelixBundles::FilePath(CaelixBundles::GetLocalPathFromURL(address), CaelixBundles::Source::PersistentData);
    if (savedFile.empty()) return "Download path refused";
    if (!Plat::FileIO::WriteAtomic(savedFile, bytes)) return "Download could not be saved";
    return {};
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Gives true only when each item exists and has a known size; on false the sums may be partial and
// are not to be used. Sizes 10 and 30 with progress 1 and 0.5 give 25 loaded of 40. An item in
// error counts in the full size but adds nothing to the loaded one.
template <class Sizes, class Items>
bool SizeProgress(const Sizes* sizes, const Items& items, float& loaded, float& full)
{
    loaded = full = 0.0f;
    if (!sizes) return false;
    for (const auto& item : items) {
        if (!item) return false;
        const float size = sizes->GetFileSize(item->url);
        if (size <= 0.0f) return false;
        full += size;
        if (!item->isError) loaded += size * item->GetProgress();
    }
    return true;
}

// Unlike SizeProgress, a file of unknown size adds 0 here and does not spoil the whole answer.
float KnownSize(const FileSizes* sizes, const std::vector<std::string>& urls)
{
    float total = 0.0f;
    for (const std::string& u : urls) total += sizes ? sizes->GetFileSize(u) : 0.0f;
    return total;
}

// An empty list counts as cached, so LoadUnlessCached starts nothing for it.
template <class IsCached>
bool AllCached(const std::vector<std::string>& urls, IsCached isCached)
{
    return std::all_of(urls.begin(), urls.end(), [&](const std::string& u) { return isCached(u); });
}

// The answer tells whether a load was started, not whether the content is there.
template <class Queue>
bool LoadUnlessCached(Queue& q, Caller c)
{
    if (q.IsCached()) return false;
    q.Load(c);
    return true;
}

// Steps every load in hand once; the ended ones leave the list.
template <class Job, class Step>
void RunJobs(std::vector<Job>& jobs, Step step)
{
    // After an erase the next job has moved into slot i, so i stays where it is; stepping on would
    // skip that job for this round. The remaining jobs keep their order.
    for (std::size_t i = 0; i < jobs.size();) {
        if (step(jobs[i])) {
            jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Lets SizeProgress walk the items of a cache, which are held in a map, as it walks the list of a
// queue.
template <class Map>
auto MapValues(const Map& m)
{
    std::vector<typename Map::mapped_type> v;
    v.reserve(m.size());
    for (const auto& [k, i] : m) v.push_back(i);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- sizes

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Each round handles one bit. For i = 128, seven shifts bring c down to 1 and the
            // eighth gives 0xEDB88320, which is the entry for 128.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starts with all bits set and is inverted at the end; with no bytes the two cancel out and
    // the result is 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// files and sizes are parallel lists, so entry i of one belongs to entry i of the other and they
// must grow together. The 0 for a name not listed is what SizeProgress takes as unknown.
float FileSizes::GetFileSize(std::string_view nameOrAddress) const
{
    const std::string_view name = FileNameOf(nameOrAddress);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i] == name) return sizes[i];
    }
    return 0.0f;
}

// The first size given for a name stands, and a second is logged and ignored; SetExpected, by
// contrast, replaces. Names have to be given without a folder, as the lookup compares them with
// the bare file name.
void FileSizes::AddFile(std::string name, float size)
{
    for (const std::string& f : files) {
        if (f == name) {
            Plat::Log::Error("FileSizes already contains reference to file[" + Plat::SafePath::Printable(name) + "]");
            return;
        }
    }
    files.push_back(std::move(name));
    sizes.push_back(size);
}

void FileSizes::SetExpected(std::string name, Expected expected)
{
    for (auto& [n, e] : expected_) {
        if (n == name) {
            e = expected;
            return;
        }
    }
    expected_.emplace_back(std::move(name), expected);
}

// The folder part is ignored, so an address, a relative path and a bare name all find the same
// entry.
std::optional<FileSizes::Expected> FileSizes::GetExpected(std::string_view nameOrAddress) const
{
    const std::string_view name = FileNameOf(nameOrAddress);
    for (const auto& [n, e] : expected_) {
        if (n == name) return e;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- packages

bool CacheAssetsBundle::GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull)
{
    return SizeProgress(sizes, MapValues(items), sizeLoaded, sizeFull);
}

bool AssetBundlesSource::IsCached(std::string_view address)
{
    // A copy of another version than the one expected does not count.
    if (CaelixBundles::CheckIfLocalFileExistsFromURL(address)) {
        AssetBundlesLoader* loader = AssetBundlesLoader::InstanceIfExists();
        // Without a loader there are no expected versions, and any copy found counts. When the
        // copy is missing or outdated, a package already held in memory can still make the answer
        // true.
        if (FindLocalCopy(address, loader ? &loader->fileSizes() : nullptr)) return true;
    }
    return CacheAssetsBundle::IsCachedInMemory(address);
}

// The jobs stay in the list afterwards; their packages are taken over when Step next runs.
void AssetBundlesSource::WaitForOpens()
{
    for (Job& job : jobs_)
        if (job.open) job.open->Wait();
}

// Builds scene objects from the package's first asset, which must be JSON with an object at its
// root. Each failure is logged and gives null, and an object that was made is noted so that
// UnloadItem can destroy it with its package.
Plat::SceneObject* AssetBundlesSource::CreateFirstSceneNode(CacheItem<PackagePtr>& item)
{
    if (!item.item) {
        Plat::Log::Error("error - trying to create scenenode from assetBundle item that is empty");
        return nullptr;
    }
    const Plat::ContentPackage& package = *item.item;
    const std::string label = Plat::SafePath::Printable(item.url);
    Plat::PackageAsset first;
    if (package.assets().empty() || !package.LoadAsset(0, first)) {
        Plat::Log::Error("AssetBundlesSource : the package holds no first asset [{}]", label);
        return nullptr;
    }
    if (first.type != Plat::PackageAssetType::Json) {
        Plat::Log::Error("AssetBundlesSource : the first asset [{}] of [{}] is a {}, not a node tree", first.name, label,
                         Plat::ContentPackage::TypeName(first.type));
        return nullptr;
    }
    // Parsing with exceptions switched off turns broken text into a discarded value, which is no
    // object and so ends in the null branch below.
    const nlohmann::json tree = nlohmann::json::parse(first.bytes.begin(), first.bytes.end(), nullptr, false);
    Plat::SceneObject* made =
        tree.is_object() ? Plat::SceneFile::BuildObject(tree, Plat::Scene::Current(), nullptr, label) : nullptr;
    if (!made) {
        Plat::Log::Error("AssetBundlesSource : the first asset [{}] of [{}] does not build", first.name, label);
        return nullptr;
    }
    if (item.cache) {
        if (auto* source = dynamic_cast<AssetBundlesSource*>(item.cache->source())) {
            // Notes whose object has since been destroyed are dropped first, so the list does not
            // grow with every object ever made.
            std::erase_if(source->made_, [](const Made& m) { return !m.object; });
            source->made_.push_back({&item, item.generation, made});
        }
    }
    return made;
}

// The source enters itself as a caller for the length of the load, and End takes that entry back.
// Because the first step runs at once, a copy that need not be opened is ready before this
// returns, and its job never enters the list.
void AssetBundlesSource::LoadItem(const std::shared_ptr<CacheItem<PackagePtr>>& item)
{
    if (!item) return;
    item->loading = true;
    item->AddCaller(this);
    Job job;
    job.item = item;
    // A snapshot: once the item's own number moves on, Step sees that this job belongs to an
    // earlier use of the item.
    job.generation = item->generation;
    job.address = item->url;
    if (!Step(job)) jobs_.push_back(std::move(job));
}

void AssetBundlesSource::UnloadItem(CacheItem<PackagePtr>& item)
{
    // What was made from the package goes with it when asked; a destroyed
    // object is simply forgotten.
    std::erase_if(made_, [&](Made& m) {
        // Entries of other items, or of an earlier generation of this one, are kept while their
        // object lives. The generation is needed because the same item address can be used again.
        if (m.item != &item || m.generation != item.generation) return !m.object;
        if (alwaysUnloadAllLoadedObjects && m.object) Plat::Object::Destroy(m.object.get());
        return true;
    });
    item.item.reset();
}

void AssetBundlesSource::Update()
{
    RunJobs(jobs_, [this](Job& j) { return Step(j); });
}

// Marks the item as failed and tells the cache, but does not end the job: the caller follows it
// with End. The caller passes log = false when it has already written its own message.
void AssetBundlesSource::Fail(Job& job, std::string error, bool network, bool http, bool log)
{
    CacheItem<PackagePtr>& item = *job.item;
    item.ready = false;
    item.isError = true;
    item.isNetworkError = network;
    item.isHttpError = http;
    item.error = std::move(error);
    if (log) {
        Plat::Log::Error("AssetBundlesSource - Loading Error : isNetworkError[" + std::string(TrueFalse(network)) +
                         "] isHttpError[" + TrueFalse(http) + "] error[" + item.error + "] url[" +
                         Plat::SafePath::Printable(job.address) + "] funct[ByteDownload]");
    }
    if (item.cache) item.cache->onLoadError(item);
}

// Comes last in a load, after ready or the error is set, since it gives up the source's own entry
// as a caller of the item.
void AssetBundlesSource::End(Job& job)
{
    job.item->loading = false;
    job.item->webRequest.reset();
    if (job.item->cache) job.item->cache->UnloadItem(job.item.get(), this);
}

// Takes a job as far as it can go without waiting and returns true when it is over. Each false
// means "call again": the job then holds either a download or an open request, and that decides
// which branch the next call enters.
bool AssetBundlesSource::Step(Job& job)
{
    // The item was cleared (and may serve another address now): drop the load.
    if (job.item->generation != job.generation) return true;
    // Past the generation test, so the item still belongs to this job and may be written to.
    CacheItem<PackagePtr>& item = *job.item;
    if (!job.started) {
        job.started = true;
        if (const auto local = FindLocalCopy(job.address, sizes)) {
            // With createItemOnLoad off, having the file on the device is the whole aim, so the
            // package is not opened.
            if (!createItemOnLoad) {
                item.ready = true;
                End(job);
                return true;
            }
            job.localFile = local->file;
            job.removeOnFailure = local->writable;
            job.open = Plat::PackageOpenRequest::Start(local->file);
            return false;
        }
        job.download = Plat::ByteDownload::Start(DownloadAddress(job.address));
        item.webRequest = job.download;
        return false;
    }
    if (job.download) {
        if (!job.download->isDone()) return false;
        // Moving the request out leaves job.download empty, so the next call passes this branch
        // and reaches the open request started below.
        auto request = std::move(job.download);
        item.webRequest.reset();
        // A finished transfer may still carry an error status. A 404 is reported as an HTTP error;
        // a failure with a code below 300 is reported as a network error.
        if (!request->succeeded() || request->responseCode() >= 300) {
            const bool http = request->responseCode() >= 300;
            Fail(job,
                 request->succeeded() ? Plat::WebRequest::HttpErrorText(request->responseCode()) : request->error(),
                 !http, http, true);
            End(job);
            return true;
        }
        std::string saved;
        const std::string why = SaveDownload(sizes, job.address, request->data(), saved);
        if (!why.empty()) {
            Fail(job, why, false, false, true);
            End(job);
            return true;
        }
        if (!createItemOnLoad) {
            item.ready = true;
            End(job);
            return true;
        }
        job.localFile = saved;
        // The file has just been written to the data folder. If it does not open it is deleted, so
        // that a later load downloads it afresh and does not find the same bad copy.
        job.removeOnFailure = true;
        job.open = Plat::PackageOpenRequest::Start(saved);
        return false;
    }
    if (job.open) {
        if (!job.open->isDone()) return false;
        // Taken out before the request is dropped in the next line.
        PackagePtr package = job.open->package();
        job.open.reset();
        if (!package) {
            Plat::Log::Error("PackageOpenRequest : Local Loading Error Or No Asset Bundle Found In Request");
            if (job.removeOnFailure) {
                std::error_code ec;
                // With the error code given, a failed removal neither throws nor changes the error
                // that is reported.
                std::filesystem::remove(job.localFile, ec);
            }
            Fail(job, "Local Loading Error Or No Asset Bundle Found In Request", false, false, false);
        } else {
            item.item = std::move(package);
            item.ready = true;
        }
        End(job);
        return true;
    }
    // Reached when a started job holds neither a download nor an open request; ending it keeps it
    // from staying in the list for good.
    End(job);
    return true;
}

// Without a loader the queue is given a null cache.
AssetBundlesQueue::AssetBundlesQueue(std::vector<std::string> addresses)
    : CacheQueue(AssetBundlesLoader::Instance() ? &AssetBundlesLoader::Instance()->cache() : nullptr,
                 std::move(addresses))
{
}

AssetBundlesQueue::AssetBundlesQueue(int source, std::vector<std::string>& localPaths)
    : CacheQueue(AssetBundlesLoader::Instance() ? &AssetBundlesLoader::Instance()->cache() : nullptr, {})
{
    // Rewrites the caller's own list in place: after the call localPaths holds the full paths, the
    // same ones the queue keeps in urls. The base is built with an empty list because the paths
    // are only known here.
    for (std::string& p : localPaths) p = CaelixBundles::GetPath(p, static_cast<CaelixBundles::Source>(source));
    urls = localPaths;
}

bool AssetBundlesQueue::GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull)
{
    AssetBundlesLoader* l = AssetBundlesLoader::Instance();
    return SizeProgress(l ? &l->fileSizes() : nullptr, cacheItems, sizeLoaded, sizeFull);
}

// Reads the loader's table at each call, so sizes added after the queue was made count as well.
float AssetBundlesQueue::GetKnownSize() const
{
    AssetBundlesLoader* l = AssetBundlesLoader::Instance();
    return KnownSize(l ? &l->fileSizes() : nullptr, urls);
}

bool AssetBundlesQueue::IsCached() const { return AllCached(urls, &AssetBundlesSource::IsCached); }

bool AssetBundlesQueue::LoadIfNotCached(Caller c) { return LoadUnlessCached(*this, c); }

// Cache and source are given plain pointers to members of this loader, so it must outlive their
// use and stay at its address. Both see the same size table, and an entry added later reaches
// progress and version checks alike.
AssetBundlesLoader::AssetBundlesLoader()
{
    _cache.SetSource(&_source);
    _cache.sizes = &_fileSizes;
    _source.sizes = &_fileSizes;
}

// ---------------------------------------------------------------- textures

bool CacheTexture::GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull)
{
    return SizeProgress(sizes, MapValues(items), sizeLoaded, sizeFull);
}

// Any local copy counts, whatever its version, in line with Step, which looks for one without
// passing the size table. Pictures held only in memory do not count.
bool TexturesSource::IsCached(std::string_view address)
{
    return CaelixBundles::CheckIfLocalFileExistsFromURL(address);
}

void TexturesSource::LoadItem(const std::shared_ptr<CacheItem<Caelix::ContentTexturePtr>>& item)
{
    if (!item) return;
    item->loading = true;
    item->AddCaller(this);
    Job job;
    job.item = item;
    job.generation = item->generation;
    // With useStreamingAssets the item's url is a relative path and becomes a file path in the
    // packed data; otherwise it is used as the address itself.
    job.address =
        useStreamingAssets ? CaelixBundles::FilePath(item->url, CaelixBundles::Source::StreamingAssets) : item->url;
    if (!Step(job)) jobs_.push_back(std::move(job));
}

void TexturesSource::UnloadItem(CacheItem<Caelix::ContentTexturePtr>& item)
{
    // With the flag off, the texture stays in the item even though it is being unloaded.
    if (alwaysUnloadAllLoadedObjects) item.item.reset();
}

void TexturesSource::Update()
{
    RunJobs(jobs_, [this](Job& j) { return Step(j); });
}

void TexturesSource::End(Job& job)
{
    job.item->loading = false;
    job.item->webRequest.reset();
    if (job.item->cache) job.item->cache->UnloadItem(job.item.get(), this);
}

// Works like the package step but has no open stage: a picture is decoded within the call, either
// from the local file or from the finished download. It returns true when the job is over.
bool TexturesSource::Step(Job& job)
{
    if (job.item->generation != job.generation) return true;
    CacheItem<Caelix::ContentTexturePtr>& item = *job.item;
    // Ends the job itself, unlike AssetBundlesSource::Fail, and returns true so that a branch can
    // leave Step with its result.
    auto fail = [&](std::string error, bool network, bool http) {
        item.ready = false;
        item.isError = true;
        item.isNetworkError = network;
        item.isHttpError = http;
        item.error = std::move(error);
        if (item.cache) item.cache->onLoadError(item);
        End(job);
        return true;
    };
    auto decode = [&](std::span<const std::uint8_t> bytes, std::string_view path) {
        Plat::PackageImage image;
        if (!Plat::ContentPackage::DecodeImage(bytes, image)) return false;
        // Named after the bare file name, as is a texture made from a download.
        item.item = Caelix::ContentTexture::Create(std::string(FileNameOf(path)), std::move(image));
        return true;
    };
    if (!job.started) {
        // Nothing starts before the platform's package cache can answer.
        if (!Plat::PackageCache::ready()) return false;
        job.started = true;
        // Only the first four characters are compared, in lower case, so "HTTPS" passes as well as
        // "http"; a shorter address just gives a shorter head. An address of another kind, such as
        // a file path, skips the local search and is read through ByteDownload.
        std::string head = job.address.substr(0, 4);
        for (char& c : head) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
        if (head == "http") {
            if (const auto local = FindLocalCopy(job.address)) {
                if (createItemOnLoad) {
                    const auto bytes = Plat::FileIO::ReadBytes(local->file);
                    if (!bytes || !decode(*bytes, local->file))
                        return fail("Local image cannot be decoded", false, false);
                }
                item.ready = true;
                End(job);
                return true;
            }
        }
        job.download = Plat::ByteDownload::Start(job.address);
        item.webRequest = job.download;
        return false;
    }
    if (job.download) {
        if (!job.download->isDone()) return false;
        // The job gives up its request here, so each finished download is handled once.
        auto request = std::move(job.download);
        item.webRequest.reset();
        if (!request->succeeded() || request->responseCode() >= 300) {
            const bool http = request->responseCode() >= 300;
            return fail(
                request->succeeded() ? Plat::WebRequest::HttpErrorText(request->responseCode()) : request->error(),
                !http, http);
        }
        // A reply that is no image is neither used nor saved.
        Plat::PackageImage probe;
        // Decoded even when no texture is wanted, because the result also decides whether the
        // bytes may be saved.
        if (!Plat::ContentPackage::DecodeImage(request->data(), probe))
            return fail("Downloaded image cannot be decoded", false, false);
        if (createItemOnLoad)
            item.item = Caelix::ContentTexture::Create(std::string(FileNameOf(job.address)), std::move(probe));
        // Set before the save: the picture is already usable from memory, so a failed save is
        // logged and does not turn the item into an error. A package, which is opened from its
        // saved file, fails in that case.
        item.ready = true;
        std::string saved;
        const std::string why = SaveDownload(sizes, job.address, request->data(), saved);
        if (!why.empty())
            Plat::Log::Error("TexturesSource : " + why + " url[" + Plat::SafePath::Printable(job.address) + "]");
        End(job);
        return true;
    }
    End(job);
    return true;
}

// As with packages, the cache is null when there is no loader.
TexturesQueue::TexturesQueue(std::vector<std::string> addresses)
    : CacheQueue(TexturesLoader::Instance() ? &TexturesLoader::Instance()->cache() : nullptr, std::move(addresses))
{
}

bool TexturesQueue::GetProgressBasedOnSize(float& sizeLoaded, float& sizeFull)
{
    TexturesLoader* l = TexturesLoader::Instance();
    return SizeProgress(l ? &l->fileSizes() : nullptr, cacheItems, sizeLoaded, sizeFull);
}

float TexturesQueue::GetKnownSize() const
{
    TexturesLoader* l = TexturesLoader::Instance();
    return KnownSize(l ? &l->fileSizes() : nullptr, urls);
}

// Asks about files on the device only, so a picture that was loaded but could not be saved still
// counts as not cached.
bool TexturesQueue::IsCached() const { return AllCached(urls, &TexturesSource::IsCached); }

bool TexturesQueue::LoadIfNotCached(Caller c) { return LoadUnlessCached(*this, c); }

// The same wiring as in AssetBundlesLoader, with a size table of its own: sizes entered for
// packages are not seen here.
TexturesLoader::TexturesLoader()
{
    _cache.SetSource(&_source);
    _cache.sizes = &_fileSizes;
    _source.sizes = &_fileSizes;
}

}  // namespace Brisko
