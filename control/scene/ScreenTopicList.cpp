/*
 * Creates text labels in the scene and keeps them at their anchors with a steady size on screen.
 * An Add call finds or makes a label by key and sets its text and anchor; each LateUpdate then has
 * PlaceTopics decide which labels show and where, and UpdatePositionsAndScale turns and sizes
 * them. The flags `update` per label and `majorUpdate` per list carry the need for work from the
 * first step to the second. The lists `topics` and `keys` run in parallel and change together. The
 * pool variant lends out labels made in advance and takes them back instead of destroying them.
 */
#include "control/scene/ScreenTopicList.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "control/scene/CameraControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/services/Localization.h"

namespace CaelixControl {

namespace {

bool Finite(const Plat::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Usable(const Plat::Camera* camera)
{
    return camera != nullptr && camera->isActiveAndEnabled();
}

// A label sized for a distance this much off (as a share of it) is sized again.
constexpr float kRescaleShare = 0.002f;

// Whether a body's label can stand at the body as `camera` sees it: the
// body ahead of the camera, past its near plane, and the camera outside
// the body's drawn sphere.
bool BodyLabelPlaceable(const Plat::Camera& camera, const SolarBody& body)
{
    const Plat::Transform& ct = camera.transform();
    const Plat::Vector3 toBody = body.transform().position() - ct.position();
    // Measures depth along the view direction, not the straight distance, so a body beside or
    // behind the camera fails here however far away it is.
    if (Plat::Vector3::Dot(toBody, ct.forward()) <= camera.nearClipPlane()) return false;
    if (const Plat::Transform* model = body.Model.get(); model != nullptr && model->gameObject().activeInHierarchy()) {
        // The mean of the three scales serves as the sphere's radius, as in PlaceTopics: with
        // scales 2, 2, 2 a camera 1.5 away counts as inside. A body without an active model skips
        // this test.
        const Plat::Vector3 s = model->lossyScale();
        if (toBody.magnitude() < (s.x + s.y + s.z) / 3.0f) return false;
    }
    return true;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// ---------------------------------------------------------------- ScreenTopic

ScreenTopic::~ScreenTopic() { Subscribe(false); }

// The label becomes a child of `parent` and shares its layer. It is not entered in a list here;
// Append does that.
ScreenTopic* ScreenTopic::Create(int key, const Plat::TextComponent* protoform, Plat::SceneObject& parent)
{
    Plat::SceneObject* object = parent.scene().CreateObject("EmptyTopic", &parent);
    object->layer(parent.layer());
    Plat::TextComponent* text = object->AddComponent<Plat::TextComponent>();
    if (protoform != nullptr) {
        text->settings(protoform->settings());
        text->rightToLeft(protoform->rightToLeft());
    }
    ScreenTopic* topic = object->AddComponent<ScreenTopic>();
    topic->T = text;
    topic->key = key;
    // The reference type is not const, hence the cast; the template is compared and its colour
    // read, but it is not changed through this.
    topic->protoform = const_cast<Plat::TextComponent*>(protoform);
    topic->update = true;
    // Read after the template's settings were copied, so the remembered colour matches what the
    // text shows.
    topic->color = text->color();
    return topic;
}

void ScreenTopic::Name(std::string_view text)
{
    // The key is put into the object name so that labels can be told apart in the scene: key 3 and
    // "Earth" give "Topic[3]_Earth", key −1 gives "Topic_Earth".
    std::string name = key == -1 ? std::string("Topic_") : "Topic[" + std::to_string(key) + "]_";
    name.append(text);
    gameObject().name = std::move(name);
}

void ScreenTopic::SetText(std::string_view text)
{
    // The label must stop being localised before it takes plain text, or the next language change
    // would overwrite that text.
    if (!localizationPath.empty()) {
        localizationPath.clear();
        fallback_.clear();
        Subscribe(false);
    }
    if (Plat::TextComponent* t = T.get()) t->text(std::string(text));
    Name(text);
}

void ScreenTopic::SetLocalizedText(std::string_view path, std::string_view fallback)
{
    localizationPath.assign(path);
    fallback_.assign(fallback);
    // The object name takes the last part of the path, so "objects/list/sun" gives "sun"; a path
    // without a slash is used whole.
    const std::size_t slash = path.rfind('/');
    Name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // A label already on screen takes the new text at once.
    if (isActiveAndEnabled()) {
        Subscribe(true);
        if (active) UpdateLocalizedText();
    }
}

void ScreenTopic::UpdateLocalizedText()
{
    Plat::TextComponent* t = T.get();
    if (t == nullptr || localizationPath.empty()) return;
    const std::string& translated = Plat::Localization::Instance().GetTranslation(localizationPath);
    // A missing translation shows the fallback; with no fallback either, the text becomes empty.
    t->text(translated.empty() && !fallback_.empty() ? fallback_ : translated);
}

// An existing subscription is removed before a new one is added, so repeated calls leave at most
// one. The destructor relies on this too, as the event belongs to the localisation service and
// must not keep a handler to a label that is gone.
void ScreenTopic::Subscribe(bool on)
{
    Plat::Event<>& ev = Plat::Localization::Instance().OnLocalizeEvent;
    if (subscribed_) ev -= {this, &ScreenTopic::UpdateLocalizedText};
    subscribed_ = on;
    if (on) ev += {this, &ScreenTopic::UpdateLocalizedText};
}

void ScreenTopic::OnEnable()
{
    if (localizationPath.empty()) return;
    Subscribe(true);
    // Catches up on language changes missed while the object was switched off and unsubscribed.
    if (active) UpdateLocalizedText();
}

void ScreenTopic::OnDisable()
{
    if (!localizationPath.empty()) Subscribe(false);
}

// Combines the label's own switch with what it hangs on: visible text, an active anchor and a body
// that is not hidden. PlaceTopics applies the answer to the scene object, so a change shows at its
// next pass.
bool ScreenTopic::activeReal() const
{
    if (!active) return false;
    const Plat::TextComponent* t = T.get();
    // Written as a negated comparison so that a NaN alpha also counts as invisible.
    if (t == nullptr || !(t->alpha() > 0.0f)) return false;
    if (snapToTransform && !snapToTransform->gameObject().activeInHierarchy()) return false;
    if (const SolarBody* body = snapToBody.get(); body != nullptr && body->hideBody.v) return false;
    return true;
}

void ScreenTopic::ApplyColor(const Plat::Color& value)
{
    if (Plat::TextComponent* t = T.get()) t->color(value);
}

// ------------------------------------------------------------ ScreenTopicList

ScreenTopicList::~ScreenTopicList() { SubscribeScale(false); }

// One pointer shared by every list, held in a function so that it exists before its first use
// whatever the start-up order. Readers go through LiveScreenScale, which drops a pointer whose
// owner is gone.
ActionValue<float>*& ScreenTopicList::ScreenScale()
{
    static ActionValue<float>* scale = nullptr;
    return scale;
}

namespace {
// Who holds the published scale, when it was published with an owner.
struct ScaleOwner {
    Plat::Ref<Plat::Component> owner;
    const ActionValue<float>* scale = nullptr;
};
ScaleOwner& PublishedOwner()
{
    static ScaleOwner o;
    return o;
}
}  // namespace

// With an owner the scale is trusted as long as that component lives. Without one nothing tells
// when the scale ends, so the publisher has to withdraw it by publishing null.
void ScreenTopicList::PublishScreenScale(ActionValue<float>* scale, Plat::Component* owner)
{
    ScreenScale() = scale;
    PublishedOwner().owner = owner;
    PublishedOwner().scale = owner ? scale : nullptr;
}

ActionValue<float>* ScreenTopicList::LiveScreenScale()
{
    ScaleOwner& o = PublishedOwner();
    ActionValue<float>*& scale = ScreenScale();
    // The owner vouches just for the scale it was published with; a pointer put directly into
    // ScreenScale differs from `o.scale` and is left alone.
    if (scale && scale == o.scale && !o.owner.get()) {
        scale = nullptr;
        o.scale = nullptr;
    }
    return scale;
}

// Returns a reference so that the rule can be replaced for every list at once. An emptied function
// is allowed: the body overload of Add then uses the object name.
std::function<std::string(const SolarBody&)>& ScreenTopicList::BodyTopicPath()
{
    static std::function<std::string(const SolarBody&)> path = &ScreenTopicList::DefaultBodyTopicPath;
    return path;
}

// Builds its paths on the same pattern as SCSolarSystem::GetBodyTopic_LocalizedPath, so a change
// of terms concerns both. Here the Sun is recognised by its object name, without needing the
// solar-system root.
std::string ScreenTopicList::DefaultBodyTopicPath(const SolarBody& body)
{
    const std::string& name = body.gameObject().name;
    switch (body.type) {
        case SolarBody::Type::Star: return name == "Sun" ? "objects/list/sun" : std::string();
        case SolarBody::Type::Planet: return "objects/list/planets/" + Lower(name);
        case SolarBody::Type::Moon: {
            // The planet whose moon list holds it; else the moon itself.
            const SolarBody* planet = &body;
            for (Plat::Transform* p = body.transform().parent(); p != nullptr; p = p->parent()) {
                if (const SolarBody* owner = p->GetComponent<SolarBody>()) {
                    for (const Plat::Ref<SolarBody>& moon : owner->PlanetSystem)
                        if (moon.get() == &body) planet = owner;
                    // Leaves the climb at the nearest body whether or not it lists the moon, so a
                    // moon that is not listed stands in for its own planet in the path.
                    break;
                }
            }
            return "objects/list/planets/" + Lower(planet->gameObject().name) + "/" + Lower(name);
        }
        case SolarBody::Type::Dwarf: return "objects/list/dwarfPlanets/" + Lower(name);
        case SolarBody::Type::Comet: {
            std::string stem = name;
            if (!stem.empty()) stem[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(stem[0])));
            return "objects/list/comets/" + stem;
        }
        case SolarBody::Type::None: break;
    }
    return {};
}

// The one place where entries are added: label and key go in together, because an index has to
// mean the same entry in both lists.
ScreenTopic* ScreenTopicList::Append(ScreenTopic* topic, int key)
{
    topic->gameObject().layer(gameObject().layer());
    topics.emplace_back(topic);
    keys.push_back(key);
    return topic;
}

// The index must be in range. Both lists lose the same position, so the entries after it still
// match.
void ScreenTopicList::Remove(std::size_t index)
{
    topics.erase(topics.begin() + static_cast<std::ptrdiff_t>(index));
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
}

ScreenTopic* ScreenTopicList::GetOrCreateTopic(int key, const Plat::TextComponent* protoform)
{
    // Key −1 means "no key": such a request makes a new label each time, while a real key gives
    // back its existing label.
    if (key != -1) {
        if (ScreenTopic* existing = GetTopic(key)) return existing;
    }
    const Plat::TextComponent* from = protoform != nullptr ? protoform : topicProtoform.get();
    return Append(ScreenTopic::Create(key, from, gameObject()), key);
}

ScreenTopic* ScreenTopicList::GetTopic(int key) const
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return topics[i].get();
    return nullptr;
}

ScreenTopic* ScreenTopicList::Add(std::string_view text, const Plat::Vector3& localPoint, int key,
                                  const Plat::TextComponent* protoform, std::optional<float> size)
{
    ScreenTopic* topic = GetOrCreateTopic(key, protoform);
    // The list's size is copied when no size is given, so changing the list's sizeOnScreen later
    // does not alter this label's own value.
    topic->sizeOnScreen = size.value_or(sizeOnScreen);
    topic->SetText(text);
    // Stored in the list's local space; PlaceTopics turns it into a world position on each pass,
    // so the label follows when the list moves.
    topic->snapToPosition = localPoint;
    updatePending = true;
    return topic;
}

ScreenTopic* ScreenTopicList::Add(std::string_view text, Plat::Transform& anchor, int key,
                                  const Plat::TextComponent* protoform, std::optional<float> size)
{
    ScreenTopic* topic = GetOrCreateTopic(key, protoform);
    topic->sizeOnScreen = size.value_or(sizeOnScreen);
    topic->SetText(text);
    topic->snapToTransform = &anchor;
    updatePending = true;
    return topic;
}

ScreenTopic* ScreenTopicList::Add(SolarBody& body, const Plat::TextComponent* protoform, std::optional<float> size)
{
    // The body's id is the key, so adding the same body twice updates one label.
    // SCSolarSystem::UpdateLists hands out the ids and has to run before.
    ScreenTopic* topic = GetOrCreateTopic(body.id, protoform);
    topic->sizeOnScreen = size.value_or(sizeOnScreen);
    topic->snapToTransform = &body.transform();
    // Besides the anchor, this makes PlaceTopics use the body's own camera, layer and drawn
    // radius.
    topic->snapToBody = &body;
    const auto& pathOf = BodyTopicPath();
    const std::string path = pathOf ? pathOf(body) : std::string();
    if (path.empty()) {
        topic->SetText(body.gameObject().name);
    } else {
        // The object name goes along as the fallback, so a body without a translation is still
        // labelled.
        topic->SetLocalizedText(path, body.gameObject().name);
    }
    updatePending = true;
    return topic;
}

void ScreenTopicList::ClearKey(int key)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != key) continue;
        ScreenTopic* topic = topics[i].get();
        // The entry leaves the lists before the object is destroyed, so no dead label remains
        // under this key. One entry is removed per call.
        Remove(i);
        if (topic != nullptr) Plat::Object::DestroyImmediate(&topic->gameObject());
        return;
    }
}

