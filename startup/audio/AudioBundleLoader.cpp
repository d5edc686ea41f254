/*
 * Turns a list of sound packages into sources, and the content of a loaded package into audio
 * clips that can be found by name. LoadIndex reads the list and AddSource files each entry under
 * effects or music; no package is loaded at that point. CreateLoader later attaches a package
 * loader whose two callbacks fill the clips after loading and empty them on clearing.
 */
#include "startup/audio/AudioBundleLoader.h"

#include "platform/core/Log.h"
#include "platform/storage/SafePath.h"
#include "startup/base/BundleIndex.h"

#include <nlohmann/json.hpp>

AudioBundleLoader::AudioBundleSource::AudioBundleSource(Type t, std::string p, std::int64_t sizeBytes, Source s)
    : BundleSource(std::move(p), sizeBytes, s, AudioBundleLoader::version), type(t)
{
    // The base name loses the extension and the platform prefix: "android_click.bundle" becomes
    // "android_click", then platform "android" and base name "click". The prefix is looked for
    // anywhere in the name, and the first one in the list that occurs decides the platform.
    baseName = fileName;
    if (const std::size_t cut = baseName.find(".bundle"); cut != std::string::npos) baseName.resize(cut);
    for (const char* prefix : {"android_", "windows_", "webgl_"}) {
        const std::string_view pre(prefix);
        if (baseName.find(pre) == std::string::npos) continue;
        platform = std::string(pre.substr(0, pre.size() - 1));
        for (std::size_t at; (at = baseName.find(pre)) != std::string::npos;) baseName.erase(at, pre.size());
        break;
    }
}

void AudioBundleLoader::AudioBundleSource::CreateLoader()
{
    // Further calls do nothing once a loader is attached. If the service is not there yet, the
    // source stays without one and a later call can try again.
    if (loader) return;
    BundleLoader* service = BundleLoader::Instance();
    if (!service) return;
    AttachLoader(
        service->GetOrCreateLoader(path, source, version, crc),
        [this](BundleLoader::Loader& l) { ProccessAssets(l); },
        [this](BundleLoader::Loader& l) { ProcessClearComplete(l); });
}

void AudioBundleLoader::AudioBundleSource::ProccessAssets(BundleLoader::Loader& l)
{
    BundleSource::ProccessAssets(l);
    // Emptied before filling, so loading the package again does not list its clips twice.
    clips.clear();
    for (BundleLoader::Asset& a : l.assets) {
        if (a.type != Plat::PackageAssetType::Sound) continue;
        // The clip takes the bytes: a track is held once, encoded.
        if (auto clip = Plat::AudioClip::FromEncoded(a.name, std::move(a.bytes))) clips.push_back(std::move(clip));
    }
    // A package with no assets at all is not reported here, only one whose assets gave no clip.
    if (clips.empty() && !l.assets.empty())
        Plat::Log::Error("processing error : no asset of [" + path + "] is an audio clip");
}

void AudioBundleLoader::AudioBundleSource::ProcessClearComplete(BundleLoader::Loader& l)
{
    (void)l;
    clips.clear();
}

Plat::AudioClipPtr AudioBundleLoader::AudioBundleSource::SearchInClips(std::string_view name) const
{
    // The first clip with the name wins; null also means that the package's clips are not loaded
    // at the moment.
    for (const auto& c : clips)
        if (c->name() == name) return c;
    return nullptr;
}

AudioBundleLoader::AudioBundleSource& AudioBundleLoader::AddSource(AudioBundleSource::Type type, std::string path,
                                                                   std::int64_t sizeBytes, Source source)
{
    auto& list = type == AudioBundleSource::Type::SFX ? sourcesSFX : sourcesMusic;
    // Each source is held by pointer because its loader callbacks capture its address, which must
    // not change when the list grows.
    list.push_back(std::make_unique<AudioBundleSource>(type, std::move(path), sizeBytes, source));
    return *list.back();
}

bool AudioBundleLoader::LoadIndex()
{
    const auto list = BundleIndex::ReadList(IndexPath, "Sound package list", "AudioBundleLoader");
    // Only an unreadable list counts as failure. Missing keys and unusable entries are skipped,
    // and the result is still true.
    if (!list) return false;
    const nlohmann::json& j = *list;
    const auto read = [&](const char* key, AudioBundleSource::Type type, const char* folder) {
        if (!j.contains(key) || !j[key].is_array()) return;
        for (const auto& e : j[key]) {
            if (!e.is_object() || !e.contains("path") || !e["path"].is_string()) continue;
            const std::string path = e["path"].get<std::string>();
            // The slash is part of the test, so for a folder "a" the path "a/x" passes and "ab/x"
            // is refused.
            const std::string prefix = std::string(folder) + "/";
            if (path.rfind(prefix, 0) != 0 || !Plat::SafePath::IsSafeRelative(path)) {
                Plat::Log::Error("AudioBundleLoader : package path refused [" + Plat::SafePath::Printable(path) + "]");
                continue;
            }
            // A size that is missing, not an integer or negative is passed on as 0.
            const std::int64_t size =
                e.contains("size") && e["size"].is_number_integer() ? e["size"].get<std::int64_t>() : 0;
            AddSource(type, path, size > 0 ? size : 0);
        }
    };
    read("sfx", AudioBundleSource::Type::SFX, folderSFX);
    read("music", AudioBundleSource::Type::Music, folderMusic);
    return true;
}
