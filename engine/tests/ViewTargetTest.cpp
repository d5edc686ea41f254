/*
 * Checks a view target through the fixture's live view: its text form, its distance setter on a
 * log scale, and its change of focus. The text cases write a target with SerializeString and read
 * it back with DeserializeString, which takes the view as well as the text. The error cases rely
 * on the fixture's log capture, which keeps earlier messages.
 */
#include "engine/tests/ViewTestKit.h"

#include <string>

namespace Caelix::Tests {
namespace {

TEST_F(ViewTest, TargetTextRoundTripsWithFocusRotationFlag)
{
    Element* moon = Make<Element>("moon", root, 5.0f, 0, 0.5f);
    Init();
    View::Target& t = view->target();
    t.focus().SetElement(moon);
    t.position().SetVector(1.5f, -2.0f, 3.25f);
    t.position().space(7);
    t.rotation = Plat::Quaternion::identity;
    t.includeFocusRotation = true;
    const std::string text = t.SerializeString();
    // Identity is written as three zero angles, and the closing 1 is the focus rotation flag.
    EXPECT_NE(text.find("||0|0|0||1"), std::string::npos) << text;

    View::Target read;
    read.DeserializeString(text, view);
    EXPECT_TRUE(read.Equals(t, false)) << read.ToString();
    EXPECT_EQ(read.focus().GetElement(), moon);

    // The same `read` is filled again, so its flag has to go from true back to false.
    t.rotation = Plat::Quaternion::Euler(10.0f, 20.0f, 30.0f);
    t.includeFocusRotation = false;
    read.DeserializeString(t.SerializeString(), view);
    EXPECT_TRUE(read.Equals(t, false)) << read.ToString();
}

TEST_F(ViewTest, TargetTextErrorsKeepWhatWasRead)
{
    Init();
    View::Target t;
    t.rotation = Plat::Quaternion::Euler(0.0f, 45.0f, 0.0f);
    const Plat::Quaternion before = t.rotation;
    t.DeserializeString("", view);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "ViewTarget Deserialization Error"));
    t.DeserializeString("a||b||c", view);
    // The full message is matched because the error from the empty string is still in the log.
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error,
                              "ViewTarget Deserialization Error : original string[a||b||c] parsed count[3]"));
    // Four fields pass the count check; only the angle x fails, which leaves the whole rotation as
    // it was.
    t.DeserializeString("element|root||0|0|1|0||10|x|30||1", view);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "ViewTarget DeserializeValue Error"));
    EXPECT_EQ(Plat::Quaternion::Dot(t.rotation, before), Plat::Quaternion::Dot(before, before));
    EXPECT_TRUE(t.includeFocusRotation);
    EXPECT_EQ(t.focus().GetElement(), root);
}

TEST_F(ViewTest, LogDistanceWithoutBodyFocusSetsPositionLength)
{
    Init();
    // 10^3.5 is 3162.3, held as 3.1623 at exponent 3.
    view->target().SetLogDistFromFocusSufrace(3.5f);
    EXPECT_EQ(view->target().position().space(), 3);
    EXPECT_NEAR(view->target().position().size(), 3.1623f, 1e-3f);
    view->target().SetLogDistFromFocusSufrace(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(view->target().position().space(), 3);
}

TEST_F(ViewTest, ReFocusKeepsEveryElementsViewPosition)
{
    Element* a = Make<Element>("a", root, 5.0f, 0, 0.5f);
    Element* b = Make<Element>("b", root, 9.0f, 0, 0.5f);
    b->position().SetVector(2.0f, 1.0f, 9.0f);
    Init();
    View::Target& t = view->target();
    t.rotation = Plat::Quaternion::Euler(0.0f, 10.0f, 0.0f);
    MSpace before;
    t.FindElementViewPositonAndRotation(b->selfTarget(), before, std::nan(""));
    // Focus moves from the root to a, 5 m ahead, so the target's position must absorb that offset.
    t.ReFocus(a->selfTarget());
    EXPECT_EQ(t.focus().GetElement(), a);
    MSpace after;
    t.FindElementViewPositonAndRotation(b->selfTarget(), after, std::nan(""));
    // Both are taken at exponent 0, as their own exponents may differ.
    EXPECT_NEAR((after.GetVector(0) - before.GetVector(0)).magnitude(), 0.0f, 1e-3f);
    // To the current focus: nothing changes.
    const std::string text = t.SerializeString();
    t.ReFocus(a->selfTarget());
    EXPECT_EQ(t.SerializeString(), text);
}

}  // namespace
}  // namespace Caelix::Tests
