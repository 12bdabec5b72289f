/*
 * Lets a player set up and send a quick-match request, and carries the choices from one visit to
 * the next. Spread, time per player and wait are held as indices into option tables, while the
 * preference store and the request carry the table values themselves. OnEnterMenu loads the
 * choices and sets the controls, the button handlers change them, and OnExitMenu writes them back.
 * OnCreateMatchmakingButtonPressed opens the waiting dialog before it sends the request; the reply
 * arrives in NetworkEventCallback, goes through the dialog and ends in ProcessMatchmakingReply.
 */
#include "online/UI_QuickMatch.h"

#include "online/PlayerTimers.h"
#include "online/ScreenParts.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "shell/ScreenManager.h"

#include <cmath>

namespace online {

using engine::records::EAdditionalCardFlags;
using engine::records::EChooseSidesMethod;
using engine::records::EScenario;

namespace {

constexpr const char* k_SpreadKey = "matchmaking_RatingSpread";
constexpr const char* k_TimerKey = "matchmaking_Timer";
constexpr const char* k_WaitKey = "matchmaking_WaitTime";
constexpr const char* k_InfluenceKey = "matchmaking_AdditionalInfluence";
constexpr const char* k_ScenarioKey = "matchmaking_Scenario";
constexpr const char* k_SidesKey = "matchmaking_ChooseSidesMethod";

// The card-set fields and their keys; a stored value other than 0 or 1 reads as 0.
struct CardSetField
{
    const char* key;
    int32_t UI_QuickMatch::*field;
};

int32_t ZeroOrOne(int32_t value)
{
    return value == 1 ? 1 : 0;
}

// A negative lookup result becomes 0, because the callers use the index as an array subscript
// without a further check.
int32_t ClosestIndex(int32_t value, std::span<const int32_t> table)
{
    return std::max(0, PlayerTimers::GetClosestValue(value, table));
}

}

// Reads the choices first, then sets the controls from them. The three table choices are stored as
// values, not positions: index 3 of the rating spread is kept as 300, so a stored choice keeps its
// meaning if the table is rearranged. Without a store each choice takes the same fallback as a
// missing key.
void UI_QuickMatch::OnEnterMenu()
{
    const auto read = [this](const char* key, int32_t fallback) {
        return m_Preferences ? m_Preferences->GetInt(key, fallback) : fallback;
    };
    m_rankSpread = ClosestIndex(read(k_SpreadKey, s_QuickMatchRateOptions[0]), s_QuickMatchRateOptions);
    m_gameTime
        = ClosestIndex(read(k_TimerKey, PlayerTimers::s_playerTimerOptions[0]), PlayerTimers::s_playerTimerOptions);
    m_waitTime = ClosestIndex(read(k_WaitKey, s_PlayerWaitTimeOptions[0]), s_PlayerWaitTimeOptions);
    m_useOptionalCards = ZeroOrOne(read("matchmaking_UseOptionalCards", 0));
    m_usePromoPackOne = ZeroOrOne(read("matchmaking_UsePromoPackOne", 0));
    m_usePromoPackTwo = ZeroOrOne(read("matchmaking_UsePromoPackTwo", 0));
    m_useAlternateSpaceRace = ZeroOrOne(read("matchmaking_UseAlternateSpaceRace", 0));
    const int32_t scenario = read(k_ScenarioKey, 0);
    // The number is cast to EScenario later, so anything outside 0 to OSTREL falls back to 0. The
    // side method below is checked in the same way, with CREATORUS as its fallback.
    m_scenario = scenario >= 0 && scenario <= static_cast<int32_t>(EScenario::OSTREL) ? scenario : 0;
    const int32_t sides = read(k_SidesKey, static_cast<int32_t>(EChooseSidesMethod::CREATORUS));
    m_sideChooseMethod = sides >= 0 && sides <= static_cast<int32_t>(EChooseSidesMethod::BID)
        ? sides
        : static_cast<int32_t>(EChooseSidesMethod::CREATORUS);
    // Set without notification so that no change handler runs while the screen is half loaded; the
    // explicit call to OnAdditionalInfluenceChanged at the end updates the labels instead.
    if (platform::ui::Slider* slider = m_AdditionalInfluence.Get())
        slider->SetValueWithoutNotify(static_cast<float>(read(k_InfluenceKey, 0)));

    ShowLabels();
    ScreenParts::SetOn(m_optionalCards, m_useOptionalCards > 0);
    ScreenParts::SetOn(m_promoPackOne, m_usePromoPackOne > 0);
    ScreenParts::SetOn(m_promoPackTwo, m_usePromoPackTwo > 0);
    ScreenParts::SetOn(m_alternateSpaceRace, m_useAlternateSpaceRace > 0);
    // BID has no toggle among these three. When it was stored, all three are set to off and
    // BuildParameters falls back on m_sideChooseMethod.
    const auto side = static_cast<EChooseSidesMethod>(m_sideChooseMethod);
    ScreenParts::SetOn(m_Side_USA, side == EChooseSidesMethod::CREATORUS);
    ScreenParts::SetOn(m_Side_USSR, side == EChooseSidesMethod::CREATORUSSR);
    ScreenParts::SetOn(m_Side_Random, side == EChooseSidesMethod::RANDOM);
    const auto chosen = static_cast<EScenario>(m_scenario);
    ScreenParts::SetOn(m_StandardGame, chosen == EScenario::STANDARD);
    ScreenParts::SetOn(m_chineseCivilWar, chosen == EScenario::CCW);
    ScreenParts::SetOn(m_debugLateWar, chosen == EScenario::LATEWAR);
    ScreenParts::SetOn(m_ostrel, chosen == EScenario::OSTREL);

    m_messagePopup.Stop(*this);
    ScreenParts::SetOutsideText(m_userNameLabel, m_localPlayerProfile.displayName);
    ScreenParts::SetText(m_userRatingLabel, std::to_string(m_localPlayerProfile.userGameTypeStats_std.userRating));
    // These two calls come last because they read the slider and the game type toggles that were
    // set above.
    OnAdditionalInfluenceChanged();
    OnGameTypeChanged();
}

// Stores the choices for the next visit. A card toggle that the scene lacks leaves its field as it
// was loaded, so a missing control does not overwrite the stored choice with off.
void UI_QuickMatch::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    m_useOptionalCards = m_optionalCards.Get() ? ScreenParts::IsOn(m_optionalCards) : m_useOptionalCards;
    m_usePromoPackOne = m_promoPackOne.Get() ? ScreenParts::IsOn(m_promoPackOne) : m_usePromoPackOne;
    m_usePromoPackTwo = m_promoPackTwo.Get() ? ScreenParts::IsOn(m_promoPackTwo) : m_usePromoPackTwo;
    m_useAlternateSpaceRace
        = m_alternateSpaceRace.Get() ? ScreenParts::IsOn(m_alternateSpaceRace) : m_useAlternateSpaceRace;
    if (m_Preferences != nullptr) {
        m_Preferences->SetInt(k_SpreadKey, s_QuickMatchRateOptions[static_cast<std::size_t>(m_rankSpread)]);
        m_Preferences->SetInt(k_TimerKey, PlayerTimers::s_playerTimerOptions[static_cast<std::size_t>(m_gameTime)]);
        m_Preferences->SetInt(k_WaitKey, s_PlayerWaitTimeOptions[static_cast<std::size_t>(m_waitTime)]);
        m_Preferences->SetInt(k_InfluenceKey, SliderValue());
        m_Preferences->SetInt("matchmaking_UseOptionalCards", m_useOptionalCards);
        m_Preferences->SetInt("matchmaking_UsePromoPackOne", m_usePromoPackOne);
        m_Preferences->SetInt("matchmaking_UsePromoPackTwo", m_usePromoPackTwo);
        m_Preferences->SetInt("matchmaking_UseAlternateSpaceRace", m_useAlternateSpaceRace);
        m_Preferences->SetInt(k_ScenarioKey, m_scenario);
        m_Preferences->SetInt(k_SidesKey, m_sideChooseMethod);
    }
    m_messagePopup.Stop(*this);
}

