/*
 * Ties the label components, and the enablers that go with them, to the text names under which the
 * registry knows them. The names are written out by hand and do not follow from the C++
 * namespaces, so renaming a class must leave its string alone, or scene files with the old name no
 * longer match.
 */
#include "view_addons/topics/TopicsComponents.h"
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

void RegisterScreenTopicsComponents(Plat::ComponentRegistry& r)
{
    r.Register<ScreenTopicsAddon>("Caelix.ViewAddons.ScreenTopics.ScreenTopicsAddon");
    r.Register<ElementTopic>("Caelix.ViewAddons.ScreenTopics.ElementTopic");
    r.Register<BodyTopic>("Caelix.ViewAddons.ScreenTopics.BodyTopic");
    // This label kind and the next two pass ElementTopic::Describe explicitly, so the registry is
    // given the base label's fields for them. A field added to one of these classes alone stays
    // undescribed until the class has a Describe of its own and that one is passed here.
    r.Register<StarTopic>("Caelix.ViewAddons.ScreenTopics.StarTopic", &ElementTopic::Describe);
    r.Register<ConstellationTopic>("Caelix.ViewAddons.ScreenTopics.ConstellationTopic", &ElementTopic::Describe);
    r.Register<DSOTopic>("Caelix.ViewAddons.ScreenTopics.DSOTopic", &ElementTopic::Describe);
    r.Register<BodyTopics>("Caelix.ViewAddons.ScreenTopics.BodyTopics");
    r.Register<StarTopics>("Caelix.ViewAddons.ScreenTopics.StarTopics");
    r.Register<ConstellationTopics>("Caelix.ViewAddons.ScreenTopics.ConstellationTopics");
    r.Register<DSOTopics>("Caelix.ViewAddons.ScreenTopics.DSOTopics");
    r.Register<CardinalDirectionTopics>("Caelix.ViewAddons.ScreenTopics.CardinalDirectionTopics");
    // From here on the names lack the ScreenTopics part, although the registering function sits in
    // that namespace.
    r.Register<BodiesEnabler>("Caelix.ViewAddons.BodiesEnabler");
    r.Register<DSOEnabler>("Caelix.ViewAddons.DSOEnabler");
    r.Register<FastOptions>("Caelix.ViewAddons.FastOptions");
    r.Register<PathLineVisibility>("Caelix.ViewAddons.PathLineVisibility");
    r.Register<BodyTopicsVisibility>("Caelix.ViewAddons.BodyTopicsVisibility");
}

}  // namespace Caelix::ViewAddons::ScreenTopics
