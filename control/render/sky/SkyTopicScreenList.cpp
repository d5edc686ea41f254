/*
 * Passes the keyed label calls of the sky topics on to a scene label list, and builds such lists.
 * Each call fetches the list afresh from the reference; calls the list offers by key go straight
 * to it, the others look up the single label first and skip a key that has none. AddSkyTopicList
 * assembles the object tree, in which the pool copies its labels' look from an inactive template
 * text.
 */
#include "control/render/sky/SkyTopicScreenList.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/text/TextComponent.h"
#include "platform/text/gfx/TextRenderer.h"

namespace CaelixControl {

namespace {
// The labels' text: about one unit tall per 10 layout pixels (the
// renderer's default), so the list's size share alone sets the height.
constexpr float kFontSize = 10.0f;
}  // namespace

void SkyTopicScreenList::Add(int key, std::string_view text, const Plat::Vector3& localPoint)
{
    ScreenTopicList* l = list.get();
    if (l == nullptr) return;
    // The list takes the key last, unlike this interface.
    ScreenTopic* topic = l->Add(text, localPoint, key);
    if (topic == nullptr) return;
    // A recycled label starts as a new one: the list's colour, no offset,
    // shown as the list is.
    topic->minOffset = 0.0f;
    // The hidden state of the list is taken over here, so a label added while the list is off does
    // not appear alone.
    topic->active = l->isActive;
    l->ResetTopicColor(topic);
}

bool SkyTopicScreenList::Has(int key) const
{
    const ScreenTopicList* l = list.get();
    return l != nullptr && l->GetTopic(key) != nullptr;
}

void SkyTopicScreenList::ClearKey(int key)
{
    if (ScreenTopicList* l = list.get()) l->ClearKey(key);
}

void SkyTopicScreenList::SetText(int key, std::string_view text)
{
    if (ScreenTopicList* l = list.get())
        if (ScreenTopic* topic = l->GetTopic(key)) topic->SetText(text);
}

void SkyTopicScreenList::SetLocalizedText(int key, std::string_view term)
{
    if (ScreenTopicList* l = list.get())
        if (ScreenTopic* topic = l->GetTopic(key)) topic->SetLocalizedText(term);
}

void SkyTopicScreenList::SetActive(int key, bool active)
{
    if (ScreenTopicList* l = list.get()) l->SetActive(key, active);
}

void SkyTopicScreenList::SetColor(int key, const Plat::Color& color)
{
    if (ScreenTopicList* l = list.get()) l->SetTopicColor(key, color);
}

void SkyTopicScreenList::SetMinOffset(int key, float offset)
{
    if (ScreenTopicList* l = list.get())
        if (ScreenTopic* topic = l->GetTopic(key)) {
            // Raises the update flag only on a real change, so the topics can set the same offset
            // repeatedly without causing new work.
            if (topic->minOffset == offset) return;
            topic->minOffset = offset;
            topic->update = true;
        }
}

bool SkyTopicScreenList::shown() const
{
    const ScreenTopicList* l = list.get();
    return l != nullptr && l->isActive;
}

// The colour that labels return to when a hover or selection ends. White stands in when the list
// or its template is gone.
Plat::Color SkyTopicScreenList::templateColor() const
{
    const ScreenTopicList* l = list.get();
    const Plat::TextComponent* t = l != nullptr ? l->topicProtoform.get() : nullptr;
    return t != nullptr ? t->color() : Plat::Color::white;
}

// Returns the list component, ready to be wrapped in a SkyTopicScreenList. The list is empty at
// this point; labels come later through Add.
ScreenTopicListPool* AddSkyTopicList(Plat::SceneObject& parent, const char* name, int layer, Plat::Camera* camera,
                                     const SkyTopicLook& look)
{
    Plat::Scene& scene = parent.scene();
    Plat::SceneObject* object = scene.CreateObject(name, &parent);
    object->layer(layer);
    // Labels stay under the interface: one that a panel covers in part is
    // left out whole, so none shows through a panel's translucency.
    {
        auto* renderer = object->AddComponent<Plat::TextRenderer>();
        renderer->hideUnderInterface = true;
        renderer->hideTouchingInterface = true;
    }
    Plat::SceneObject* protoObject = scene.CreateObject("TopicProtoform", object);
    protoObject->layer(layer);
    Plat::TextComponent* proto = protoObject->AddComponent<Plat::TextComponent>();
    proto->fontSize(kFontSize);
    proto->color(look.color);
    proto->alignment(Plat::TextAlignment::Center);
    proto->pivot({0.5f, 1.0f});
    proto->enableWordWrapping(false);
    // The template only lends its settings and must not show up as a label itself.
    protoObject->SetActive(false);
    ScreenTopicListPool* list = object->AddComponent<ScreenTopicListPool>();
    list->topicProtoform = proto;
    list->positionType = ScreenTopicList::PositionType::Manual;
    list->rotationUpdateType = ScreenTopicList::RotationUpdateType::PerFrame;
    list->scaleUpdateType = ScreenTopicList::ScaleUpdateType::PerFrame;
    // With the default look, 0.022 of a 550 px high screen is about 12 px.
    list->sizeOnScreen = look.sizeOnScreen;
    // Without a camera the list keeps whatever camera setting it starts with.
    if (camera != nullptr) list->camera(camera);
    return list;
}

}  // namespace CaelixControl
