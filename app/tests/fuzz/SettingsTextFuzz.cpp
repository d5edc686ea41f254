// libFuzzer target: the input is read as a settings text (what --set, a
// settings file, the saved slot and the restart snapshot give the settings
// model). Checks memory safety, that nothing throws, that the schematic
// sizes stay in their range, that a text logs at most the bounded count of
// lines, and that the text the model writes back reads again without an
// error and gives the same text.

#include "app/shell/SKV3Options.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::size_t lines = 0;
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        Plat::Log::AddSink([](Plat::LogLevel level, std::string_view) {
            if (level == Plat::LogLevel::Error) ++lines;
        });
        return true;
    }();
    (void)ready;
    Plat::Scene scene;
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    {
        auto* options = scene.CreateObject("Settings")->AddComponent<Caelix::SKV3::SKV3Options>();
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        lines = 0;
        options->DeserializeString(text);
        if (lines > Caelix::SKV3::SKV3Options::MaxLoggedBadItems + 1) std::abort();
        for (const Caelix::SKV3::SKV3Options::OptionsFloat* f :
             {&options->schematizeSizesSolarSystem, &options->schematizeSizesNightsky,
              &options->schematizeSizesSolarSystemArchive, &options->schematizeSizesNightskyArchive}) {
            const float v = f->vOrig();
            if (!(v >= 0.0f && v <= 1.0f)) std::abort();
        }
        const std::string written = options->SerializeString();
        lines = 0;
        options->DeserializeString(written);
        if (lines != 0 || options->SerializeString() != written) std::abort();
    }
    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(previous);
    return 0;
}
