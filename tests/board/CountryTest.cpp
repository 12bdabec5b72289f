/*
 * Drives country widgets and the superpower boxes in a small scene, then checks what they show and
 * what they ask of the controller. Widgets are added first and bound with Country::Create
 * afterwards where an id or neighbours matter, because binding looks countries up in the scene.
 * Input arrives as direct calls or simulated pointer events. The controller is the shared state: a
 * test fills in the options on offer and reads back the decisions opened and the options selected.
 * The boxes read the phasing player from that same controller when a frame runs.
 */
#include "BoardFixture.h"

#include "board/Country_SuperpowerHighlight.h"
#include "platform/anim/AnimatorController.h"
#include "tests/platform/log/LogCapture.h"

namespace board::testing {
namespace {

// What one side's marker shows on a country: nothing, or its number in base or control style.
std::string MarkerState(const GenericInfluence& marker, bool bUSSR)
{
    const auto& base = bUSSR ? marker.m_USSRInfluenceBase : marker.m_USInfluenceBase;
    const auto& control = bUSSR ? marker.m_USSRInfluenceControl : marker.m_USInfluenceControl;
    // The number is read from the base text even when the control token is the one shown. That
    // works because an operation which sets a side's number writes it to both of its texts, as
    // GenericInfluenceTest checks.
    const auto& text = bUSSR ? marker.m_USSRInfluenceBaseText : marker.m_USInfluenceBaseText;
    // Base and control exclude each other, so both at once gets a string that no expected value
    // matches and the comparison fails.
    if (base->IsActiveSelf() && control->IsActiveSelf())
        return "both";
    if (base->IsActiveSelf())
        return "base " + text->GetText();
    if (control->IsActiveSelf())
        return "control " + text->GetText();
    return "hidden";
}

class CountryTest : public BoardFixture
{
protected:
    static std::string USSRShown(const Country& country) { return MarkerState(*country.m_USSRInfluenceDisplay, true); }
    static std::string USShown(const Country& country) { return MarkerState(*country.m_USInfluenceDisplay, false); }
};

// One row: the stability and raw influence passed in, the numbers the country should keep, and the
// marker text for each side. The stored numbers differ from the raw ones when the input is
// negative.
struct ControlCase
{
    int32_t stability;
    int32_t ussr;
    int32_t us;
    int32_t storedUSSR;
    int32_t storedUS;
    const char* ussrShown;
    const char* usShown;
};

TEST_F(CountryTest, InfluenceShowsEachSideInBaseOrControlStyle)
{
    // A side is in control when its lead over the other is at least the stability. With stability
    // 3, 5 against 2 leads by 3 and shows "control 5", while 5 against 3 leads by 2 and stays
    // "base 5". In the row with -3 the USSR is stored as 0, so the US lead is 2, not 5, and still
    // meets stability 2. A side at 0 shows nothing.
    const ControlCase cases[] = {
        { 3, 5, 2, 5, 2, "control 5", "base 2" },  { 3, 5, 3, 5, 3, "base 5", "base 3" },
        { 2, 2, 0, 2, 0, "control 2", "hidden" },  { 2, 0, 0, 0, 0, "hidden", "hidden" },
        { 2, -3, 2, 0, 2, "hidden", "control 2" }, { 4, 1, 6, 1, 6, "base 1", "control 6" },
        { 1, 0, 1, 0, 1, "hidden", "control 1" },
    };
    // The same widget serves all rows, so each row also checks that tokens left on by the previous
    // one are switched off, as when "control 5" turns into "base 5".
    Country* country = AddCountry(ECountry::FRANCE);
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stability " << c.stability << ", " << c.ussr << " : " << c.us);
        country->SetStabilityValue(c.stability);
        country->SetInfluence(c.ussr, c.us);
        EXPECT_EQ(country->USSRInfluence(), c.storedUSSR);
        EXPECT_EQ(country->USInfluence(), c.storedUS);
        EXPECT_EQ(USSRShown(*country), c.ussrShown);
        EXPECT_EQ(USShown(*country), c.usShown);
    }
}

TEST_F(CountryTest, StabilityChangeRestylesWithoutNewInfluence)
{
    Country* country = AddCountry(ECountry::FRANCE);
    country->SetStabilityValue(3);
    country->SetInfluence(4, 2);
    EXPECT_EQ(USSRShown(*country), "base 4");
    // The lead stays 4 - 2 = 2. It is short of stability 3 but meets stability 2, so the marker
    // has to be restyled by the stability setter itself, with no second SetInfluence call.
    country->SetStabilityValue(2);
    EXPECT_EQ(USSRShown(*country), "control 4");
    EXPECT_EQ(country->m_StabilityText->GetText(), "2");
    EXPECT_EQ(country->GetStabilityValue(), 2);
}

TEST_F(CountryTest, BattlegroundHeaderFollowsTheFlag)
{
    Country* country = AddCountry(ECountry::CANADA);
    // This country is not bound with Create, so the header starts hidden and the flag set below is
    // what turns it on.
    EXPECT_FALSE(country->m_BattlegroundHeader->IsActiveSelf());
    country->SetBattleground(true);
    EXPECT_TRUE(country->m_BattlegroundHeader->IsActiveSelf());
    EXPECT_TRUE(country->IsBattleground());
}

TEST_F(CountryTest, CreateBindsRenamesAndLinksNeighboursInTableOrder)
{
    // France's neighbours: UK (bound before it), West Germany, Spain/Portugal, Italy (bound
    // after it) and Algeria, which this scene lacks.
    for (ECountry id :
         { ECountry::UK, ECountry::FRANCE, ECountry::SPAINPORTUGAL, ECountry::ITALY, ECountry::WESTGERMANY })
        AddCountry(id);
    // Checked before binding: the label has a slash and a line break, while the bound object ends
    // up named "Spain_Portugal". A slash separates levels in the paths given to Find.
    EXPECT_EQ(world.Find("/MapCanvas/Map/GameMap/CountryWidgets/Europe/Country_SpainPortugal01")
                  ->GetComponent<Country>()
                  ->m_NameText->GetText(),
              "Spain/\nPortugal");
    // The capture has to exist before the loop, since the error for Algeria is logged while
    // binding.
    platform::test::LogCapture log;
    for (ECountry id : { ECountry::UK, ECountry::FRANCE, ECountry::SPAINPORTUGAL, ECountry::ITALY,
                         ECountry::WESTGERMANY, ECountry::ALGERIA }) {
        SceneObject* bound = Country::Create(world, static_cast<int32_t>(id));
        // Comparing the two conditions demands null for Algeria and a bound object for every other
        // id in the list.
        EXPECT_EQ(bound == nullptr, id == ECountry::ALGERIA);
    }
    EXPECT_TRUE(log.Contains("ERROR: Couldn't find country Country_Algeria01"));

    SceneObject* france = world.Find("/MapCanvas/Map/GameMap/CountryWidgets/Europe/France");
    ASSERT_NE(france, nullptr);
    // Binding renames the widget in place, so the old path must stop resolving. If it still did,
    // there would be two objects for one country.
    EXPECT_EQ(world.Find("/MapCanvas/Map/GameMap/CountryWidgets/Europe/Country_France01"), nullptr);
    const Country* country = france->GetComponent<Country>();
    // The test sets no stability or battleground flag of its own, so these values show what Create
    // filled in.
    EXPECT_EQ(country->DefinitionIndex(), 10);
    EXPECT_EQ(country->GetStabilityValue(), 3);
    EXPECT_TRUE(country->IsBattleground());
    EXPECT_EQ(country->m_StabilityText->GetText(), "3");
    std::vector<std::string> neighbours;
    // The expected order is not the binding order, where West Germany came last; it is the order
    // of the neighbour table. Algeria is left out altogether, with no null entry in the list, so
    // the loop can dereference each neighbour.
    for (const auto& neighbour : country->GetAdjacentCountries())
        neighbours.push_back(neighbour->GetObject()->GetName());
    // Those bound after France were found by their widget names; all carry country names now.
    EXPECT_EQ(neighbours, (std::vector<std::string> { "UK", "West Germany", "Spain_Portugal", "Italy" }));
}

TEST_F(CountryTest, SelectableStateLightsTheGlowAndGatesTheTap)
{
    Country* country = AddCountry(ECountry::CUBA, { 0, 0 });
    Country::Create(world, static_cast<int32_t>(ECountry::CUBA));
    // Option 74 is Cuba's and stays on offer for the whole test, so the selectable state alone
    // decides whether a tap gets through.
    controller->offered = { { 74, SelectionHint::PLACE_INFLUENCE_COUNTRY } };
    const Vector2 at = CentreOf(*country->GetObject());

    Click(at);
    EXPECT_FALSE(country->m_goGlow->IsActiveSelf());
    EXPECT_TRUE(controller->selected.empty());
    // Calling the handler directly skips the pointer route, which shows that SelectCountry checks
    // the selectable state too.
    country->SelectCountry();
    EXPECT_TRUE(controller->selected.empty());

    country->SetSelectable(true);
    EXPECT_TRUE(country->m_goGlow->IsActiveSelf());
    Click(at);
    EXPECT_EQ(controller->selected, std::vector<int32_t> { 74 });

    country->SetSelectable(false);
    EXPECT_FALSE(country->m_goGlow->IsActiveSelf());
    Click(at);
    // The record is not cleared after the accepted tap, so a size still at 1 means this last tap
    // added nothing.
    EXPECT_EQ(controller->selected.size(), 1u);
}

// One tap: the hints offered for the country, whether a popup blocks the board, and the expected
// outcome. An empty "opened" means that no decision popup may open.
struct TapCase
{
    const char* name;
    std::vector<SelectionHint> hints;
    bool bBlocked;
    std::optional<ECountryDecision> opened;
    bool bSelected;
    int tutorialSteps;
};

TEST_F(CountryTest, TapOpensTheDecisionOrSelectsTheOption)
{
    using H = SelectionHint;
    // Placing influence selects the option immediately, opens no decision and ignores the block.
    // Coup, realignment and war open a decision instead, select nothing yet and advance the
    // tutorial by one step; the blocked coup row does none of this. Coup wins although realignment
    // is listed first, so priority does not follow the order of the hints.
    // OPERATIONS_INFLUENCE_COUNTRY leads to no decision, and the realignment hint after it is
    // still found.
    const TapCase cases[] = {
        { "influence selects at once", { H::PLACE_INFLUENCE_COUNTRY }, false, std::nullopt, true, 0 },
        { "influence selects even under a popup", { H::PLACE_INFLUENCE_COUNTRY }, true, std::nullopt, true, 0 },
        { "coup before realignment",
          { H::SELECT_REALIGNMENT_COUNTRY, H::SELECT_COUP_COUNTRY },
          false,
          ECountryDecision::COUP,
          false,
          1 },
        { "realignment",
          { H::OPERATIONS_INFLUENCE_COUNTRY, H::SELECT_REALIGNMENT_COUNTRY },
          false,
          ECountryDecision::REALIGN,
          false,
          1 },
        { "war", { H::SELECT_WAR_COUNTRY }, false, ECountryDecision::WAR, false, 1 },
        { "coup under a popup does nothing", { H::SELECT_COUP_COUNTRY }, true, std::nullopt, false, 0 },
        { "nothing offered", {}, false, std::nullopt, false, 0 },
    };
    Country* country = AddCountry(ECountry::IRAN);
    Country::Create(world, static_cast<int32_t>(ECountry::IRAN));
    country->SetSelectable(true);
    const Vector2 at = CentreOf(*country->GetObject());
    double time = 0;
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        controller->offered.clear();
        // Options of another country never reach this one.
        controller->offered.emplace_back(29, SelectionHint::SELECT_COUP_COUNTRY);
        for (SelectionHint hint : c.hints)
            controller->offered.emplace_back(30, hint);
        controller->bBlocked = c.bBlocked;
        // The controller keeps adding to its records, so they are emptied for each row; otherwise
        // the size check below would count earlier rows.
        controller->opened.clear();
        controller->selected.clear();
        controller->tutorialSteps = 0;
        // Every click lands on the same point, so the clock moves on by 10 to keep each one well
        // apart from the last.
        time += 10;
        input.SetTime(time);
        Click(at);
        if (c.opened) {
            // An assertion that stops the test, because the next lines index the first entry.
            ASSERT_EQ(controller->opened.size(), 1u);
            EXPECT_EQ(controller->opened[0].first, *c.opened);
            EXPECT_EQ(controller->opened[0].second, 30);
        } else {
            EXPECT_TRUE(controller->opened.empty());
        }
        EXPECT_EQ(controller->selected, c.bSelected ? std::vector<int32_t> { 30 } : std::vector<int32_t> {});
        EXPECT_EQ(controller->tutorialSteps, c.tutorialSteps);
    }
}

