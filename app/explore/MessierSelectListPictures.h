#pragma once
// Caelix::SKV3::UI::Screens::Components::MessierSelectList::MessierPictures:
// the pictures of the Messier grid, from the deep-sky picture package (the
// one the sky draws its pictures from): the package is read on a worker
// when the grid first needs it, its atlas goes to the device as one
// texture, and each Messier number gets its atlas cell, which a canvas
// image shows through its texture coordinates. A missing or bad package is
// logged once and the buttons keep their plain mark. Main thread only (the
// worker touches no scene object).

#include "platform/canvas/CanvasGeometry.h"
#include "platform/gfx/GfxHandles.h"
#include "sky/DSOPictures.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Plat {
class RawImage;
}

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {

class MessierPictures {
public:
    MessierPictures() = default;
    MessierPictures(const MessierPictures&) = delete;
    MessierPictures& operator=(const MessierPictures&) = delete;
    ~MessierPictures() { Release(); }

    // Starts reading the package (once).
    void Start(const std::string& package);
    // Takes the read package when it is there; true in the frame the
    // pictures became ready.
    bool Poll();
    bool ready() const { return static_cast<bool>(texture_); }
    // Shows Messier number n in the image (the plain mark when there is no
    // picture for it); false then.
    bool Show(int messierID, Plat::RawImage& image) const;
    // The plain mark of a button without a picture.
    static void ShowMark(Plat::RawImage& image);
    // The atlas cells of a quad list by Messier number; false when the list
    // does not read.
    static bool ReadCells(std::string_view list, std::unordered_map<int, Plat::CanvasRect>& cells);
    // Gives the texture back to the device.
    void Release();

private:
    DeepSpace::PictureDrawing reader_;
    bool started_ = false;
    Plat::TextureHandle texture_;
    std::unordered_map<int, Plat::CanvasRect> cells_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
