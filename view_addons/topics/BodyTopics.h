#pragma once
// Caelix::ViewAddons::ScreenTopics::BodyTopics: the body label family. Once
// per view update it walks the element tree from the view's root, picks the
// bodies that get a label (by the family's and the body type's enable type,
// marked bodies always considered), adds the selected body when it is off
// the tree but on screen and the bodies other parts ask for by id, drops
// moons that crowd their planet on screen (within 5 % of the screen height;
// companion stars within 15 %) and the 42nd Earth satellite of a planet on,
// and places one label per body: above a marked body (hovered, pressed or
// selected, in white), below every other one. Main thread only.

#include "engine/Body.h"
#include "engine/base/MSpace.h"
#include "platform/math/Color.h"
#include "view_addons/topics/BodyTopic.h"
#include "view_addons/topics/ElementTopicsGeneric.h"

#include <map>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons::ScreenTopics {

class BodyTopics : public ElementTopicsGeneric<BodyTopic, Body*> {
public:
    struct BodyTypeParams {
        bool overrideScaleAndColor = false;
        Plat::Color color = Plat::Color::white;
        float scale = 1.0f;
        ScreenTopicsAddon::EnableType enableType = ScreenTopicsAddon::EnableType::All;
    };

    // ---- Fields, in declaration order ------------------------------------
    BodyTypeParams paramsPlanet;
    BodyTypeParams paramsMoon;
    BodyTypeParams paramsDwarf;
    BodyTypeParams paramsStar;
    BodyTypeParams paramsComet;
    BodyTypeParams paramsSpacecraft;
    std::vector<Body*> bodiesNext;
    std::map<const void*, std::vector<std::string>> dictBodyIDsManual;
    static constexpr float HideOnScreenSizeDistBetweenBodies = 0.05f;
    MSpace bodySelViewPosition;

    // Labels kept per planet for its Earth satellites (the selected and the
    // followed one always keep theirs).
    static constexpr int MaxSatelliteTopics = 41;

    void UpdateTopics() override;
    BodyTopic* CreateTopicID(Body* const& body) override;

    // Depth first, the element before its children (bounded by the tree depth
    // limit of the element tree).
    void ProcessElementsFromRoot(Element* element, Body* bodyOver, Body* bodyDown, Body* bodySel, Body* bodyFocus);
    // The parameters of the six labelled body types; null for Other.
    BodyTypeParams* GetBodyTypeParams(Body::BodyType type);
    // The label whose body is the member of that group with that key.
    BodyTopic* GetTopicID(ElementGroup* group, int key) const;
    using ElementTopicsGeneric::GetTopicID;
    void SetEnableTypeToAllBodyTypeParams(ScreenTopicsAddon::EnableType type);
    void AddBodyIDManual(const void* caller, const std::string& bodyID);
    void ClearBodyIDsManual(const void* caller);
    void ClearBodyIDsManual(const void* caller, const std::string& bodyID);

    static void Describe(Plat::FieldList& fields);

private:
    void ProcessElements(Element* element, Body* bodyOver, Body* bodyDown, Body* bodySel, Body* bodyFocus, int depth);
    bool InNext(const Body* body) const;
    void RemoveFromNext(const Body* body);
};

}  // namespace Caelix::ViewAddons::ScreenTopics