// Each text table runs parallel to its value table, so one index serves both: wait index 2 shows
// "2 Hours" and sends 7200. An option added to one table needs its partner at the same place in
// the other.
void UI_QuickMatch::ShowLabels()
{
    ScreenParts::SetText(m_RankingValue, s_QuickMatchRateOptionsText[static_cast<std::size_t>(m_rankSpread)]);
    ScreenParts::SetText(m_TimerValue, PlayerTimers::s_playerTimerText[static_cast<std::size_t>(m_gameTime)]);
    ScreenParts::SetText(m_ExpireValue, s_PlayerWaitTimeText[static_cast<std::size_t>(m_waitTime)]);
}

// Steps through the options in a ring: from index 5 of the six spreads, (5 + 1) % 6 gives 0, which
// shows "Any". The wrap keeps the index valid for the unchecked subscripts elsewhere.
void UI_QuickMatch::OnRankingButtonPressed()
{
    m_rankSpread = (m_rankSpread + 1) % static_cast<int32_t>(s_QuickMatchRateOptions.size());
    ShowLabels();
}

void UI_QuickMatch::OnTimerButtonPressed()
{
    m_gameTime = (m_gameTime + 1) % static_cast<int32_t>(PlayerTimers::s_playerTimerOptions.size());
    ShowLabels();
}

void UI_QuickMatch::OnWaitTimerButtonPressed()
{
    m_waitTime = (m_waitTime + 1) % static_cast<int32_t>(s_PlayerWaitTimeOptions.size());
    ShowLabels();
}

