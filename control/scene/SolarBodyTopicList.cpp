/*
 * Creates the scene's body labels and keeps their visibility, colours and offsets in step with
 * switched groups, forced bodies, hover and selection. Group switches and forcing edit the lists
 * and raise one pending flag; the next late update turns that flag into a single ApplySelection
 * before the base list's own step. Group keys are body ids, and topics are looked up by the same
 * id, so ids must differ between bodies. AddControlSceneModel adds the labels last, because they
 * are made from the bodies and listen to the selection hub.
 */
#include "control/scene/SolarBodyTopicList.h"

#include <algorithm>

#include "control/scene/Control.h"
#include "control/scene/OrbitalLine.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SearchNames.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/text/gfx/TextRenderer.h"

namespace CaelixControl {

namespace {

template <class V>
bool Contains(const std::vector<Plat::Ref<SolarBody>>& list, const V* body)
{
    return std::any_of(list.begin(), list.end(), [&](const Plat::Ref<SolarBody>& b) { return b.get() == body; });
}

}  // namespace

// Keys and topics grow together, so keys[i] belongs to topics[i]. A key that is already present
// keeps its first topic, and the new one is not stored in the group.
void SolarBodyTopicList::SolarTopicsType::Add(int key, ScreenTopic* topic)
{
    if (Has(key)) return;
    keys.push_back(key);
    topics.emplace_back(topic);
}

// The name survives: CreateTopics fills names once, guarded by typesCreated, and would not write
// them again after a clear.
void SolarBodyTopicList::SolarTopicsType::Clear()
{
    keys.clear();
    topics.clear();
    enabled = false;
}

bool SolarBodyTopicList::SolarTopicsType::Has(int key) const
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

SolarBodyTopicList::~SolarBodyTopicList()
{
    SubscribeSelection(false);
    SubscribeBeforeCull(false);
}

const char* SolarBodyTopicList::TypeName(Type type)
{
    switch (type) {
        case Type::Sun: return "Sun";
        case Type::Planets: return "Planets";
        case Type::Moons: return "Moons";
        case Type::Dwarfs: return "Dwarfs";
        case Type::Comets: return "Comets";
    }
    return "";
}

void SolarBodyTopicList::EnableType(Type type, bool flag)
{
    SolarTopicsType& group = types[static_cast<std::size_t>(type)];
    if (group.enabled == flag) return;
    group.enabled = flag;
    // The whole group is written at once, including a label that is forced, hovered or selected.
    // The update scheduled below lets ApplySelection switch those back on in the next late update.
    for (const Plat::Ref<ScreenTopic>& topic : group.topics)
        if (ScreenTopic* t = topic.get()) t->active = flag;
    UpdateSelection();
}

// A body is held at most once, and a call that changes nothing returns before scheduling an
// update. Releasing a body leaves its label as it is for now; ApplySelection finds it through
// forcedBodiesLast and decides whether another reason keeps it on.
void SolarBodyTopicList::ForceEnableBody(SolarBody* body, bool flag)
{
    if (body == nullptr) return;
    const auto it =
        std::find_if(forcedBodies.begin(), forcedBodies.end(), [&](const Plat::Ref<SolarBody>& b) { return b.get() == body; });
    if (flag) {
        if (it != forcedBodies.end()) return;
        forcedBodies.emplace_back(body);
    } else {
        if (it == forcedBodies.end()) return;
        forcedBodies.erase(it);
    }
    UpdateSelection();
}

void SolarBodyTopicList::DisableAll()
{
    for (const Plat::Ref<ScreenTopic>& topic : topics) {
        if (ScreenTopic* t = topic.get()) {
            t->gameObject().SetActive(false);
            t->active = false;
        }
    }
    for (SolarTopicsType& group : types) group.enabled = false;
    forcedBodies.clear();
    forcedBodiesLast.clear();
}

const SolarBody* SolarBodyTopicList::CurrentOver() const
{
    const SelControl* sel = Control::A != nullptr ? Control::A->sel.get() : nullptr;
    return sel != nullptr ? const_cast<SelControl*>(sel)->origOverBody().v().get() : nullptr;
}

const SolarBody* SolarBodyTopicList::CurrentSel() const
{
    const SelControl* sel = Control::A != nullptr ? Control::A->sel.get() : nullptr;
    return sel != nullptr ? const_cast<SelControl*>(sel)->origSelBody().v().get() : nullptr;
}

bool SolarBodyTopicList::CheckIfBodyShouldBeEnabled(const SolarBody& body) const
{
    for (const SolarTopicsType& group : types)
        if (group.enabled && group.Has(body.id)) return true;
    // Hover and selection are read from the hub, not from bodyOver and bodySel, which keep the
    // previous state until ApplySelection runs. With nothing hovered CurrentOver() is null and
    // matches no body.
    return Contains(forcedBodies, &body) || CurrentOver() == &body || CurrentSel() == &body;
}

ScreenTopic* SolarBodyTopicList::TopicOf(const SolarBody* body) const
{
    return body != nullptr ? GetTopic(body->id) : nullptr;
}

void SolarBodyTopicList::Switch(const SolarBody& body)
{
    if (ScreenTopic* topic = TopicOf(&body)) topic->active = CheckIfBodyShouldBeEnabled(body);
}

void SolarBodyTopicList::SetTopicColor(ScreenTopic* topic, const Plat::Color& color)
{
    if (topic == nullptr) return;
    topic->color = color;
    // A highlighted label keeps its highlight for now. The new colour is already stored in
    // topic->color, and ApplySelection paints it once the body is neither hovered nor selected.
    if (topic != TopicOf(bodyOver.get()) && topic != TopicOf(bodySel.get())) topic->ApplyColor(color);
}

void SolarBodyTopicList::ClearTopics()
{
    for (SolarTopicsType& group : types) group.Clear();
    forcedBodies.clear();
    forcedBodiesLast.clear();
    ScreenTopicList::ClearTopics();
}

void SolarBodyTopicList::CreateTopics()
{
    ClearTopics();
    if (!typesCreated) {
        for (int i = 0; i < kTypeCount; ++i) types[static_cast<std::size_t>(i)].name = TypeName(static_cast<Type>(i));
        typesCreated = true;
    }
    const SCSolarSystem* root = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
    std::vector<SolarBody*> bodies;
    if (root != nullptr) root->GetComponentsInChildren<SolarBody>(true, bodies);
    auto add = [&](SolarBody& body, Type type, const Plat::TextComponent* protoform, std::optional<float> size) {
        ScreenTopic* topic = Add(body, protoform, size);
        topic->active = false;
        types[static_cast<std::size_t>(type)].Add(body.id, topic);
    };
    for (SolarBody* b : bodies)
        if (b->type == SolarBody::Type::Star && b->gameObject().name == "Sun") add(*b, Type::Sun, nullptr, std::nullopt);
    for (SolarBody* b : bodies)
        if (b->type == SolarBody::Type::Planet) add(*b, Type::Planets, nullptr, std::nullopt);
    // Moons are reached through their planet, so they come out grouped by planet. A Moon body that
    // is in no planet's PlanetSystem, such as one below a dwarf planet, gets no label.
    for (SolarBody* b : bodies) {
        if (b->type != SolarBody::Type::Planet) continue;
        for (const Plat::Ref<SolarBody>& moon : b->PlanetSystem)
            if (SolarBody* m = moon.get()) add(*m, Type::Moons, nullptr, std::nullopt);
    }
    for (SolarBody* b : bodies)
        if (b->type == SolarBody::Type::Dwarf) add(*b, Type::Dwarfs, topicProtoformDwarf.get(), sizeOnScreenDwarf);
    for (SolarBody* b : bodies)
        if (b->type == SolarBody::Type::Comet) add(*b, Type::Comets, nullptr, std::nullopt);
    ScreenTopicList::CreateTopics();
}

// Handlers are removed before they are added, so repeated calls with true leave one of each and a
// change is not handled twice. Without a selection hub nothing is subscribed.
void SolarBodyTopicList::SubscribeSelection(bool on)
{
    SelControl* sel = Control::A != nullptr ? Control::A->sel.get() : nullptr;
    if (sel == nullptr) {
        subscribed_ = false;
        return;
    }
    // The hub's mirrors follow the body sources at once, and a body always
    // wins there, so they carry the same bodies.
    sel->overBody.change -= {this, &SolarBodyTopicList::UpdateSelection};
    sel->selBody.change -= {this, &SolarBodyTopicList::UpdateSelection};
    subscribed_ = on;
    if (!on) return;
    sel->overBody.change += {this, &SolarBodyTopicList::UpdateSelection};
    sel->selBody.change += {this, &SolarBodyTopicList::UpdateSelection};
}

void SolarBodyTopicList::OnEnable()
{
    ScreenTopicList::OnEnable();
    SubscribeSelection(true);
    SubscribeBeforeCull(true);
}

void SolarBodyTopicList::OnDisable()
{
    ScreenTopicList::OnDisable();
    SubscribeSelection(false);
    SubscribeBeforeCull(false);
}

// The scene is remembered when subscribing, so the handler is removed from the scene it was added
// to, and the destructor need not ask the object for its scene.
void SolarBodyTopicList::SubscribeBeforeCull(bool on)
{
    if (beforeCullScene_ != nullptr) beforeCullScene_->onBeforeCull -= {this, &SolarBodyTopicList::OnBeforeCull};
    beforeCullScene_ = nullptr;
    if (!on) return;
    beforeCullScene_ = &gameObject().scene();
    beforeCullScene_->onBeforeCull += {this, &SolarBodyTopicList::OnBeforeCull};
}

void SolarBodyTopicList::OnBeforeCull(Plat::SceneObject&)
{
    const std::int64_t frame = Plat::Time::frameCount();
    // If frame 120 raises the event for three cameras, the first call stores 120 and places the
    // labels, and the other two return here. An inactive list returns without storing the frame,
    // so it can still be placed if it becomes active before a later camera.
    if (frame == placedBeforeCullFrame_ || !isActiveAndEnabled()) return;
    placedBeforeCullFrame_ = frame;
    PlaceTopics();
    AfterUpdates();
}

// The steps go from general to specific: undo the old highlights, recheck the bodies forced last
// time, switch on those forced now, and paint the highlights last so that nothing overwrites them.
void SolarBodyTopicList::ApplySelection()
{
    const Plat::Ref<SolarBody> lastOver = bodyOver;
    const Plat::Ref<SolarBody> lastSel = bodySel;
    bodyOver = const_cast<SolarBody*>(CurrentOver());
    bodySel = const_cast<SolarBody*>(CurrentSel());
    for (const SolarBody* last : {lastOver.get(), lastSel.get()}) {
        ScreenTopic* topic = TopicOf(last);
        if (topic == nullptr) continue;
        topic->defOffset = 0.0f;
        topic->minOffset = 0.0f;
        topic->ApplyColor(topic->color);
        topic->active = CheckIfBodyShouldBeEnabled(*last);
    }
    // A body released since the last run loses its label here unless its group, hover or selection
    // keeps it; one that is still forced passes the check and stays on.
    for (const Plat::Ref<SolarBody>& body : forcedBodiesLast)
        if (const SolarBody* b = body.get()) Switch(*b);
    forcedBodiesLast.clear();
    for (const Plat::Ref<SolarBody>& body : forcedBodies) {
        forcedBodiesLast.push_back(body);
        if (ScreenTopic* topic = TopicOf(body.get())) topic->active = true;
    }
    ScreenTopic* selTopic = TopicOf(bodySel.get());
    ScreenTopic* overTopic = TopicOf(bodyOver.get());
    if (selTopic != nullptr) {
        selTopic->active = true;
        // Hover wins over selection on the same label: with body 3 both selected and hovered, it
        // gets colorOver here and the second block is skipped, as overTopic equals selTopic.
        selTopic->ApplyColor(selTopic == overTopic ? colorOver : colorSel);
        selTopic->minOffset = kHighlightMinOffset;
        selTopic->update = true;
    }
    if (overTopic != nullptr && overTopic != selTopic) {
        overTopic->active = true;
        overTopic->ApplyColor(colorOver);
        overTopic->minOffset = kHighlightMinOffset;
        overTopic->update = true;
    }
    updateSelectionPending = false;
}

void SolarBodyTopicList::LateUpdate()
{
    // Runs before the base step so that it works with this frame's flags, colours and offsets. Ten
    // changes in one frame still cost one pass.
    if (updateSelectionPending) ApplySelection();
    ScreenTopicList::LateUpdate();
}

// ---------------------------------------------------------------- scene set-up

namespace {

// The label look of the Control scene: text about one unit tall per 10
// layout pixels (the renderer's default), so the list's size shares decide
// the height on screen: 0.025 of a 550 px screen is a 14 px name.
constexpr float kLabelFontSize = 10.0f;
constexpr float kBodyLabelSize = 0.025f;
// On the same 550 px screen 0.02 gives an 11 px name, a little smaller than the other bodies' 14
// px.
constexpr float kDwarfLabelSize = 0.02f;
constexpr Plat::Color kLabelColor{0.85f, 0.9f, 1.0f, 0.9f};
constexpr Plat::Color kDwarfLabelColor{0.8f, 0.7f, 0.6f, 0.9f};
constexpr Plat::Color kSelColor{0.0f, 1.0f, 0.96f, 1.0f};
constexpr Plat::Color kOverColor{1.0f, 1.0f, 1.0f, 1.0f};

Plat::TextComponent* Template(Plat::SceneObject& parent, const char* name, const Plat::Color& color)
{
    Plat::SceneObject* object = parent.scene().CreateObject(name, &parent);
    Plat::TextComponent* text = object->AddComponent<Plat::TextComponent>();
    text->fontSize(kLabelFontSize);
    text->color(color);
    text->alignment(Plat::TextAlignment::Center);
    text->pivot({0.5f, 1.0f});
    text->enableWordWrapping(false);
    object->SetActive(false);
    return text;
}

// The order of the tests decides. A parent body beats the name, so a body directly below Pluto is
// a Moon, and so would be a planet placed directly below the Sun's body. A name that matches
// nothing becomes a Planet, so a further dwarf planet has to be added to kDwarfs.
SolarBody::Type KindOf(const CalcOrbital& body, bool hasBodyParent)
{
    static constexpr const char* kDwarfs[] = {"Ceres", "Eris", "Haumea", "Makemake", "Pluto"};
    const std::string& name = body.name();
    if (name == "Sun") return SolarBody::Type::Star;
    if (hasBodyParent) return SolarBody::Type::Moon;
    if (name.rfind("Comet", 0) == 0) return SolarBody::Type::Comet;
    for (const char* d : kDwarfs)
        if (name == d) return SolarBody::Type::Dwarf;
    return SolarBody::Type::Planet;
}

}  // namespace

SolarBodyTopicList* AddControlSceneModel(Plat::SceneObject& hubObject, Plat::Camera* camera)
{
    Control* hub = hubObject.GetComponent<Control>();
    if (hub == nullptr) return nullptr;
    // Has to exist before the label list is enabled, because SubscribeSelection subscribes to
    // nothing when the hub has no selection part.
    if (hub->sel.get() == nullptr) hub->sel = hubObject.AddComponent<SelControl>();
    SCSolarSystem* root = hub->solarSystem.get();
    if (root == nullptr) return nullptr;

    // Bodies for the orbit calculations that have none yet, kinds from the
    // scene tree (a body under a body is its moon).
    std::vector<SolarBody*> existing;
    root->GetComponentsInChildren<SolarBody>(true, existing);
    if (existing.empty()) {
        if (root->Bodies.empty()) root->CollectBodies();
        int id = 0;
        // A parent is recognised only if it already has its SolarBody, so a planet has to come
        // before its moons in Bodies. A moon that came first would be classed by its name and be
        // missing from PlanetSystem.
        for (const Plat::Ref<CalcOrbital>& calc : root->Bodies) {
            CalcOrbital* c = calc.get();
            if (c == nullptr) continue;
            Plat::Transform* parent = c->transform().parent();
            SolarBody* planet = parent != nullptr ? parent->GetComponent<SolarBody>() : nullptr;
            SolarBody* body = c->gameObject().AddComponent<SolarBody>();
            body->type = KindOf(*c, planet != nullptr);
            body->Calc = c;
            body->id = id++;
            if (planet != nullptr) planet->PlanetSystem.emplace_back(body);
            existing.push_back(body);
        }
    }
    if (camera != nullptr)
        for (SolarBody* body : existing) body->camera(camera);
    AddOrbitalLines(hubObject);
    if (SearchNames::A.get() == nullptr) hubObject.scene().CreateObject("SearchNames", &hubObject)->AddComponent<SearchNames>();

    Plat::SceneObject* object = hubObject.scene().CreateObject("SolarBodyTopics", &hubObject);
    // Labels stay under the interface: one that a panel covers in part is
    // left out whole, so none shows through a panel's translucency.
    {
        auto* renderer = object->AddComponent<Plat::TextRenderer>();
        renderer->hideUnderInterface = true;
        renderer->hideTouchingInterface = true;
    }
    SolarBodyTopicList* list = object->AddComponent<SolarBodyTopicList>();
    list->topicProtoform = Template(*object, "TopicProtoform", kLabelColor);
    list->topicProtoformDwarf = Template(*object, "TopicProtoformDwarf", kDwarfLabelColor);
    list->positionType = ScreenTopicList::PositionType::Manual;
    list->rotationUpdateType = ScreenTopicList::RotationUpdateType::PerFrame;
    list->scaleUpdateType = ScreenTopicList::ScaleUpdateType::PerFrame;
    list->sizeOnScreen = kBodyLabelSize;
    list->sizeOnScreenDwarf = kDwarfLabelSize;
    list->colorSel = kSelColor;
    list->colorOver = kOverColor;
    if (camera != nullptr) list->camera(camera);
    list->CreateTopics();
    // Switched on after CreateTopics, which leaves all groups off. Moons and comets stay off here.
    list->EnableType(SolarBodyTopicList::Type::Sun, true);
    list->EnableType(SolarBodyTopicList::Type::Planets, true);
    list->EnableType(SolarBodyTopicList::Type::Dwarfs, true);
    root->Topics = list;
    return list;
}

}  // namespace CaelixControl
