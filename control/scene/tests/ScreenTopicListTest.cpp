// The label lists: what shows a label, where a body label sits, keys and
// templates, the pool of recycled labels, and localised texts.

#include <gtest/gtest.h>

#include <cmath>

#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBody.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

struct LabelScene {
    Plat::Testing::TestHost host;
    Plat::Camera* camera = nullptr;
    Plat::TextComponent* protoform = nullptr;

    LabelScene()
    {
        // The height of 550 pixels enters the label size test below, which later doubles it.
        Plat::Screen::SetResolution(1100, 550);
        Plat::SceneObject* camObject = host.scene().CreateObject("Camera");
        camera = camObject->AddComponent<Plat::Camera>();
        camera->fieldOfView(60.0f);
        // Unrotated, the camera looks along +z, so a body at the origin is 10 units straight
        // ahead.
        camObject->transform().position({0.0f, 0.0f, -10.0f});
        Plat::SceneObject* templ = host.scene().CreateObject("Protoform");
        protoform = templ->AddComponent<Plat::TextComponent>();
        protoform->color({0.5f, 0.6f, 0.7f, 1.0f});
        // The template itself is switched off and serves just as a pattern; labels made from it
        // still become active, as the tests check.
        templ->SetActive(false);
    }

    // Template, position type and camera are set before the list is handed out, so a test can add
    // labels right away. The pooled list is set up in the same way.
    template <class List = ScreenTopicList>
    List* AddList()
    {
        List* list = host.scene().CreateObject("Labels")->template AddComponent<List>();
        list->topicProtoform = protoform;
        list->positionType = ScreenTopicList::PositionType::Manual;
        list->camera(camera);
        return list;
    }

    // A body of radius r at the origin, its model a child scaled to it.
    SolarBody* Body(const char* name, float r)
    {
        Plat::SceneObject* object = host.scene().CreateObject(name);
        Plat::SceneObject* model = host.scene().CreateObject("Model", object);
        model->transform().localScale({r, r, r});
        SolarBody* body = object->AddComponent<SolarBody>();
        body->Model = &model->transform();
        body->camera(camera);
        return body;
    }

    // How far below the body's centre the label sits, as a share of the
    // screen height.
    float ShareBelow(const ScreenTopic& topic, const Plat::Vector3& centre) const
    {
        // Screen y grows upwards, so a label below the centre gives a positive share. Dividing by
        // the height makes the result independent of the resolution.
        const Plat::Vector3 a = camera->WorldToScreenPoint(centre);
        const Plat::Vector3 b = camera->WorldToScreenPoint(topic.transform().position());
        return (a.y - b.y) / static_cast<float>(Plat::Screen::height());
    }
};

