/*
 * Turns the package list into entries, picks one entry for a body and a resolution, and sorts the
 * textures of a loaded package for lookup. A chosen entry gets a loader whose callbacks fill or
 * empty its textures. Automatic entries collect claims by caller name, choose one package for all
 * of them and choose again when the texture quality changes; queues place such claims on several
 * bodies at once. Packages are remembered by path and looked up in the live registry each time,
 * because a change to the list moves or destroys its elements. The registry, the loader service
 * and the quality setting can each be absent, which mostly ends in a null result or no action.
 */
#include "startup/base/BodyBundleLoader.h"

#include "platform/core/FieldList.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PackedData.h"
#include "startup/base/BundleIndex.h"
#include "startup/content/TextureQuality.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <nlohmann/json.hpp>

namespace {

using Source = BodyBundleLoader::Source;
using Loader = BundleLoader::Loader;

// Compared as whole name tokens, not as numbers; the first one found is removed from a texture
// name.
constexpr std::array<const char*, 6> kResolutionTokens = {"2048", "1024", "512", "256", "128", "64"};
constexpr std::array<const char*, 6> kFaceTokens = {"0", "1", "2", "3", "4", "5"};

// The entries of a package list object ({"bundleSources": [...]}).
bool ReadIndexEntries(const nlohmann::json& j, std::vector<BodyBundleLoader::BodyBundleSource>& out)
{
    // Returning before out is assigned leaves the caller's list as it was when the array is absent
    // or of another type.
    if (!j.contains("bundleSources") || !j["bundleSources"].is_array()) {
        Plat::Log::Error(std::string("BodyBundleLoader : package list [") + BodyBundleLoader::IndexPath + "] does not parse");
        return false;
    }
    out = BundleIndex::MakeSources<BodyBundleLoader::BodyBundleSource>(j["bundleSources"], "BodyBundleLoader");
    return true;
}

}  // namespace

// ---------------------------------------------------------------- textures

const char* BodyBundleLoader::Tex6::EnumName(Type t)
{
    switch (t) {
    case Type::Diffuse: return "Diffuse";
    case Type::DiffuseNight: return "DiffuseNight";
    case Type::DiffuseSurface: return "DiffuseSurface";
    case Type::Normal: return "Normal";
    case Type::NormalSurface: return "NormalSurface";
    case Type::Specular: return "Specular";
    default: return "Other";
    }
}

// Matches whole tokens between underscores, so "dif" does not match inside "difn". One underscore
// goes with the token: "earth_2048_dif" without "2048" is "earth_dif". A name with no underscore
// must equal the pattern and becomes empty. At most one occurrence is removed per call, looked for
// in the middle, then at the end, then at the start.
bool BodyBundleLoader::BodyTextures::TakeToken(std::string& pending, std::string_view pattern)
{
    const std::string p(pattern);
    if (pending.find('_') == std::string::npos) {
        if (pending != p) return false;
        pending.clear();
        return true;
    }
    if (const std::size_t at = pending.find("_" + p + "_"); at != std::string::npos) {
        // Erases the leading underscore and the token but leaves the trailing underscore, which
        // still separates the neighbours.
        pending.erase(at, p.size() + 1);
        return true;
    }
    const std::string tail = "_" + p;
    if (pending.size() >= tail.size() && pending.compare(pending.size() - tail.size(), tail.size(), tail) == 0) {
        pending.resize(pending.size() - tail.size());
        return true;
    }
    const std::string head = p + "_";
    if (pending.rfind(head, 0) == 0) {
        pending.erase(0, head.size());
        return true;
    }
    return false;
}

