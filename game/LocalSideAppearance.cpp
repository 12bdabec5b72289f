/*
 * Dresses the controller's scene objects for the side held in GameWorld::m_LocalPlayerSuperpower,
 * which has to be set before Apply runs. Apply goes through the trays, colorizers, chat and
 * banners and then calls RegisterLocators, which empties the animation control's locator table and
 * fills it again, so the whole pass can be repeated after a change of side. The class keeps no
 * state beyond the controller reference. Widgets and locators that are absent are skipped one by
 * one, while the controller's own object is expected to exist.
 */
#include "game/LocalSideAppearance.h"

#include "engine/KelvorLib.h"
#include "game/IActionBannerManager.h"
#include "game/KelvorDrovik.h"

namespace game {

using engine::records::EPlayer;
using platform::scene::SceneObject;

void LocalSideAppearance::RegisterCardLocator(int32_t index, int32_t id, const ObjectHandle& locator,
                                              std::optional<bool> visible)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    SceneObject* object = locator.Get();
    // Objects that the control does not accept as card locators are skipped, so the slot stays
    // unregistered rather than pointing at a place that cannot take cards.
    if (control == nullptr || object == nullptr || !control->IsCardLocator(object))
        return;
    // Without a value the locator's present visibility is left alone, which differs from passing
    // false.
    if (visible)
        control->SetVisibleToLocalPlayer(object, *visible);
    control->SetAnimationLocator(index, id, object);
}

void LocalSideAppearance::RegisterLocator(int32_t index, int32_t id, const ObjectHandle& locator)
{
    IAnimationControl* control = m_Controller.GetAnimationControl();
    // No card-locator test here: this variant serves plain places, such as those for announcements
    // and for discards from play.
    if (control != nullptr && locator)
        control->SetAnimationLocator(index, id, locator.Get());
}

void LocalSideAppearance::Apply()
{
    KelvorDrovik& kd = m_Controller;
    const EPlayer side = GameWorld::m_LocalPlayerSuperpower;
    if (IHUD_Lower* lower = kd.m_lowerHUD.Get())
        lower->SetTrayColors(side);
    // Colorize only knows US or not US, so with no side chosen the widgets keep their colours
    // instead of being painted as USSR.
    if (side != EPlayer::NONE)
        for (const auto& colorizer : kd.m_colorizers)
            if (board::ColorBySuperPower* colors = colorizer.Get())
                colors->Colorize(side == EPlayer::US);
    if (IPopup_Chat* chat = kd.m_Popup_Chat.Get(); chat != nullptr && engine::KelvorLib::GetIsOnlineGame() != 0) {
        // The US side reads slot 1 of m_PlayerID and any other side slot 0. The game world is used
        // unchecked, so an online game with a chat panel must have one by now.
        chat->m_localUsername
            = kd.ReadPlayerInfo(kd.GetGameWorld()->m_PlayerID[side == EPlayer::US ? 1 : 0]).displayName;
        chat->Recolor(side == EPlayer::US);
    }
    if (auto* banners = kd.GetObject()->GetComponent<IActionBannerManager>())
        banners->SetLocalSuperpower(side);
    RegisterLocators();
}

void LocalSideAppearance::RegisterLocators()
{
    KelvorDrovik& kd = m_Controller;
    IAnimationControl* control = kd.GetAnimationControl();
    if (control == nullptr)
        return;
    // Cleared first, so that places registered for the former side or for cards no longer in play
    // do not linger. Whatever the animations need must therefore be registered again below.
    control->RemoveAllAnimationLocators();

    const EPlayer side = GameWorld::m_LocalPlayerSuperpower;
    const int32_t L = kd.GetLocalPlayerInstanceID();
    const int32_t O = kd.GetLocalOpponentInstanceID();
    // Index 0 shows the revealed cards whoever the local player is; any other index shows them to
    // that player alone. With local index 1, the values 0 and 1 show the tray and 2 hides it.
    const bool bRevealedVisible
        = kd.m_RevealCardPlayerIndex == 0 || kd.m_RevealCardPlayerIndex == kd.GetLocalPlayerIndex();
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::HAND), L, kd.m_LocalPlayerHandTray, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::DRAWPILE), 0, kd.m_DrawPileLocator, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::DISCARD), 0, kd.m_DiscardedCardsLocator, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::REMOVED), 0, kd.m_RemovedCardsLocator, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::RESOLVING), 0, kd.m_ResolvingCardsTray, std::nullopt);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::REVEALED), 0, kd.m_RevealedCardsTray, bRevealedVisible);
    RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), 0, kd.m_AnnouncementCardLocator,
                        std::nullopt);
    // All cards in play share one locator index and are told apart by their instance ids.
    for (const GameWorld::CardInPlay& cardInPlay : kd.GetGameWorld()->GetCardsInPlay())
        RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::CARDINPLAY), cardInPlay.m_CardInPlayInstanceID,
                            cardInPlay.m_Object, std::nullopt);

    // These places come in a US and a USSR version, so they wait for a side; the shared piles and
    // trays above are registered even without one.
    if (side != EPlayer::NONE) {
        const bool bUS = side == EPlayer::US;
        RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::HEADLINE), L,
                            bUS ? kd.m_HeadlineLocatorUS : kd.m_HeadlineLocatorUSSR, true);
        // The opponent gets the other side's place, and its card is visible only once that side's
        // headline is revealed. For a local US player this is the USSR locator, governed by
        // m_RevealedHeadlineCardUSSR.
        RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::HEADLINE), O,
                            bUS ? kd.m_HeadlineLocatorUSSR : kd.m_HeadlineLocatorUS,
                            bUS ? kd.m_RevealedHeadlineCardUSSR : kd.m_RevealedHeadlineCardUS);
        RegisterCardLocator(LocatorIndex(EAnimationLocatorIndex::HAND), O,
                            bUS ? kd.m_OpponentHandLocatorUSSR : kd.m_OpponentHandLocatorUS, false);
        // Shares the ANNOUNCEMENT index with the card locator registered above under id 0; the
        // players' instance ids pick out these two.
        RegisterLocator(LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), L,
                        bUS ? kd.m_CardsInPlayAnnounceLocatorUS : kd.m_CardsInPlayAnnounceLocatorUSSR);
        RegisterLocator(LocatorIndex(EAnimationLocatorIndex::ANNOUNCEMENT), O,
                        bUS ? kd.m_CardsInPlayAnnounceLocatorUSSR : kd.m_CardsInPlayAnnounceLocatorUS);
        RegisterLocator(LocatorIndex(EAnimationLocatorIndex::INPLAYDISCARD), L,
                        bUS ? kd.m_CardsInPlayDiscardLocatorUS : kd.m_CardsInPlayDiscardLocatorUSSR);
        RegisterLocator(LocatorIndex(EAnimationLocatorIndex::INPLAYDISCARD), O,
                        bUS ? kd.m_CardsInPlayDiscardLocatorUSSR : kd.m_CardsInPlayDiscardLocatorUS);
    }
    if (ICrisisCardResultPanel* panel = kd.m_CrisisCardResultPanel.Get())
        panel->UpdateAnimationLocators(*control);
    // These are linked without an index or id, so they are not reached through the numbered slots
    // filled above.
    for (const ObjectHandle* magnify : { &kd.m_MagnifyCardLocator, &kd.m_TutorialMagnifyCardLocator,
                                         &kd.m_MagnifyCardIconLocatorUSSR, &kd.m_MagnifyCardIconLocatorUSA })
        if (SceneObject* locator = magnify->Get())
            control->LinkLocator(locator);
}

}
