#pragma once
// The Control scene's world-space name labels that keep a constant size on
// screen (body names under the bodies, star and constellation names, the
// compass points).
//
// ScreenTopic: one label, a component on its text object. It is shown while
// its own flag is on, its text's alpha is above 0, its anchor object is
// active and its anchor body is not hidden.
//
// ScreenTopicList: a set of labels keyed by int, each anchored at a point of
// the list's local space, under a scene object, or under a body clear of its
// disc. After each frame's updates it shows or hides each label, moves the
// shown ones to their anchors (a body label a fixed share of the screen below
// its body's disc; a body label is hidden while its body is behind the
// camera, the camera is inside the body or the body's camera does not
// draw), and its change-driven redraw turns them toward the
// camera and scales them to their share of the screen height: a size is the
// label's share of a screen 550 px high, so on any screen the label keeps
// the same height in pixels, times the interface scale. Labels are turned
// and scaled only on a major update (enabling, CreateTopics, an interface
// scale change), when they moved or appeared, when a list that sizes its
// labels per pass sees a label's camera distance change (a zoom that leaves
// the label in place), or every frame when the list is set to; the camera
// distance is measured once per label per pass.
//
// ScreenTopicListPool: the same with 100 label objects made once and
// recycled first in, first out, so lists whose labels change often create
// no objects while running. A freed label is named "EmptyTopic".
//
// A steady frame allocates nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/scene/ObjectViewUpdater.h"
#include "engine/base/ActionValue.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

class SolarBody;

class ScreenTopic : public Plat::Behaviour {
public:
    ScreenTopic() = default;
    ~ScreenTopic() override;

    Plat::Ref<Plat::TextComponent> T;
    int key = -1;
    Plat::Vector3 snapToPosition;
    Plat::Ref<Plat::Transform> snapToTransform;
    Plat::Ref<SolarBody> snapToBody;
    bool update = true;
    float dist = 0.0f;
    Plat::Ref<Plat::TextComponent> protoform;
    bool active = true;
    Plat::Color color = Plat::Color::white;
    float defOffset = 0.0f;
    float minOffset = 0.0f;
    float sizeOnScreen = 0.01f;
    std::string localizationPath;

    // A new label under `parent` from the template (its display settings and
    // colour; plain defaults without one), keyed `key`, named "EmptyTopic".
    static ScreenTopic* Create(int key, const Plat::TextComponent* protoform, Plat::SceneObject& parent);

    // A plain text: drops the localisation path and stops following the
    // language. Names the object "Topic[key]_text" ("Topic_text" for key −1).
    void SetText(std::string_view text);
    // The translation of the path, now when the label is shown and again on
    // every change of language while it is enabled; the object takes the
    // name of the path's last part at once. An empty translation shows the
    // fallback text when one is given.
    void SetLocalizedText(std::string_view path, std::string_view fallback = {});

    // Whether the label should be shown (see above).
    bool activeReal() const;
    // The colour on the text.
    void ApplyColor(const Plat::Color& value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Name(std::string_view text);
    void Subscribe(bool on);
    void UpdateLocalizedText();
    std::string fallback_;
    bool subscribed_ = false;
};

class ScreenTopicList : public ObjectViewUpdater {
public:
    enum class RotationUpdateType : int { OnStart = 0, PerFrame = 1 };
    enum class ScaleUpdateType : int { OnStart = 0, PerFrame = 1, PerFrameDistanceModifier = 2 };
    enum class PositionType : int { Manual = 0, Normalized = 1 };

    // Label sizes are shares of a screen this many pixels high.
    static constexpr float kReferenceScreenHeight = 550.0f;

    ScreenTopicList() = default;
    ~ScreenTopicList() override;

    Plat::Ref<Plat::TextComponent> topicProtoform;
    RotationUpdateType rotationUpdateType = RotationUpdateType::OnStart;
    ScaleUpdateType scaleUpdateType = ScaleUpdateType::OnStart;
    PositionType positionType = PositionType::Normalized;
    float normalizedDistance = 100.0f;
    float sizeOnScreen = 0.01f;
    bool majorUpdate = true;
    std::vector<Plat::Ref<ScreenTopic>> topics;
    std::vector<int> keys;
    bool isActive = true;