// Rebuilds both lists from scratch, so a second call does not add duplicates. Tokens are stripped
// in turn from a copy of the name: "earth_2048_dif_3" becomes "earth_dif_3", then "earth_3" with
// type Diffuse, then "earth" with face 3, and the texture lands in slot 3 of the Diffuse set.
void BodyBundleLoader::BodyTextures::CreateFromAssetsList(const std::vector<BundleLoader::Asset>& assets)
{
    Clear();
    for (const BundleLoader::Asset& a : assets) {
        if (a.type != Plat::PackageAssetType::Texture || !a.texture) continue;  // only textures sort
        std::string pending = a.name;
        for (const char* r : kResolutionTokens) {
            if (TakeToken(pending, r)) break;
        }
        Tex6::Type type = Tex6::Type::Other;
        // Types and TypeNames are parallel arrays: the token at index i stands for the type at
        // index i, so both must keep the same order and length.
        for (std::size_t i = 0; i < Tex6::TypeNames.size(); ++i) {
            if (TakeToken(pending, Tex6::TypeNames[i])) {
                type = Tex6::Types[i];
                break;
            }
        }
        int face = -1;
        for (int f = 0; f < 6; ++f) {
            if (TakeToken(pending, kFaceTokens[static_cast<std::size_t>(f)])) {
                face = f;
                break;
            }
        }
        // Without a face token the texture is a single one, stored under what is left of its name.
        // The resolution and type tokens are gone by then, so "clouds_1024_dif" is found as
        // "clouds".
        if (face < 0) {
            tex1.push_back({pending, a.texture});
            continue;
        }
        Tex6* set = nullptr;
        for (Tex6& t : tex6) {
            if (t.type == type) {
                set = &t;
                break;
            }
        }
        // The set is made when its first face turns up, with the other faces empty. The pointer
        // into tex6 is taken after push_back, since growing the vector can move its elements.
        if (!set) {
            tex6.push_back({Tex6::EnumName(type), type, {}});
            set = &tex6.back();
        }
        // Sets are told apart by type alone, so a later texture of the same type and face replaces
        // the earlier one.
        set->textures[static_cast<std::size_t>(face)] = a.texture;
    }
}

// The result points into tex6 and is valid only until the textures are cleared or sorted again.
// Null means that no face of this type was found; a set that exists may still have empty faces.
const std::array<Caelix::ContentTexturePtr, 6>* BodyBundleLoader::BodyTextures::GetTex6(Tex6::Type type) const
{
    for (const Tex6& t : tex6) {
        if (t.type == type) return &t.textures;
    }
    return nullptr;
}

Caelix::ContentTexturePtr BodyBundleLoader::BodyTextures::GetTex1(std::string_view name) const
{
    for (const Tex1& t : tex1) {
        if (t.name == name) return t.texture;
    }
    return nullptr;
}

// ---------------------------------------------------------------- entries

BodyBundleLoader::BodyBundleSource::BodyBundleSource(std::string p, std::int64_t s, Source src)
    : BundleSource(std::move(p), s, src, BodyBundleLoader::version)
{
    ParseFileName();
}

// Reads "Bodies/pc_earth_2048.bundle" as platform "pc", baseName "earth" and resolution 2048. The
// old values are reset first, so a name without exactly three parts leaves nothing behind from an
// earlier path.
void BodyBundleLoader::BodyBundleSource::ParseFileName()
{
    const std::size_t slash = path.rfind('/');
    fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string stem = fileName;
    if (const std::size_t cut = stem.find(".bundle"); cut != std::string::npos) stem.resize(cut);

    platform.clear();
    baseName.clear();
    resolution = 0;
    std::vector<std::string_view> parts;
    std::string_view rest = stem;
    // Empty parts count too: "a__b" gives three parts, the middle one empty.
    for (;;) {
        const std::size_t u = rest.find('_');
        parts.push_back(rest.substr(0, u));
        if (u == std::string_view::npos) break;
        rest.remove_prefix(u + 1);
    }
    if (parts.size() != 3) return;
    platform = std::string(parts[0]);
    baseName = std::string(parts[1]);
    int value = 0;
    const std::string_view digits = parts[2];
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end is
    // compared as well: "2048x" gives -1 and not 2048. A value too large for int also gives -1.
    resolution = (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) ? value : -1;
}

