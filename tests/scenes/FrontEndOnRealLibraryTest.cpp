/*
 * Drives the front end through its menus as a player would and checks what the labels show. One
 * test goes into a screen and back with the keyboard, then switches languages; the other measures
 * the labels in the languages offered. Both first wait for the main menu, because it appears only
 * after some frames.
 */
#include "tests/scenes/FrontEndFixture.h"
#include "tests/support/LabelsFit.h"

#include <gtest/gtest.h>

namespace scenes {
namespace {

TEST_F(FrontEndOnRealLibrary, EscapeGoesBackAndSwitchingTheLanguageRedrawsTheMenu)
{
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    EXPECT_EQ(LabelOf("/FrontEnd/MainMenu/Buttons/Rulebook"), "Rulebook");
    Click("/FrontEnd/MainMenu/Buttons/Credits");
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::CreditsScreen); }));
    // Press and release are both queued before a frame runs, so the key must work even when both
    // arrive together.
    m_Input.KeyDown(platform::input::EKey::Escape);
    m_Input.KeyUp(platform::input::EKey::Escape);
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));

    struct Case
    {
        const char* code;
        const char* rulebook;
        const char* quit;
    };
    // English comes last, so the return to the language the menu started in is tested too.
    const Case cases[] = {
        { "DE", "Regelbuch", "Beenden" }, { "ES", "Reglamento", "Salir" },     { "FR", "Livret de règles", "Quitter" },
        { "IT", "Regolamento", "Esci" },  { "NL", "Spelregels", "Afsluiten" }, { "EN", "Rulebook", "Quit" },
    };
    for (const Case& c : cases) {
        shell::LocalizationService::Instance().LocalizationLanguage(c.code);
        // No frame is stepped after the switch, so the labels must change within the call itself.
        EXPECT_EQ(LabelOf("/FrontEnd/MainMenu/Buttons/Rulebook"), c.rulebook) << c.code;
        EXPECT_EQ(LabelOf("/FrontEnd/MainMenu/Buttons/Quit"), c.quit) << c.code;
        EXPECT_EQ(m_Preferences.GetString(shell::LocalizationService::k_PreferenceKey), c.code);
    }
}

}
}

namespace scenes {
namespace {

// The front end as built, every screen of it, in each language it speaks: the longer words of some
// languages must still fit the boxes the layout gives them.
TEST_F(FrontEndOnRealLibrary, EveryLabelFitsItsBoxInEveryLanguage)
{
    ASSERT_TRUE(StepUntil([this] { return IsCurrent(Id::MainMenu); }));
    for (const char* code : { "EN", "DE", "ES", "FR", "IT", "NL" }) {
        SCOPED_TRACE(code);
        shell::LocalizationService::Instance().LocalizationLanguage(code);
        // The new texts need a fresh layout before measuring, and no Step runs here to provide it.
        platform::ui::Canvas::UpdateAllLayouts(m_World);
        // Requiring a count above 100 keeps the test from passing when hardly any labels were
        // found.
        EXPECT_GT(support::ExpectLabelsFitTheirBoxes(*Find("/FrontEnd")), 100);
    }
}

}
}
