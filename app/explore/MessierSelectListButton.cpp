/*
 * Builds one Messier button in code and binds it to an object number, as often as its row is
 * reused. SetMessier builds the content on first use, then either fills it from the view's list or
 * empties the button. The click callback is added once and calls whichever action was set last.
 */
#include "app/explore/MessierSelectListButton.h"

#include "engine/View.h"
#include "app/explore/MessierSelectListPictures.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "sky/DSO.h"
#include "ui/base/UIKit.h"

#include <string>

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {

namespace Kit = Caelix::UI::Kit;

void MessierListButton::BuildContent()
{
    // A second pass would add another holder and another click callback, so one tap would run the
    // action twice.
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

    // The picture at the left.
    Plat::RectTransform* pic = Kit::Rect(*h, "Image");
    Kit::Place(pic, Kit::Anchor::Left, {Kit::Step, 0.0f}, {64.0f, 64.0f});
    image = pic->sceneObject().AddComponent<Plat::RawImage>();
    image->raycastTarget(false);

    Plat::RectTransform* texts = Kit::Rect(*h, "Texts");
    // The left inset of 88 leaves room for the 64-wide picture beside the texts.
    texts->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {88.0f, Kit::Step}, {-Kit::Step, -Kit::Step});
    fieldMessierID = Kit::Label(*texts, "MessierID", "", Kit::Body);
    fieldMessierID->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                                                           {0.0f, 0.0f});
    fieldMessierName =
        Kit::Label(*texts, "MessierName", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    fieldMessierName->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.0f},
                                                                             {0.0f, 0.0f});
    onClick.Add([this] {
        if (action) action(*this);
    });
}

void MessierListButton::SetMessier(int number, View* view, std::function<void(MessierListButton&)> onAction,
                                   const MessierPictures* pictures)
{
    BuildContent();
    action = std::move(onAction);
    // One branch is a temporary, so the expression yields a copy of the list, which the reference
    // keeps alive until the function ends. The copied pointers still lead to the view's objects.
    const auto& list = view ? view->elementsAll.messier : std::vector<DeepSpace::MessierObject*>{};
    DeepSpace::MessierObject* entry =
        number >= 1 && number <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(number - 1)] : nullptr;
    if (!entry) {
        // A number past the end, such as 111 of 110, leaves the button in its place but hides its
        // content; -1 makes MessierList skip it for taps and late pictures.
        messierID = -1;
        sceneObject().name = "ButtonMessier_Empty";
        if (holder) holder->SetActive(false);
        return;
    }
    messierID = number;
    sceneObject().name = "ButtonMessier_" + std::to_string(number);
    if (fieldMessierID) fieldMessierID->text(entry->GetLocalizedMessierIDName());
    if (fieldMessierName) {
        std::string name = entry->GetLocalizedCommonName();
        // An object without a common name has this line switched off, and a reused button gets it
        // back.
        fieldMessierName->sceneObject().SetActive(!name.empty());
        fieldMessierName->text(std::move(name));
    }
    if (image) {
        if (pictures) {
            pictures->Show(number, *image);
        } else {
            MessierPictures::ShowMark(*image);
        }
    }
    // Undoes the hiding when a button that was empty is reused.
    if (holder) holder->SetActive(true);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