// Does nothing when a loader is already attached. Without the loader service the entry keeps a
// null loader, which is why users of an entry test loader before they use it.
void BodyBundleLoader::BodyBundleSource::CreateLoader()
{
    if (loader) return;
    BundleLoader* service = BundleLoader::Instance();
    if (!service) return;
    // Entries live in a list that may change; the loader finds its entry by path.
    const std::string key = path;
    // Captures a copy of the path instead of this, because the entry may have moved or gone by the
    // time a callback runs; the callback then finds the new element or does nothing.
    auto find = [key]() -> BodyBundleSource* {
        BodyBundleLoader* reg = BodyBundleLoader::Instance();
        return reg ? reg->FindSource(key) : nullptr;
    };
    AttachLoader(
        service->GetOrCreateLoader(path, source, version, crc),
        [find](Loader& l) {
            if (BodyBundleSource* s = find()) s->ProccessAssets(l);
        },
        [find](Loader& l) {
            if (BodyBundleSource* s = find()) s->ProcessClearComplete(l);
        });
}

void BodyBundleLoader::BodyBundleSource::ProccessAssets(Loader& l)
{
    // The base step runs first, then the loader's assets are sorted into this entry.
    BundleSource::ProccessAssets(l);
    textures.CreateFromAssetsList(l.assets);
}

void BodyBundleLoader::BodyBundleSource::ProcessClearComplete(Loader&) { textures.Clear(); }

// ---------------------------------------------------------------- automatic entry

int BodyBundleLoader::CurrentResolution()
{
    TextureQuality* q = TextureQuality::Instance();
    return q ? q->resolution.v() : TextureQuality::Resolutions[0];
}

// The handler captures this, so the object must keep its address; it cannot be copied and the
// registry holds it by unique_ptr. With no quality setting at this moment there is no
// subscription, and the resolution is read again only when UpdateBundle runs for a claim.
BodyBundleLoader::BodyBundleAuto::BodyBundleAuto(std::string name) : baseName(std::move(name))
{
    if (TextureQuality* q = TextureQuality::Instance()) {
        quality_ = q;
        q->resolution.change += {this, [this] { UpdateBundle(); }};
    }
}

// Removes the change handler, which would otherwise call into a destroyed entry. The reference is
// tested because the quality setting may have gone first.
BodyBundleLoader::BodyBundleAuto::~BodyBundleAuto()
{
    if (TextureQuality* q = quality_.get()) q->resolution.change.RemoveOwner(this);
}

// Null when nothing is chosen, when there is no registry, or when the chosen path is no longer in
// the list.
BodyBundleLoader::BodyBundleSource* BodyBundleLoader::BodyBundleAuto::Chosen() const
{
    BodyBundleLoader* reg = BodyBundleLoader::Instance();
    return (reg && !bundle.empty()) ? reg->FindSource(bundle) : nullptr;
}

// callers and onLoads are parallel: index i in both belongs to one claim. A second Load by the
// same caller replaces its action and adds no further claim, so one Unload is enough to withdraw
// it.
void BodyBundleLoader::BodyBundleAuto::Load(const Caller& caller, Action action)
{
    if (caller.empty()) {
        Plat::Log::Error("caller needs to be defined id BodyBundleAuto.Load()");
        return;
    }
    const auto it = std::find(callers.begin(), callers.end(), caller);
    if (it != callers.end()) {
        onLoads[static_cast<std::size_t>(it - callers.begin())] = std::move(action);
    } else {
        callers.push_back(caller);
        onLoads.push_back(std::move(action));
    }
    UpdateBundle();
}

void BodyBundleLoader::BodyBundleAuto::Unload(const Caller& caller)
{
    const auto it = std::find(callers.begin(), callers.end(), caller);
    if (it == callers.end()) return;
    // onLoads goes first because its index is computed from it, which the erase on callers
    // invalidates.
    onLoads.erase(onLoads.begin() + (it - callers.begin()));
    callers.erase(it);
    UpdateBundle();
}

void BodyBundleLoader::BodyBundleAuto::ClearOnLoad(const Caller& caller)
{
    const auto it = std::find(callers.begin(), callers.end(), caller);
    // Empties the slot but keeps it, so the claim stays and the two lists remain aligned;
    // Completion skips empty actions.
    if (it != callers.end()) onLoads[static_cast<std::size_t>(it - callers.begin())] = nullptr;
}

