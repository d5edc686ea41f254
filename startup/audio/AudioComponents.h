#pragma once
// Registration of the audio service with the scene-file registry.

#include "platform/core/ComponentRegistry.h"
#include "platform/core/TemplateRegistry.h"

// The sound services' components and their persistent templates
// ("AudioBundleLoader" with the converter's package list, "AudioManager"
// with its source and two players).
void RegisterStartupAudio(Plat::ComponentRegistry& registry, Plat::TemplateRegistry& templates);

