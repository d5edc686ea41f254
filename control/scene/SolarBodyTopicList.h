#pragma once
// CaelixControl::SolarBodyTopicList: the name labels of the Control solar
// system, the root's `Topics`: one label under each body, grouped by kind
// (the Sun, planets, moons, dwarf planets, comets). The views turn whole
// kinds on and off (EnableType) and force single bodies on
// (ForceEnableBody); whatever the switches say, the hovered and the
// selected body are always labelled, in their own colours and 3 % of the
// screen height below their body. Hover and selection (the selection hub's
// body sources) reach the labels in the next after-updates step.
//
// Main thread only; a steady frame allocates nothing.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "control/scene/ScreenTopicList.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace Plat {
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class SolarBody;
class SCSolarSystem;

class SolarBodyTopicList : public ScreenTopicList {
public:
    enum class Type : int { Sun = 0, Planets = 1, Moons = 2, Dwarfs = 3, Comets = 4 };
    static constexpr int kTypeCount = 5;
    // The hovered and selected labels' distance below their body, as a
    // share of the screen height.
    static constexpr float kHighlightMinOffset = 0.03f;

    struct SolarTopicsType {
        std::string name;
        bool enabled = false;
        std::vector<int> keys;
        std::vector<Plat::Ref<ScreenTopic>> topics;

        void Add(int key, ScreenTopic* topic);
        void Clear();
        bool Has(int key) const;
    };

    SolarBodyTopicList() = default;
    ~SolarBodyTopicList() override;

    Plat::Ref<Plat::TextComponent> topicProtoformDwarf;
    float sizeOnScreenDwarf = 0.008f;
    std::array<SolarTopicsType, kTypeCount> types;
    bool typesCreated = false;
    std::vector<Plat::Ref<SolarBody>> forcedBodiesLast;
    std::vector<Plat::Ref<SolarBody>> forcedBodies;
    Plat::Color colorSel = Plat::Color::white;
    Plat::Color colorOver = Plat::Color::white;
    Plat::Ref<SolarBody> bodyOver;
    Plat::Ref<SolarBody> bodySel;
    bool updateSelectionPending = false;

    static const char* TypeName(Type type);

    void EnableType(Type type, bool flag);
    void ForceEnableBody(SolarBody* body, bool flag);
    void DisableAll();
    // Only schedules the selection update.
    void UpdateSelection() { updateSelectionPending = true; }
    bool CheckIfBodyShouldBeEnabled(const SolarBody& body) const;

    // Builds the labels of the bodies below the solar-system root: the Sun,
    // the planets, each planet's moons, the dwarf planets (their own
    // template and size), the comets, every label switched off.
    void CreateTopics() override;
    void ClearTopics() override;
    using ScreenTopicList::SetTopicColor;
    void SetTopicColor(ScreenTopic* topic, const Plat::Color& color) override;

    // The selection step of the after-updates step.
    void ApplySelection();

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Placed and sized again before the frame's first camera draws: the
    // views move their cameras in their own after-updates step, which may
    // come after this list's, and a window draws only the frames in which
    // something moved, so a label left one frame behind would keep a size
    // and place made for where the camera was.
    void OnBeforeCull(Plat::SceneObject& cameraObject);
    void SubscribeBeforeCull(bool on);
    Plat::Scene* beforeCullScene_ = nullptr;
    std::int64_t placedBeforeCullFrame_ = -1;
    void SubscribeSelection(bool on);
    ScreenTopic* TopicOf(const SolarBody* body) const;
    void Switch(const SolarBody& body);
    const SolarBody* CurrentOver() const;
    const SolarBody* CurrentSel() const;
    bool subscribed_ = false;
};

// The Control scene's model parts on the hub's object: the selection hub
// when the hub has none, a body component on every orbit body of the
// solar-system root when the root has no bodies yet (kinds from the scene
// tree), an orbit line for every body that has none, the name search,
// and the body label list with its text renderer,
// drawn for `camera` (the bodies are pinned to it), the Sun's, the planets'
// and the dwarf planets' labels on. Returns the label list.
SolarBodyTopicList* AddControlSceneModel(Plat::SceneObject& hub, Plat::Camera* camera);

}  // namespace CaelixControl
