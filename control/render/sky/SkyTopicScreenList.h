#pragma once
// CaelixControl::SkyTopicScreenList: the sky labels' list (SkyTopicList) on
// the scene's label list (ScreenTopicList or its pool), so that the star,
// constellation and compass names are drawn as the scene's constant-size
// labels. It keeps a reference to the list: once the list is gone every
// operation does nothing and Has answers false.
//
// AddSkyTopicList makes such a label list under `parent` on `layer`, with
// its text renderer and template, drawn for `camera`: the labels stay where
// their points are (the list's local space), face the camera and keep their
// height on screen at any distance. Main thread only.

#include "control/render/sky/SkyTopics.h"
#include "control/scene/ScreenTopicList.h"
#include "platform/core/Ref.h"

namespace Plat {
class Camera;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class SkyTopicScreenList : public SkyTopicList {
public:
    SkyTopicScreenList() = default;
    explicit SkyTopicScreenList(ScreenTopicList* target) : list(target) {}

    Plat::Ref<ScreenTopicList> list;

    void Add(int key, std::string_view text, const Plat::Vector3& localPoint) override;
    bool Has(int key) const override;
    void ClearKey(int key) override;
    void SetText(int key, std::string_view text) override;
    void SetLocalizedText(int key, std::string_view term) override;
    void SetActive(int key, bool active) override;
    void SetColor(int key, const Plat::Color& color) override;
    void SetMinOffset(int key, float offset) override;
    bool shown() const override;
    Plat::Color templateColor() const override;
};

// The look of one sky label list.
struct SkyTopicLook {
    Plat::Color color{0.8f, 0.85f, 0.95f, 0.85f};
    // Share of a 550 px high screen.
    float sizeOnScreen = 0.022f;
};

// A pooled label list under `parent` (see above); null without a parent.
ScreenTopicListPool* AddSkyTopicList(Plat::SceneObject& parent, const char* name, int layer, Plat::Camera* camera,
                                     const SkyTopicLook& look);

}  // namespace CaelixControl
