#pragma once
// TextureQuality: how detailed the body textures are. One of three types,
// each with a face resolution, chosen by the user or derived from the
// render quality level. Single-instance service (template "TextureQuality");
// the two settings live in the preference store under "TextureQualtyAuto"
// and "TextureQualtyType" (spelled so). A stored type outside 0..2 is
// ignored with a logged error and the device-derived type is used.
// Main thread only.

#include "engine/base/ActionValue.h"
#include "engine/base/ActionValue_CheckAvailable.h"
#include "platform/core/Singleton.h"

#include <array>

class TextureQuality : public Plat::Singleton<TextureQuality> {
public:
    static constexpr const char* singletonTemplate = "TextureQuality";
    static constexpr const char* KeepsakeKey_Type = "TextureQualtyType";
    static constexpr const char* KeepsakeKey_Auto = "TextureQualtyAuto";

    enum class Type : int { Max = 0, Mid = 1, Min = 2 };
    static constexpr std::array<int, 3> Resolutions = {1024, 256, 128};

    ActionValue<bool> auto_{true};
    ActionValue_CheckAvailable<Type> type{Type::Min};
    ActionValue<int> resolution{-1};
    bool initDone = false;

    void Awake() override { Init(); }
    void Init();

    static Type GetTypeFromCurrentLevel();
    static int GetTypeResolution(Type t) { return Resolutions[static_cast<std::size_t>(t)]; }
    void UpdateTypeAndResolution();
    void SaveType();
    void SaveAuto();
    void SetTypeInt(int value);
};
