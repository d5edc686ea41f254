/*
 * Resolves an explore target to a catalogue star or a body and shows a two-line title for it.
 * SetTarget works out the element, body, star group, star id, nodes and star count in one pass.
 * UpdateLanguage reads those stored results, so a language change needs no new search of the
 * target. A star takes precedence over a body, and with neither the labels keep their texts.
 */
#include "app/explore/TitleButtonPlanet.h"

#include "engine/Body.h"
#include "engine/Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "sky/base/SpectralClass.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

TitleButtonPlanet* TitleButtonPlanet::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::RectTransform* rect = Caelix::UI::Kit::Rect(parent, std::move(name));
    rect->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -Height}, {0.0f, 0.0f});
    return rect->sceneObject().AddComponent<TitleButtonPlanet>();
}

void TitleButtonPlanet::Build()
{
    if (button) return;
    using namespace Caelix::UI;
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    if (!rect) rect = sceneObject().AddComponent<Plat::RectTransform>();
    button = Kit::Button(*rect, "Button", "");
    auto* face = button->GetComponent<Plat::RectTransform>();
    // The border is the accent colour at a quarter of full opacity and starts hidden, until the
    // menu shows it.
    Plat::RectTransform* frame =
        Kit::Panel(*face, "Border", Plat::Color{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.25f});
    border = &frame->sceneObject();
    border->SetActive(false);
    Plat::RectTransform* name = Kit::Rect(*face, "Name");
    name->Set({0.0f, 0.45f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
    topicPlanet = Kit::Label(*name, "Text", "", Kit::Title);
    Plat::RectTransform* kind = Kit::Rect(*face, "Type");
    kind->Set({0.0f, 0.0f}, {1.0f, 0.45f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
    topicType = Kit::Label(*kind, "Text", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
}

void TitleButtonPlanet::SetTarget(const Element::Target& newTarget)
{
    if (target.EqualsCountingWithCreatedGroupChild(&newTarget)) return;
    target.CopyFrom(newTarget);
    // Converted before the lookups below, since they read the element or the group from the
    // converted target.
    target.ConvertElementToElementGroupIfPossible();

    element = target.GetElementOrCreatedGroupKeyElement();
    body = element ? element->body() : nullptr;

    // Reset first, so that a target that is no star does not keep the previous star's group and
    // id.
    starsGroup = nullptr;
    starID = -1;
    if (element) {
        // An element keyed in a star group gives the group and id directly. A star body without
        // such a key is searched for through the target's hierarchy. A target with no element uses
        // its own group and key.
        if (auto* group = dynamic_cast<Stars::StarsGroup*>(element->keyElementGroup.get())) {
            starsGroup = group;
            starID = element->keyElementKey;
        } else if (body && body->type == Body::BodyType::Star) {
            // The search writes to locals, so a failed one leaves the fields at null and -1.
            Stars::StarsGroup* found = nullptr;
            int id = -1;
            if (Stars::StarsGroup::FindStarIDFromTargetHierarchy(&target, found, id, true)) {
                starsGroup = found;
                starID = id;
            }
        }
    } else if (auto* group = dynamic_cast<Stars::StarsGroup*>(target.GetElementGroup())) {
        starsGroup = group;
        starID = target.GetElementGroupKey();
    }
    // From here on a set starsGroup implies a valid starID, which the data lookups below rely on.
    if (starID == -1) starsGroup = nullptr;

    starNode = nullptr;
    starNodeRoot = nullptr;
    starsCount = 0;
    if (starsGroup) {
        const Stars::StarsData& data = starsGroup->stars.data;
        starNode = data.GetStarNode(starID);
        // The root node names the whole system; without a node, UpdateLanguage falls back to the
        // group's name for the star.
        starNodeRoot = starNode ? starNode->GetRootNode() : nullptr;
        starsCount = data.GetStarsCount(starID, true);
    }
    isStar = starID != -1;
    // Makes the call below rewrite the texts even when the language is the same and just the
    // target changed.
    localizedLang.clear();
    UpdateLanguage();
}

void TitleButtonPlanet::UpdateLanguage()
{
    const std::string& lang = Plat::Localization::Instance().CurrentLanguageCode();
    if (localizedLang == lang) return;
    localizedLang = lang;
    if (!topicPlanet || !topicType) return;
    if (isStar && starsGroup) {
        topicPlanet->text(starNodeRoot ? starNodeRoot->name() : starsGroup->GetKeyChildName(starID));
        std::string kind;
        // A count of 1 shows the star's type. A count of 3, or a single star with no type name,
        // shows the name for a system of that many stars.
        if (starsCount == 1) kind = starsGroup->stars.data.GetStarTypeName(starID);
        if (kind.empty()) kind = Stars::SpectralClass::GetStarSystemCountName(starsCount);
        topicType->text(kind);
    } else if (body) {
        topicPlanet->text(body->GetLocalizedName());
        topicType->text(body->GetLocalizedTypeName());
    }
}

void TitleButtonPlanet::Describe(Plat::FieldList& f)
{
    f.Add("button", &TitleButtonPlanet::button);
    f.Add("border", &TitleButtonPlanet::border);
    f.Add("topicPlanet", &TitleButtonPlanet::topicPlanet);
    f.Add("topicType", &TitleButtonPlanet::topicType);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
