#pragma once
// AudioBundleLoader: the registry of the sound packages. One package holds
// the interface sounds (folder "SFX"), every music track has its own
// (folder "Music"); a package file is named "<platform>_<baseName>.bundle"
// where the platform prefix ("android_", "windows_", "webgl_") is optional.
// A loaded package's sound assets become audio clips (WAVE decoded, Ogg
// Vorbis kept encoded and streamed while it plays).
//
// One live instance, made from the persistent template "AudioBundleLoader"
// on first use; the template lists the packages, by default those the
// sound converter wrote (tools/audio), read from "Audio/index.json" in the
// packed data (the build's generated roots among it), in the converter's
// order. Main thread only.

#include "platform/audio/AudioClip.h"
#include "platform/core/Singleton.h"
#include "startup/base/BundleLoader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioBundleLoader : public Plat::Singleton<AudioBundleLoader> {
public:
    static constexpr const char* singletonTemplate = "AudioBundleLoader";
    static constexpr const char* IndexPath = "Audio/index.json";
    static constexpr const char* folderSFX = "SFX";
    static constexpr const char* folderMusic = "Music";
    static constexpr int version = 1;

    using Source = BundleLoader::BundleSource::Source;

    class AudioBundleSource : public BundleLoader::BundleSource {
    public:
        enum class Type : int { SFX = 0, Music = 1 };

        AudioBundleSource(Type type, std::string path, std::int64_t sizeBytes, Source source);

        std::string baseName;
        std::string platform;
        Type type = Type::SFX;
        // The package's clips in package order while it is loaded; empty
        // otherwise.
        std::vector<Plat::AudioClipPtr> clips;

        void CreateLoader() override;
        void ProccessAssets(BundleLoader::Loader& loader) override;
        void ProcessClearComplete(BundleLoader::Loader& loader) override;
        // The first clip named exactly name; null when none.
        Plat::AudioClipPtr SearchInClips(std::string_view name) const;
    };

    // Entries stay where they are (their loaders call back into them).
    std::vector<std::unique_ptr<AudioBundleSource>> sourcesSFX;
    std::vector<std::unique_ptr<AudioBundleSource>> sourcesMusic;

    AudioBundleSource& AddSource(AudioBundleSource::Type type, std::string path, std::int64_t sizeBytes,
                                 Source source = Source::StreamingAssets);
    // Reads the converter's list from the packed data; false when there is
    // none or it does not parse (logged). Paths that are not safe relative
    // paths inside "SFX/" or "Music/" are refused (logged) and skipped.
    bool LoadIndex();
};