bool BodyBundleLoader::BodyBundleAuto::IsFinished() const
{
    const BodyBundleSource* b = Chosen();
    // An entry with no chosen package counts as finished, so waiting on it does not block.
    return !b || b->finished();
}

// Tries the chosen package, then those still held, then the preloaded one. For example, after a
// change from 1024 to 2048 the 1024 package keeps supplying textures while the 2048 one loads. The
// result points into the registry's list and must not be kept across a change of that list.
BodyBundleLoader::BodyBundleSource* BodyBundleLoader::BodyBundleAuto::GetLoadedBundle() const
{
    if (BodyBundleSource* b = Chosen(); b && b->loaded()) return b;
    BodyBundleLoader* reg = BodyBundleLoader::Instance();
    if (!reg) return nullptr;
    // While a new resolution loads, the package it replaces still serves.
    for (const std::string& p : held_) {
        if (BodyBundleSource* s = reg->FindSource(p); s && s->loaded()) return s;
    }
    return reg->GetBodyBundlePreloaded(baseName);
}

const std::array<Caelix::ContentTexturePtr, 6>* BodyBundleLoader::BodyBundleAuto::GetTex6(Tex6::Type type) const
{
    const BodyBundleSource* b = GetLoadedBundle();
    return b ? b->textures.GetTex6(type) : nullptr;
}

Caelix::ContentTexturePtr BodyBundleLoader::BodyBundleAuto::GetTex1(std::string_view name) const
{
    const BodyBundleSource* b = GetLoadedBundle();
    return b ? b->textures.GetTex1(name) : nullptr;
}

// Brings the choice in line with the claims and the current quality. It runs after each Load and
// each Unload that removes a claim, and when the quality changes.
void BodyBundleLoader::BodyBundleAuto::UpdateBundle()
{
    BodyBundleLoader* reg = BodyBundleLoader::Instance();
    if (!reg) return;
    const Caller key = EntryKey();
    // With the last claim gone, every held package is released, including one whose replacement
    // was still loading. Emptying bundle makes the next Load choose again even at the same
    // resolution.
    if (callers.empty()) {
        for (const std::string& p : held_) {
            if (BodyBundleSource* s = reg->FindSource(p); s && s->loader) s->loader->Unload(key);
        }
        held_.clear();
        bundle.clear();
        return;
    }
    const int q = CurrentResolution();
    // Goes on only if the quality changed or nothing is chosen yet; a further claim at the same
    // quality shares the present choice.
    if (q != resolution) {
        resolution = q;
    } else if (!bundle.empty()) {
        return;
    }
    BodyBundleSource* answer = reg->GetBodyBundle(baseName, resolution, true);
    // Different qualities can lead to the same package: if 1024 is the largest one, a change from
    // 1024 to 2048 finds the same path and loads nothing.
    if (!answer || answer->path == bundle) return;
    bundle = answer->path;
    // A path may be held already, as when the quality goes from 2048 to 1024 and back before the
    // swap is done. bundle and held_ are set before Load, so a completion called from within it
    // would see the new choice.
    if (std::find(held_.begin(), held_.end(), bundle) == held_.end()) held_.push_back(bundle);
    if (answer->loader) answer->loader->Load(key, [this] { Completion(); });
}

void BodyBundleLoader::BodyBundleAuto::Completion()
{
    BodyBundleLoader* reg = BodyBundleLoader::Instance();
    if (!reg) return;
    const Caller key = EntryKey();
    // Walks backwards so that erasing an element does not shift those still to be visited. Each
    // package is released under the same key it was loaded with.
    for (std::size_t i = held_.size(); i-- > 0;) {
        if (held_[i] == bundle) continue;
        if (BodyBundleSource* s = reg->FindSource(held_[i]); s && s->loader) s->loader->Unload(key);
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = 0; i < onLoads.size(); ++i) {
        // Runs a copy because the action may call Load, Unload or ClearOnLoad on this entry, which
        // could destroy the stored function while it runs.
        Action a = onLoads[i];
        if (a) a();
    }
}

// ---------------------------------------------------------------- queues

