/*
 * Turns the state of the gallery's toggles into a row of card buttons and one large card with its
 * texts. RebuildCardLists starts a routine that reads the toggles, loads the art set if it isn't
 * the loaded one, copies matching cards into the buttons and then presses the first button. The
 * routine works across several frames, so it is stopped before another starts and before the
 * screen is torn down. Templates belong to m_cards, while the buttons and the large card hold
 * copies, so the row can be cleared without loading the art again.
 */
#include "shell/UI_CardGallery.h"

#include "cards/KelvorCard.h"
#include "motion/DragObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/AutoType.h"
#include "shell/UILocalizedText.h"
#include "shell/UIP_CardGalleryButton.h"

namespace shell {

namespace {

// The flags of the toggles that are on, combined.
int32_t Flags(std::initializer_list<std::pair<bool, int32_t>> toggles)
{
    int32_t flags = 0;
    for (const auto& [bOn, flag] : toggles)
        if (bOn)
            flags |= flag;
    return flags;
}

// True for exactly one of the three lowest flags. No toggle on gives 0, and the first and third on
// give 1 | 4 = 5; both are refused.
bool IsSingleChoice(int32_t flags)
{
    return flags == 1 || flags == 2 || flags == 4;
}

void SwitchOffDrag(platform::scene::SceneObject& card)
{
    if (auto* drag = card.GetComponent<motion::DragObject>())
        drag->SetEnabled(false);
}

}

bool UI_CardGallery::IsOn(const Handle<platform::ui::Toggle>& toggle)
{
    // A toggle that is missing or gone counts as off.
    const platform::ui::Toggle* alive = toggle.Get();
    return alive && alive->IsOn();
}

void UI_CardGallery::Show(const Handle<SceneObject>& object, bool bShown)
{
    if (SceneObject* alive = object.Get())
        alive->SetActive(bShown);
}

void UI_CardGallery::Start()
{
    Show(m_historyPopup, false);
    ClearTemplates();
}

void UI_CardGallery::ClearTemplates()
{
    // Only the templates go; the card data stays. m_loadedSet isn't touched here, so a caller that
    // clears a loaded set has to put it back to -1, as OnExitMenu does.
    for (CardGalleryCard& entry : m_cards)
        entry.card.reset();
}

int UI_CardGallery::GetFilledButtonCount() const
{
    int count = 0;
    for (const auto& button : m_buttons)
        if (const UIP_CardGalleryButton* alive = button.Get(); alive && alive->GetCard())
            ++count;
    return count;
}

void UI_CardGallery::OnEnterMenu()
{
    // The flag is read inside RebuildCardLists itself, not in the routine, so it can be lowered as
    // soon as that call returns.
    m_bIgnoreAudio = true;
    Show(m_loadingScreen, true);
    ClearCardLists();
    RebuildCardLists();
    m_bIgnoreAudio = false;
}

void UI_CardGallery::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    // The routine has to stop first: if it resumed later, it would fill the buttons and templates
    // cleared below.
    StopRoutine(m_rebuild);
    ClearCardLists();
    ClearTemplates();
    m_loadedSet = -1;
    Show(m_loadingScreen, false);
}

void UI_CardGallery::RebuildCardLists()
{
    if (!m_bIgnoreAudio) {
        // The count goes up even when no audio source is set.
        ++m_rebuildSounds;
        if (m_rebuildAudio)
            m_rebuildAudio->Play();
    }
    StopRoutine(m_rebuild);
    m_rebuild = StartRoutine(RebuildCardListsAsync());
}

