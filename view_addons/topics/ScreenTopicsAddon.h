#pragma once
// Caelix::ViewAddons::ScreenTopics::ScreenTopicsAddon: the view add-on of the
// on-screen labels. It owns the four label families (bodies, stars,
// constellations, deep-sky objects; each a component on its own child
// object) and runs them, in that order, once per view update right after
// the elements are placed and their statistics computed
// (onUpdateView_AfterElementTransformsAndStats), each only while its object
// is active in the hierarchy. It also finds the label of a target (for the
// selection box) and keeps the head values shared by all labels while the
// stereo display is on. Main thread only.

#include "engine/ElementTarget.h"
#include "engine/ElementTargetIncludingConstellation.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "view_addons/base/ViewAddon.h"

#include <cstdint>
#include <string_view>

namespace Plat {
class FieldList;
class ComponentRegistry;
}  // namespace Plat

namespace Caelix::ViewAddons::ScreenTopics {

class ElementTopic;
class BodyTopics;
class StarTopics;
class ConstellationTopics;
class DSOTopics;

class ScreenTopicsAddon : public ViewAddon {
public:
    enum class EnableType : std::int32_t { None = 0, All = 1, StatsOnly = 2 };

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<BodyTopics> bodyTopics;
    Plat::Ref<StarTopics> starTopics;
    Plat::Ref<ConstellationTopics> constellationTopics;
    Plat::Ref<DSOTopics> dsoTopics;
    float scale = 1.0f;
    // Head values, shared, refreshed at most once per frame in stereo.
    static inline Plat::Quaternion vrRotation = Plat::Quaternion::identity;
    static inline Plat::Quaternion vrRotationInv = Plat::Quaternion::identity;
    static inline Plat::Vector3 vrRotationUp{0.0f, 1.0f, 0.0f};
    static inline Plat::Vector3 vrRotationUpInv{0.0f, 1.0f, 0.0f};
    static inline std::int32_t vrRotationUpdateTime = -1;

    // ---- Virtual operations ---------------------------------------------------
    void Init(View& view) override;
    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.ScreenTopics.ScreenTopicsAddon"; }

    // The four families' passes, in order, each while its object is active.
    void UpdateTopics();

    // For the four families of the view's own label add-on: activate and set
    // All (body type parameters included); or deactivate and set None.
    void EnableAllTypes();
    void DisableAllTypes();

    // The label of a target, or null (empty targets, targets without labels).
    ElementTopic* GetTopicFromTarget(const Element::Target& target);
    ElementTopic* GetTopicFromTarget(Element* element);
    ElementTopic* GetTopicFromTarget(ElementGroup* group, int key);
    ElementTopic* GetTopicFromTarget(const Element::TargetIncludingConstellation& target);

    static void UpdateVRCameraVectors();

    static void Describe(Plat::FieldList& fields);

private:
    // The label add-on of the view's add-on list (this one when none).
    ScreenTopicsAddon* ViewsOwnAddon();
    void SetAllTypes(bool enable);
};

}  // namespace Caelix::ViewAddons::ScreenTopics
