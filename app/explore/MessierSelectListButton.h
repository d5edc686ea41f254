#pragma once
// Caelix::SKV3::UI::Screens::Components::MessierSelectList::MessierListButton:
// one Messier object of the Messier grid: its number, its common name and its
// picture (from the grid's MessierPictures). A
// button in a scroll view; a tap calls `action`. It lays out its content on
// first use (BuildContent). The texts are set when the row is filled.
// Main thread only.

#include "platform/core/Ref.h"
#include "ui/UIButtonScrollRect.h"

#include <functional>

namespace Plat {
class RawImage;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {

class MessierPictures;

class MessierListButton : public Caelix::UI::UIButtonScrollRect {
public:
    int messierID = -1;
    Plat::Ref<Plat::SceneObject> holder;
    Plat::Ref<Plat::TextComponent> fieldMessierID;
    Plat::Ref<Plat::TextComponent> fieldMessierName;
    Plat::Ref<Plat::RawImage> image;
    std::function<void(MessierListButton&)> action;

    void BuildContent();
    // Shows Messier number `messierID` of the view's list (beyond it: empty),
    // with its picture from `pictures` when given.
    void SetMessier(int messierID, View* view, std::function<void(MessierListButton&)> action,
                    const MessierPictures* pictures = nullptr);

private:
    bool built_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
