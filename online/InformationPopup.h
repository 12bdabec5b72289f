#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform::scene {
class SceneObject;
}

namespace online {

// One information popup of the login screens: its open button activates the popup's object and
// its close button deactivates it.
class InformationPopup : public platform::scene::Component
{
public:
    platform::scene::Handle<platform::scene::SceneObject> m_popup;

    void OnClick();
    void ClosePopup();
};

// The login help.
class Login_HelpPopup : public InformationPopup
{ };

// What the account's e-mail address is for.
class EmailPopup : public InformationPopup
{ };

}
