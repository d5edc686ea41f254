/*
 * Keeps a right-to-left text in a child of an ordinary text object and mirrors the source text
 * into it. The static Register finds or adds the companion, has it choose source and target, and
 * lists it in the shared `all`. LateUpdate then copies the values each frame, but sends the text
 * only when it changed. UnRegister removes the child and enables the source again. The text
 * package is reached through BidixTextHooks, whose settable functions are tested before a call.
 */
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/BidixTextHooks.h"

#include <algorithm>
#include <vector>

namespace Caelix {

namespace {

using Kind = BidixTextHooks::TextKind;

// The direct children of `object` that carry a component of that kind.
void ChildrenWith(const Plat::SceneObject& object, Kind kind, std::vector<Plat::SceneObject*>& out)
{
    const BidixTextHooks& hooks = BidixTextHooks::Instance();
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Plat::SceneObject* child = object.GetChild(i);
        // A child already asked to be destroyed can still be in the list; taking it would give the
        // caller a text about to vanish.
        if (child && !child->destroyRequested() && hooks.Find(*child, kind)) out.push_back(child);
    }
}

Plat::Component* FirstChildText(const Plat::SceneObject& object, Kind kind)
{
    std::vector<Plat::SceneObject*> found;
    ChildrenWith(object, kind, found);
    return found.empty() ? nullptr : BidixTextHooks::Instance().Find(*found.front(), kind);
}

void DestroyChildrenWith(const Plat::SceneObject& object, Kind kind)
{
    // Collected first, because removing a child during the walk by index could shift the others
    // and skip one.
    std::vector<Plat::SceneObject*> found;
    ChildrenWith(object, kind, found);
    for (Plat::SceneObject* child : found) Plat::Object::DestroyImmediate(child);
}

// A new child object with a right-to-left text of that kind; null when the
// text package could not add one (the object is then removed again).
Plat::Component* MakeRtlChild(Plat::SceneObject& object, const char* name, Kind kind)
{
    BidixTextHooks& hooks = BidixTextHooks::Instance();
    Plat::SceneObject* child = Plat::SceneObject::Create(name);
    child->SetParent(&object, false);
    // A missing addText hook gives null as well, so the empty child is removed in the same way.
    Plat::Component* text = hooks.addText ? hooks.addText(*child, kind) : nullptr;
    if (!text) {
        Plat::Object::DestroyImmediate(child);
        return nullptr;
    }
    child->SetActive(true);
    return text;
}

}  // namespace

BidixSwitcher::BidixComponent* BidixSwitcher::BidixComponent::Register(Plat::SceneObject& object)
{
    const BidixTextHooks& hooks = BidixTextHooks::Instance();
    if (!hooks.Find(object, Kind::Canvas) && !hooks.Find(object, Kind::World)) {
        Plat::Log::Error("error - no Glyphon component found for BidixComponent sceneNode");
        return nullptr;
    }
    BidixComponent* companion = object.GetComponent<BidixComponent>();
    if (!companion) companion = object.AddComponent<BidixComponent>();
    // Does nothing on a companion that is already registered. One whose registration gave up is
    // still listed and returned, with registered false, so a non-null result does not prove that
    // mirroring runs.
    companion->Register();
    // A companion destroyed without UnRegister leaves a reference that reads null; such entries
    // are dropped here.
    std::erase_if(all, [](const Plat::Ref<BidixComponent>& c) { return !c; });
    if (std::none_of(all.begin(), all.end(), [&](const Plat::Ref<BidixComponent>& c) { return c.get() == companion; }))
        all.emplace_back(companion);
    return companion;
}

void BidixSwitcher::BidixComponent::UnRegister(BidixComponent& companion)
{
    // The companion is destroyed last, because undoing the registration needs its references and
    // its object. The caller's reference is dead on return.
    companion.UnRegister();
    std::erase_if(all, [&](const Plat::Ref<BidixComponent>& c) { return !c || c.get() == &companion; });
    Plat::Object::DestroyImmediate(&companion);
}

void BidixSwitcher::BidixComponent::UnRegister(Plat::SceneObject& object)
{
    if (BidixComponent* companion = object.GetComponent<BidixComponent>()) UnRegister(*companion);
}

