/*
 * Builds one star button in code and fills it for a given star: icon, name and kind. SetStar is
 * the entry point; it builds the content on first use, then either shows the star or empties the
 * button, so a recycled button can take star after star. A starID of -1 marks an empty button, and
 * the text and language updates check for it. The kind depends on the language, so LateUpdate
 * keeps looking for a change of language code.
 */
#include "app/explore/StarSelectListButton.h"

#include "engine/View.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Texture2D.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "sky/base/SpectralClass.h"
#include "sky/base/StarGradientMapIcon.h"
#include "ui/base/UIKit.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Caelix::SKV3::UI::Screens::Components::StarSelectList {

namespace Kit = Caelix::UI::Kit;

namespace {

// The icon's full size, reference pixels.
constexpr float kIconSize = 64.0f;

}  // namespace

// The grey star an icon recolours: a bright core fading to a soft rim. Read
// once by the icon when it wakes; it never goes to the device.
std::shared_ptr<Plat::Texture2D> StarListButton::StarIconTexture()
{
    constexpr int kSize = 64;
    std::vector<Plat::Color32> pixels(static_cast<std::size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Maps pixel centres to -1..1, evenly around the middle: x = 0 gives -0.984 and x = 63
            // gives 0.984.
            const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Grey falls from 1 in the middle to 0.2 at r = 1. In the corners r is about 1.39 and
            // the term turns negative; the clamp keeps it from wrapping in the cast to a byte.
            const float shade = std::clamp(1.0f - r * 0.8f, 0.0f, 1.0f);
            // Opaque up to r of about 0.917, then fading to 0 at r = 1, which smooths the disc's
            // edge. At r = 0.95 the alpha is 0.6, stored as 153.
            const float alpha = std::clamp((1.0f - r) * 12.0f, 0.0f, 1.0f);
            const auto v = static_cast<std::uint8_t>(std::lround(255.0f * shade));
            pixels[static_cast<std::size_t>(y * kSize + x)] = {v, v, v,
                                                               static_cast<std::uint8_t>(std::lround(255.0f * alpha))};
        }
    std::shared_ptr<Plat::Texture2D> texture = Plat::Texture2D::Make(kSize, kSize, Plat::TextureFormat::RGBA32, false);
    texture->SetPixels32(pixels);
    return texture;
}

void StarListButton::BuildContent()
{
    // SetStar calls this for each star. Without the guard a reused button would gain a second set
    // of children, another state object and a second click handler.
    if (built_) return;
    built_ = true;
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    Plat::RectTransform* h = Kit::Panel(*root, "Holder", Kit::Lighter(Kit::PanelColor, 0.08f));
    holder = &h->sceneObject();
    UIButton::StatObject stat;
    stat.statObject = holder;
    stat.statType = UIButton::StatType::OverThenSel;
    stat.colorBase = Kit::Lighter(Kit::PanelColor, 0.08f);
    stat.colorStat2 = Kit::ButtonOver();
    stat.colorStat1 = Plat::Color{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.45f};
    statObjects.push_back(stat);

    Plat::RectTransform* iconRect = Kit::Rect(*h, "Icon");
    Kit::Place(iconRect, Kit::Anchor::Left, {Kit::Step, 0.0f}, {64.0f, 64.0f});
    // The image sizes and scales from its rectangle's centre.
    iconRect->pivot({0.5f, 0.5f});
    // With the pivot at the centre, Step + 32 keeps the left edge of the 64 wide icon at Step.
    // Smaller icons from SetStar then shrink towards the same centre, so they line up from button
    // to button.
    iconRect->anchoredPosition({Kit::Step + 32.0f, 0.0f});
    // The icon reads its grey texture when it wakes: given before that.
    iconRect->sceneObject().SetActive(false);
    Stars::StarGradientMapIcon* i = iconRect->sceneObject().AddComponent<Stars::StarGradientMapIcon>();
    i->raycastTarget(false);
    i->texture = StarIconTexture();
    iconRect->sceneObject().SetActive(true);
    // Its brightness and alpha are read: the source can go.
    i->texture.reset();
    icon = i;

    Plat::RectTransform* texts = Kit::Rect(*h, "Texts");
    texts->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {88.0f, Kit::Step}, {-Kit::Step, -Kit::Step});
    fieldStarName = Kit::Label(*texts, "StarName", "", Kit::Body);
    fieldStarName->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                                                          {0.0f, 0.0f});
    fieldStarType = Kit::Label(*texts, "StarType", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    fieldStarType->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.0f},
                                                                          {0.0f, 0.0f});
    // Looks up action at click time, so SetStar can replace the callback without adding another
    // handler.
    onClick.Add([this] {
        if (action) action(*this);
    });
}

// Hides the holder but leaves the button's own scene object active. The group and data pointers
// stay set; the -1 in starID is what stops UpdateLanguage from using them.
void StarListButton::ClearStar()
{
    starNode = nullptr;
    starsCount = 0;
    starID = -1;
    localizedLang.clear();
    languageMade_ = false;
    sceneObject().name = "ButtonStar_Empty";
    if (holder) holder->SetActive(false);
}