BodyBundleLoader::BodyBundleQueueAuto::~BodyBundleQueueAuto()
{
    // Drops this queue's claims when it goes without Clear.
    if (EntriesAlive()) {
        // The entries outlive the queue, so a claim left behind would keep packages held and leave
        // this queue's action stored in them.
        for (BodyBundleAuto* b : bundles) b->Unload(caller);
    }
}

// Only records the entry; the claim is placed by Load. False means there is no registry or no
// package of that name. Adding a name twice makes one claim, as both use the same caller, but it
// counts twice in progress and in the number of loaders.
bool BodyBundleLoader::BodyBundleQueueAuto::Add(const std::string& baseName)
{
    BodyBundleLoader* reg = BodyBundleLoader::Instance();
    BodyBundleAuto* entry = reg ? reg->GetBodyBundleAuto(baseName) : nullptr;
    if (!entry) return false;
    // Entries of one registry only: a new registry's entries replace the
    // dead ones of an old.
    if (owner_.get() != reg) bundles.clear();
    owner_ = reg;
    bundles.push_back(entry);
    return true;
}

// A fixed file cannot be queued here, since the automatic entry picks the file by quality; this
// and the next overload only log and add nothing.
BundleLoader::Loader* BodyBundleLoader::BodyBundleQueueAuto::Add(const std::string&, Source, int, std::uint32_t)
{
    Plat::Log::Error("Not Available for BodyBundleQueueAuto");
    return nullptr;
}

void BodyBundleLoader::BodyBundleQueueAuto::Add(BundleLoader::Loader*)
{
    Plat::Log::Error("Not Available for BodyBundleQueueAuto");
}

void BodyBundleLoader::BodyBundleQueueAuto::Load()
{
    ForgetDeadEntries();
    BodyBundleLoader* reg = owner_.get();
    if (!reg) return;
    // An entry that has already chosen its package starts no new load when claimed again, so no
    // completion need follow. The queue is therefore told at once when each body has some loaded
    // package, of whatever resolution. The action is copied since it may change onLoad.
    if (callOnLoadForOtherResolutions && onLoad) {
        const bool all = std::all_of(bundles.begin(), bundles.end(),
                                     [&](const BodyBundleAuto* b) { return reg->HasBundleLoaded(b->baseName); });
        if (all) {
            Action a = onLoad;
            a();
        }
    }
    // Iterates over a copy, so a callback that runs during Load can change bundles without
    // breaking the loop.
    const std::vector<BodyBundleAuto*> list = bundles;
    for (BodyBundleAuto* b : list) b->Load(caller, CompletionAction());
}

bool BodyBundleLoader::BodyBundleQueueAuto::IsFinished() const
{
    if (!EntriesAlive()) return true;
    return std::all_of(bundles.begin(), bundles.end(), [](const BodyBundleAuto* b) { return b->IsFinished(); });
}

// Weights progress by file size when all sizes are known: 30 at 0.5 and 10 at 1.0 give 25 / 40 =
// 0.625. If a size is unknown, the plain average is returned, here 0.75, and both size outputs
// stay 0. With nothing to count the result is 1.
float BodyBundleLoader::BodyBundleQueueAuto::GetProgress(float& totalSize, float& loadedSize) const
{
    totalSize = loadedSize = 0.0f;
    if (!EntriesAlive()) return 1.0f;
    std::vector<const BundleLoader::Loader*> counted;
    for (const BodyBundleAuto* b : bundles) {
        if (const BodyBundleSource* s = b->Chosen(); s && s->loader) counted.push_back(s->loader);
    }
    if (counted.empty()) return 1.0f;
    const bool sized = std::all_of(counted.begin(), counted.end(), [](auto* l) { return l->fileSize > 0.0f; });
    if (sized) {
        float t = 0.0f, l = 0.0f;
        for (auto* c : counted) {
            t += c->fileSize;
            l += c->fileSize * c->progress();
        }
        totalSize = t;
        loadedSize = l;
        return t > 0.0f ? l / t : 1.0f;
    }
    float sum = 0.0f;
    for (auto* c : counted) sum += c->progress();
    return sum / static_cast<float>(counted.size());
}