void ScreenTopicList::ClearTopics()
{
    for (const Plat::Ref<ScreenTopic>& topic : topics)
        if (ScreenTopic* t = topic.get()) Plat::Object::DestroyImmediate(&t->gameObject());
    topics.clear();
    keys.clear();
}

// Asks for every label to be positioned, turned and sized again, not just those with their own
// `update` flag. It also serves as the handler for changes of the screen scale.
void ScreenTopicList::SetMajorUpdate()
{
    majorUpdate = true;
    updatePending = true;
}

void ScreenTopicList::SetActive(bool flag)
{
    // Repeating the current state does nothing and so preserves labels switched one by one; a real
    // change overwrites their individual switches.
    if (flag == isActive) return;
    isActive = flag;
    for (const Plat::Ref<ScreenTopic>& topic : topics)
        if (ScreenTopic* t = topic.get()) t->active = flag;
}

void ScreenTopicList::SetActive(ScreenTopic* topic, bool flag)
{
    if (topic != nullptr) topic->active = flag;
}

void ScreenTopicList::SetActive(int key, bool flag) { SetActive(GetTopic(key), flag); }

void ScreenTopicList::SetTopicOpacity(int key, float opacity) { SetTopicOpacity(GetTopic(key), opacity); }

void ScreenTopicList::SetTopicOpacity(ScreenTopic* topic, float opacity)
{
    if (topic == nullptr) return;
    // Starts from the remembered colour, so red, green and blue stay as they are. An opacity of 0
    // also makes activeReal false, and PlaceTopics then switches the object off.
    Plat::Color c = topic->color;
    c.a = opacity;
    SetTopicColor(topic, c);
}

