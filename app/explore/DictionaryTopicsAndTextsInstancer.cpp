/*
 * Fills a page with headings and paragraphs looked up by element id and key. SetTarget stores the
 * element and its id and then calls UpdateContent, which the enable and late-update hooks call
 * too, so a single method does the rebuilding. The stored language code decides whether a rebuild
 * is due: a new target empties it, and it is set only while the page is active, so a hidden page
 * catches up once enabled.
 */
#include "app/explore/DictionaryTopicsAndTextsInstancer.h"

#include "engine/Element.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

// The base finds nothing: it returns false with an empty text, so without an override no heading
// ever appears.
bool DictionaryTopicsAndTextsInstancer::TryAndGetLocalizedTopic(std::string_view, int, std::string& text)
{
    Plat::Log::Error("function TryAndGetLocalizedTopic() must be overrided");
    text.clear();
    return false;
}

bool DictionaryTopicsAndTextsInstancer::TryAndGetLocalizedText(std::string_view, int, std::string& text)
{
    Plat::Log::Error("function TryAndGetLocalizedText() must be overrided");
    text.clear();
    return false;
}

bool DictionaryTopicsAndTextsInstancer::TryTerm(std::string_view term, std::string& text)
{
    if (!Plat::Localization::Instance().TryGetTranslation(term, text)) return false;
    return !text.empty();
}

// A heading at key 0 is not enough here; the paragraph has to exist.
bool DictionaryTopicsAndTextsInstancer::CheckTargetValid(const Element::Target& candidate)
{
    std::string text;
    return TryAndGetLocalizedText(candidate.GetID(), 0, text);
}

void DictionaryTopicsAndTextsInstancer::SetTarget(const Element::Target& newTarget)
{
    if (target.EqualsCountingWithCreatedGroupChild(&newTarget)) return;
    target.CopyFrom(newTarget);
    // The id is read after this step, so the terms are looked up for the converted element.
    target.ConvertElementToElementGroupIfPossible();
    if (!CheckTargetValid(target)) Plat::Log::Error("setting invalid target for DictionaryTopicsAndTextsInstancer");
    targetID = target.GetID();
    // With the same language still stored, UpdateContent would return early and keep the old
    // element's texts.
    localizedLang.clear();
    UpdateContent();
}

void DictionaryTopicsAndTextsInstancer::UpdateContent()
{
    // Leaving before the language code is stored keeps the rebuild pending.
    if (!enabled() || !sceneObject().activeInHierarchy()) return;
    const std::string& lang = Plat::Localization::Instance().CurrentLanguageCode();
    if (localizedLang == lang) return;
    localizedLang = lang;
    ClearItems();
    if (!protoformTopic || !protoformText) Build();
    std::string topic, text;
    for (int key = 0; key < MaxKeys; ++key) {
        const bool hasTopic = TryAndGetLocalizedTopic(targetID, key, topic);
        const bool hasText = TryAndGetLocalizedText(targetID, key, text);
        // A gap ends the page: with terms for keys 0, 1 and 3, the loop stops at 2 and never reads
        // 3.
        if (!hasTopic && !hasText) break;
        if (hasTopic && !topic.empty() && key > 0) {
            if (Plat::TextComponent* item = AddItem(*protoformTopic)) item->text(topic);
        }
        if (hasText && !text.empty()) {
            if (Plat::TextComponent* item = AddItem(*protoformText)) item->text(text);
        }
    }
    if (!_scrollRect) _scrollRect = GetComponentInParent<Plat::ScrollRect>(true);
    if (_scrollRect) _scrollRect->verticalNormalizedPosition(1.0f);
}

void DictionaryTopicsAndTextsInstancer::Build()
{
    using namespace Caelix::UI;
    Plat::RectTransform& rect = Kit::ArticleColumn(sceneObject());
    // Each template is made only when null, so calling this again adds no second one.
    if (!protoformTopic) protoformTopic = Kit::ArticleTemplate(rect, "Topic", Kit::Heading, Kit::TextPrimary);
    if (!protoformText) protoformText = Kit::ArticleTemplate(rect, "Text", Kit::Body, Kit::TextSecondary + 0.16f);
}

void DictionaryTopicsAndTextsInstancer::Describe(Plat::FieldList& f)
{
    ItemsListInstancerMulti<Plat::TextComponent>::Describe(f);
    f.Add("protoformTopic", &DictionaryTopicsAndTextsInstancer::protoformTopic);
    f.Add("protoformText", &DictionaryTopicsAndTextsInstancer::protoformText);
    f.Add("_scrollRect", &DictionaryTopicsAndTextsInstancer::_scrollRect);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