TEST(ScreenTopicList, ALabelShowsWhileItsTextIsVisibleItsAnchorActiveAndItsBodyNotHidden)
{
    LabelScene s;
    ScreenTopicList* list = s.AddList();
    ScreenTopic* topic = list->Add("Vega", Plat::Vector3{1.0f, 2.0f, 3.0f}, 7);
    s.host.Step();
    EXPECT_TRUE(topic->gameObject().activeSelf());
    EXPECT_EQ(topic->transform().position(), (Plat::Vector3{1.0f, 2.0f, 3.0f}));

    // Opacity 0 hides the label's object in the next frame instead of merely drawing it
    // transparent, and a higher value brings it back. The value ends up in the alpha of the text
    // colour.
    list->SetTopicOpacity(7, 0.0f);
    s.host.Step();
    EXPECT_FALSE(topic->gameObject().activeSelf());
    list->SetTopicOpacity(7, 0.4f);
    s.host.Step();
    EXPECT_TRUE(topic->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(topic->T->color().a, 0.4f);

    // Anchored to an object: follows its activity.
    Plat::SceneObject* anchor = s.host.scene().CreateObject("Anchor");
    ScreenTopic* anchored = list->Add("North", anchor->transform(), 8, nullptr, std::nullopt);
    // Here the anchor is switched off before the label's first frame, so the label must react to
    // the anchor's current state and not just to a later change.
    anchor->SetActive(false);
    s.host.Step();
    EXPECT_FALSE(anchored->gameObject().activeSelf());
    anchor->SetActive(true);
    s.host.Step();
    EXPECT_TRUE(anchored->gameObject().activeSelf());

    // Anchored to a body: hidden with it.
    SolarBody* mars = s.Body("Mars", 0.5f);
    // The id identifies the label of a body, so it is set before Add and differs from the keys 7
    // and 8 in use.
    mars->id = 4;
    ScreenTopic* named = list->Add(*mars, nullptr, std::nullopt);
    s.host.Step();
    EXPECT_TRUE(named->gameObject().activeSelf());
    // The body's object stays active; the hide flag alone must take the label away.
    mars->hideBody.Set(true, &s);
    s.host.Step();
    EXPECT_FALSE(named->gameObject().activeSelf());
}

TEST(ScreenTopicList, ABodyLabelSitsBelowTheDiscAndHidesWhileTheCameraIsInside)
{
    LabelScene s;
    ScreenTopicList* list = s.AddList();
    SolarBody* big = s.Body("Jupiter", 2.0f);
    big->id = 5;
    ScreenTopic* topic = list->Add(*big, nullptr, std::nullopt);
    s.host.Step();
    // Just below the disc's lower edge: about the radius below the centre.
    const float below = -topic->transform().position().y;
    // From 10 units away the outline of a sphere of radius 2 appears at 2 x 10 / √(100 - 4) ≈ 2.04
    // in the plane of its centre, and the tolerance of 0.1 covers this and a small gap.
    EXPECT_NEAR(below, 2.0f, 0.1f);

    // The camera inside the body: the label can stand nowhere at the body,
    // so it is not drawn (rather than left where it last was); out again,
    // it is back below the disc.
    const Plat::Vector3 outside = s.camera->transform().position();
    // One unit from the centre of a body of radius 2.
    s.camera->transform().position({0.0f, 0.0f, -1.0f});
    s.host.Step();
    EXPECT_FALSE(topic->gameObject().activeSelf());
    s.camera->transform().position(outside);
    s.host.Step();
    EXPECT_TRUE(topic->gameObject().activeSelf());
    EXPECT_NEAR(-topic->transform().position().y, 2.0f, 0.1f);
}

TEST(ScreenTopicList, ABodyLabelIsNotDrawnWhileItsBodyIsBehindTheCamera)
{
    LabelScene s;
    ScreenTopicList* list = s.AddList();
    SolarBody* body = s.Body("Rhea", 0.5f);
    body->id = 6;
    ScreenTopic* topic = list->Add(*body, nullptr, std::nullopt);
    s.host.Step();
    ASSERT_TRUE(topic->gameObject().activeSelf());
    // Turned away: the body behind the camera.
    const Plat::Quaternion facing = s.camera->transform().rotation();
    // Half a turn about the vertical axis with the position unchanged, so the distance to the body
    // stays 10 and just the direction decides.
    s.camera->transform().rotation(Plat::Quaternion::AngleAxis(180.0f, Plat::Vector3::up) * facing);
    s.host.Step();
    EXPECT_FALSE(topic->gameObject().activeSelf());
    s.camera->transform().rotation(facing);
    s.host.Step();
    EXPECT_TRUE(topic->gameObject().activeSelf());
}

TEST(ScreenTopicList, AMinimumOffsetKeepsTheSameScreenDistanceHoweverSmallTheBody)
{
    LabelScene s;
    ScreenTopicList* list = s.AddList();
    float shares[2] = {};
    // Both bodies are far below the minimum. The view is about 11.5 units high at 10 units, so the
    // larger disc covers 0.02 / 11.5, or under 0.2 % of it, against the 3 % asked for.
    const float radii[2] = {0.01f, 0.001f};
    for (int i = 0; i < 2; ++i) {
        SolarBody* body = s.Body(i == 0 ? "Small" : "Tiny", radii[i]);
        body->id = 10 + i;
        ScreenTopic* topic = list->Add(*body, nullptr, std::nullopt);
        // Set before the frame that places the label, so the first position measured already
        // includes it.
        topic->minOffset = 0.03f;
        s.host.Step();
        shares[i] = s.ShareBelow(*topic, Plat::Vector3::zero);
        // Removes the label and switches the body off before the next round, as both bodies stand
        // at the origin and each is to be measured alone.
        list->ClearKey(body->id);
        body->gameObject().SetActive(false);
    }
    EXPECT_GT(shares[0], 0.01f);
    // 0.0001 of a height of 550 is about 0.06 pixels, so the two labels stand at practically the
    // same spot.
    EXPECT_NEAR(shares[0], shares[1], 1e-4f);
    // Below the centre by as much as a disc 3 % of the screen across.
    EXPECT_NEAR(shares[0], 0.015f, 1e-3f);
}

TEST(ScreenTopicList, KeysFindTheirLabelButKeyMinusOneAlwaysMakesANewOne)
{
    LabelScene s;
    ScreenTopicList* list = s.AddList();
    ScreenTopic* a = list->Add("A", Plat::Vector3::zero, -1);
    ScreenTopic* b = list->Add("B", Plat::Vector3::zero, -1);
    EXPECT_NE(a, b);
    // A label with key -1 gets a name without a number, while a real key appears in brackets.
    EXPECT_EQ(a->gameObject().name, "Topic_A");
    ScreenTopic* k = list->Add("Sirius", Plat::Vector3::zero, 3);
    EXPECT_EQ(k->gameObject().name, "Topic[3]_Sirius");
    // Adding under a key already in use returns the same label with its text and name replaced, so
    // no duplicate appears.
    EXPECT_EQ(list->Add("Sirius A", Plat::Vector3::one, 3), k);
    EXPECT_EQ(k->gameObject().name, "Topic[3]_Sirius A");
    // Four calls of Add, three labels: A, B and the one under key 3.
    EXPECT_EQ(list->topics.size(), 3u);
    EXPECT_EQ(list->GetTopic(3), k);
    EXPECT_EQ(list->GetTopic(4), nullptr);
    // The template's colour is the label's.
    EXPECT_EQ(k->color, s.protoform->color());
    list->ClearKey(3);
    EXPECT_EQ(list->GetTopic(3), nullptr);
    EXPECT_EQ(list->topics.size(), 2u);
}

TEST(ScreenTopicList, SettingTheListsStateAgainLeavesTheLabelsOwnFlags)
{
    LabelScene s;
    ScreenTopicList* list = s.AddList();
    ScreenTopic* a = list->Add("A", Plat::Vector3::zero, 1);
    ScreenTopic* b = list->Add("B", Plat::Vector3::zero, 2);
    list->SetActive(b, false);
    // The list is already on, so this call must not touch the labels. If it wrote its state
    // through regardless, b would come back on.
    list->SetActive(true);  // already on
    EXPECT_TRUE(a->active);
    EXPECT_FALSE(b->active);
    // A real change of state is written to the labels, and the old flags are not remembered: b,
    // switched off by itself above, is on after the next call.
    list->SetActive(false);
    EXPECT_FALSE(a->active);
    list->SetActive(true);
    EXPECT_TRUE(b->active);
}

TEST(ScreenTopicList, ColoursResetToTheTemplateColour)
{
    LabelScene s;
    ScreenTopicList* list = s.AddList();
    ScreenTopic* a = list->Add("A", Plat::Vector3::zero, 1);
    list->SetTopicColor(1, Plat::Color::red);
    // The colour reaches the text component at once, without a frame. The reset below has to
    // restore both the label's own colour and the text's.
    EXPECT_EQ(a->T->color(), Plat::Color::red);
    list->ResetTopicColor();
    EXPECT_EQ(a->color, s.protoform->color());
    EXPECT_EQ(a->T->color(), s.protoform->color());
}

TEST(ScreenTopicList, LabelsKeepTheirPixelHeightOnEveryScreen)
{
    LabelScene s;
    ScreenTopicList* list = s.AddList();
    list->scaleUpdateType = ScreenTopicList::ScaleUpdateType::PerFrame;
    // The last argument is the label's size as a share of the screen height at 550 pixels, here
    // 0.02 x 550 = 11 pixels.
    ScreenTopic* topic = list->Add("Deneb", Plat::Vector3{0.0f, 0.0f, 10.0f}, 1, nullptr, 0.02f);
    s.host.Step();
    // 20 units from the camera at 60 degrees: the view is 2 tan 30 x 20 high.
    const float viewHeight = 2.0f * std::tan(30.0f * 3.14159265f / 180.0f) * 20.0f;
    // The view is about 23.09 units high there, so the scale is 0.02 x 23.09 ≈ 0.462.
    EXPECT_NEAR(topic->transform().localScale().x, 0.02f * viewHeight, 1e-3f);
    Plat::Screen::SetResolution(2200, 1100);
    // Asks for a full update after the change of resolution. At 1100 pixels the same 11 are a
    // share of 0.01, so the scale halves to about 0.231.
    list->SetMajorUpdate();
    s.host.Step();
    EXPECT_NEAR(topic->transform().localScale().x, 0.01f * viewHeight, 1e-3f);
}

TEST(ScreenTopicListPool, LabelsComeFromThePoolFirstInFirstOutAndGoBackAsEmptyTopics)
{
    LabelScene s;
    ScreenTopicListPool* list = s.AddList<ScreenTopicListPool>();
    // The pool is checked after a first frame, when it holds its 100 idle labels.
    s.host.Step();
    ASSERT_EQ(list->poolTopics.size(), 100u);
    // Taken before Add, since the label leaves the front of the pool when it is handed out.
    ScreenTopic* first = list->poolTopics.front().get();
    ScreenTopic* a = list->Add("Altair", Plat::Vector3::zero, 1);
    EXPECT_EQ(a, first);
    EXPECT_EQ(a->key, 1);
    EXPECT_FALSE(a->active);  // the caller switches it on
    EXPECT_EQ(list->poolTopics.size(), 99u);

    list->ClearKey(1);
    EXPECT_EQ(a->gameObject().name, "EmptyTopic");
    EXPECT_FALSE(a->gameObject().activeSelf());
    // A returned label goes to the back, and new ones are taken from the front. With 99 others
    // idle, it is the last to be used again.
    EXPECT_EQ(list->poolTopics.back().get(), a);
    EXPECT_EQ(list->poolTopics.size(), 100u);
    // The next label is the oldest idle one, not the one just returned.
    EXPECT_NE(list->Add("Vega", Plat::Vector3::zero, 2), a);

    // Another template: a new label of that template, the pool untouched.
    Plat::SceneObject* other = s.host.scene().CreateObject("Other");
    Plat::TextComponent* otherTemplate = other->AddComponent<Plat::TextComponent>();
    otherTemplate->color(Plat::Color::green);
    // 99 at this point: Altair's label came back and Vega's went out.
    const std::size_t idle = list->poolTopics.size();
    ScreenTopic* b = list->Add("Polaris", Plat::Vector3::zero, 3, otherTemplate);
    EXPECT_EQ(list->poolTopics.size(), idle);
    EXPECT_EQ(b->protoform.get(), otherTemplate);
    EXPECT_EQ(b->color, Plat::Color::green);

    list->ClearTopics();
    EXPECT_TRUE(list->topics.empty());
    // Both labels in use join the pool, even Polaris, which was not taken from it. The pool
    // therefore grows to 101, above its starting size.
    EXPECT_EQ(list->poolTopics.size(), idle + 2);
    list->ClearTopicsAndPool();
    EXPECT_TRUE(list->poolTopics.empty());
    // Labels, idle ones included, are children of the list's object, so a count of 0 shows that
    // none was left behind.
    EXPECT_EQ(list->gameObject().childCount(), 0u);
}

TEST(ScreenTopic, ALocalisedLabelTakesItsTextAtOnceAndFollowsTheLanguage)
{
    LabelScene s;
    Plat::Localization& loc = Plat::Localization::Instance();
    Plat::Localization::Source source;
    source.name = "test";
    // Both languages define the same key with different texts, so a missed language change shows
    // up in the label.
    source.languages.push_back({"English", "en", {{"objects/list/planets/mars", "Mars"}}});
    source.languages.push_back({"German", "de", {{"objects/list/planets/mars", "Mars (de)"}}});
    loc.AddSource(std::move(source));
    ScreenTopicList* list = s.AddList();
    ScreenTopic* topic = list->Add("placeholder", Plat::Vector3::zero, 2);
    s.host.Step();
    ASSERT_TRUE(topic->gameObject().activeSelf());
    topic->SetLocalizedText("objects/list/planets/mars");
    // The name takes the last part of the path, not the translated text, so it does not depend on
    // the language.
    EXPECT_EQ(topic->gameObject().name, "Topic[2]_mars");
    EXPECT_EQ(topic->T->text(), "Mars");
    loc.CurrentLanguage("German");
    // The new text arrives with the language change itself, without a frame in between.
    EXPECT_EQ(topic->T->text(), "Mars (de)");
    // A plain text stops following the language.
    topic->SetText("Red planet");
    // A label that still followed the language would now read "Mars" again, so the switch back
    // proves that SetText cut the link.
    loc.CurrentLanguage("English");
    EXPECT_EQ(topic->T->text(), "Red planet");
    EXPECT_TRUE(topic->localizationPath.empty());
}

}  // namespace