// Maps a radius ratio of 1 to 100 linearly onto a scale of 0.25 to 1, clamped at both ends. A
// ratio of 50.5 gives 0.25 + 0.75 x 0.5 = 0.625, an icon of 40 pixels. The NaN test is needed
// because clamp would pass NaN on to the icon's size.
float StarListButton::IconScale(float r)
{
    if (std::isnan(r)) return 0.25f;
    return 0.25f + 0.75f * std::clamp((r - 1.0f) / 99.0f, 0.0f, 1.0f);
}

// Prefers the node's own colour index and otherwise converts its temperature. A node without star
// data is logged and gives no gradient, for which SetStar uses the white star's.
std::optional<Plat::Gradient> StarListButton::GetStarGradientFromStarNode(Stars::StarsData::Node& node)
{
    if (!node.starData) {
        Plat::Log::Error("missing starData for node[{}] type[{}]", node.name(),
                         node.nodeType == Stars::StarsData::Node::NodeType::Star ? "Star" : "Base");
        return std::nullopt;
    }
    const Stars::SpectralClass* spec = node.GetSpecClass().get();
    float colorIndex = node.colorIndex;
    if (std::isnan(colorIndex))
        colorIndex = Stars::StarsData::ConvertTemperatureKToColorIndex(node.starData->temperatureK, spec);
    return Stars::SpectralClass::GetStarGradient(colorIndex, spec);
}

void StarListButton::SetStar(int id, View* view, std::function<void(StarListButton&)> onAction)
{
    // Comes before the validity check, since ClearStar needs the holder to hide it.
    BuildContent();
    action = std::move(onAction);
    Stars::StarsGroup* group = view ? view->elementsAll.starsGroup : nullptr;
    // The ID is checked before any lookup, and the order matters: the group must be known to exist
    // before its data is asked.
    if (id < 0 || !group || !group->stars.data.IsValidStarID(id)) {
        ClearStar();
        return;
    }
    starID = id;
    starsGroup = group;
    starsData = &group->stars.data;
    starNode = starsData->GetStarNode(id);
    std::string name;
    // The first star of a system stands for the whole system and takes the parent's name. Other
    // stars, and those whose parent has no name, get the combined catalogue name.
    if (starNode && starNode->parent && !starNode->parent->childs.empty() &&
        starNode->parent->childs.front().get() == starNode) {
        name = starNode->parent->name();
    }
    if (name.empty()) name = starsData->GetStarNameCombined(id, true);
    sceneObject().name = "ButtonStar_" + name;
    if (fieldStarName) fieldStarName->text(name);
    if (holder) holder->SetActive(true);
    // Has to be set before UpdateLanguage, which chooses between star type and system size by it.
    starsCount = starsData->GetStarsCount(id, false);
    // Forces the text to be made again: the language may be the same as before, but the star is
    // another one.
    localizedLang.clear();
    languageMade_ = false;
    UpdateLanguage();

    if (icon) {
        std::optional<Plat::Gradient> g =
            starNode ? GetStarGradientFromStarNode(*starNode) : starsData->GetStarGradient(id);
        if (!g) g = Stars::SpectralClass::GetStarGradient(Stars::SpectralClass::StarColorType::White);
        if (g) icon->SetGradient(*g);
        float r = 0.0f;
        // A radius given by the catalogue goes before the computed one; a NaN from the latter ends
        // as the smallest icon, 16 pixels.
        if (!starsData->starRadiusRatios.Get(id, r)) r = starsData->GetStarRadiusRatio(id);
        const float s = IconScale(r) * kIconSize;
        if (auto* rt = icon->GetComponent<Plat::RectTransform>()) rt->sizeDelta({s, s});
    }
}

void StarListButton::UpdateLanguage()
{
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    // The flag is needed beside the string: after a reset localizedLang is empty, and an empty
    // language code would otherwise pass for text already made.
    if (languageMade_ && code == localizedLang) return;
    localizedLang = code;
    languageMade_ = true;
    if (!fieldStarType || !starsData || starID < 0) return;
    std::string kind;
    // A single star shows its type. A system of several, or a star whose type has no name, shows
    // the system's size instead, with a count of 0 taken as 1.
    if (starsCount <= 1) kind = starsData->GetStarTypeName(starID);
    if (kind.empty()) kind = Stars::SpectralClass::GetStarSystemCountName(std::max(1, starsCount));
    fieldStarType->text(std::move(kind));
}

void StarListButton::LateUpdate()
{
    // The base class does its own work in this call, so it has to be kept. The language check
    // after it is cheap, as it returns early while the code is unchanged.
    Caelix::UI::UIButtonScrollRect::LateUpdate();
    if (starID >= 0) UpdateLanguage();
}

}  // namespace Caelix::SKV3::UI::Screens::Components::StarSelectList