// Withdraws the claims but keeps the entries listed, so Load can be called again.
void BodyBundleLoader::BodyBundleQueueAuto::Unload()
{
    ForgetDeadEntries();
    for (BodyBundleAuto* b : bundles) b->Unload(caller);
}

void BodyBundleLoader::BodyBundleQueueAuto::ClearOnLoad()
{
    // Cleared before the entries are checked, so the queue's own action goes even if the registry
    // is gone. The claims themselves stay.
    onLoad = nullptr;
    ForgetDeadEntries();
    for (BodyBundleAuto* b : bundles) b->ClearOnLoad(caller);
}

void BodyBundleLoader::BodyBundleQueueAuto::Clear()
{
    // bundles must still be filled here, because the overridden Unload walks it; emptied first, an
    // Unload reached from the base would find no claims to withdraw.
    LoaderQueue::Clear();
    bundles.clear();
}

int BodyBundleLoader::BodyBundleQueueAuto::GetFailedCount() const
{
    int n = 0;
    if (!EntriesAlive()) return 0;
    for (const BodyBundleAuto* b : bundles) {
        // Looks at the chosen package only; a body still served by an older or preloaded package
        // counts as failed if its chosen one failed.
        if (const BodyBundleSource* s = b->Chosen(); s && s->loader && s->loader->status == Loader::Status::Failed) ++n;
    }
    return n;
}

const std::array<Caelix::ContentTexturePtr, 6>* BodyBundleLoader::BodyBundleQueueAuto::GetTex6(
    std::string_view baseName, Tex6::Type type) const
{
    if (!EntriesAlive()) return nullptr;
    for (const BodyBundleAuto* b : bundles) {
        if (b->baseName == baseName) return b->GetTex6(type);
    }
    return nullptr;
}

Caelix::ContentTexturePtr BodyBundleLoader::BodyBundleQueueAuto::GetTex1(std::string_view baseName,
                                                                         std::string_view name) const
{
    if (!EntriesAlive()) return nullptr;
    for (const BodyBundleAuto* b : bundles) {
        if (b->baseName == baseName) return b->GetTex1(name);
    }
    return nullptr;
}

// Picks the package once, at the time of the call, so it does not follow later quality changes.
// Nothing is added when no package or loader is found.
void BodyBundleLoader::BodyBundleQueueManual::Add(const std::string& baseName, int resolution)
{
    BodyBundleLoader* reg = BodyBundleLoader::Instance();
    BodyBundleSource* s = reg ? reg->GetBodyBundle(baseName, resolution, true) : nullptr;
    if (s && s->loader) LoaderQueue::Add(s->loader);
}

// ---------------------------------------------------------------- registry

BodyBundleLoader::BodyBundleSource* BodyBundleLoader::FindSource(std::string_view path)
{
    // The result points into bundleSources and is invalid once the list changes; null if no entry
    // has this path.
    for (BodyBundleSource& s : bundleSources) {
        if (s.path == path) return &s;
    }
    return nullptr;
}

// Takes the largest resolution not above the preferred one. With 512 and 2048 in the list, 1024
// gives 512. On equal resolutions the earlier entry wins, and an unreadable resolution, -1, is
// used in this pass only if nothing better fits.
BodyBundleLoader::BodyBundleSource* BodyBundleLoader::GetBodyBundle(std::string_view baseName, int preferred,
                                                                    bool createLoader)
{
    BodyBundleSource* best = nullptr;
    for (BodyBundleSource& s : bundleSources) {
        if (s.baseName == baseName && s.resolution <= preferred && (!best || s.resolution > best->resolution))
            best = &s;
    }
    // All packages of this body are above the preferred size, so the smallest is taken: with 2048
    // and 1024, a preferred 512 gives 1024.
    if (!best) {
        for (BodyBundleSource& s : bundleSources) {
            if (s.baseName == baseName && (!best || s.resolution < best->resolution)) best = &s;
        }
    }
    if (!best) {
        Plat::Log::Error("No Body Bundle found for baseName[" + std::string(baseName) + "]");
        return nullptr;
    }
    if (createLoader) best->CreateLoader();
    return best;
}