void ScreenTopicList::SetTopicColor(int key, const Plat::Color& color)
{
    if (ScreenTopic* topic = GetTopic(key)) SetTopicColor(topic, color);
}

void ScreenTopicList::SetTopicColor(ScreenTopic* topic, const Plat::Color& color)
{
    if (topic == nullptr) return;
    // The remembered colour and the drawn one are set together, as SetTopicOpacity builds on the
    // remembered one.
    topic->color = color;
    topic->ApplyColor(color);
}

void ScreenTopicList::ResetTopicColor(ScreenTopic* topic)
{
    if (topic == nullptr) return;
    const Plat::TextComponent* from = topic->protoform.get();
    // Takes the template's colour as it is now, not as it was when the label was made; without a
    // template the label turns white.
    SetTopicColor(topic, from != nullptr ? from->color() : Plat::Color::white);
}

void ScreenTopicList::ResetTopicColor(int key) { ResetTopicColor(GetTopic(key)); }

void ScreenTopicList::ResetTopicColor()
{
    for (const Plat::Ref<ScreenTopic>& topic : topics) ResetTopicColor(topic.get());
}

// Takes back the former subscription first, then binds to the scale published now. Calling it with
// false more than once is harmless, which OnDisable, OnDestroy and the destructor rely on.
void ScreenTopicList::SubscribeScale(bool on)
{
    // A scale whose owner is gone went with it: nothing to take back.
    if (scaleSubscribed_ != nullptr && (!scaleSubscribedOwned_ || scaleSubscribedOwner_.get()))
        scaleSubscribed_->change -= {this, &ScreenTopicList::SetMajorUpdate};
    scaleSubscribed_ = nullptr;
    scaleSubscribedOwner_ = nullptr;
    scaleSubscribedOwned_ = false;
    if (!on) return;
    if (ActionValue<float>* scale = LiveScreenScale()) {
        scale->change += {this, &ScreenTopicList::SetMajorUpdate};
        scaleSubscribed_ = scale;
        if (scale == PublishedOwner().scale) {
            // The owner is remembered beside the raw pointer, so that a later call can tell
            // whether the scale may still be touched.
            scaleSubscribedOwner_ = PublishedOwner().owner;
            scaleSubscribedOwned_ = true;
        }
    }
}

