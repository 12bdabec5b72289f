/*
 * Covers three small map helpers: the target icon marker, the victory point marker and the flag
 * lookup. The marker tests wire up the fields by hand, then call the setters one after another on
 * the same object, so each step also checks that what the previous one showed is cleared. The flag
 * test needs no binding, just a list of names and sprites.
 */
#include "BoardFixture.h"

#include "board/MarkerTargetCountry.h"
#include "board/MarkerVictoryPoints.h"
#include "board/TempCountryManager.h"
#include "tests/platform/log/LogCapture.h"

#include <limits>

namespace board::testing {
namespace {

class MapMarkersTest : public BoardFixture
{
protected:
    // Names count from 1 to match the icon index, so "US2" sits at list position 1. Icons start
    // hidden, leaving SetTargetIcon to show one.
    std::vector<platform::scene::Handle<SceneObject>> AddIcons(SceneObject& parent, const std::string& side, int count)
    {
        std::vector<platform::scene::Handle<SceneObject>> icons;
        for (int i = 1; i <= count; ++i) {
            SceneObject* icon = parent.CreateChild(side + std::to_string(i));
            icon->SetActive(false);
            icons.emplace_back(icon);
        }
        return icons;
    }

    // The names of the icons shown, in list order.
    static std::string Shown(const MarkerTargetCountry& marker)
    {
        std::string shown;
        for (const auto* list : { &marker.m_TargetIcons_USSR, &marker.m_TargetIcons_US })
            for (const auto& icon : *list)
                if (icon && icon->IsActiveSelf())
                    shown += icon->GetName();
        return shown;
    }
};

struct TargetCase
{
    bool bUSSR;
    int32_t iconIndex;
    const char* shown;
};

TEST_F(MapMarkersTest, TargetIconReplacesTheOneShown)
{
    SceneObject* object = canvasObject->CreateChild("Target");
    auto* marker = object->AddComponent<MarkerTargetCountry>();
    marker->m_TargetIcons_USSR = AddIcons(*object, "USSR", 4);
    marker->m_TargetIcons_US = AddIcons(*object, "US", 4);
    // Each case starts from what the one before left shown.
    const TargetCase cases[] = {
        { true, 1, "USSR1" }, { false, 4, "US4" },  { true, 0, "" },  { false, 2, "US2" },
        { false, 5, "" },     { true, 3, "USSR3" }, { true, -1, "" },
    };
    // Indexes run from 1 to 4 here. 1 shows the first icon, while 0, -1 and 5 show none and still
    // clear the icon shown before, whichever side it belonged to.
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.bUSSR ? "USSR " : "US ") << c.iconIndex);
        marker->SetTargetIcon(c.bUSSR, c.iconIndex);
        EXPECT_EQ(Shown(*marker), c.shown);
    }
    // Position 1 is the icon for index 2, so the next call picks an empty handle and must show
    // nothing.
    marker->m_TargetIcons_US[1].Reset();
    marker->SetTargetIcon(false, 2);
    EXPECT_EQ(Shown(*marker), "");
}

TEST_F(MapMarkersTest, VictoryPointsShowTheGainingSide)
{
    SceneObject* object = canvasObject->CreateChild("VP");
    auto* marker = object->AddComponent<MarkerVictoryPoints>();
    SceneObject* ussrBase = object->CreateChild("USSR");
    SceneObject* usBase = object->CreateChild("US");
    marker->m_VictoryPointsBase_USSR = ussrBase;
    marker->m_VictoryPointsBase_US = usBase;
    marker->m_VictoryPointsText_USSR = ussrBase->AddComponent<platform::ui::Text>();
    marker->m_VictoryPointsText_US = usBase->AddComponent<platform::ui::Text>();

    // Negative points go to the USSR and positive ones to the US; the text drops the sign and puts
    // a plus in front, so -3 reads "+3".
    marker->SetVictoryPoints(-3);
    EXPECT_TRUE(ussrBase->IsActiveSelf());
    EXPECT_FALSE(usBase->IsActiveSelf());
    EXPECT_EQ(marker->m_VictoryPointsText_USSR->GetText(), "+3");
    marker->SetVictoryPoints(5);
    EXPECT_FALSE(ussrBase->IsActiveSelf());
    EXPECT_TRUE(usBase->IsActiveSelf());
    EXPECT_EQ(marker->m_VictoryPointsText_US->GetText(), "+5");
    // The side being hidden keeps its old text, as does the US side when the points become 0.
    EXPECT_EQ(marker->m_VictoryPointsText_USSR->GetText(), "+3");
    marker->SetVictoryPoints(0);
    EXPECT_FALSE(ussrBase->IsActiveSelf());
    EXPECT_FALSE(usBase->IsActiveSelf());
    EXPECT_EQ(marker->m_VictoryPointsText_US->GetText(), "+5");
    // The smallest int32_t has no positive counterpart in 32 bits, so the magnitude has to be
    // formed in a wider or unsigned type to read 2147483648.
    marker->SetVictoryPoints(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(marker->m_VictoryPointsText_USSR->GetText(), "+2147483648");
    marker->SetOff();
    EXPECT_FALSE(ussrBase->IsActiveSelf());
    EXPECT_FALSE(usBase->IsActiveSelf());
}

TEST_F(MapMarkersTest, FlagsAreFoundByExactDisplayName)
{
    auto* flags = scene.CreateRoot("TempCountryManager")->AddComponent<TempCountryManager>();
    auto first = std::make_shared<platform::ui::Bitmap>(2, 2);
    auto second = std::make_shared<platform::ui::Bitmap>(3, 3);
    // Two entries share a name but hold different bitmaps, so the pointer comparison below shows
    // that the first match wins.
    flags->m_Flags = { { "Spain/Portugal", platform::ui::Sprite::Whole(first) },
                       { "Spain/Portugal", platform::ui::Sprite::Whole(second) } };
    const platform::ui::Sprite* flag = flags->GetFlag("Spain/Portugal");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->bitmap, first);

    platform::test::LogCapture log;
    // The form with an underscore is an object name, not a display name, so the lookup returns
    // null and logs one error.
    EXPECT_EQ(flags->GetFlag("Spain_Portugal"), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find country with name:Spain_Portugal"));
    EXPECT_EQ(log.Count(platform::log::ELevel::Error), 1);
}

}
}
