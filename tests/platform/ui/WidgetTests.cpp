/*
 * Tests the listener list and the clickable widgets by what a user would do: mouse and key events
 * go into the fixture's queue, the event system hands them to the widget under the pointer, and
 * the widget changes its state and calls its listeners. The tests then read the widget, its
 * graphics and whatever the listeners wrote to local variables. The last test covers copying a
 * widget together with its children.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui::testing {
namespace {

using WidgetTest = UiFixture;

TEST(EventTest, ListenerMayRemoveItselfAndOthersWhileCalled)
{
    Event<int> event;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    Event<int>::Id self = 0;
    // The ids are declared before the listener because it captures them by reference: they get
    // their values after the lambda is made but before Invoke runs it.
    self = event.Add([&](int value) {
        calls.push_back("first" + std::to_string(value));
        event.Remove(self);
        event.Remove(second);
        event.Add([&](int) { calls.push_back("added"); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Add([&](int) { calls.push_back("third"); });
    event.Invoke(1);
    // The removed listener is not called later in the same call; the added one waits for the next.
    EXPECT_EQ(calls, (std::vector<std::string> { "first1", "third" }));
    calls.clear();
    event.Invoke(2);
    // "first" ran once and so added one listener; had it survived its own removal, it would show
    // up here again.
    EXPECT_EQ(calls, (std::vector<std::string> { "third", "added" }));
}

TEST_F(WidgetTest, ClickListenerMayDestroyTheButtonsObject)
{
    Image* image = AddImage(canvasObject, "Close", { 100, 100, 100, 40 });
    auto* button = image->GetObject()->AddComponent<Button>();
    // The handle turns false when the object is destroyed, where a plain pointer would dangle.
    scene::Handle<scene::SceneObject> object(image->GetObject());
    int later = 0;
    // This destroys the button, and with it the event that is being invoked. The listener behind
    // it must still be called, which is what the counter checks.
    button->OnClick.Add([&] { object->DestroyImmediate(); });
    button->OnClick.Add([&] { ++later; });
    Click({ 150, 120 });
    EXPECT_FALSE(object);
    EXPECT_EQ(later, 1);
    // The next click finds nothing there and does not crash.
    Click({ 150, 120 });
}

TEST_F(WidgetTest, ButtonTintsItsGraphicByState)
{
    Image* image = AddImage(canvasObject, "Ok", { 100, 100, 100, 40 });
    // The drawn colour is the image's own colour times the tint of the state. With pure red, a
    // tint of 0.5 grey gives 0.5 red, while green and blue stay 0.
    image->SetColor({ 1, 0, 0, 1 });
    auto* button = image->GetObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.highlighted = { 0.5f, 0.5f, 0.5f, 1 };
    colors.pressed = { 0.25f, 0.25f, 0.25f, 1 };
    colors.disabled = { 1, 1, 1, 0.5f };
    button->SetColors(colors);
    EXPECT_EQ(image->GetDrawColor(), (Color { 1, 0, 0, 1 }));
    input.MouseMove({ 150, 120 });
    Process();
    EXPECT_EQ(button->GetState(), Selectable::EState::Highlighted);
    EXPECT_EQ(image->GetDrawColor(), (Color { 0.5f, 0, 0, 1 }));
    // Press without release, processed by itself, so that the pressed tint can be seen; Click
    // would already have let go.
    input.MouseDown({ 150, 120 });
    Process();
    EXPECT_EQ(image->GetDrawColor(), (Color { 0.25f, 0, 0, 1 }));
    // Disabling wins over the press still being held. Its tint halves the alpha, but the image
    // still counts as visible.
    button->SetInteractable(false);
    EXPECT_EQ(image->GetDrawColor(), (Color { 1, 0, 0, 0.5f }));
    EXPECT_TRUE(image->IsVisible());
}

TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn)
{
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<Image*> checks;
    for (int i = 0; i < 3; ++i) {
        Image* image
            = AddImage(canvasObject, "Toggle" + std::to_string(i), { 100.0f * static_cast<float>(i), 0, 50, 50 });
        auto* toggle = image->GetObject()->AddComponent<Toggle>();
        Image* check = AddImage(image->GetObject(), "Check", { 10, 10, 30, 30 });
        // The check mark covers the middle of its toggle, where the test clicks, so it is taken
        // out of hit testing.
        check->SetRaycastTarget(false);
        toggle->SetCheckGraphic(check);
        toggle->SetGroup(group);
        toggles.push_back(toggle);
        checks.push_back(check);
    }
    // Listeners are added after the toggles have joined the group, so that changes made while
    // setting up are not recorded.
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i)
        toggles[static_cast<size_t>(i)]->OnValueChanged.Add(
            [&changes, i](bool bOn) { changes.push_back(std::to_string(i) + (bOn ? "+" : "-")); });

    Click({ 25, 25 });
    EXPECT_TRUE(toggles[0]->IsOn());
    Click({ 125, 25 });
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(checks[0]->IsEnabled());
    EXPECT_TRUE(checks[1]->IsEnabled());
    // The one that is on stays on when clicked again.
    Click({ 125, 25 });
    EXPECT_TRUE(toggles[1]->IsOn());
    // The old toggle reports off before the new one reports on, and the repeated click on the
    // second toggle reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string> { "0+", "0-", "1+" }));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*> { toggles[1] }));

    group->SetAllowSwitchOff(true);
    Click({ 125, 25 });
    EXPECT_FALSE(group->AnyTogglesOn());

    // A destroyed toggle leaves the group.
    toggles[2]->GetObject()->DestroyImmediate();
    EXPECT_EQ(group->Toggles().size(), 2u);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndRoundsWholeNumbers)
{
    Image* track = AddImage(canvasObject, "Slider", { 100, 100, 200, 20 });
    auto* slider = track->GetObject()->AddComponent<Slider>();
    Image* fill = AddImage(track->GetObject(), "Fill", { 0, 0, 0, 0 });
    // Anchored to the left edge over the full height of the track, so the fill starts with no
    // width and the slider widens it with the value.
    fill->GetRectTransform()->SetAnchors({ 0, 0 }, { 0, 1 });
    fill->SetRaycastTarget(false);
    slider->SetFillRect(fill->GetRectTransform());
    std::vector<float> values;
    slider->OnValueChanged.Add([&](float value) { values.push_back(value); });

    // The track runs from 100 to 300, so 150 is a quarter of the way and the fill is 50 wide. The
    // drag then ends beyond the track and stops at the maximum.
    Click({ 150, 110 });
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->GetSize().x, 50);
    Drag({ 150, 110 }, { 400, 110 });
    EXPECT_FLOAT_EQ(slider->GetValue(), 1);

    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // 63 of 200 units on a range of 10 is 3.15, which rounds to 3. The arrow key then adds one
    // whole step, with no further click needed.
    Click({ 163, 110 });
    EXPECT_FLOAT_EQ(slider->GetValue(), 3);
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.3f);
    input.KeyDown(input::EKey::Right);
    Process();
    EXPECT_FLOAT_EQ(slider->GetValue(), 4);
    // The value changes to 7, but the last one reported stays 4. SetValue also clamps: 42 becomes
    // 10.
    slider->SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(values.back(), 4);
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->GetValue(), 10);
}

TEST_F(WidgetTest, CloneRepointsReferencesIntoTheCopyAndLeavesListenersBehind)
{
    Image* image = AddImage(canvasObject, "Template", { 0, 0, 100, 40 });
    auto* button = image->GetObject()->AddComponent<Button>();
    auto* label = image->GetObject()->CreateChild("Text")->AddComponent<Text>();
    label->SetText("<b>Play</b>");
    int templateClicks = 0;
    button->OnClick.Add([&] { ++templateClicks; });

    scene::SceneObject* copy = canvasObject->AdoptChild(image->GetObject()->Clone());
    auto* copiedButton = copy->GetComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    // The target graphic must be the copy's own image; if it still pointed at the template's, the
    // copy would tint the template.
    EXPECT_EQ(copiedButton->GetTargetGraphic(), copy->GetComponent<Image>());
    EXPECT_EQ(copiedButton->OnClick.Count(), 0u);
    EXPECT_EQ(copy->Find("Text")->GetComponent<Text>()->GetDisplayedText(), "Play");
    EXPECT_EQ(copy->GetComponent<RectTransform>()->GetSize(), (Vector2 { 100, 40 }));
}

}
}
