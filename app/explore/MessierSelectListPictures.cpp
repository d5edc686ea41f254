/*
 * Turns a loaded picture package into one atlas texture and a table from Messier number to texture
 * rectangle, then points canvas images at them. Start comes first, and Poll is called until it
 * returns true. Show needs both the texture and a table entry, and until then it paints the plain
 * mark.
 */
#include "app/explore/MessierSelectListPictures.h"

#include "platform/canvas/RawImage.h"
#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxTypes.h"

#include <nlohmann/json.hpp>

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {

namespace {

// The plain mark of a button without a picture.
constexpr Plat::Color kMark{0.16f, 0.19f, 0.27f, 1.0f};

}  // namespace

void MessierPictures::Start(const std::string& package)
{
    // A later call is ignored even with another package name, and a failed read is not tried
    // again.
    if (started_) return;
    started_ = true;
    reader_.Start(package);
}

bool MessierPictures::ReadCells(std::string_view list, std::unordered_map<int, Plat::CanvasRect>& cells)
{
    // Cleared before parsing, so a list that fails leaves an empty table.
    cells.clear();
    // The last argument turns exceptions off: bad JSON gives a discarded value, which the object
    // test rejects.
    const nlohmann::json j = nlohmann::json::parse(list.begin(), list.end(), nullptr, false);
    if (!j.is_object()) return false;
    const auto cx = j.find("cellsX"), cy = j.find("cellsY"), quads = j.find("quads");
    if (cx == j.end() || cy == j.end() || quads == j.end() || !cx->is_number_integer() || !cy->is_number_integer() ||
        !quads->is_array())
        return false;
    const int cellsX = cx->get<int>(), cellsY = cy->get<int>();
    // The bounds rule out division by zero and keep cellsX * cellsY within int.
    if (cellsX <= 0 || cellsY <= 0 || cellsX > 1024 || cellsY > 1024) return false;
    const float cw = 1.0f / static_cast<float>(cellsX), ch = 1.0f / static_cast<float>(cellsY);
    for (const nlohmann::json& q : *quads) {
        // A bad entry is skipped without failing the list; for a repeated Messier number the last
        // entry wins.
        if (!q.is_object()) continue;
        const auto cell = q.find("cell"), messier = q.find("messier");
        if (cell == q.end() || messier == q.end() || !cell->is_number_integer() || !messier->is_number_integer())
            continue;
        const int c = cell->get<int>();
        if (c < 0 || c >= cellsX * cellsY) continue;
        // With 4 by 2 cells, cell 6 is column 2, row 1: x 0.5, y 0.5, width 0.25, height 0.5.
        cells[messier->get<int>()] = {static_cast<float>(c % cellsX) * cw, static_cast<float>(c / cellsX) * ch, cw, ch};
    }
    return true;
}

bool MessierPictures::Poll()
{
    DeepSpace::PictureDrawing::Loaded loaded;
    if (!reader_.TakeIfReady(loaded)) return false;
    if (!loaded.ok) {
        Plat::Log::Error("Messier list: the picture package could not be read");
        return false;
    }
    const std::string_view list(reinterpret_cast<const char*>(loaded.list.data()), loaded.list.size());
    if (!ReadCells(list, cells_)) {
        Plat::Log::Error("Messier list: the picture list does not read");
        return false;
    }
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return false;
    Plat::TextureDesc desc;
    desc.width = loaded.atlas.width;
    desc.height = loaded.atlas.height;
    desc.mipmaps = true;
    desc.filter = Plat::FilterMode::Trilinear;
    desc.wrap = Plat::TextureWrapMode::Clamp;
    texture_ = DeepSpace::PictureDrawing::MakeTexture(*device, desc, loaded.atlas);
    return ready();
}

bool MessierPictures::Show(int messierID, Plat::RawImage& image) const
{
    const auto cell = cells_.find(messierID);
    if (!texture_ || cell == cells_.end()) {
        ShowMark(image);
        return false;
    }
    image.texture(texture_);
    image.uvRect(cell->second);
    // Undoes the dark tint ShowMark may have left on a reused image.
    image.color(Plat::Color::white);
    return true;
}

void MessierPictures::ShowMark(Plat::RawImage& image)
{
    image.texture({});
    image.color(kMark);
}

void MessierPictures::Release()
{
    if (texture_)
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) device->DestroyTexture(texture_);
    // The emptied handle makes ready() false and a second Release harmless, such as the
    // destructor's.
    texture_ = {};
}

}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