void ScreenTopicList::OnEnable()
{
    SubscribeScale(true);
    // The scale may have changed while the list was not subscribed, so everything is renewed.
    SetMajorUpdate();
}

void ScreenTopicList::OnDisable() { SubscribeScale(false); }

void ScreenTopicList::OnDestroy() { SubscribeScale(false); }

void ScreenTopicList::LateUpdate()
{
    // Placement comes first because it raises the flags for labels that moved, and these have to
    // be set before AfterUpdates runs.
    PlaceTopics();
    AfterUpdates();
}

void ScreenTopicList::PlaceTopics()
{
    Plat::Camera* listCamera = camera();
    for (const Plat::Ref<ScreenTopic>& ref : topics) {
        ScreenTopic* topic = ref.get();
        if (topic == nullptr) continue;
        Plat::SceneObject& object = topic->gameObject();
        const SolarBody* body = topic->snapToBody.get();
        Plat::Camera* bodyCam = body != nullptr ? body->camera() : nullptr;
        bool real = topic->activeReal();
        // A body label is shown only where it can sit at its body: through
        // a camera that draws, with the body in front of it and the camera
        // outside the body (else it would be left where it last was, far
        // from the body, or drawn through a camera behind it).
        if (real && body != nullptr) real = Usable(bodyCam) && BodyLabelPlaceable(*bodyCam, *body);
        if (object.activeSelf() != real) {
            object.SetActive(real);
            // A label switched off is left out of the sizing passes, so its size and rotation may
            // be out of date when it returns.
            if (real) topic->update = true;
        }
        if (!real) continue;
        const Plat::Transform* anchor = topic->snapToTransform.get();
        if (anchor != nullptr && object.layer() != anchor->gameObject().layer()) object.layer(anchor->gameObject().layer());
        const Plat::Vector3 point = anchor != nullptr ? anchor->position() : transform().TransformPoint(topic->snapToPosition);
        Plat::Vector3 position = point;
        Plat::Camera* cam = listCamera;
        bool placed = false;
        if (body != nullptr) {
            // Not null at this point: `real` stays true for a body label only when Usable accepted
            // this camera.
            cam = bodyCam;
            // Drawn by the camera it is sized for: the one that draws its body.
            if (const int layer = body->gameObject().layer(); object.layer() != layer) object.layer(layer);
            const Plat::Vector3 camPosition = cam->transform().position();
            const float d = (camPosition - body->transform().position()).magnitude();
            const Plat::Transform* model = body->Model.get();
            if (model != nullptr && model->gameObject().activeInHierarchy()) {
                const Plat::Vector3 s = model->lossyScale();
                const float r = (s.x + s.y + s.z) / 3.0f;
                const float sphere = CameraControl::CameraSphereSizePer(*cam, d, r);
                const float quad = CameraControl::CameraQuadSizePer(*cam, d);
                // Compares the sphere's size on screen with that of a flat quad as wide as its
                // diameter. The ratio tells how many radii below the centre the visible edge
                // appears; the border share then widens it.
                float v = sphere / (2.0f * r * quad);
                if (const SolarBodySphere* model3d = body->ModelSphere.get()) v *= 1.0f + model3d->borderOffset;
                // Adds the wanted gap, given in screen size, as a share of the sphere: with sphere
                // 0.2, v 1 and defOffset 0.01 it becomes 1.05.
                v += topic->defOffset / (sphere * v);
                // Keeps the label clear of a body that looks tiny: with sphere 0.001, v 1 and
                // minOffset 0.02 the label moves 20 radii down.
                const float k = sphere * v < topic->minOffset ? topic->minOffset / sphere : v;
                // Down is taken from the camera, so the label stays below the body on screen
                // however the view is rolled.
                position = point - cam->transform().up() * (r * k);
                placed = true;
            }
        }
        if (!placed) {
            const float h = std::max(topic->minOffset, topic->defOffset);
            if (h > 0.0f && cam != nullptr) {
                const float d = (cam->transform().position() - point).magnitude();
                // The size on screen of a sphere of radius 1 at this distance converts the offset
                // into world units: an offset of 0.02 with o = 0.5 moves the label 0.04 units
                // down.
                const float o = CameraControl::CameraSphereSizePer(*cam, d, 1.0f);
                position = point - cam->transform().up() * (h / o);
            }
        }
        // A position that is not finite is dropped and the label stays where it was. Comparing
        // first avoids marking an unmoved label for renewal.
        if (Finite(position) && position != topic->transform().position()) {
            topic->transform().position(position);
            topic->update = true;
        }
        // A label sized each pass keeps its size on screen while only the
        // camera moves (a zoom leaves a moon's label where it is): a new
        // distance from the camera it was sized for rescales it, whatever
        // the camera set saw changing.
        if (!topic->update && scaleUpdateType != ScaleUpdateType::OnStart && cam != nullptr && topic->dist >= 0.0f) {
            const float d = (cam->transform().position() - topic->transform().position()).magnitude();
            // At a distance of 100 the camera may come or go by 0.2 before the label is sized
            // again, which spares work on tiny movements.
            if (std::fabs(d - topic->dist) > kRescaleShare * topic->dist) topic->update = true;
        }
        if (topic->update) updatePending = true;
    }
}

