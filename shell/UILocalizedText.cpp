/*
 * Keeps a label's text and font in step with the current language. Awake subscribes to the
 * service's language event and does the first fill itself. Each later event picks the font, then
 * has Localize convert the key and write the result, until OnDestroy ends the subscription.
 */
#include "shell/UILocalizedText.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "shell/LocalizationService.h"

#include <array>

namespace shell {

namespace {

// The order follows the values of Languages, because both lookups cast between position and enum:
// "FR" sits at 3, French.
constexpr std::array<const char*, 6> k_Codes = { "EN", "DE", "ES", "FR", "IT", "NL" };

}

UILocalizedText::Languages UILocalizedText::GetLanguageEnumFromString(std::string_view code)
{
    for (size_t i = 0; i < k_Codes.size(); ++i)
        if (code == k_Codes[i])
            return static_cast<Languages>(i);
    return Languages::English;
}

const char* UILocalizedText::GetLanguageStringFromEnum(Languages language)
{
    const auto index = static_cast<int32_t>(language);
    return index >= 1 && index <= 5 ? k_Codes[static_cast<size_t>(index)] : k_Codes[0];
}

void UILocalizedText::Awake()
{
    m_service = &LocalizationService::Instance();
    m_listener = m_service->OnChangeLocalization.Add([self = platform::scene::Handle<UILocalizedText>(this)] {
        if (UILocalizedText* alive = self.Get())
            alive->OnChangeLocalization();
    });
    UiText = GetObject()->GetComponent<platform::ui::Text>();
    OnChangeLocalization();
}

void UILocalizedText::OnDestroy()
{
    // The stored pointer is only compared until it proves to be the existing service, so one that
    // went first is not called.
    if (m_service && LocalizationService::Existing() == m_service)
        m_service->OnChangeLocalization.Remove(m_listener);
    m_service = nullptr;
}

void UILocalizedText::KeyText(std::string keyText)
{
    m_KeyText = std::move(keyText);
    Localize();
}

void UILocalizedText::OnChangeLocalization()
{
    platform::ui::Text* label = UiText.Get();
    if (label && !m_languageSubstitutions.empty()) {
        const Languages language = GetLanguageEnumFromString(LocalizationService::Instance().LocalizationLanguage());
        std::string font = m_defaultFont;
        // The first matching entry wins. If its font is empty it replaces the default too, and the
        // label's font stays unchanged.
        for (const LocalizationLanguageSub& sub : m_languageSubstitutions) {
            if (sub.language == language) {
                font = sub.font;
                break;
            }
        }
        if (!font.empty())
            label->SetFont(font);
    }
    Localize();
}

void UILocalizedText::Localize()
{
    if (m_KeyText.empty())
        return;
    // A bare key such as Title becomes "${Title}"; a text that already holds a reference passes
    // unchanged.
    const std::string input = m_KeyText.find("${") != std::string::npos ? m_KeyText : "${" + m_KeyText + "}";
    std::string text = LocalizationService::Instance().ConvertLocalizationKeysWithStringBuilder(input);
    SetTextValue(text.empty() ? m_KeyText : text);
}

void UILocalizedText::SetTextValue(const std::string& text)
{
    if (platform::ui::Text* label = UiText.Get())
        label->SetText(text);
}

}
