/*
 * Edits one line of UTF-8 text through a caret counted in characters. Typing, deleting and the
 * setters all end in Set, which cleans the text, clamps the caret, updates the label and
 * placeholder through Refresh, and then notifies. Moves of the caret alone skip that and call
 * PlaceCaret. Focus lives in the event system: Focus and Unfocus only change its selection, and
 * OnSelect and OnDeselect react to it.
 */
#include "platform/ui/InputField.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

#include <algorithm>

namespace platform::ui {

InputField::InputField()
{
    SetTabStop(true);
}

void InputField::Awake()
{
    Selectable::Awake();
    Refresh();
}

void InputField::OnCloned(const scene::CloneMap& map)
{
    // The copied handles came from the source field; remapping turns them to the clone's own
    // label, placeholder and caret.
    Selectable::OnCloned(map);
    m_TextComponent = map.Remap(m_TextComponent);
    m_Placeholder = map.Remap(m_Placeholder);
    m_CaretGraphic = map.Remap(m_CaretGraphic);
}

void InputField::SetText(std::string text)
{
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool bNotify)
{
    // One line, no control characters, within the limit.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (m_CharacterLimit > 0)
        text = std::string(Utf8::Prefix(text, static_cast<size_t>(m_CharacterLimit)));
    const bool bChanged = text != m_Text;
    m_Text = std::move(text);
    // Shorter text may end before the old caret, so it is pulled back to the new end.
    m_Caret = std::min(m_Caret, Utf8::Length(m_Text));
    Refresh();
    // Listeners run last, when the text, caret and label already agree, and only for a real
    // change.
    if (bChanged && bNotify)
        OnValueChanged.Invoke(m_Text);
}

std::string InputField::GetDisplayedText() const
{
    if (m_ContentType == EContentType::Password)
        return std::string(Utf8::Length(m_Text), k_maskCharacter);
    return m_Text;
}

void InputField::SetContentType(EContentType type)
{
    m_ContentType = type;
    Refresh();
}

void InputField::SetCharacterLimit(int limit)
{
    m_CharacterLimit = std::max(0, limit);
    // Runs the current text through Set again so that a lower limit cuts it at once, notifying if
    // anything was lost.
    Set(m_Text, true);
}

void InputField::SetTextComponent(Text* text)
{
    m_TextComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    m_Placeholder = placeholder;
    Refresh();
}

void InputField::SetCaretGraphic(Graphic* caret)
{
    m_CaretGraphic = caret;
    PlaceCaret();
}

void InputField::PlaceCaret()
{
    Graphic* caret = m_CaretGraphic.Get();
    if (!caret)
        return;
    caret->SetEnabled(IsSelected());
    const Text* label = m_TextComponent.Get();
    RectTransform* rect = caret->GetRectTransform();
    // The caret is placed when it is a child of the label: x from the label's left edge.
    if (!label || !rect || caret->GetObject()->GetParent() != label->GetObject())
        return;
    const TextLayout& layout = label->GetLayout();
    // Starting at the first run's position keeps the caret right for centred or right-aligned
    // text; an empty label counts from 0.
    const float lineStart
        = layout.lines.empty() || layout.lines[0].runs.empty() ? 0.0f : layout.lines[0].runs[0].position.x;
    // Measures what is shown, not what is stored: a password with the caret at 2 measures two mask
    // characters.
    const float prefix
        = FontMetrics::Current().MeasureWidth(label->GetBaseStyle(), Utf8::Prefix(GetDisplayedText(), m_Caret));
    // Both horizontal anchors go to the parent's left edge, so the anchored x is a plain distance
    // from it; the vertical anchors are kept.
    rect->SetAnchors({ 0, rect->GetAnchorMin().y }, { 0, rect->GetAnchorMax().y });
    rect->SetAnchoredPosition({ lineStart + prefix, rect->GetAnchoredPosition().y });
}

void InputField::Refresh()
{
    if (Text* label = m_TextComponent.Get()) {
        // Typed text is shown as typed: it can never be read as markup.
        label->SetRichText(false);
        label->SetText(GetDisplayedText());
    }
    if (Graphic* placeholder = m_Placeholder.Get())
        placeholder->SetEnabled(m_Text.empty());
    PlaceCaret();
}

void InputField::Focus()
{
    if (EventSystem* system = EventSystem::Current())
        system->SetSelected(GetObject());
}

void InputField::Unfocus()
{
    if (EventSystem* system = EventSystem::Current(); system && system->GetSelected() == GetObject())
        system->SetSelected(nullptr);
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    m_Caret = Utf8::Length(m_Text);
    PlaceCaret();
}

void InputField::OnDeselect()
{
    // Taken before the base handler runs, so that OnEndEdit fires only if the field was selected.
    const bool bWasFocused = IsSelected();
    Selectable::OnDeselect();
    PlaceCaret();
    if (bWasFocused)
        OnEndEdit.Invoke(m_Text);
}

bool InputField::OnTextInput(std::string_view typed)
{
    if (!IsInteractable())
        return false;
    std::string insert(typed);
    std::erase_if(insert, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (m_CharacterLimit > 0) {
        // The min keeps this unsigned subtraction from wrapping: with a limit of 5 and 5
        // characters present, room is 0.
        const size_t room = static_cast<size_t>(m_CharacterLimit)
            - std::min(Utf8::Length(m_Text), static_cast<size_t>(m_CharacterLimit));
        insert = std::string(Utf8::Prefix(insert, room));
    }
    // Input that filters down to nothing still counts as taken.
    if (insert.empty())
        return true;
    std::string text = m_Text;
    text.insert(Utf8::Offset(text, m_Caret), insert);
    // The insert is already filtered and cut to fit, so the caret can advance by its length. It
    // moves before Set, which places the caret graphic.
    m_Caret += Utf8::Length(insert);
    Set(std::move(text), true);
    return true;
}

bool InputField::OnEditKey(input::EKey key)
{
    if (!IsInteractable())
        return false;
    const size_t length = Utf8::Length(m_Text);
    switch (key) {
    case input::EKey::Backspace:
        if (m_Caret > 0) {
            std::string text = m_Text;
            const size_t from = Utf8::Offset(text, m_Caret - 1);
            // Offsets turn character positions into bytes, so a whole character goes: in "né" with
            // the caret at 2, bytes 1 and 2 are erased.
            text.erase(from, Utf8::Offset(text, m_Caret) - from);
            --m_Caret;
            Set(std::move(text), true);
        }
        return true;
    case input::EKey::Delete:
        if (m_Caret < length) {
            std::string text = m_Text;
            const size_t from = Utf8::Offset(text, m_Caret);
            text.erase(from, Utf8::Offset(text, m_Caret + 1) - from);
            // The caret index stays put, because the following characters move up to it.
            Set(std::move(text), true);
        }
        return true;
    case input::EKey::Home:
        m_Caret = 0;
        PlaceCaret();
        return true;
    case input::EKey::End:
        m_Caret = length;
        PlaceCaret();
        return true;
    default:
        return false;
    }
}

bool InputField::OnMove(EMoveDirection direction)
{
    if (direction == EMoveDirection::Left && m_Caret > 0)
        --m_Caret;
    else if (direction == EMoveDirection::Right && m_Caret < Utf8::Length(m_Text))
        ++m_Caret;
    PlaceCaret();
    // Left and right are taken even at the ends of the text, while other directions are reported
    // as not handled.
    return direction == EMoveDirection::Left || direction == EMoveDirection::Right;
}

bool InputField::OnSubmit()
{
    if (!IsInteractable())
        return false;
    // Submitting is announced before the field gives up its selection.
    OnSubmitText.Invoke(m_Text);
    Unfocus();
    return true;
}

bool InputField::OnCancel()
{
    // Cancelling keeps the edited text; nothing is rolled back.
    Unfocus();
    return true;
}

}
