#pragma once

#include "engine/records/GameData.h"
#include "game/IActionPopup_Realignment.h"
#include "platform/scene/Handle.h"
#include "popups/CountryFlags.h"
#include "popups/CountryRollPopup.h"
#include "popups/DiceDisplay.h"
#include "popups/ModifyingCards.h"
#include "popups/PopupTable.h"
#include "popups/RollButtons.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace board {
class GenericInfluence;
}
namespace platform::ui {
class Button;
class Text;
}

namespace popups {

// One realignment roll in one country: each side rolls a die and adds its modifier, and the higher
// total removes the difference from the other side's influence there, at most all of it. Before
// the roll the popup lists the outcomes with their chances over the 36 pairs of dice; after it
// shows both dice, who loses how much, and the country after. The modifiers, the adjacent
// countries behind them and the dice come from the library's realignment record.
class ActionPopup_Realignment : public CountryRollPopup<game::IActionPopup_Realignment>
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr const char* k_TitlePrefix = "R E A L I G N M E N T  I N  ";
    // Eleven differences of two dice at most, so eleven outcome rows.
    static constexpr size_t k_OutcomeRows = 11;

    // One outcome: how many of the 36 pairs give it, whether the US is the side that loses (also
    // for the outcome with no loss), and how much is lost.
    struct ProbRes
    {
        int32_t chances { 0 };
        bool bDisplayUSA { false };
        int32_t infLost { 0 };
        bool operator==(const ProbRes&) const = default;
    };
    // One outcome row on screen.
    struct ProbabilityResult
    {
        platform::scene::Handle<platform::scene::SceneObject> group;
        platform::scene::Handle<platform::ui::Text> text;
        platform::scene::Handle<board::GenericInfluence> influenceDisplay;
    };

    static ActionPopup_Realignment* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay(int32_t currentPlayerID, int32_t countryDefIndex, game::KelvorDrovik& controller) override;
    void DisplayDouble(int32_t dieResultUS, int32_t dieResultUSSR);
    void DisplaySingle(int32_t dieResult, bool bIsUSA, const std::string& message);
    static int SortProbabilities(const ProbRes& i1, const ProbRes& i2) { return i2.chances - i1.chances; }
    void Reset() override;

    void HandleTutorialFlags(uint32_t tutorialFlags) override;

    // The outcomes of a realignment, best chance first, from both modifiers and the influence
    // each side has there before it.
    static std::vector<ProbRes> Outcomes(int32_t usMod, int32_t ussrMod, int32_t usInfluence, int32_t ussrInfluence);
    // "16.7%" for 6 chances of 36.
    static std::string ChanceText(int32_t chances);

    uint16_t GetSelectedRealignCountry() const { return m_SelectedCountry; }

    // Scene data.
    std::array<ProbabilityResult, k_OutcomeRows> m_rolls;
    CountryFlags m_USAflags;
    CountryFlags m_USSRflags;
    ModifyingCards m_affectingCards;
    platform::scene::Handle<platform::ui::Text> m_leftText;
    platform::scene::Handle<platform::ui::Text> m_rightText;
    platform::scene::Handle<platform::scene::SceneObject> m_rightCountryLocator;
    platform::scene::Handle<platform::scene::SceneObject> m_rightSidePreview;
    platform::scene::Handle<platform::scene::SceneObject> m_rightSideResult;
    platform::scene::Handle<DiceDisplay> m_dice;

private:
    void ShowOutcomes(const std::vector<ProbRes>& outcomes);
    void ShowResult(game::KelvorDrovik& controller,
                    const engine::records::GameData::PlayerRealignmentCountryState& record, int32_t usMod,
                    int32_t ussrMod, bool bRealignerUSA);
};

}
