#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// DictionaryTopicsAndTextsInstancer: a page of headings and paragraphs made
// from numbered translation terms of one element: keys 0, 1, 2 ... (at most
// 50) are read until a key has neither a heading nor a paragraph, so adding
// a paragraph means adding a translation. Key 0 is the page's opening
// paragraph; its heading is never shown. A term whose translation is missing
// or empty counts as absent.
//
// Headings and paragraphs are copies of two text templates (children of the
// page, kept inactive), pooled per template. The page's object stacks them
// top down. The page keeps the language code it was made for and rebuilds
// after the frame's updates when the language changed (a hidden page when
// it is shown again). Subclasses name the terms (TryAndGetLocalizedTopic,
// TryAndGetLocalizedText). Main thread only.

#include "engine/ElementTarget.h"
#include "platform/core/Ref.h"
#include "platform/text/TextComponent.h"
#include "ui/base/ItemsListInstancerMulti.h"

#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class RectTransform;
class ScrollRect;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

class DictionaryTopicsAndTextsInstancer : public Caelix::UI::ItemsListInstancerMulti<Plat::TextComponent> {
public:
    // Keys read per page.
    static constexpr int MaxKeys = 50;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Plat::TextComponent> protoformTopic;
    Plat::Ref<Plat::TextComponent> protoformText;
    Plat::Ref<Plat::ScrollRect> _scrollRect;
    Element::Target target;
    std::string targetID;
    std::string localizedLang;

    // ---- Virtual operations, in slot order (after the base's) ---------------
    virtual bool TryAndGetLocalizedTopic(std::string_view id, int key, std::string& text);
    virtual bool TryAndGetLocalizedText(std::string_view id, int key, std::string& text);

    // Shows the texts of the target; an equal target (counting a created
    // group member as its group-and-key target) changes nothing. A target
    // without an opening paragraph is logged and still shown.
    void SetTarget(const Element::Target& newTarget);
    // Whether the opening paragraph (key 0) exists for the target's id.
    bool CheckTargetValid(const Element::Target& candidate);
    // Rebuilds the items when active and the language changed.
    void UpdateContent();

    // The vertical stack and the two templates, when the page has none.
    virtual void Build();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
    void OnEnable() override { UpdateContent(); }
    void LateUpdate() override { UpdateContent(); }

    // The translation of a term; false for a missing or empty one.
    static bool TryTerm(std::string_view term, std::string& text);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
