/*
 * Writes one log line per call and does nothing else: the settings go unused and the registration
 * handler is dropped without being called.
 */
#include "platform/device/PushNotifications.h"

#include "platform/log/Log.h"

namespace platform::device {

void PushNotifications::Initialize(const Settings& settings, RegistrationHandler onRegistrationId)
{
    (void)settings;
    (void)onRegistrationId;
    log::Message("Push notifications: this desktop has no provider; the device is not registered");
}

void PushNotifications::SetApplicationIconBadgeNumber(int count)
{
    log::Message("App icon badge: this desktop shows none ({} games waiting)", count);
}

}