TEST_F(CountryTest, PressLightsTheNeighboursUntilReleaseOrExit)
{
    Country* poland = AddCountry(ECountry::POLAND, { -200, 0 });
    Country* eastGermany = AddCountry(ECountry::EASTGERMANY, { 0, 0 });
    Country* czechoslovakia = AddCountry(ECountry::CZECHOSLOVAKIA, { 200, 0 });
    // All three are in the scene before any is bound, so Poland can find both neighbours.
    for (ECountry id : { ECountry::POLAND, ECountry::EASTGERMANY, ECountry::CZECHOSLOVAKIA })
        Country::Create(world, static_cast<int32_t>(id));
    poland->SetSelectable(true);
    const Vector2 at = CentreOf(*poland->GetObject());

    input.MouseMove(at);
    input.MouseDown(at);
    Process();
    EXPECT_TRUE(eastGermany->m_adjacentGlow->IsActiveSelf());
    EXPECT_TRUE(czechoslovakia->m_adjacentGlow->IsActiveSelf());
    // The pressed country does not light its own neighbour glow.
    EXPECT_FALSE(poland->m_adjacentGlow->IsActiveSelf());
    input.MouseUp(at);
    Process();
    EXPECT_FALSE(eastGermany->m_adjacentGlow->IsActiveSelf());

    // The press handler is called directly while the pointer still rests on Poland. No button is
    // held, so the move away tests the exit path apart from the release.
    poland->HandleStart();
    input.MouseMove({ 790, 590 });
    Process();
    EXPECT_FALSE(czechoslovakia->m_adjacentGlow->IsActiveSelf());

    // A country that cannot be selected takes no press.
    poland->SetSelectable(false);
    input.MouseMove(at);
    input.MouseDown(at);
    Process();
    EXPECT_FALSE(eastGermany->m_adjacentGlow->IsActiveSelf());
}

