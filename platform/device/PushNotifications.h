#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::device {

// The push-notification client: device registration with a provider and the app icon's badge.
// A desktop has neither, so this one registers nothing and shows no badge; each call says so in a
// log line, and no registration id is ever reported, so no caller takes the missing service for a
// working one.
class PushNotifications
{
public:
    struct Settings
    {
        // The app shows received notifications itself instead of the system.
        bool bHandleReceived { false };
        int firstNotificationId { 0 };
        bool bIncrementIds { false };
    };

    // Reported with the provider's name and the registration id once a provider answers.
    using RegistrationHandler = std::function<void(std::string_view provider, std::string_view registrationId)>;

    static void Initialize(const Settings& settings, RegistrationHandler onRegistrationId);
    static void SetApplicationIconBadgeNumber(int count);
};

}