void ScreenTopicList::UpdateOnChange()
{
    if (majorUpdate || rotationUpdateType == RotationUpdateType::PerFrame ||
        scaleUpdateType == ScaleUpdateType::PerFrame)
        UpdatePositionsAndScale();
}

// Handles each shown label in a fixed order: position, rotation, then size, since the distance
// used for the size depends on the final position. It ends by clearing the flags that asked for
// the work.
void ScreenTopicList::UpdatePositionsAndScale()
{
    const Plat::Camera* listCamera = camera();
    float fov = listCamera != nullptr ? listCamera->fieldOfView() : 60.0f;
    float base = sizeOnScreen / CameraControl::CameraQuadSizePer(fov, normalizedDistance);
    const int height = Plat::Screen::height();
    const ActionValue<float>* scale = LiveScreenScale();
    // Labels grow on screens lower than the reference height and shrink on taller ones: twice the
    // reference height halves the factor. A height of 0 is read as 1 to avoid dividing by zero.
    const float s = kReferenceScreenHeight / static_cast<float>(height > 0 ? height : 1) *
                    (scale != nullptr ? scale->v() : 1.0f);
    // −1 marks a distance as not measured in this pass. Labels skipped below keep it, and
    // PlaceTopics then leaves out its distance check for them.
    for (const Plat::Ref<ScreenTopic>& ref : topics)
        if (ScreenTopic* t = ref.get()) t->dist = -1.0f;
    for (const Plat::Ref<ScreenTopic>& ref : topics) {
        ScreenTopic* topic = ref.get();
        if (topic == nullptr || !topic->gameObject().activeSelf()) continue;
        const SolarBody* body = topic->snapToBody.get();
        const Plat::Camera* cam = body != nullptr ? body->camera() : listCamera;
        if (cam == nullptr) continue;
        // The field of view and the size derived from it are carried from label to label and
        // computed again only when a label's camera has another one.
        if (cam->fieldOfView() != fov) {
            fov = cam->fieldOfView();
            base = sizeOnScreen / CameraControl::CameraQuadSizePer(fov, normalizedDistance);
        }
        const bool renew = majorUpdate || topic->update;
        Plat::Transform& t = topic->transform();
        if (positionType == PositionType::Normalized && renew) {
            const Plat::Vector3 local = t.localPosition();
            const float length = local.magnitude();
            // Moves the label along its own direction to the common distance: (0, 0, 2) with a
            // normalizedDistance of 10 becomes (0, 0, 10). A label at the list's origin has no
            // direction and stays.
            if (length > 0.0f) t.localPosition(local * (normalizedDistance / length));
        }
        if (rotationUpdateType == RotationUpdateType::PerFrame) {
            t.rotation(cam->transform().rotation());
        } else if (renew) {
            const Plat::Vector3 local = t.localPosition();
            // Without per-frame turning the label looks outwards from the list's origin; at the
            // origin itself the rotation is kept.
            if (local.magnitude() > 0.0f) t.rotation(Plat::Quaternion::LookRotation(transform().TransformDirection(local)));
        }
        // Measured on first need and stored, so that PlaceTopics can later compare the camera's
        // distance with the one the label was sized for.
        auto measure = [&] {
            if (topic->dist < 0.0f) topic->dist = (cam->transform().position() - t.position()).magnitude();
            return topic->dist;
        };
        // A negative size means "leave the scale alone", which is the outcome for OnStart labels
        // that need no renewal.
        float size = -1.0f;
        if (scaleUpdateType != ScaleUpdateType::OnStart) {
            size = topic->sizeOnScreen / CameraControl::CameraQuadSizePer(fov, measure()) * s;
        } else if (renew) {
            // Manual labels stand at varying distances, so each is measured; otherwise the size
            // worked out for normalizedDistance serves.
            size = positionType == PositionType::Manual
                       ? sizeOnScreen / CameraControl::CameraQuadSizePer(fov, measure()) * s
                       : base * s;
        }
        // The finite test keeps the old scale when the division gave infinity or NaN.
        if (size >= 0.0f && std::isfinite(size)) t.localScale({size, size, size});
        topic->update = false;
    }
    majorUpdate = false;
}