TEST_F(CountryTest, DisplayCopyCarriesTheValuesAndIgnoresTaps)
{
    Country* live = AddCountry(ECountry::ANGOLA, { 150, 100 });
    AddCountry(ECountry::ZAIRE, { -150, 100 });
    Country::Create(world, static_cast<int32_t>(ECountry::ZAIRE));
    Country::Create(world, static_cast<int32_t>(ECountry::ANGOLA));
    live->SetStabilityValue(2);
    live->SetInfluence(3, 1);
    // The live widget is selectable and its option is on offer, so the dark glow and ignored taps
    // below come from the copy itself.
    live->SetSelectable(true);
    controller->offered = { { 58, SelectionHint::PLACE_INFLUENCE_COUNTRY } };

    // Cuba was never added to this scene, so there is no widget to copy and the result is null.
    EXPECT_EQ(Country::CreateTemporaryCountry(world, static_cast<int32_t>(ECountry::CUBA)), nullptr);
    std::unique_ptr<SceneObject> copyObject
        = Country::CreateTemporaryCountry(world, static_cast<int32_t>(ECountry::ANGOLA));
    ASSERT_NE(copyObject, nullptr);
    Country* copy = copyObject->GetComponent<Country>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->DefinitionIndex(), 58);
    EXPECT_EQ(copy->GetStabilityValue(), 2);
    EXPECT_TRUE(copy->IsBattleground());
    // The copy repeats the live display: a lead of 3 - 1 = 2 meets stability 2, so the USSR is in
    // control.
    EXPECT_EQ(USSRShown(*copy), "control 3");
    EXPECT_EQ(USShown(*copy), "base 1");
    EXPECT_FALSE(copy->m_goGlow->IsActiveSelf());
    EXPECT_FALSE(copy->IsColliderEnabled());
    EXPECT_TRUE(copy->GetAdjacentCountries().empty());
    // The live widget stands at an offset, but the copy's position is reset so that its new parent
    // decides where it appears.
    EXPECT_EQ(copyObject->LocalTransform().localPosition, Vector3 {});

    // Ownership passes from the unique_ptr to the canvas. The raw "copy" pointer stays usable
    // because the object itself is moved, not rebuilt. Layout must then run before the click point
    // is worked out.
    SceneObject* shown = canvasObject->AdoptChild(std::move(copyObject));
    Layout();
    copy->SelectCountry();
    Click(CentreOf(*shown));
    EXPECT_TRUE(controller->selected.empty());
    // The live widget is untouched by changes to its copy.
    copy->SetInfluence(0, 5);
    EXPECT_EQ(USShown(*live), "base 1");
    EXPECT_TRUE(live->IsColliderEnabled());
}