BodyBundleLoader::BodyBundleAuto* BodyBundleLoader::GetBodyBundleAuto(const std::string& baseName)
{
    for (const auto& b : bodyBundles) {
        if (b->baseName == baseName) return b.get();
    }
    // Checked first so that an unknown name leaves no useless entry behind. The unique_ptr keeps
    // the entry's address stable when the vector grows, which queues rely on with their raw
    // pointers.
    if (!HasBundle(baseName)) return nullptr;
    bodyBundles.push_back(std::make_unique<BodyBundleAuto>(baseName));
    return bodyBundles.back().get();
}

bool BodyBundleLoader::HasBundle(std::string_view baseName) const
{
    return std::any_of(bundleSources.begin(), bundleSources.end(),
                       [&](const BodyBundleSource& s) { return s.baseName == baseName; });
}

bool BodyBundleLoader::HasBundleLoaded(std::string_view baseName) const
{
    return std::any_of(bundleSources.begin(), bundleSources.end(),
                       [&](const BodyBundleSource& s) { return s.baseName == baseName && s.loaded(); });
}

BodyBundleLoader::BodyBundleSource* BodyBundleLoader::GetBodyBundlePreloaded(std::string_view baseName)
{
    const int limit = CurrentResolution();
    BodyBundleSource* best = nullptr;
    for (BodyBundleSource& s : bundleSources) {
        // loaded() is tested before the loader is followed. Unlike GetBodyBundle, this has no
        // fallback to a package above the current quality, so the result can be null though a
        // larger one is preloaded.
        if (s.baseName != baseName || !s.loaded() || !s.loader->isPreload() || s.resolution > limit) continue;
        if (!best || s.resolution > best->resolution) best = &s;
    }
    return best;
}

bool BodyBundleLoader::IsSafeRelativePath(std::string_view path) { return BundleIndex::IsSafeRelativePath(path); }

// Must run before RemoveWebSources, which would otherwise drop entries whose file is already on
// the device. Packed data is tried before the data folder and wins if both have the file.
void BodyBundleLoader::UpdateWebSourceIfLocalFileExists()
{
    for (BodyBundleSource& b : bundleSources) {
        if (!b.IsWebSource() || !IsSafeRelativePath(b.path)) continue;
        const Source before = b.source;
        if (Plat::PackedData::Exists(b.path)) {
            b.source = Source::StreamingAssets;
        } else if (Plat::DataFolder::Exists(b.path)) {
            b.source = Source::PersistentData;
        }
        // The URL depends on the source, so it is renewed only when the source changed.
        if (b.source != before) b.UpdateURL();
    }
}

void BodyBundleLoader::RemoveWebSources()
{
    // Goes from the end so that erasing does not shift entries not yet visited. Pointers to
    // entries are invalid afterwards.
    for (std::size_t i = bundleSources.size(); i-- > 0;) {
        if (bundleSources[i].IsWebSource()) bundleSources.erase(bundleSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool BodyBundleLoader::LoadIndex()
{
    // No list at all is the usual case (the scene's own sources stay).
    const auto j = BundleIndex::ReadList(IndexPath, "Package list", "BodyBundleLoader");
    if (!j) return false;
    // Parsed into a local list and moved over only on success, so a bad list leaves the present
    // entries untouched. Success replaces the whole list and does not merge.
    std::vector<BodyBundleSource> list;
    if (!ReadIndexEntries(*j, list)) return false;
    bundleSources = std::move(list);
    return true;
}

bool BodyBundleLoader::ParseIndex(std::string_view text, std::vector<BodyBundleSource>& out)
{
    // Parses without exceptions: malformed text gives a discarded value, which is tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Plat::Log::Error(std::string("BodyBundleLoader : package list [") + IndexPath + "] does not parse");
        return false;
    }
    return ReadIndexEntries(j, out);
}

void BodyBundleLoader::Describe(Plat::FieldList& f) { BundleIndex::DescribeSources<BodyBundleLoader>(f, "BodyBundleLoader"); }
