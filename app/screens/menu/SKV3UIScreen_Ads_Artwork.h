#pragma once
// Caelix::SKV3::UI::Screens::Components::Ads::BannerArtwork: the banner
// pictures (drawn at build time by tools/banners into the packed data,
// "Banners/<name>") as sprites. Each file is read and decoded once and kept
// for the run; the sprite is valid once a graphics device is current (the
// texture goes to the device on first use). A missing or bad file is logged
// once and gives an invalid sprite (the image then shows its colour).
// Main thread only.

#include "platform/canvas/Sprite.h"

#include <string_view>

namespace Caelix::SKV3::UI::Screens::Components::Ads {

struct BannerArtwork {
    static constexpr const char* Folder = "Banners/";
    static Plat::Sprite Sprite(std::string_view name);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Ads
