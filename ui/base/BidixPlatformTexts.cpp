#include "ui/base/BidixPlatformTexts.h"

#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextComponent.h"
#include "ui/base/BidixTextHooks.h"

namespace Caelix {

namespace {

using Kind = BidixTextHooks::TextKind;

// The owner key of the forwarding handlers.
const int kForwarding = 0;

Kind KindOf(const Plat::Component& c)
{
    const auto* t = dynamic_cast<const Plat::TextComponent*>(&c);
    if (!t) return Kind::None;
    const bool canvas = c.sceneObject().GetComponent<Plat::RectTransform>() != nullptr;
    if (t->IsRightToLeftKind()) return canvas ? Kind::CanvasRTL : Kind::WorldRTL;
    return canvas ? Kind::Canvas : Kind::World;
}

}  // namespace

void InstallBidixPlatformTexts()
{
    BidixTextHooks& hooks = BidixTextHooks::Instance();
    hooks.kindOf = &KindOf;
    hooks.addText = [](Plat::SceneObject& o, Kind kind) -> Plat::Component* {
        if (kind != Kind::CanvasRTL && kind != Kind::WorldRTL) return nullptr;
        if (kind == Kind::CanvasRTL) {
            auto* rt = o.GetComponent<Plat::RectTransform>();
            if (!rt) rt = o.AddComponent<Plat::RectTransform>();
            rt->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        }
        return o.AddComponent<Plat::RightToLeftTextComponent>();
    };
    hooks.setEnabled = [](Plat::Component& c, bool on) {
        if (auto* t = dynamic_cast<Plat::TextComponent*>(&c)) t->enabled(on);
    };
    hooks.textOf = [](const Plat::Component& c) -> std::string_view {
        const auto* t = dynamic_cast<const Plat::TextComponent*>(&c);
        return t ? std::string_view(t->text()) : std::string_view();
    };
    hooks.copyValues = [](const Plat::Component& source, Plat::Component& rtl) {
        const auto* s = dynamic_cast<const Plat::TextComponent*>(&source);
        auto* r = dynamic_cast<Plat::TextComponent*>(&rtl);
        if (s && r) r->settings(s->settings());
    };
    // The platform's right-to-left text runs the bidirectional algorithm
    // over the text (tags parsed first), so tags reach it as written.
    hooks.rtlReversesCharacters = false;
    hooks.showRtlText = [](Plat::Component& c, std::string_view text, bool forceFix) {
        (void)forceFix;
        auto* r = dynamic_cast<Plat::RightToLeftTextComponent*>(&c);
        if (!r) return;
        r->preserveNumbers(true);
        r->rightToLeft(true);
        r->text(std::string(text));
        r->RefreshCharacterSupport();
        r->RefreshDisplayedText();
    };
    hooks.verticalLayout = [](Plat::SceneObject& o, bool on) {
        auto* group = o.GetComponent<Plat::VerticalLayoutGroup>();
        if (!on) {
            if (group) Plat::Object::DestroyImmediate(group);
            return;
        }
        if (!group) group = o.AddComponent<Plat::VerticalLayoutGroup>();
        group->enabled(true);
        // The companion spans the source's whole width, so that it wraps at
        // the source's width and its alignment (copied from the source, a
        // mirrored layout's right alignment too) places the lines; at its
        // preferred width it was centred whatever its alignment, and a
        // measure a hair short of the shaped line wrapped its last letter.
        group->childForceExpandWidth(true);
        group->childForceExpandHeight(false);
        group->childAlignment(Plat::TextAnchor::MiddleCenter);
    };
    Plat::TextComponent::onCreated.RemoveOwner(&kForwarding);
    Plat::TextComponent::onDestroyed.RemoveOwner(&kForwarding);
    Plat::TextComponent::onCreated += {&kForwarding, [](Plat::TextComponent* t) {
                                           if (t) BidixTextHooks::Instance().onTextCreated(*t);
                                       }};
    Plat::TextComponent::onDestroyed += {&kForwarding, [](Plat::TextComponent* t) {
                                             if (t) BidixTextHooks::Instance().onTextDestroyed(*t);
                                         }};
}

}  // namespace Caelix
