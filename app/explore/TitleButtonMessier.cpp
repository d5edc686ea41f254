/*
 * Lays out a title row under a given rect and fills its three labels from the target's Messier
 * record. SetTarget stores the target and forgets the recorded language, so the UpdateLanguage
 * call after it rewrites the labels. LateUpdate calls the same method, which returns at once while
 * the language code is unchanged. Build has to run before SetTarget, because UpdateLanguage can
 * write nothing until the labels exist.
 */
#include "app/explore/TitleButtonMessier.h"

#include "engine/Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/DSO.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <cctype>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

namespace {
// Follows target, element and deep-sky object to the Messier record, and gives null as soon as one
// link is missing, so callers test a single pointer.
DeepSpace::MessierObject* MessierOf(const Element::Target& target)
{
    Element* element = target.GetElementOrCreatedGroupKeyElement();
    DeepSpace::DSO* dso = element ? element->dso() : nullptr;
    return dso ? dso->messier() : nullptr;
}
}  // namespace

TitleButtonMessier* TitleButtonMessier::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::RectTransform* rect = Caelix::UI::Kit::Rect(parent, std::move(name));
    // Both anchors lie on the parent's top edge, so the row spans the full width and reaches
    // Height (96) down from it.
    rect->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -Height}, {0.0f, 0.0f});
    return rect->sceneObject().AddComponent<TitleButtonMessier>();
}

void TitleButtonMessier::Build()
{
    // The centre button marks a finished build; a second call adds nothing.
    if (buttonCenter) return;
    using namespace Caelix::UI;
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    if (!rect) rect = sceneObject().AddComponent<Plat::RectTransform>();
    buttonLeft = Kit::Button(*rect, "ButtonLeft", "\u2039", Kit::Title);
    buttonLeft->GetComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {Height, 0.0f});
    buttonRight = Kit::Button(*rect, "ButtonRight", "\u203A", Kit::Title);
    buttonRight->GetComponent<Plat::RectTransform>()->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-Height, 0.0f}, {0.0f, 0.0f});
    buttonCenter = Kit::Button(*rect, "ButtonCenter", "");
    auto* centre = buttonCenter->GetComponent<Plat::RectTransform>();
    // Each side button is Height wide, so the centre starts one Step beyond that on both sides and
    // does not overlap them.
    centre->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Height + Kit::Step, 0.0f}, {-Height - Kit::Step, 0.0f});
    Plat::RectTransform* name = Kit::Rect(*centre, "Name");
    // The word ends at the middle and the number starts one Step after it, so the two read as one
    // phrase above the common name.
    name->Set({0.0f, 0.45f}, {0.5f, 1.0f}, {Kit::Margin, 0.0f}, {0.0f, 0.0f});
    topicMessierName = Kit::Label(*name, "Text", "", Kit::Title, Plat::TextAlignment::Right);
    Plat::RectTransform* id = Kit::Rect(*centre, "ID");
    id->Set({0.5f, 0.45f}, {1.0f, 1.0f}, {Kit::Step, 0.0f}, {-Kit::Margin, 0.0f});
    topicMessierID = Kit::Label(*id, "Text", "", Kit::Title);
    Plat::RectTransform* common = Kit::Rect(*centre, "CommonName");
    common->Set({0.0f, 0.0f}, {1.0f, 0.45f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
    topicDSOName = Kit::Label(*common, "Text", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
}

void TitleButtonMessier::SetTarget(const Element::Target& newTarget)
{
    if (target.EqualsCountingWithCreatedGroupChild(&newTarget)) return;
    // A target without a Messier record is stored all the same; it is logged, and UpdateLanguage
    // then hides the number and the common name.
    target.CopyFrom(newTarget);
    if (!MessierOf(target)) Plat::Log::Error("setting target to TitleButtonMessier which is not valid");
    localizedLang.clear();
    UpdateLanguage();
}

void TitleButtonMessier::UpdateLanguage()
{
    const std::string& lang = Plat::Localization::Instance().CurrentLanguageCode();
    if (localizedLang == lang) return;
    localizedLang = lang;
    if (!topicMessierName || !topicMessierID || !topicDSOName) return;
    DeepSpace::MessierObject* messier = MessierOf(target);
    if (!messier) {
        topicMessierID->sceneObject().SetActive(false);
        topicDSOName->sceneObject().SetActive(false);
        return;
    }
    // The catalogue word with its first letter in upper case (an ASCII
    // letter; an empty translation stays empty).
    std::string word = Plat::Localization::Instance().GetTranslation("objects/types/messierId");
    // The cast keeps a byte above 127, as in a multi-byte letter, within the range toupper
    // accepts; a negative char would be undefined behaviour.
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    topicMessierName->text(word);
    topicMessierID->text(std::to_string(messier->messierID));
    // An earlier target without a record may have hidden the number, so it is switched on again
    // here.
    topicMessierID->sceneObject().SetActive(true);
    const std::string common = messier->GetLocalizedCommonName();
    topicDSOName->text(common);
    topicDSOName->sceneObject().SetActive(!common.empty());
}

void TitleButtonMessier::Describe(Plat::FieldList& f)
{
    f.Add("buttonLeft", &TitleButtonMessier::buttonLeft);
    f.Add("buttonRight", &TitleButtonMessier::buttonRight);
    f.Add("buttonCenter", &TitleButtonMessier::buttonCenter);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