// -------------------------------------------------------- ScreenTopicListPool

void ScreenTopicListPool::Start()
{
    // The pool may already be filled, because GetOrCreateTopic also creates it when asked before
    // Start.
    if (poolTopics.empty()) CreatePool();
}

void ScreenTopicListPool::CreatePool()
{
    // A negative count is raised to 0 first; cast directly, it would ask for an enormous
    // reservation.
    poolTopics.reserve(static_cast<std::size_t>(std::max(poolCount, 0)));
    for (int i = 0; i < poolCount; ++i) {
        ScreenTopic* topic = ScreenTopic::Create(-1, topicProtoform.get(), gameObject());
        topic->gameObject().SetActive(false);
        topic->active = false;
        poolTopics.emplace_back(topic);
    }
}

ScreenTopic* ScreenTopicListPool::GetOrCreateTopic(int key, const Plat::TextComponent* protoform)
{
    // Also refills a pool that has been used up, with another `poolCount` labels. With a count of
    // 0 it stays empty and the base class makes labels singly.
    if (poolTopics.empty()) CreatePool();
    const bool otherTemplate = protoform != nullptr && !poolTopics.empty() &&
                               poolTopics.front().get() != nullptr && poolTopics.front()->protoform.get() != protoform;
    // The pool is passed over for a key already in use, where the base class returns the existing
    // label, and for a template other than that of the pool's first label.
    if ((key != -1 && GetTopic(key) != nullptr) || poolTopics.empty() || otherTemplate)
        return ScreenTopicList::GetOrCreateTopic(key, protoform);
    ScreenTopic* topic = poolTopics.front().get();
    poolTopics.erase(poolTopics.begin());
    if (topic == nullptr) return ScreenTopicList::GetOrCreateTopic(key, protoform);
    // Pool labels are made with key −1, so the real key must be set before the text, as Name
    // writes it into the object name.
    topic->key = key;
    return Append(topic, key);
}