    // The interface scale the labels follow (the canvas scaler's
    // screenScale, published by the application controller); none: 1.
    static ActionValue<float>*& ScreenScale();
    // Publishes a scale held by `owner` (null scale: none). The scale is
    // forgotten as soon as its owner is gone, so that no list follows the
    // scale of a scaler that a scene took with it.
    static void PublishScreenScale(ActionValue<float>* scale, Plat::Component* owner);
    // The published scale while its owner lives, else null.
    static ActionValue<float>* LiveScreenScale();

    ScreenTopic* Add(std::string_view text, const Plat::Vector3& localPoint, int key,
                     const Plat::TextComponent* protoform = nullptr, std::optional<float> size = std::nullopt);
    ScreenTopic* Add(std::string_view text, Plat::Transform& anchor, int key, const Plat::TextComponent* protoform,
                     std::optional<float> size);
    // Keyed by the body's id, anchored to the body, named by its localised
    // name (BodyTopicPath), or by its object name when it has no term.
    ScreenTopic* Add(SolarBody& body, const Plat::TextComponent* protoform, std::optional<float> size);

    virtual ScreenTopic* GetOrCreateTopic(int key, const Plat::TextComponent* protoform);
    ScreenTopic* GetTopic(int key) const;
    virtual void ClearKey(int key);
    virtual void ClearTopics();
    virtual void CreateTopics() { SetMajorUpdate(); }
    void SetMajorUpdate();

    void SetActive(bool flag);
    void SetActive(ScreenTopic* topic, bool flag);
    void SetActive(int key, bool flag);
    virtual void SetTopicOpacity(int key, float opacity);
    virtual void SetTopicOpacity(ScreenTopic* topic, float opacity);
    virtual void SetTopicColor(int key, const Plat::Color& color);
    virtual void SetTopicColor(ScreenTopic* topic, const Plat::Color& color);
    void ResetTopicColor(ScreenTopic* topic);
    void ResetTopicColor(int key);
    void ResetTopicColor();

    // The turn and scale pass of the redraw.
    virtual void UpdatePositionsAndScale();
    // The placement pass of the after-updates step (then the base step).
    void PlaceTopics();

    // The localisation term of a body's name by kind; replaceable by the
    // solar-system root.
    static std::function<std::string(const SolarBody&)>& BodyTopicPath();
    // "objects/list/sun", "objects/list/planets/earth",
    // "objects/list/planets/jupiter/io", "objects/list/dwarfPlanets/pluto",
    // "objects/list/comets/cometHalley"; empty for other kinds.
    static std::string DefaultBodyTopicPath(const SolarBody& body);

protected:
    void LateUpdate() override;
    void UpdateOnChange() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ScreenTopic* Append(ScreenTopic* topic, int key);
    void Remove(std::size_t index);

private:
    void SubscribeScale(bool on);
    ActionValue<float>* scaleSubscribed_ = nullptr;
    // The owner of the scale subscribed to (when it was published with one).
    Plat::Ref<Plat::Component> scaleSubscribedOwner_;
    bool scaleSubscribedOwned_ = false;
};

class ScreenTopicListPool : public ScreenTopicList {
public:
    ScreenTopicListPool() = default;
    ~ScreenTopicListPool() override = default;

    int poolCount = 100;
    std::vector<Plat::Ref<ScreenTopic>> poolTopics;

    void CreatePool();
    ScreenTopic* GetOrCreateTopic(int key, const Plat::TextComponent* protoform) override;
    void ClearKey(int key) override;
    void ClearTopics() override;
    void ClearTopicsAndPool();

protected:
    void Start() override;

private:
    void ReturnToPool(ScreenTopic& topic);
};

}  // namespace CaelixControl
