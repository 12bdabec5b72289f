/*
 * Checks which of a marker's five tokens each operation shows, which numbers it stores and which
 * texts it rewrites. Every row starts from a fresh marker in a deliberately mixed state, so a part
 * the operation leaves alone can be told from one it sets. Two further tests cover a marker
 * without a zero token and a cloned marker, which must work on its own tokens and not on the
 * template's.
 */
#include "BoardFixture.h"

#include "board/GenericInfluence.h"

#include <functional>

namespace board::testing {
namespace {

// Shown (S) or hidden (H) for USSR base, USSR control, US base, US control and zero, in order.
struct InfluenceCase
{
    const char* name;
    // Runs the one call under test on the prepared marker.
    std::function<void(GenericInfluence&)> operation;
    int32_t storedUSSR;
    int32_t storedUS;
    const char* shown;
    // Expected in both the base and control text of that side; "9" means the text was not written.
    const char* ussrText;
    const char* usText;
};

class GenericInfluenceTest : public BoardFixture
{
protected:
    // Every token shown with "9" and stored numbers (6, 7): "unchanged" is then visible.
    GenericInfluence* MakeMarker(bool bWithZero = true)
    {
        GenericInfluence* marker = CountryWidgetBuilder::BuildInfluenceMarker(*canvasObject, "Marker", {});
        // The list holds pointers to the marker's own handles, so the loops work on the members
        // themselves.
        for (auto* token : { &marker->m_USSRInfluenceBase, &marker->m_USSRInfluenceControl, &marker->m_USInfluenceBase,
                             &marker->m_USInfluenceControl, &marker->m_ZeroInfluence })
            (*token)->SetActive(true);
        for (auto* text : { &marker->m_USSRInfluenceBaseText, &marker->m_USSRInfluenceControlText,
                            &marker->m_USInfluenceBaseText, &marker->m_USInfluenceControlText })
            (*text)->SetText("9");
        marker->m_USSRInfluence = 6;
        marker->m_USInfluence = 7;
        // Empties the handle only; the token object stays in the scene but the marker can no
        // longer reach it.
        if (!bWithZero)
            marker->m_ZeroInfluence.Reset();
        return marker;
    }

    static std::string Shown(const GenericInfluence& marker)
    {
        std::string shown;
        for (const auto* token : { &marker.m_USSRInfluenceBase, &marker.m_USSRInfluenceControl,
                                   &marker.m_USInfluenceBase, &marker.m_USInfluenceControl, &marker.m_ZeroInfluence })
            shown += (*token && (*token)->IsActiveSelf()) ? 'S' : 'H';
        return shown;
    }
};

TEST_F(GenericInfluenceTest, EachOperationSetsTheTokensOfItsRow)
{
    // The "only" operations change the tokens of one side: USSR 3 in base style gives "SHSSS",
    // with the US tokens and zero still on, yet the stored US number drops from 7 to 0. There a
    // value of 0 or less hides the side and keeps its text. The result operations hide everything
    // else and show their number even at 0 or -1.
    const InfluenceCase cases[] = {
        { "USSR only, base", [](GenericInfluence& m) { m.SetInfluenceUSSROnly(3, false); }, 3, 0, "SHSSS", "3", "9" },
        { "USSR only, control", [](GenericInfluence& m) { m.SetInfluenceUSSROnly(3, true); }, 3, 0, "HSSSS", "3", "9" },
        { "USSR only, zero hides and keeps the text", [](GenericInfluence& m) { m.SetInfluenceUSSROnly(0, false); }, 0,
          0, "HHSSS", "9", "9" },
        { "USSR only, negative hides", [](GenericInfluence& m) { m.SetInfluenceUSSROnly(-2, true); }, -2, 0, "HHSSS",
          "9", "9" },
        { "US only, base", [](GenericInfluence& m) { m.SetInfluenceUSAOnly(2, false); }, 0, 2, "SSSHS", "9", "2" },
        { "US only, zero hides", [](GenericInfluence& m) { m.SetInfluenceUSAOnly(0, true); }, 0, 0, "SSHHS", "9", "9" },
        { "USSR result shows zero", [](GenericInfluence& m) { m.SetInfluenceUSSR(0, false); }, 0, 0, "SHHHH", "0",
          "9" },
        { "USSR result, control", [](GenericInfluence& m) { m.SetInfluenceUSSR(4, true); }, 4, 0, "HSHHH", "4", "9" },
        { "US result, base", [](GenericInfluence& m) { m.SetInfluenceUSA(5, false); }, 0, 5, "HHSHH", "9", "5" },
        { "US result shows a negative number", [](GenericInfluence& m) { m.SetInfluenceUSA(-1, true); }, 0, -1, "HHHSH",
          "9", "-1" },
        { "zero marker", [](GenericInfluence& m) { m.SetZeroInfluence(); }, 0, 0, "HHHHS", "9", "9" },
        { "off keeps the numbers", [](GenericInfluence& m) { m.SetOff(); }, 6, 7, "HHHHH", "9", "9" },
    };
    for (const InfluenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        GenericInfluence* marker = MakeMarker();
        c.operation(*marker);
        EXPECT_EQ(marker->USSRInfluence(), c.storedUSSR);
        EXPECT_EQ(marker->USInfluence(), c.storedUS);
        EXPECT_EQ(Shown(*marker), c.shown);
        EXPECT_EQ(marker->m_USSRInfluenceBaseText->GetText(), c.ussrText);
        EXPECT_EQ(marker->m_USSRInfluenceControlText->GetText(), c.ussrText);
        EXPECT_EQ(marker->m_USInfluenceBaseText->GetText(), c.usText);
        EXPECT_EQ(marker->m_USInfluenceControlText->GetText(), c.usText);
        // Removes the marker at once, so markers do not pile up on the shared canvas.
        marker->GetObject()->DestroyImmediate();
    }
}

TEST_F(GenericInfluenceTest, MissingZeroMarkerIsSkipped)
{
    GenericInfluence* marker = MakeMarker(false);
    marker->SetZeroInfluence();
    EXPECT_EQ(Shown(*marker), "HHHHH");
    // Other operations also hide the zero token, so they too must cope with the empty handle.
    marker->SetInfluenceUSA(2, true);
    EXPECT_EQ(Shown(*marker), "HHHSH");
}

TEST_F(GenericInfluenceTest, CloneShowsOnItsOwnTokens)
{
    GenericInfluence* marker = MakeMarker();
    marker->SetInfluenceUSSR(3, false);
    std::unique_ptr<SceneObject> copy = marker->GetObject()->Clone();
    auto* copied = copy->GetComponent<GenericInfluence>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->USSRInfluence(), 3);
    // If the clone's handles still pointed at the template's tokens, this call would change the
    // template, which the last checks rule out.
    copied->SetInfluenceUSA(8, true);
    EXPECT_EQ(Shown(*copied), "HHHSH");
    EXPECT_EQ(copied->m_USInfluenceControlText->GetText(), "8");
    // The template keeps what it showed.
    EXPECT_EQ(Shown(*marker), "SHHHH");
    EXPECT_EQ(marker->m_USInfluenceControlText->GetText(), "9");
}

}
}