TEST_F(CountryTest, DecisionPriorityIgnoresOtherHints)
{
    using H = SelectionHint;
    // Three calls fix the whole order: realignment beats war, coup beats war, and hints that stand
    // for no decision give an empty result.
    EXPECT_EQ(Country::GetDecision(std::vector<H> { H::SELECT_WAR_COUNTRY, H::SELECT_REALIGNMENT_COUNTRY }),
              ECountryDecision::REALIGN);
    EXPECT_EQ(Country::GetDecision(std::vector<H> { H::SELECT_WAR_COUNTRY, H::SELECT_COUP_COUNTRY }),
              ECountryDecision::COUP);
    EXPECT_EQ(Country::GetDecision(std::vector<H> { H::PLACE_INFLUENCE_COUNTRY, H::SELECT_COUP_ACCEPT }), std::nullopt);
}

// Builds boxes by hand, each with its own animator, and lets the fixture's frames run them.
class SuperpowerHighlightTest : public BoardFixture
{
protected:
    Country_SuperpowerHighlight* AddBox(const std::string& name, bool bUSA)
    {
        SceneObject* object = canvasObject->CreateChild(name);
        auto* animator = object->AddComponent<platform::anim::Animator>();
        platform::anim::AnimatorController::Desc desc;
        // The box reports its state through this Bool parameter, so the controller must declare
        // it; the single state gives the animator something to rest in.
        desc.parameters = { { Country_SuperpowerHighlight::k_IsOnParameter, platform::anim::EParameterType::Bool } };
        desc.states = { { "Idle" } };
        animator->SetController(platform::anim::AnimatorController::Create(desc));
        auto* box = object->AddComponent<Country_SuperpowerHighlight>();
        box->m_animator = animator;
        box->m_bIsUSA = bUSA;
        return box;
    }
};

