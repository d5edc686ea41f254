/*
 * Drives four label families from one view event, switches them together, finds the label for a
 * target and caches the headset rotation. Init hands this add-on to the families, Register ties
 * UpdateTopics to the view's event and Unregister unties it. Lookups narrow step by step, from a
 * target to an element or to a group with a key, and then ask the family that uses that kind of
 * id. A family reference may be empty, so it is tested before use.
 */
#include "view_addons/topics/ScreenTopicsAddon.h"

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/View.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/xr/XRDisplay.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/BodyTopicsVisibility.h"
#include "view_addons/enablers/DSOEnabler.h"
#include "view_addons/enablers/FastOptions.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/topics/CardinalDirectionTopics.h"
#include "view_addons/topics/ConstellationTopics.h"
#include "view_addons/topics/DSOTopics.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/interact/ViewAddonsList.h"

namespace Caelix::ViewAddons::ScreenTopics {

void ScreenTopicsAddon::Init(View& v)
{
    if (initDone) return;
    ViewAddon::Init(v);
    // The base Init comes first, so the families receive an add-on whose base part has already
    // been through it.
    if (bodyTopics) bodyTopics->Init(*this);
    if (starTopics) starTopics->Init(*this);
    if (constellationTopics) constellationTopics->Init(*this);
    if (dsoTopics) dsoTopics->Init(*this);
}

void ScreenTopicsAddon::Register()
{
    ViewAddon::Register();
    if (view) {
        // Removing before adding keeps a single subscription when Register runs again; otherwise
        // the families would update twice per view update.
        view->onUpdateView_AfterElementTransformsAndStats -= {this, &ScreenTopicsAddon::UpdateTopics};
        view->onUpdateView_AfterElementTransformsAndStats += {this, &ScreenTopicsAddon::UpdateTopics};
    }
}

void ScreenTopicsAddon::Unregister()
{
    ViewAddon::Unregister();
    // Removal has to name the same object and method pair that Register added.
    if (view) view->onUpdateView_AfterElementTransformsAndStats -= {this, &ScreenTopicsAddon::UpdateTopics};
}

void ScreenTopicsAddon::UpdateTopics()
{
    if (bodyTopics && bodyTopics->sceneObject().activeInHierarchy()) bodyTopics->UpdateTopics();
    if (starTopics && starTopics->sceneObject().activeInHierarchy()) starTopics->UpdateTopics();
    if (constellationTopics && constellationTopics->sceneObject().activeInHierarchy())
        constellationTopics->UpdateTopics();
    if (dsoTopics && dsoTopics->sceneObject().activeInHierarchy()) dsoTopics->UpdateTopics();
}

ScreenTopicsAddon* ScreenTopicsAddon::ViewsOwnAddon()
{
    if (view) {
        if (ViewAddonsList* list = ViewAddonsList::ForView(view.get())) {
            // The cast gives null for an empty entry or another type, and the search then falls
            // back to this object, so callers get a usable pointer in every case.
            if (auto* own = dynamic_cast<ScreenTopicsAddon*>(list->screenTopics.get())) return own;
        }
    }
    return this;
}

void ScreenTopicsAddon::SetAllTypes(bool enable)
{
    // From here on the work goes through a, not this: when the view's list holds a different label
    // add-on, that one is switched and this one's families stay as they are.
    ScreenTopicsAddon* a = ViewsOwnAddon();
    const EnableType type = enable ? EnableType::All : EnableType::None;
    if (a->bodyTopics) {
        a->bodyTopics->sceneObject().SetActive(enable);
        a->bodyTopics->enableType = type;
        // Bodies carry an enable type per body type besides the family's own, so both are written
        // to keep them in agreement.
        a->bodyTopics->SetEnableTypeToAllBodyTypeParams(type);
    }
    if (a->starTopics) {
        a->starTopics->sceneObject().SetActive(enable);
        a->starTopics->enableType = type;
    }
    if (a->constellationTopics) {
        a->constellationTopics->sceneObject().SetActive(enable);
        a->constellationTopics->enableType = type;
    }
    if (a->dsoTopics) {
        a->dsoTopics->sceneObject().SetActive(enable);
        a->dsoTopics->enableType = type;
    }
}

void ScreenTopicsAddon::EnableAllTypes() { SetAllTypes(true); }
void ScreenTopicsAddon::DisableAllTypes() { SetAllTypes(false); }

ElementTopic* ScreenTopicsAddon::GetTopicFromTarget(const Element::Target& target)
{
    switch (target.GetTypeValue()) {
    case Element::Target::Type::Element: return GetTopicFromTarget(target.GetElement());
    case Element::Target::Type::Group: return GetTopicFromTarget(target.GetElementGroup(), target.GetElementGroupKey());
    default: return nullptr;
    }
}

ElementTopic* ScreenTopicsAddon::GetTopicFromTarget(Element* element)
{
    if (!element) return nullptr;
    // A body without a label does not end the search; it goes on to the later cases.
    if (Body* b = element->body()) {
        if (bodyTopics) {
            if (BodyTopic* t = bodyTopics->GetTopicID(b)) return t;
        }
    }
    // A deep-sky object does end it, even when the result is null, so the key group below is not
    // tried.
    if (DeepSpace::DSO* d = element->dso()) return dsoTopics ? dsoTopics->GetTopicID(d) : nullptr;
    // Last resort for an element that stands for one entry of a group. With key 42 in the star
    // family's group, and no body label for that pair, the result is the label of star 42. The
    // group overload does not call back here, so the lookup cannot loop.
    if (element->keyElementGroup) return GetTopicFromTarget(element->keyElementGroup.get(), element->keyElementKey);
    return nullptr;
}

ElementTopic* ScreenTopicsAddon::GetTopicFromTarget(ElementGroup* group, int key)
{
    if (!group) return nullptr;
    if (bodyTopics) {
        if (BodyTopic* t = bodyTopics->GetTopicID(group, key)) return t;
    }
    // A key has meaning only within its own group, so the groups are compared first; without that,
    // key 7 of an unrelated group would return the label of star 7.
    if (starTopics && starTopics->starsGroup.get() == group) return starTopics->GetTopicID(key);
    return nullptr;
}

ElementTopic* ScreenTopicsAddon::GetTopicFromTarget(const Element::TargetIncludingConstellation& target)
{
    switch (target.GetTypeValue()) {
    case Element::Target::Type::Group: return GetTopicFromTarget(target.GetElementGroup(), target.GetElementGroupKey());
    case Element::Target::Type::Element:
        // A constellation target also reports the type Element, so it must be told apart before
        // GetElement is used.
        if (target.IsConstellation())
            return constellationTopics ? constellationTopics->GetTopicID(target.GetConstellationID()) : nullptr;
        return GetTopicFromTarget(target.GetElement());
    default: return nullptr;
    }
}

void ScreenTopicsAddon::UpdateVRCameraVectors()
{
    const auto frame = static_cast<std::int32_t>(Plat::Time::frameCount());
    // The values are static, so the first call in a frame refreshes them for all add-ons and later
    // calls return here. The initial -1 matches no frame count, which lets the first call through.
    if (vrRotationUpdateTime == frame) return;
    vrRotationUpdateTime = frame;
    vrRotation = Plat::XRDisplay::centerEyeRotation();
    vrRotationInv = Plat::Quaternion::Normalize(Plat::Quaternion::Inverse(vrRotation));
    // Both vectors are the up axis, turned by the head rotation and by its inverse. For a quarter
    // turn about +z they come out as (-1, 0, 0) and (1, 0, 0).
    vrRotationUp = (vrRotation * Plat::Vector3{0.0f, 1.0f, 0.0f}).normalized();
    vrRotationUpInv = (vrRotationInv * Plat::Vector3{0.0f, 1.0f, 0.0f}).normalized();
}

void ScreenTopicsAddon::Describe(Plat::FieldList& f)
{
    // Base fields are listed ahead of this class's own. The head values are left out, being static
    // and read anew from the display.
    ViewAddon::Describe(f);
    f.Add("bodyTopics", &ScreenTopicsAddon::bodyTopics);
    f.Add("starTopics", &ScreenTopicsAddon::starTopics);
    f.Add("constellationTopics", &ScreenTopicsAddon::constellationTopics);
    f.Add("dsoTopics", &ScreenTopicsAddon::dsoTopics);
    f.Add("scale", &ScreenTopicsAddon::scale);
}

}  // namespace Caelix::ViewAddons::ScreenTopics
