// The text field over scripted input: focus by a press (and losing it to a
// press elsewhere or Escape), typing and the text-entry request, editing
// keys with selection and auto-repeat, fast typing in one frame, the composition shown inline and
// dropped with the focus, submit, the character limit, control characters
// and the caret placed by a press.

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/tests/CanvasWidgetFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/text/TextComponent.h"

#include <string>
#include <vector>

namespace Plat::Tests {
namespace {

class InputFieldTest : public CanvasWidgetFixture {
protected:
    InputField* field = nullptr;
    TextComponent* text = nullptr;
    TextComponent* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submits;

public:
    void OnChange(const std::string& v) { changes.push_back(v); }
    void OnSubmit(const std::string& v) { submits.push_back(v); }

protected:
    void SetUp() override
    {
        CanvasWidgetFixture::SetUp();
        SceneObject* o = Panel("Field", {0.0f, 0.0f}, {600.0f, 60.0f});
        field = o->AddComponent<InputField>();
        SceneObject* t = SceneObject::Create("Text", o);
        t->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {10, 0}, {-10, 0});
        text = t->AddComponent<TextComponent>();
        text->enableWordWrapping(false);
        text->pivot({0.0f, 0.5f});
        text->fontSize(30.0f);
        SceneObject* p = SceneObject::Create("Placeholder", o);
        p->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {10, 0}, {-10, 0});
        placeholder = p->AddComponent<TextComponent>();
        placeholder->text("Search");
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged += {this, &InputFieldTest::OnChange};
        field->onSubmit += {this, &InputFieldTest::OnSubmit};
        Canvas::ForceUpdateCanvases();
        // Focus by a press on the field, as the event system gives it.
        Press(At(0, 0));
        Release(At(0, 0));
    }
    void Type(const std::string& s)
    {
        host.input().Type(s);
        host.Step(static_cast<int>(s.size()) + 1);
    }
    void Key(KeyCode k, int repeats = 0)
    {
        host.input().Press(k);
        for (int i = 0; i < repeats; ++i) host.input().NextFrame().Repeat(k);
        host.input().NextFrame().Release(k);
        host.Step(repeats + 2);
    }
};

TEST_F(InputFieldTest, APressFocusesAndTypingEntersTextAndAsksForTextEntry)
{
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(host.input().textInputActive());
    Type("jupiter");
    EXPECT_EQ(field->text(), "jupiter");
    EXPECT_EQ(text->text(), "jupiter");
    ASSERT_EQ(changes.size(), 7u);
    EXPECT_EQ(changes[0], "j");
    EXPECT_EQ(changes[6], "jupiter");
    EXPECT_FALSE(placeholder->sceneObject().activeSelf());
    // A press elsewhere takes the focus and ends text entry; typing then
    // goes nowhere.
    Press(At(0, 200));
    Release(At(0, 200));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(host.input().textInputActive());
    Type("x");
    EXPECT_EQ(field->text(), "jupiter");
    // Switched off while focused: the focus and text entry end with it.
    field->Select();
    EXPECT_TRUE(host.input().textInputActive());
    field->sceneObject().SetActive(false);
    EXPECT_EQ(EventSystem::selected(), nullptr);
    EXPECT_FALSE(host.input().textInputActive());
    field->sceneObject().SetActive(true);
    EXPECT_FALSE(field->isFocused());
}

// Under a group that is not interactable (a panel opening or closing) the
// focused field takes no typing and a press places no caret.
TEST_F(InputFieldTest, AGroupThatIsNotInteractableTakesNoText)
{
    Type("io");
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable(false);
    Type("x");
    EXPECT_EQ(field->text(), "io");
    group->interactable(true);
    Type("n");
    EXPECT_EQ(field->text(), "ion");
}

