/*
 * Two tests drive real popup and newsletter screens while a fake library supplies planted records
 * and keeps a list of the calls made to it. Each test plants or types its input, acts through the
 * widgets, then reads both what the player sees and what was sent. Recorded calls pile up until
 * they are cleared, so every count depends on when that last happened.
 */
#include "engine/records/GameData.h"
#include "online/UIP_NotificationPopup.h"
#include "online/UI_Newsletter.h"
#include "tests/online/OnlineScreensFixture.h"

namespace online::test {
namespace {

using engine::records::GameData::NotificationData;

constexpr const char* k_Popup = "/FrontEnd/OnlineLobby/NotificationPopup";
constexpr const char* k_Newsletter = "/FrontEnd/Newsletter";

class NotificationNewsletterTest : public OnlineScreensTest
{
protected:
    // The name is glued straight onto "Toggle", so "iOS" looks up ".../Panel/ToggleiOS"; a name
    // must match its scene object exactly.
    platform::ui::Toggle* Switch(const std::string& name) const
    {
        return At<platform::ui::Toggle>(std::string(k_Popup) + "/Panel/Toggle" + name);
    }
    std::string Newsletter(const std::string& part) const { return std::string(k_Newsletter) + "/" + part; }
};

TEST_F(NotificationNewsletterTest, TheSwitchesAreFilledWithoutBeingSentAndSentWhenChanged)
{
    Network::SetLogin("ada@example.test", "correct horse");
    // Each record answers the call with that one argument, the switch index, and has to be planted
    // before Setup reads it.
    m_Fake.SetRecord("NetworkGetNotificationSetting", { 0 }, NotificationData { .available = 1, .enabled = 1 });
    m_Fake.SetRecord("NetworkGetNotificationSetting", { 1 }, NotificationData { .available = 0, .enabled = 0 });
    m_Fake.SetRecord("NetworkGetNotificationSetting", { 2 }, NotificationData { .available = 0, .enabled = 1 });
    At<UIP_NotificationPopup>(k_Popup)->Setup();
    EXPECT_TRUE(m_Fake.Calls("NetworkSetNotificationSetting").empty()) << "filling sends nothing";
    EXPECT_EQ(TextAt(std::string(k_Popup) + "/Panel/Email"), "ada@example.test");
    // Rows follow the indices 0 to 2. Android (available 0, enabled 1) is the telling one: it
    // stays shown and on but cannot be used, whereas iOS with both at 0 is hidden.
    const struct
    {
        const char* name;
        bool bOn;
        bool bShown;
        bool bUsable;
    } cases[] = { { "E-mail", true, true, true }, { "iOS", false, false, false }, { "Android", true, true, false } };
    for (const auto& c : cases) {
        platform::ui::Toggle* toggle = Switch(c.name);
        EXPECT_EQ(toggle->IsOn(), c.bOn) << c.name;
        EXPECT_EQ(toggle->GetObject()->IsActiveSelf(), c.bShown) << c.name;
        EXPECT_EQ(toggle->GetInteractableFlag(), c.bUsable) << c.name;
    }
    Switch("E-mail")->SetIsOn(false);
    const auto sent = m_Fake.Calls("NetworkSetNotificationSetting");
    ASSERT_EQ(sent.size(), 1u);
    // The first argument is the switch index and the second its new state, 0 for off.
    EXPECT_EQ(sent[0].Int(0), 0);
    EXPECT_EQ(sent[0].Int(1), 0);
    At<UIP_NotificationPopup>(k_Popup)->SetData(5);
    EXPECT_EQ(m_Fake.Calls("NetworkSetNotificationSetting").size(), 1u) << "no switch of that index";
}

TEST_F(NotificationNewsletterTest, TheNewsletterChecksTheAddressBeforeTheConsentAndSendsWhenBothHold)
{
    // The second row fails both checks yet expects the address message, which pins the order of
    // the checks. A lone "@" is enough to pass as an address.
    const struct
    {
        const char* email;
        bool bConsent;
        const char* message;
        bool bSent;
    } cases[] = {
        { "no-at-sign", true, "Please enter a valid e-mail address.", false },
        { "no-at-sign", false, "Please enter a valid e-mail address.", false },
        { "@", false, "You must agree to the Terms of Service and Privace Policy.", false },
        { "@", true, "Newsletter request sent.", true },
    };
    for (const auto& c : cases) {
        // Entering again must also clear the consent tick left by the first row, or the third row
        // would send instead of asking for consent.
        m_Screens->GoToScene(Id::NewsletterSignup);
        ASSERT_TRUE(AwaitScreen(Id::NewsletterSignup));
        EXPECT_EQ(At<platform::ui::InputField>(Newsletter("Email"))->GetText(), "") << "emptied on entry";
        Type(Newsletter("Email"), c.email);
        if (c.bConsent)
            Click(Newsletter("Consent"));
        // Drops the calls made while entering, so the count below covers the sign-up click alone.
        m_Fake.ClearCalls();
        Click(Newsletter("SignUp"));
        EXPECT_TRUE(Shown(Newsletter("Popup"))) << c.email;
        EXPECT_EQ(TextAt(Newsletter("Popup/Panel/Text")), c.message);
        const auto sent = m_Fake.Calls("NetworkConnectNewsletter");
        ASSERT_EQ(sent.size(), c.bSent ? 1u : 0u) << c.email;
        Click(Newsletter("Popup/Panel/Button"));
        EXPECT_FALSE(Shown(Newsletter("Popup")));
        if (c.bSent) {
            EXPECT_EQ(sent[0].Text(0), c.email);
            EXPECT_EQ(TextAt(Newsletter("Popup/Panel/Title")), "Done");
            EXPECT_TRUE(StepUntil([&] { return !IsCurrent(Id::NewsletterSignup); })) << "the screen closes";
        } else {
            // Staying open cannot be awaited, so a fixed run of frames gives the screen time to
            // close wrongly.
            Frames(20);
            EXPECT_TRUE(IsCurrent(Id::NewsletterSignup)) << "an error keeps the screen";
        }
    }
}

}
}
