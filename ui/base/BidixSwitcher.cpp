/*
 * Tracks source texts and flips them between their own display and right-to-left companions as the
 * language changes. The created and destroyed events maintain `fields`, while the localisation
 * event leads to SwitchToRTL or SwitchToOriginal, which do nothing when `fieldType` already
 * matches. `fieldType` is set before the companions change, so a text created while RTL is on gets
 * its companion in OnFieldCreate.
 */
#include "ui/base/BidixSwitcher.h"

#include "platform/core/FieldList.h"
#include "platform/services/Localization.h"
#include "ui/base/BidixTextHooks.h"

#include <algorithm>

namespace Caelix {

bool BidixSwitcher::IsRightToLeftLanguage(std::string_view code) { return code == "fa" || code == "he"; }

void BidixSwitcher::RegisterAuto()
{
    if (updateType == UpdateType::Auto) return;
    updateType = UpdateType::Auto;
    BidixTextHooks& hooks = BidixTextHooks::Instance();
    // Removing the handlers first keeps each of them subscribed once.
    Unsubscribe();
    hooks.onTextCreated += {this, &BidixSwitcher::OnFieldCreate};
    hooks.onTextDestroyed += {this, &BidixSwitcher::OnFieldDestroy};
    Plat::Localization::Instance().OnLocalizeEvent += {this, &BidixSwitcher::UpdateSceneLanguageOrUpdateType};
    // The event reports only later changes, so the current language is applied here; `updateType`
    // must already be Auto, or the call returns at once.
    UpdateSceneLanguageOrUpdateType();
}

void BidixSwitcher::Unsubscribe()
{
    BidixTextHooks& hooks = BidixTextHooks::Instance();
    hooks.onTextCreated -= {this, &BidixSwitcher::OnFieldCreate};
    hooks.onTextDestroyed -= {this, &BidixSwitcher::OnFieldDestroy};
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &BidixSwitcher::UpdateSceneLanguageOrUpdateType};
}

void BidixSwitcher::OnDestroy() { Unsubscribe(); }

void BidixSwitcher::UpdateSceneLanguageOrUpdateType()
{
    if (updateType != UpdateType::Auto) return;
    if (IsRightToLeftLanguage(Plat::Localization::Instance().CurrentLanguageCode())) {
        SwitchToRTL();
    } else {
        SwitchToOriginal();
    }
}

void BidixSwitcher::OnFieldCreate(Plat::Component& text)
{
    // A companion's own text raises the same event; tracking it would register a companion for a
    // companion.
    if (BidixTextHooks::IsRtlKind(BidixTextHooks::Instance().KindOf(text))) return;
    if (fieldType == FieldType::RTL) BidixComponent::Register(text.sceneObject());
    // Listed in either mode, so that a later SwitchToRTL finds texts created under another
    // language.
    fields.emplace_back(&text);
}

void BidixSwitcher::OnFieldDestroy(Plat::Component& text)
{
    if (BidixTextHooks::IsRtlKind(BidixTextHooks::Instance().KindOf(text))) return;
    // The destroyed component may already read as absent: drop those too.
    std::erase_if(fields, [&](const Plat::Ref<Plat::Component>& f) { return !f || f.get() == &text; });
}

void BidixSwitcher::SwitchToRTL()
{
    if (fieldType == FieldType::RTL) return;
    fieldType = FieldType::RTL;
    std::erase_if(fields, [](const Plat::Ref<Plat::Component>& f) { return !f; });
    // Registering may create texts (the companions' own), which join no list.
    const std::vector<Plat::Ref<Plat::Component>> snapshot = fields;
    // Each reference is tested again just before use, since registering an earlier text runs other
    // code.
    for (const Plat::Ref<Plat::Component>& text : snapshot) {
        if (text) BidixComponent::Register(text->sceneObject());
    }
}

void BidixSwitcher::SwitchToOriginal()
{
    if (fieldType == FieldType::Original) return;
    fieldType = FieldType::Original;
    // UnRegister takes the companion out of `all`, which would disturb a loop over `all` itself,
    // hence the copy.
    const std::vector<Plat::Ref<BidixComponent>> snapshot = BidixComponent::all;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (BidixComponent* companion = it->get()) BidixComponent::UnRegister(*companion);
    }
    // The loop skips companions that are already gone, so their empty references are dropped here.
    std::erase_if(BidixComponent::all, [](const Plat::Ref<BidixComponent>& c) { return !c; });
}

void BidixSwitcher::Describe(Plat::FieldList& f)
{
    f.Enum("fieldType", &BidixSwitcher::fieldType, {{"Original", FieldType::Original}, {"RTL", FieldType::RTL}});
    f.Enum("updateType", &BidixSwitcher::updateType, {{"Manual", UpdateType::Manual}, {"Auto", UpdateType::Auto}});
}

}  // namespace Caelix
