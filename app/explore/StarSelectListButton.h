#pragma once
// Caelix::SKV3::UI::Screens::Components::StarSelectList::StarListButton: one
// star of the star grid: its name, its kind (or the size of its system) and
// an icon coloured by its spectral class and sized by its radius (a quarter
// of its full size up to one solar radius, full size from 100; the canvas
// sizes by rectangles, so the scale goes into the icon's size). A button in a scroll
// view; a tap calls `action`. It lays out its content on first use
// (BuildContent). Main thread only.

#include "platform/core/Ref.h"
#include "platform/math/Gradient.h"
#include "sky/StarsDataNode.h"
#include "ui/UIButtonScrollRect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Plat {
class SceneObject;
class TextComponent;
class Texture2D;
}  // namespace Plat

namespace Caelix::Stars {
class StarGradientMapIcon;
class StarsGroup;
}  // namespace Caelix::Stars

namespace Caelix::SKV3::UI::Screens::Components::StarSelectList {

class StarListButton : public Caelix::UI::UIButtonScrollRect {
public:
    int starID = -1;
    Plat::Ref<Plat::SceneObject> holder;
    Plat::Ref<Stars::StarGradientMapIcon> icon;
    Plat::Ref<Plat::TextComponent> fieldStarName;
    Plat::Ref<Plat::TextComponent> fieldStarType;
    Stars::StarsData::Node* starNode = nullptr;
    Stars::StarsGroup* starsGroup = nullptr;
    const Stars::StarsData* starsData = nullptr;
    std::function<void(StarListButton&)> action;
    int starsCount = 0;
    std::string localizedLang;

    // The holder with the icon and the two texts, and the click binding.
    void BuildContent();
    // Shows a star of the view's star group (-1: empty).
    void SetStar(int starID, View* view, std::function<void(StarListButton&)> action);
    void ClearStar();
    // The kind text, only when the language code changed.
    void UpdateLanguage();
    // The icon's gradient of a node (logged, none, when it has no star data).
    static std::optional<Plat::Gradient> GetStarGradientFromStarNode(Stars::StarsData::Node& node);
    // The icon's scale (of its full size) for a radius ratio (solar radii).
    static float IconScale(float radiusRatio);
    // The grey star a StarGradientMapIcon recolours (the star pages' icons
    // too): a readable texture that never goes to the device.
    static std::shared_ptr<Plat::Texture2D> StarIconTexture();

protected:
    void LateUpdate() override;

private:
    bool built_ = false;
    bool languageMade_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::StarSelectList
