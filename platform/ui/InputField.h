#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace platform::ui {

class Graphic;
class Text;

// A single line of typed text. It takes typing while it has the focus (it is the event
// system's selected object: a click or Tab gives it focus), shows its text, or a row of mask
// characters for a password, in its text label with markup off, and its placeholder while empty.
// A caret graphic, if set (a thin image, child of the label), shows at the caret while focused.
// Enter submits and ends editing; Escape ends editing. Line feeds and control characters are
// dropped; the character limit counts characters, not bytes.
class InputField : public Selectable
{
public:
    enum class EContentType
    {
        Standard,
        Password
    };
    static constexpr char k_maskCharacter = '*';

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmitText;
    Event<const std::string&> OnEndEdit;

    InputField();

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // What the label shows: the text, or its mask.
    std::string GetDisplayedText() const;
    EContentType GetContentType() const { return m_ContentType; }
    void SetContentType(EContentType type);
    // 0: no limit.
    int GetCharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    // Caret position in characters from the start.
    size_t GetCaretPosition() const { return m_Caret; }
    bool IsFocused() const { return IsSelected(); }
    void Focus();
    void Unfocus();

    Text* GetTextComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* GetPlaceholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    Graphic* GetCaretGraphic() const { return m_CaretGraphic.Get(); }
    void SetCaretGraphic(Graphic* caret);

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<InputField>(*this); }
    void OnCloned(const scene::CloneMap& map) override;

protected:
    void Awake() override;
    void OnSelect() override;
    void OnDeselect() override;
    bool OnTextInput(std::string_view text) override;
    bool OnEditKey(input::EKey key) override;
    bool OnMove(EMoveDirection direction) override;
    bool OnSubmit() override;
    bool OnCancel() override;

private:
    void Set(std::string text, bool bNotify);
    void Refresh();
    void PlaceCaret();

    std::string m_Text;
    EContentType m_ContentType { EContentType::Standard };
    int m_CharacterLimit { 0 };
    size_t m_Caret { 0 };
    scene::Handle<Text> m_TextComponent;
    scene::Handle<Graphic> m_Placeholder;
    scene::Handle<Graphic> m_CaretGraphic;
};

}
