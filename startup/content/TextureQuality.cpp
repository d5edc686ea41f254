/*
 * Keeps the texture type, its resolution and the automatic switch in step and stores the two
 * settings. Init reads the preferences and then hooks the change events; from then on a change to
 * either setting recomputes type and resolution and is saved.
 */
#include "startup/content/TextureQuality.h"

#include "platform/core/Log.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/storage/PlayerPrefs.h"

TextureQuality::Type TextureQuality::GetTypeFromCurrentLevel()
{
    // Level 2 and above gives Max, lower levels give Mid; the automatic choice never gives Min.
    return Plat::QualitySettings::GetQualityLevel() >= 2 ? Type::Max : Type::Mid;
}

void TextureQuality::Init()
{
    if (initDone) return;
    initDone = true;
    bool automatic = true;
    Type t = GetTypeFromCurrentLevel();
    if (Plat::PlayerPrefs::HasKey(KeepsakeKey_Auto) && Plat::PlayerPrefs::GetInt(KeepsakeKey_Auto) == 0) {
        automatic = false;
        if (Plat::PlayerPrefs::HasKey(KeepsakeKey_Type)) {
            const int stored = Plat::PlayerPrefs::GetInt(KeepsakeKey_Type);
            if (stored >= 0 && stored <= 2) {
                t = static_cast<Type>(stored);
            } else {
                Plat::Log::Error("TextureQuality : stored type[" + std::to_string(stored) +
                                 "] is not 0..2, the device's type is used");
            }
        }
    }
    // The values are set before the handlers are attached, so loading writes nothing back to the
    // preferences.
    auto_.v(automatic);
    type.v(t);
    resolution.v(GetTypeResolution(type.v()));
    auto_.change += {this, [this] { UpdateTypeAndResolution(); }};
    type.change += {this, [this] { UpdateTypeAndResolution(); }};
    auto_.change.Add([this] { SaveAuto(); });
    type.change.Add([this] { SaveType(); });
    UpdateTypeAndResolution();
}

void TextureQuality::UpdateTypeAndResolution()
{
    // Setting the type raises its change event and re-enters this method, which can end only
    // because an equal value raises no change.
    if (auto_.v()) type.v(GetTypeFromCurrentLevel());
    resolution.v(GetTypeResolution(type.v()));
}

void TextureQuality::SaveType() { Plat::PlayerPrefs::SetInt(KeepsakeKey_Type, static_cast<int>(type.v())); }

void TextureQuality::SaveAuto() { Plat::PlayerPrefs::SetInt(KeepsakeKey_Auto, auto_.v() ? 1 : 0); }

void TextureQuality::SetTypeInt(int value)
{
    if (value >= 0 && value <= 2) type.v(static_cast<Type>(value));
}