platform::scene::Routine UI_CardGallery::RebuildCardListsAsync()
{
    platform::log::Message("Rebuild Card List");
    int32_t set = Standard;
    int32_t period = Flags(
        { { IsOn(m_ToggleEarlyWar), EarlyWar }, { IsOn(m_ToggleMidWar), MidWar }, { IsOn(m_ToggleLateWar), LateWar } });
    int32_t faction
        = Flags({ { IsOn(m_ToggleNeutral), Neutral }, { IsOn(m_ToggleUSSR), USSR }, { IsOn(m_ToggleUSA), USA } });
    const bool bStandardArt = IsOn(m_ToggleCardDisplay);
    // The selection needs one period, one side and exactly one of the two art toggles. Anything
    // else ends here, before ClearCardLists, so the present row stays as it is.
    if (!IsSingleChoice(period) || !IsSingleChoice(faction) || bStandardArt == IsOn(m_ToggleDeluxeCardDisplay))
        co_return;

    const bool bPromo = IsOn(m_TogglePromoCardDisplay);
    const bool bOstrel = IsOn(m_ToggleOstrelDisplay);
    bool bHistoryAllowed = true;
    // Both special toggles on, or both off, leave the set at Standard.
    if (bPromo && !bOstrel) {
        set = Promo;
    } else if (bOstrel && !bPromo) {
        bHistoryAllowed = false;
        set = Ostrel;
    }
    // The groups follow the set at once, so the kind toggles show even when no kind is chosen yet.
    Show(m_ToggleGroupStandardAndPromo, set != Ostrel);
    Show(m_ToggleGroupStandardAndPromo_Factions, set != Ostrel);
    Show(m_ToggleGroupOstrel, set == Ostrel);
    if (set == Ostrel) {
        // For this set the period comes from its own two toggles and replaces the war period read
        // above. Sides aren't chosen here, so the mask becomes 1 | 2 | 4 = 7 and lets each side
        // through.
        period = Flags({ { IsOn(m_ToggleOstrel_Crisis), Crisis }, { IsOn(m_ToggleOstrel_Statecraft), Statecraft } });
        if (period != Crisis && period != Statecraft)
            co_return;
        faction = Neutral | USSR | USA;
    }

    Show(m_loadingScreen, true);
    ClearCardLists();
    co_await platform::scene::NextFrame {};

    if (AutoTypeRich* caption = m_lowerText.Get()) {
        if (set == Promo)
            caption->SetMessage("PROMO CARDS");
        else if (set == Ostrel)
            caption->SetMessage("OSTREL CARDS");
        else
            caption->SetMessage(std::string(period == EarlyWar     ? "EARLY"
                                                : period == MidWar ? "MID"
                                                                   : "LATE")
                                + " WAR CARDS");
    }

    const int32_t wanted = bStandardArt ? 0 : 1;
    if (m_loadedSet != wanted) {
        // Until every template of the set is in, the list holds no complete set.
        m_loadedSet = -1;
        const std::string path = bStandardArt ? k_StandardPath : k_DeluxePath;
        for (CardGalleryCard& entry : m_cards) {
            entry.card = m_templates ? m_templates->Create(path + entry.m_cardFileName) : nullptr;
            // One template is created per frame, which spreads the loading out and gives
            // StopRoutine a point to take hold.
            co_await platform::scene::NextFrame {};
        }
        m_loadedSet = wanted;
        platform::log::Message("Loaded path: {}", path);
    } else {
        co_await platform::scene::NextFrame {};
    }

    size_t filled = 0;
    for (size_t k = 0; k < m_cards.size(); ++k) {
        const CardGalleryCard& entry = m_cards[k];
        // All three masks have to overlap. With MidWar chosen, 2 & 1 is 0 and drops an early war
        // card, while an entry whose cardset is 3 appears under both Standard and Promo.
        if (!(faction & entry.faction) || !(period & entry.period) || !(entry.cardset & set))
            continue;
        std::unique_ptr<SceneObject> card = cards::KelvorCard::CreateFromPrefab(entry.card.get());
        if (!card)
            continue;
        // Tested only once a further matching card exists, so a selection that fits the row
        // exactly gives no warning.
        if (filled >= m_buttons.size()) {
            platform::log::Warning("UI_CardGallery: {} buttons are too few for this selection", m_buttons.size());
            break;
        }
        UIP_CardGalleryButton* button = m_buttons[filled].Get();
        if (!button)
            continue;
        ++filled;
        button->GetObject()->SetActive(true);
        SwitchOffDrag(*card);
        // The button receives the card's place in m_cards, not its place in the row: the third
        // button may hold entry 40. Pressing it uses that number to find the texts.
        button->SetCard(std::move(card), static_cast<int>(k));
    }

    if (filled == 0)
        bHistoryAllowed = false;
    if (platform::ui::Toggle* history = m_ToggleHistoryDisplay.Get())
        history->GetObject()->SetActive(bHistoryAllowed);
    Show(m_ToggleHistoryDisplayShadow, bHistoryAllowed);
    co_await platform::scene::NextFrame {};

    // Shows the first card of the new row. With an empty row the call returns at once, and the
    // info panel stays hidden as ClearCardLists left it.
    OnCardGalleryButtonPressed(0);
    Show(m_loadingScreen, false);
}

void UI_CardGallery::ClearCardLists()
{
    // History is closed while the large card still exists, because OnHistoryButtonPressed returns
    // early without one and would leave m_bDisplayingHistory set. The toggle is switched off
    // silently beforehand, since that method reads its state.
    if (m_bDisplayingHistory) {
        if (platform::ui::Toggle* history = m_ToggleHistoryDisplay.Get())
            history->SetIsOnWithoutNotify(false);
        OnHistoryButtonPressed();
    }
    for (const auto& handle : m_buttons) {
        UIP_CardGalleryButton* button = handle.Get();
        if (!button)
            continue;
        button->ReleaseCard();
        Show(button->m_Fade, true);
        button->GetObject()->SetActive(false);
    }
    if (cards::KelvorCard* large = m_fullCard.Get())
        large->GetObject()->DestroyImmediate();
    m_fullCard = {};
    m_DisplayingCardIndex = -1;
    Show(m_infoPanel, false);
}