void UI_QuickMatch::OnGameTypeChanged()
{
    // The position in this array becomes m_scenario and is later cast to EScenario, so the toggles
    // must stand in the order of the enum values.
    const Handle<Toggle>* const toggles[] = { &m_StandardGame, &m_chineseCivilWar, &m_debugLateWar, &m_ostrel };
    const int winner = ScreenParts::ShowGameType(toggles, ScreenParts::k_GameTypeTexts, m_GameTypeText,
                                                 m_GameTypePopupText, m_gameTypePopup);
    // A negative result names no winner, and the previous scenario stays in force.
    if (winner >= 0)
        m_scenario = winner;
}

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. Without a slider the influence
// is 0, for the label, the stored value and the request alike.
int32_t UI_QuickMatch::SliderValue() const
{
    const platform::ui::Slider* slider = m_AdditionalInfluence.Get();
    return slider != nullptr ? static_cast<int32_t>(std::trunc(slider->GetValue())) : 0;
}

void UI_QuickMatch::OnAdditionalInfluenceChanged()
{
    ScreenParts::ShowInfluence(SliderValue(), m_AdditionalInfluenceLabelUSA, m_AdditionalInfluenceLabelUSSR,
                               m_additionalInfluenceBaseUSA, m_additionalInfluenceBaseUSSR);
}

engine::records::GameParameters UI_QuickMatch::BuildParameters() const
{
    engine::records::GameParameters parameters;
    parameters.additionalCardFlags = static_cast<EAdditionalCardFlags>(
        ScreenParts::CardSetFlags(m_optionalCards, m_promoPackOne, m_promoPackTwo, m_alternateSpaceRace));
    // Taken from the field and not from the toggles, so it relies on OnGameTypeChanged having run
    // after the last change of game type.
    parameters.scenario = static_cast<EScenario>(m_scenario);
    // The first side toggle that is on decides. With none on, the method last loaded or sent is
    // used, which is how a stored BID gets through.
    parameters.chooseSidesMethod = ScreenParts::IsOn(m_Side_USA) ? EChooseSidesMethod::CREATORUS
        : ScreenParts::IsOn(m_Side_USSR)                         ? EChooseSidesMethod::CREATORUSSR
        : ScreenParts::IsOn(m_Side_Random)                       ? EChooseSidesMethod::RANDOM
                                                                 : static_cast<EChooseSidesMethod>(m_sideChooseMethod);
    parameters.additionalInfluence = SliderValue();
    return parameters;
}

void UI_QuickMatch::OnCreateMatchmakingButtonPressed()
{
    // The dialog opens before the request goes out, so that its reply handler is in place by the
    // time an answer can arrive.
    m_messagePopup.Open(*this, RequestWaitDialog::k_WaitTitle, k_CreatingText,
                        [this](int32_t code) { ProcessMatchmakingReply(code); });
    const engine::records::GameParameters parameters = BuildParameters();
    // OnExitMenu stores this field without looking at the side toggles, so the side that is sent
    // has to be copied into it here.
    m_sideChooseMethod = static_cast<int32_t>(parameters.chooseSidesMethod);
    m_useOptionalCards = ScreenParts::IsOn(m_optionalCards);
    m_usePromoPackOne = ScreenParts::IsOn(m_promoPackOne);
    m_usePromoPackTwo = ScreenParts::IsOn(m_promoPackTwo);
    m_useAlternateSpaceRace = ScreenParts::IsOn(m_alternateSpaceRace);
    // Sends the table values, not the indices: spread index 2 and wait index 1 go out as 200 and
    // 3600.
    Network::RequestMatchmaking(
        static_cast<uint32_t>(PlayerTimers::s_playerTimerOptions[static_cast<std::size_t>(m_gameTime)]),
        static_cast<uint32_t>(s_QuickMatchRateOptions[static_cast<std::size_t>(m_rankSpread)]),
        static_cast<uint32_t>(s_PlayerWaitTimeOptions[static_cast<std::size_t>(m_waitTime)]), parameters);
}

void UI_QuickMatch::HandleCreateCanceled()
{
    m_messagePopup.Stop(*this);
}

void UI_QuickMatch::NetworkEventCallback(EventType eventType, int32_t eventData)
{
    // The base class sees every event first; after that only the matchmaking reply concerns this
    // screen.
    UI_NetworkBase::NetworkEventCallback(eventType, eventData);
    if (eventType != EventType::Event_MatchmakingReply)
        return;
    m_messagePopup.Reply(eventData);
}

// Runs as the dialog's callback, not straight from the network event. Any result other than
// Success leaves the player on this screen with the choices intact; success pops the scene under a
// navigation name that tells the outcome.
void UI_QuickMatch::ProcessMatchmakingReply(int32_t code)
{
    static constexpr const char* k_Failures[] = { k_FailedText, k_TooManyText };
    if (m_messagePopup.ShowReply(code, k_CreatingText, k_Failures) != RequestWaitDialog::EReply::Success)
        return;
    if (shell::ScreenManager* screens = shell::ScreenManager::Instance())
        screens->PopScene(k_SuccessNavigation);
}

}