TEST_F(InputFieldTest, EditingKeysWorkOnTheCaretAndTheSelection)
{
    Type("saturn");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "satur");
    // Held Backspace: the press and two repeats remove three characters.
    Key(KeyCode::Backspace, 2);
    EXPECT_EQ(field->text(), "sa");
    Key(KeyCode::Home);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->text(), "a");
    Type("ven");
    EXPECT_EQ(field->text(), "vena");
    EXPECT_EQ(field->caretPosition(), 3);
    // Shift+Left twice selects "en"; typing replaces it.
    host.input().Press(KeyCode::LeftShift);
    host.Step();
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    host.input().Release(KeyCode::LeftShift);
    host.Step();
    EXPECT_EQ(field->selectionAnchor(), 3);
    EXPECT_EQ(field->caretPosition(), 1);
    Type("u");
    EXPECT_EQ(field->text(), "vua");
    // Ctrl+A then Backspace empties it; the placeholder comes back.
    host.input().Press(KeyCode::LeftControl).Press(KeyCode::A);
    host.input().NextFrame().Release(KeyCode::A).Release(KeyCode::LeftControl);
    host.Step(2);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->sceneObject().activeSelf());
}

// Fast typing in a slow frame: the letters, corrections and keys struck twice
// all come in one frame and edit in the order they were typed.
TEST_F(InputFieldTest, TypingThatArrivesInOneFrameEditsInOrder)
{
    ScriptedInput& script = host.input();
    script.Text("mars").Press(KeyCode::Backspace).Release(KeyCode::Backspace);
    script.Press(KeyCode::Backspace).Release(KeyCode::Backspace).Text("o").Text("n");
    script.Press(KeyCode::Home).Release(KeyCode::Home).Text("t");
    host.Step();
    EXPECT_EQ(field->text(), "tmaon");
    EXPECT_EQ(changes.size(), 1u);
    // Submitted as typed so far; what follows the Return still goes in.
    script.Press(KeyCode::End).Release(KeyCode::End).Text("s");
    script.Press(KeyCode::Return).Release(KeyCode::Return).Text("!");
    host.Step();
    ASSERT_EQ(submits.size(), 1u);
    EXPECT_EQ(submits[0], "tmaons");
    EXPECT_EQ(field->text(), "tmaons!");
}

TEST_F(InputFieldTest, CompositionShowsInlineUntilCommittedAndGoesWithTheFocus)
{
    Type("ab");
    Key(KeyCode::LeftArrow);
    host.input().Composition("\xEC\x9B\x90", 3);  // a syllable being composed
    host.Step();
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(text->text(),
              "a\xEC\x9B\x90"
              "b");
    const std::size_t before = changes.size();
    host.input().Composition("", 0).Text("\xEC\x9B\x90");
    host.Step();
    EXPECT_EQ(field->text(),
              "a\xEC\x9B\x90"
              "b");
    EXPECT_EQ(changes.size(), before + 1);
    host.input().Composition("x", 1);
    host.Step();
    EXPECT_EQ(text->text(),
              "a\xEC\x9B\x90x"
              "b");
    Key(KeyCode::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(text->text(),
              "a\xEC\x9B\x90"
              "b");
}

TEST_F(InputFieldTest, ReturnSubmitsAndTheLimitAndControlCharactersHold)
{
    field->characterLimit = 5;
    host.input().Text(
        "ab\tc\x7f"
        "defgh");
    host.Step();
    EXPECT_EQ(field->text(), "abcde");
    Key(KeyCode::Return);
    ASSERT_EQ(submits.size(), 1u);
    EXPECT_EQ(submits[0], "abcde");
    // Text that is not UTF-8 is dropped by the input layer.
    host.input().Text("\xC3");
    host.Step();
    EXPECT_EQ(field->text(), "abcde");
    // Code sets the text silently or with the notification.
    changes.clear();
    field->SetTextWithoutNotify("");
    field->text("moon");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], "moon");
    EXPECT_EQ(field->caretPosition(), 4);
}

TEST_F(InputFieldTest, APressPlacesTheCaretAtTheNearestCharacter)
{
    Type("mmmmmmmm");
    host.Step();
    Canvas::ForceUpdateCanvases();
    // The text starts 10 units in from the field's left edge (x -300).
    Press(At(-290.0f, 0));
    Release(At(-290.0f, 0));
    EXPECT_EQ(field->caretPosition(), 0);
    Press(At(290.0f, 0));
    Release(At(290.0f, 0));
    EXPECT_EQ(field->caretPosition(), 8);
    Press(At(-290.0f + text->preferredWidth() * 0.5f, 0));
    Release(At(-290.0f + text->preferredWidth() * 0.5f, 0));
    EXPECT_EQ(field->caretPosition(), 4);
}

}  // namespace
}  // namespace Plat::Tests
