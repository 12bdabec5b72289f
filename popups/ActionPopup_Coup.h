#pragma once

#include "engine/records/GameData.h"
#include "game/IActionPopup_Coup.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Color.h"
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
namespace motion {
class KelvorAnimationLocator;
}
namespace platform::ui {
class Button;
class Text;
}

namespace popups {

// One coup in one country. Before the roll it previews the country's influence after each face of
// the die; after the roll it shows the die, "SUCCESS!" or "FAILURE..." and the country after the
// coup, or both dice after a reroll, and the reroll choice when the library offers it. In every
// mode it says what the coup does to DEFCON. The numbers come from the library's coup record; the
// popup only works out what it shows, and answers through the offered options.
class ActionPopup_Coup : public CountryRollPopup<game::IActionPopup_Coup>
{
public:
    static constexpr int32_t k_maxDataSize = 256;
    static constexpr const char* k_TitlePrefix = "M I L I T A R Y  C O U P  I N  ";
    static constexpr platform::ui::Color k_DefconCalm { 240 / 255.0f, 240 / 255.0f, 240 / 255.0f, 1 };
    static constexpr platform::ui::Color k_DefconDanger { 248 / 255.0f, 0, 34 / 255.0f, 1 };

    // The popup's prefab in its slot, hidden.
    static ActionPopup_Coup* Build(platform::scene::SceneObject& slot);

    void UpdateDisplay(int32_t currentPlayerID, int32_t countryDefIndex, int32_t rollResult) override;
    void ShowPopupButtons(bool bIsResult, bool bDefconWarning) override;
    void HidePopupButtons() override;
    void UpdateResultDie(int32_t dieResult, bool bIsUSA, const std::string& message);
    void UpdateRerollDie(int32_t firstDie, int32_t finalDie, bool bIsUSA, const std::string& firstMessage,
                         const std::string& finalMessage);
    void Reset() override;
    void ReturnCard();

    void HandleTutorialFlags(uint32_t tutorialFlags) override;
    void OnActionButtonRoll() override;
    void OnActionButtonCommit() override;

    // The influence after a coup of the given margin: the defender's goes first, the rest is added
    // to the attacker's. {attacker, defender}.
    static std::array<int32_t, 2> InfluenceAfter(int32_t attacker, int32_t defender, int32_t margin);
    // The DEFCON line and whether the warning shows beside Roll, from the record, the attacker's
    // side and the pending DEFCON level of the player's move so far.
    struct DefconLine
    {
        std::string text;
        platform::ui::Color color;
        bool bWarning { false };
    };
    static DefconLine DescribeDefcon(const engine::records::GameData::PlayerCoupCountryState& coup, bool bAttackerUSA,
                                     bool bPhasingUSA, int32_t pendingDefcon);

    // Scene data.
    std::array<platform::scene::Handle<board::GenericInfluence>, 6> m_rolls;
    // The face above each marker, in the attacker's colour.
    std::array<platform::scene::Handle<DiceDisplay>, 6> m_previewDice;
    platform::scene::Handle<motion::KelvorAnimationLocator> m_cardLocator;
    platform::scene::Handle<platform::ui::Text> m_leftText;
    platform::scene::Handle<platform::ui::Text> m_centerText;
    platform::scene::Handle<platform::ui::Text> m_rightText;
    platform::scene::Handle<platform::scene::SceneObject> m_defcon;
    platform::scene::Handle<platform::ui::Text> m_defconText;
    platform::scene::Handle<platform::scene::SceneObject> m_rightSidePreview;
    platform::scene::Handle<platform::scene::SceneObject> m_DisplayResult;
    platform::scene::Handle<platform::scene::SceneObject> m_DisplayResultCountryLocator;
    platform::scene::Handle<DiceDisplay> m_DisplayResultDie;
    platform::scene::Handle<platform::scene::SceneObject> m_DisplayReroll;
    platform::scene::Handle<platform::scene::SceneObject> m_DisplayRerollCountryLocator;
    platform::scene::Handle<DiceDisplay> m_DisplayRerollFirstDie;
    platform::scene::Handle<DiceDisplay> m_DisplayRerollFinalDie;
    // Beside the row of Cancel, Roll (also the reroll), the DEFCON warning and Check.
    platform::scene::Handle<platform::ui::Button> m_ActionButton_Commit;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_RerollCoup;
    platform::scene::Handle<platform::scene::SceneObject> m_ActionButton_AcceptCoup;

    uint16_t GetSelectedCoupCountry() const { return m_SelectedCountry; }

private:
    void ShowCountryAfter(platform::scene::SceneObject* place,
                          const engine::records::GameData::PlayerCoupCountryState& coup, bool bAttackerUSA,
                          int32_t margin);
    void ShowPreview(const engine::records::GameData::PlayerCoupCountryState& coup, bool bAttackerUSA, int32_t base);

    DisplayCopy m_playedCard;
    // The cards that change the operations value, on their places.
    ModifyingCards m_affectingCards;
};

}
