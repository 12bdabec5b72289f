#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Event.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class Text;
}

namespace shell {

class LocalizationService;

// Writes the localized text of its key (or of a text holding "${key}" references) into the label
// on its object, with the font of the current language, and again whenever the language changes.
// A key the dictionary lacks shows the key itself.
class UILocalizedText : public platform::scene::Component
{
public:
    enum class Languages : int32_t
    {
        English = 0,
        German = 1,
        Spanish = 2,
        French = 3,
        Italian = 4,
        Dutch = 5
    };

    struct LocalizationLanguageSub
    {
        Languages language { Languages::English };
        // A font file path; empty keeps the label's font.
        std::string font;
    };

    explicit UILocalizedText(std::string keyText = {}) : m_KeyText(std::move(keyText)) { }

    const std::string& KeyText() const { return m_KeyText; }
    void KeyText(std::string keyText);
    void Localize();
    void OnChangeLocalization();
    void SetTextValue(const std::string& text);

    // A code outside the six is English.
    static Languages GetLanguageEnumFromString(std::string_view code);
    static const char* GetLanguageStringFromEnum(Languages language);

    std::vector<LocalizationLanguageSub> m_languageSubstitutions;
    std::string m_defaultFont;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string m_KeyText;
    platform::scene::Handle<platform::ui::Text> UiText;
    LocalizationService* m_service { nullptr };
    platform::ui::Event<>::Id m_listener { 0 };
};

}
