/*
 * Keeps a list of owner addresses and shows one label while that list is not empty. The Show
 * variants all end in the four-argument one, which records a new owner with its text and place; it
 * and Hide then finish in UpdateVisibility, which fills the label before switching the object on
 * or off. While the object is enabled, language events run UpdateText again.
 */
#include "control/frontend/UILoadingTopic.h"

#include <algorithm>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "control/frontend/TextDirection.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

namespace CaelixControl {

void UILoadingTopic::Show(const void* owner, PositionType position) { Show(owner, {}, DefaultTerm, position); }

void UILoadingTopic::ShowLocalized(const void* owner, const std::string& term, PositionType position)
{
    Show(owner, {}, term, position);
}

void UILoadingTopic::ShowManual(const void* owner, const std::string& text, PositionType position)
{
    Show(owner, text, {}, position);
}

void UILoadingTopic::Show(const void* owner, const std::string& text, const std::string& term, PositionType position)
{
    // An owner already in the list skips this block, so its new text and place are dropped; it has
    // to Hide first to change them.
    if (std::find(objs.begin(), objs.end(), owner) == objs.end()) {
        objs.push_back(owner);
        pathLocalized = term;
        textManual = text;
        positionType = position;
    }
    UpdateVisibility();
}

void UILoadingTopic::Hide(const void* owner)
{
    // Hide leaves text and place alone: after A and then B have shown, hiding B keeps B's text up
    // for A. An owner not in the list removes nothing.
    auto it = std::find(objs.begin(), objs.end(), owner);
    if (it != objs.end()) objs.erase(it);
    UpdateVisibility();
}

std::string UILoadingTopic::CurrentText() const
{
    if (!pathLocalized.empty()) return Plat::Localization::Instance().GetTranslation(pathLocalized);
    return textManual;
}

void UILoadingTopic::UpdateVisibility()
{
    if (!objs.empty()) {
        UpdateText();
        if (Plat::TextComponent* t = topic.get()) {
            if (auto* rect = t->sceneObject().GetComponent<Plat::RectTransform>()) {
                // The text hangs on the rectangle's pivot: its middle at the
                // centre, its foot at the low edge.
                if (positionType == PositionType::Center) {
                    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f});
                    t->pivot({0.5f, 0.5f});
                } else if (positionType == PositionType::OnBottom) {
                    // The rectangle spans 15% to 85% of the parent's height, and both pivots sit
                    // at its foot, so on a canvas 1000 units high the text stands on y = 150 and
                    // grows upwards.
                    rect->Set({0.5f, 0.15f}, {0.5f, 0.85f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
                    t->pivot({0.5f, 0.0f});
                }
            }
        }
    }
    sceneObject().SetActive(!objs.empty());
}

void UILoadingTopic::UpdateText()
{
    if (Plat::TextComponent* t = topic.get()) {
        ApplyTextDirection(*t, !pathLocalized.empty());
        t->text(CurrentText());
    }
}

void UILoadingTopic::OnEnable()
{
    Plat::Localization::Instance().OnLocalizeEvent.Remove({this, &UILoadingTopic::UpdateText});
    Plat::Localization::Instance().OnLocalizeEvent.Add({this, &UILoadingTopic::UpdateText});
    // No language event arrives while the object is disabled, so the text is fetched afresh on
    // enabling.
    UpdateText();
}

void UILoadingTopic::OnDisable()
{
    Plat::Localization::Instance().OnLocalizeEvent.Remove({this, &UILoadingTopic::UpdateText});
}

UILoadingTopic* BuildLoadingTopic(Plat::RectTransform& canvas)
{
    namespace Kit = Caelix::UI::Kit;
    Plat::RectTransform* root = Kit::Rect(canvas, "UILoadingTopic");
    // Shown over a scene that may still take clicks (the intro's tap).
    Kit::Group(root)->blocksRaycasts(false);
    Plat::TextComponent* label = Kit::Label(*root, "Text", "", Kit::Heading, Plat::TextAlignment::Center);
    label->enableWordWrapping(false);
    auto* topic = root->sceneObject().AddComponent<UILoadingTopic>();
    topic->topic = label;
    // Starts inactive because nobody holds it yet; the first Show activates it.
    root->sceneObject().SetActive(false);
    return topic;
}

}  // namespace CaelixControl