void BidixSwitcher::BidixComponent::Register()
{
    if (registered) return;
    // Both failures below take this back, so a later call can try again.
    registered = true;
    BidixTextHooks& hooks = BidixTextHooks::Instance();
    Plat::SceneObject& object = sceneObject();
    glyphonUI = hooks.Find(object, Kind::Canvas);
    // The canvas text wins when the object has both kinds, so at most one of the two references is
    // set.
    glyphon3D = glyphonUI ? nullptr : hooks.Find(object, Kind::World);
    if (!glyphon()) {
        registered = false;
        enabled(false);
        Plat::Log::Error("error - no Glyphon component found on BidixComponent sceneNode");
        return;
    }
    // A right-to-left child that is already there is reused; a new one is made only when none of
    // the matching kind is found.
    rtlUI = FirstChildText(object, Kind::CanvasRTL);
    rtl3D = FirstChildText(object, Kind::WorldRTL);
    if (glyphonUI) {
        // Only the kind that matches the source may stay. rtl3D is then cleared, since it may have
        // pointed into a child just destroyed.
        DestroyChildrenWith(object, Kind::WorldRTL);
        rtl3D = nullptr;
        if (!rtlUI) rtlUI = MakeRtlChild(object, "RTL UI Component", Kind::CanvasRTL);
        if (rtlUI) rtlUI->sceneObject().SetActive(true);
    } else {
        DestroyChildrenWith(object, Kind::CanvasRTL);
        rtlUI = nullptr;
        if (!rtl3D) rtl3D = MakeRtlChild(object, "RTL 3D Component", Kind::WorldRTL);
        if (rtl3D) rtl3D->sceneObject().SetActive(true);
    }
    // Reached without a target when the child could not be made. The source is switched off only
    // after this test, so a failure leaves the source component enabled as it was.
    if (!rtl()) {
        registered = false;
        enabled(false);
        Plat::Log::Error("error - BidixComponent cound not be registered / components not valid");
        return;
    }
    // Emptied so that the next UpdateValues sees a difference and sends the text, even if the same
    // text was sent before an earlier UnRegister. An empty source text equals it and is not sent.
    archivedText_.clear();
    if (hooks.setEnabled) hooks.setEnabled(*glyphon(), false);
    if (glyphonUI && hooks.verticalLayout) {
        hooks.verticalLayout(object, true);
        // Remembers that the layout was switched on here, so that UnRegister switches it off only
        // in that case.
        glyphonVGroup = true;
    }
    // Sub-meshes are objects of their own, so disabling the source component does not deactivate
    // them; UnRegister makes them active again.
    std::vector<Plat::SceneObject*> subMeshes;
    ChildrenWith(object, Kind::SubMesh, subMeshes);
    for (Plat::SceneObject* s : subMeshes) {
        if (s->activeSelf()) s->SetActive(false);
    }
    enabled(true);
}

void BidixSwitcher::BidixComponent::UnRegister()
{
    if (!registered) return;
    registered = false;
    BidixTextHooks& hooks = BidixTextHooks::Instance();
    Plat::SceneObject& object = sceneObject();
    if (glyphonVGroup) {
        if (hooks.verticalLayout) hooks.verticalLayout(object, false);
        glyphonVGroup = false;
    }
    // The whole child object goes, not just its text component, even if it was there before
    // Register.
    if (rtlUI) Plat::Object::DestroyImmediate(&rtlUI->sceneObject());
    if (rtl3D) Plat::Object::DestroyImmediate(&rtl3D->sceneObject());
    rtlUI = nullptr;
    rtl3D = nullptr;
    archivedText_.clear();
    // The source references are not cleared above, so glyphon() can still find the text to enable.
    if (Plat::Component* source = glyphon(); source && hooks.setEnabled) hooks.setEnabled(*source, true);
    std::vector<Plat::SceneObject*> subMeshes;
    ChildrenWith(object, Kind::SubMesh, subMeshes);
    for (Plat::SceneObject* s : subMeshes) s->SetActive(true);
}

void BidixSwitcher::BidixComponent::LateUpdate()
{
    if (registered) UpdateValues();
}

void BidixSwitcher::BidixComponent::UpdateValues()
{
    BidixTextHooks& hooks = BidixTextHooks::Instance();
    Plat::Component* source = nullptr;
    Plat::Component* target = nullptr;
    // Source and target must be of the same kind; if either is gone, only the layer is kept in
    // step.
    if (glyphonUI && rtlUI) {
        source = glyphonUI.get();
        target = rtlUI.get();
    } else if (glyphon3D && rtl3D) {
        source = glyphon3D.get();
        target = rtl3D.get();
    }
    if (source && target) {
        if (hooks.copyValues) hooks.copyValues(*source, *target);
        const std::string_view text = hooks.textOf ? hooks.textOf(*source) : std::string_view();
        // Values are copied without a comparison, but the text is shaped again only when it
        // differs from the last one sent.
        if (text != archivedText_) {
            archivedText_.assign(text);
            // The length counts UTF-16 units without tags: a three-letter word in bold tags counts
            // as 3 and sets forceFix. A text of tags alone gives 0 and one of 50 units gives 50,
            // and both leave it false.
            const std::size_t visible = Utf16Length(RemoveTags(text));
            const bool forceFix = visible >= 1 && visible <= 49;
            if (hooks.showRtlText) {
                // A package that reverses the characters itself would turn the tags around too, so
                // they go through InvertTags first.
                if (hooks.rtlReversesCharacters)
                    hooks.showRtlText(*target, InvertTags(text), forceFix);
                else
                    hooks.showRtlText(*target, text, forceFix);
            }
        }
    }
    if (Plat::Component* companionText = rtl()) companionText->sceneObject().layer(sceneObject().layer());
}

}  // namespace Caelix