void ScreenTopicListPool::ReturnToPool(ScreenTopic& topic)
{
    // Switching the object off also runs the label's OnDisable, which takes a localised label off
    // the language event while it waits in the pool.
    topic.gameObject().SetActive(false);
    topic.gameObject().name = "EmptyTopic";
    topic.active = false;
    poolTopics.emplace_back(&topic);
}

void ScreenTopicListPool::ClearKey(int key)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != key) continue;
        ScreenTopic* topic = topics[i].get();
        // Removed from the lists before it goes back, so that a label is never in use and in the
        // pool at once.
        Remove(i);
        if (topic != nullptr) ReturnToPool(*topic);
        return;
    }
}

void ScreenTopicListPool::ClearTopics()
{
    for (const Plat::Ref<ScreenTopic>& topic : topics)
        if (ScreenTopic* t = topic.get()) ReturnToPool(*t);
    topics.clear();
    keys.clear();
}

void ScreenTopicListPool::ClearTopicsAndPool()
{
    // Calls the base version by name because this class's own ClearTopics would put the labels
    // into the pool; here those in use and those waiting are both destroyed.
    ScreenTopicList::ClearTopics();
    for (const Plat::Ref<ScreenTopic>& topic : poolTopics)
        if (ScreenTopic* t = topic.get()) Plat::Object::DestroyImmediate(&t->gameObject());
    poolTopics.clear();
}

}  // namespace CaelixControl