TEST_F(SuperpowerHighlightTest, BoxesLightForThePhasingSide)
{
    Country_SuperpowerHighlight* usa = AddBox("USA", true);
    Country_SuperpowerHighlight* ussr = AddBox("USSR", false);
    // Starts one box lit, so that "left alone" can be told apart from "switched off" in the next
    // frame.
    usa->m_animator->SetBool(Country_SuperpowerHighlight::k_IsOnParameter, true);
    Frames(1);
    // No state mirror yet: the boxes keep what they show.
    EXPECT_TRUE(usa->m_animator->GetBool(Country_SuperpowerHighlight::k_IsOnParameter));
    // Player 1 is the USSR and player 2 the US: the box whose side matches lights up and the other
    // goes dark in the same frame.
    controller->phasingPlayer = 1;
    Frames(1);
    EXPECT_FALSE(usa->m_animator->GetBool(Country_SuperpowerHighlight::k_IsOnParameter));
    EXPECT_TRUE(ussr->m_animator->GetBool(Country_SuperpowerHighlight::k_IsOnParameter));
    controller->phasingPlayer = 2;
    Frames(1);
    EXPECT_TRUE(usa->m_animator->GetBool(Country_SuperpowerHighlight::k_IsOnParameter));
    EXPECT_FALSE(ussr->m_animator->GetBool(Country_SuperpowerHighlight::k_IsOnParameter));
}

TEST_F(SuperpowerHighlightTest, EnterAndExitClearTheNeighbourGlows)
{
    Country* japan = AddCountry(ECountry::JAPAN);
    Country_SuperpowerHighlight* usa = AddBox("USA", true);
    // The null entry checks that both handlers skip a neighbour which is not there.
    usa->m_adjacentCountries = { japan, nullptr };
    japan->m_adjacentGlow->SetActive(true);
    usa->HandleEnter();
    EXPECT_FALSE(japan->m_adjacentGlow->IsActiveSelf());
    // Lit again by hand, since HandleEnter has already cleared it and HandleExit would otherwise
    // have nothing to prove.
    japan->m_adjacentGlow->SetActive(true);
    usa->HandleExit();
    EXPECT_FALSE(japan->m_adjacentGlow->IsActiveSelf());
}

}
}