void UI_CardGallery::OnCardGalleryButtonPressed(int index)
{
    // The index is a position in the row. Both checks come before any change, so pressing an empty
    // button leaves the shown card alone.
    if (index < 0 || static_cast<size_t>(index) >= m_buttons.size())
        return;
    UIP_CardGalleryButton* pressed = m_buttons[static_cast<size_t>(index)].Get();
    if (!pressed || !pressed->GetCard())
        return;
    for (const auto& handle : m_buttons)
        if (UIP_CardGalleryButton* button = handle.Get())
            Show(button->m_Fade, true);
    if (cards::KelvorCard* large = m_fullCard.Get())
        large->GetObject()->DestroyImmediate();
    m_fullCard = {};
    Show(pressed->m_Fade, false);
    m_DisplayingCardIndex = pressed->GetIndex();
    const CardGalleryCard& entry = m_cards[static_cast<size_t>(m_DisplayingCardIndex)];
    if (platform::ui::Text* title = m_historyPopupTitle.Get())
        title->SetText(entry.m_cardName);
    if (platform::ui::Text* text = m_historyPopupText.Get())
        if (auto* localized = text->GetObject()->GetComponent<UILocalizedText>())
            localized->KeyText(entry.m_history);
    if (platform::ui::ScrollView* scroll = m_historyScroll.Get())
        scroll->SetVerticalNormalizedPosition(1);
    if (platform::ui::Text* title = m_infoTitle.Get())
        title->SetText(entry.m_cardName);
    if (UILocalizedText* details = m_infoDetails.Get())
        details->KeyText(entry.m_details);
    if (UILocalizedText* event = m_infoEvent.Get())
        event->KeyText(entry.m_event);
    Show(m_infoPanel, true);

    SceneObject* locator = m_cardLocator.Get();
    // The large card is a copy of the button's card, which stays in the row. If there is no
    // locator or no copy, the texts above are already updated and only the large card is absent.
    std::unique_ptr<SceneObject> copy = cards::KelvorCard::CreateFromPrefab(pressed->GetCard()->GetObject());
    if (!locator || !copy)
        return;
    SwitchOffDrag(*copy);
    // The locator takes ownership of the copy; the raw pointer and m_fullCard merely refer to it.
    SceneObject* large = locator->AdoptChild(std::move(copy));
    large->SetLocalPosition({ 0, 0, 0 });
    large->SetLocalScale({ 1, 1, 1 });
    m_fullCard = large->GetComponent<cards::KelvorCard>();
    if (cards::KelvorCard* card = m_fullCard.Get())
        SetCardDisplay(*card);
    // With the history open, a newly chosen card is prepared but stays hidden behind its text
    // until the history is closed.
    large->SetActive(!m_bDisplayingHistory);
}

void UI_CardGallery::SetCardDisplay(cards::KelvorCard& card)
{
    const SceneObject* ostrel = m_ToggleGroupOstrel.Get();
    // The toggle alone isn't enough, as it can stay on while its group is hidden for another set.
    const bool bCrisis = IsOn(m_ToggleOstrel_Crisis) && ostrel && ostrel->IsActiveSelf();
    const float scale = bCrisis ? m_cardScaleCrisisCard : m_cardScale;
    // The component is enabled just for the display call and disabled again at the end. The scale
    // matters only for the full card; the other three modes don't take it.
    card.SetEnabled(true);
    switch (m_DisplayMode) {
    case 1:
        card.ShowHalfCard(-1);
        break;
    case 2:
        card.ShowDoubleHalfCard(-1);
        break;
    case 3:
        card.ShowIcon(-1);
        break;
    default:
        card.ShowFullCard(scale);
        break;
    }
    card.SetEnabled(false);
}

void UI_CardGallery::DisplayTypeButtonPressed()
{
    // Steps through 0, 1, 2, 3 and back, as (3 + 1) % 4 is 0. The mode is kept, so cards pressed
    // later appear in it too.
    m_DisplayMode = (m_DisplayMode + 1) % 4;
    if (cards::KelvorCard* large = m_fullCard.Get())
        SetCardDisplay(*large);
}

void UI_CardGallery::OnHistoryButtonPressed()
{
    platform::ui::Toggle* toggle = m_ToggleHistoryDisplay.Get();
    cards::KelvorCard* large = m_fullCard.Get();
    if (!large) {
        // Without a large card there is no history to show, so the toggle is put back without
        // notification, which would otherwise call in here again.
        if (toggle)
            toggle->SetIsOnWithoutNotify(false);
        return;
    }
    m_bDisplayingHistory = toggle && toggle->IsOn();
    Show(m_historyPopup, m_bDisplayingHistory);
    // Popup and large card take turns: showing one hides the other.
    large->GetObject()->SetActive(!m_bDisplayingHistory);
}

}
