/*
 * Drives text fields, buttons and application events through a simulated input queue and checks
 * what the UI does with them. Each step queues events on the fixture's input and then calls
 * Process, which delivers them; a test reads its results only after that. Keys go to the focused
 * field or the selected button first, and what neither takes reaches the listeners on the shared
 * event object. Tests that log into local vectors rely on callbacks having run by the time Process
 * returns.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace platform::ui::testing {
namespace {

class KeyboardTest : public UiFixture
{
protected:
    // The field sits on the same object as its Image, so a click inside the given rect lands on
    // it. The label and the placeholder are separate child objects because the field writes typed
    // text to one and hides the other.
    InputField* MakeField(const std::string& name, Rect rect)
    {
        Image* image = AddImage(canvasObject, name, rect);
        auto* field = image->GetObject()->AddComponent<InputField>();
        auto* label = image->GetObject()->CreateChild("Text")->AddComponent<Text>();
        auto* placeholder = image->GetObject()->CreateChild("Placeholder")->AddComponent<Text>();
        placeholder->SetText("Enter name...");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        return field;
    }
    // The whole string goes in as one text event, so a field sees it as a single edit.
    void Type(std::string text)
    {
        input.Text(std::move(text));
        Process();
    }
    // Press and release are queued together and handled in one Process, so no key is still held
    // when the next step starts.
    void Key(input::EKey key, bool bShift = false)
    {
        input.KeyDown(key, bShift);
        input.KeyUp(key);
        Process();
    }
};

TEST_F(KeyboardTest, ClickFocusesAndTypingEditsAtTheCaret)
{
    InputField* field = MakeField("Name", { 100, 100, 200, 40 });
    std::vector<std::string> changes;
    field->OnValueChanged.Add([&](const std::string& text) { changes.push_back(text); });
    // Nothing has focus yet, so this text must be dropped. It must not raise OnValueChanged
    // either, or it would be the first entry in changes further down.
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    Click({ 150, 120 });
    EXPECT_TRUE(field->IsFocused());
    // Traced: Left puts the caret before the r, so typing o gives "Kelvor". End and Backspace drop
    // the r, Home and Delete drop the K, which leaves "elvo".
    Type("Kelvr");
    Key(input::EKey::Left);
    Type("o");
    Key(input::EKey::End);
    Key(input::EKey::Backspace);
    Key(input::EKey::Home);
    Key(input::EKey::Delete);
    EXPECT_EQ(field->GetText(), "elvo");
    EXPECT_EQ(field->GetTextComponent()->GetText(), "elvo");
    // One entry for the whole word shows that the change event fires once per text event and not
    // once per character.
    EXPECT_EQ(changes.front(), "Kelvr");
    EXPECT_FALSE(field->GetPlaceholder()->IsEnabled());
}

TEST_F(KeyboardTest, CaretShowsAtTheCaretWhileFocused)
{
    InputField* field = MakeField("Name", { 100, 100, 200, 40 });
    Text* label = field->GetTextComponent();
    label->GetRectTransform()->Stretch();
    label->SetFontSize(10);
    Image* caret = AddImage(label->GetObject(), "Caret", { 0, 0, 2, 12 });
    field->SetCaretGraphic(caret);
    // Attaching the graphic to a field without focus must hide it at once, with no focus change
    // needed first.
    EXPECT_FALSE(caret->IsEnabled());
    field->Focus();
    Type("abcd");
    EXPECT_TRUE(caret->IsEnabled());
    // 5 units a character: after four of them the caret is 20 from the label's left edge (100).
    auto caretX = [&] { return caret->GetRectTransform()->GetWorldCorners().Bounds().x; };
    EXPECT_FLOAT_EQ(caretX(), 120);
    Key(input::EKey::Left);
    Key(input::EKey::Left);
    // Two steps left from 120 at 5 units each.
    EXPECT_FLOAT_EQ(caretX(), 110);
    field->Unfocus();
    EXPECT_FALSE(caret->IsEnabled());
}

TEST_F(KeyboardTest, TypedMarkupAndControlCharactersNeverReachTheLabelAsMarkup)
{
    InputField* field = MakeField("Chat", { 100, 100, 200, 40 });
    field->Focus();
    // The newline and the tab are dropped, while the angle brackets stay in the text as ordinary
    // characters. The label shows them literally because its rich text is off.
    Type("<color=#FF0000>hi\n\t</color>");
    EXPECT_EQ(field->GetText(), "<color=#FF0000>hi</color>");
    EXPECT_FALSE(field->GetTextComponent()->IsRichText());
    EXPECT_EQ(field->GetTextComponent()->GetDisplayedText(), "<color=#FF0000>hi</color>");
}

TEST_F(KeyboardTest, PasswordIsMaskedAndLimitCountsCharacters)
{
    InputField* field = MakeField("Password", { 100, 100, 200, 40 });
    field->SetContentType(InputField::EContentType::Password);
    field->SetCharacterLimit(5);
    field->Focus();
    // Seven characters against a limit of five. The é takes two bytes in UTF-8, so a limit counted
    // in bytes would already stop after "sécr".
    Type("sécret!");
    EXPECT_EQ(field->GetText(), "sécre");
    EXPECT_EQ(field->GetDisplayedText(), "*****");
    EXPECT_EQ(field->GetTextComponent()->GetText(), "*****");
    // Four presses remove e, r, c and é. Removing bytes instead would leave half of the é behind.
    Key(input::EKey::Backspace);
    Key(input::EKey::Backspace);
    Key(input::EKey::Backspace);
    Key(input::EKey::Backspace);
    EXPECT_EQ(field->GetText(), "s");
    Type("ü");
    EXPECT_EQ(field->GetText(), "sü");
    // The limit holds for text set from code as well: the first five characters, space included,
    // are kept.
    field->SetText("far too long");
    EXPECT_EQ(field->GetText(), "far t");
}

TEST_F(KeyboardTest, TabAndShiftTabWalkTheFieldsInOrder)
{
    InputField* user = MakeField("User", { 100, 300, 200, 40 });
    InputField* password = MakeField("Password", { 100, 200, 200, 40 });
    InputField* disabled = MakeField("Disabled", { 100, 150, 200, 40 });
    InputField* email = MakeField("Email", { 100, 100, 200, 40 });
    disabled->SetInteractable(false);
    // With nothing focused, Tab starts at the first field. From there it follows creation order,
    // steps over the field that is not interactable, and wraps from the last field to the first.
    Key(input::EKey::Tab);
    EXPECT_TRUE(user->IsFocused());
    Key(input::EKey::Tab);
    EXPECT_TRUE(password->IsFocused());
    EXPECT_FALSE(user->IsFocused());
    Key(input::EKey::Tab);
    EXPECT_TRUE(email->IsFocused());
    Key(input::EKey::Tab);
    EXPECT_TRUE(user->IsFocused());
    // Backwards from the first field wraps to the last one.
    Key(input::EKey::Tab, true);
    EXPECT_TRUE(email->IsFocused());
    // An explicit next wins over hierarchy order.
    email->SetTabNext(password);
    Key(input::EKey::Tab);
    EXPECT_TRUE(password->IsFocused());
}

TEST_F(KeyboardTest, EnterSubmitsAndEndsEditing)
{
    InputField* field = MakeField("Chat", { 100, 100, 200, 40 });
    std::vector<std::string> log;
    field->OnSubmitText.Add([&](const std::string& text) { log.push_back("submit:" + text); });
    field->OnEndEdit.Add([&](const std::string& text) { log.push_back("end:" + text); });
    field->Focus();
    Type("gg");
    Key(input::EKey::Enter);
    // Submit has to come before end, and both carry the same text; listeners can count on that
    // order.
    EXPECT_EQ(log, (std::vector<std::string> { "submit:gg", "end:gg" }));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(KeyboardTest, ClickingElsewhereEndsEditing)
{
    InputField* field = MakeField("Chat", { 100, 100, 200, 40 });
    int ended = 0;
    field->OnEndEdit.Add([&](const std::string&) { ++ended; });
    Click({ 150, 120 });
    // This point lies outside the field's 100 to 300 by 100 to 140 area. Focus ends and OnEndEdit
    // fires exactly once.
    Click({ 600, 500 });
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, 1);
}

TEST_F(KeyboardTest, EnterClicksTheSelectedButtonAndOtherKeysGoToListeners)
{
    Image* image = AddImage(canvasObject, "Ok", { 100, 100, 100, 40 });
    auto* button = image->GetObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    std::vector<input::EKey> unhandled;
    events->OnUnhandledKey.Add([&](input::EKey key) { unhandled.push_back(key); });
    // With nothing selected, Enter is not taken by the button and goes to the listeners. After
    // SetSelected the button uses Enter up, so the list holds Enter once, from this press,
    // followed by Escape, which a selected button leaves alone.
    Key(input::EKey::Enter);
    EXPECT_EQ(clicks, 0);
    events->SetSelected(button->GetObject());
    EXPECT_EQ(button->GetState(), Selectable::EState::Selected);
    Key(input::EKey::Enter);
    EXPECT_EQ(clicks, 1);
    Key(input::EKey::Escape);
    EXPECT_EQ(unhandled, (std::vector<input::EKey> { input::EKey::Enter, input::EKey::Escape }));
}

TEST_F(KeyboardTest, ApplicationEventsReachSubscribers)
{
    std::vector<std::string> log;
    events->OnApplicationFocus.Add([&](bool bFocused) { log.push_back(bFocused ? "focus" : "blur"); });
    events->OnApplicationPause.Add([&](bool bPaused) { log.push_back(bPaused ? "background" : "foreground"); });
    events->OnQuitRequested.Add([&] { log.push_back("quit"); });
    input.Signal(input::EInputEvent::FocusLost);
    input.Signal(input::EInputEvent::Background);
    input.Signal(input::EInputEvent::Foreground);
    input.Signal(input::EInputEvent::FocusGained);
    input.Signal(input::EInputEvent::QuitRequested);
    // One Process delivers the five queued signals in the order they were sent.
    Process();
    EXPECT_EQ(log, (std::vector<std::string> { "blur", "background", "foreground", "focus", "quit" }));
}

TEST_F(KeyboardTest, LosingFocusReleasesAHeldPress)
{
    Image* image = AddImage(canvasObject, "Ok", { 100, 100, 100, 40 });
    auto* button = image->GetObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    input.MouseMove({ 150, 120 });
    input.MouseDown({ 150, 120 });
    // The press has to be processed on its own first, so that the button is really held when focus
    // goes away.
    Process();
    EXPECT_TRUE(button->IsPressed());
    input.Signal(input::EInputEvent::FocusLost);
    // The release lands on the button and would normally complete a click. Losing focus has
    // already cancelled the press, so the count stays at zero.
    input.MouseUp({ 150, 120 });
    Process();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
}

}
}
