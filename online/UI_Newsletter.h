#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>
#include <vector>

namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class InputField;
class Text;
class Toggle;
}

namespace online {

// The newsletter sign-up screen: an e-mail address with an "@" and every consent given are handed
// to the online client; its popup says what was wrong or that the request went out.
class UI_Newsletter : public platform::scene::Component
{
public:
    platform::scene::Handle<platform::ui::InputField> m_inputField;
    std::vector<platform::scene::Handle<platform::ui::Toggle>> m_newsletterToggles;
    platform::scene::Handle<platform::scene::SceneObject> m_popupBase;
    platform::scene::Handle<platform::ui::Text> m_popupTitle;
    platform::scene::Handle<platform::ui::Text> m_popupMessage;
    platform::scene::Handle<platform::ui::Text> m_popupButtonText;
    bool m_bPopOnPopupClose { false };

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup) { (void)bUnderPopup; }
    void OnNewsletterButtonPressed();
    void SetPopup(const std::string& message, const std::string& title, const std::string& buttonText,
                  bool bCloseScrenOnClose);
    void OnPopupClose();
};

}
