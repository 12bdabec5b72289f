#pragma once

#include "board/IBoardController.h"
#include "engine/records/EPlayer.h"
#include "game/SoundEffects.h"

#include <cstdint>

namespace cards {
class KelvorCard;
}

namespace platform::scene {
class SceneObject;
}

namespace game {

class PopupManager;

// What the card views need of the in-game controller: the magnify panel's places and hold, the
// hand row, the popups a dropped card opens, and the table's sounds. The controller implements
// it on its object "/KelvorDrovik", where the card manager finds it for each card it makes.
class ICardController
{
public:
    using SceneObject = platform::scene::SceneObject;

    static constexpr const char* k_ScenePath = board::IBoardController::k_ScenePath;

    virtual ~ICardController() = default;

    virtual void PlaySoundEffect(SoundEffects effect) = 0;
    virtual PopupManager* GetPopupManager() const = 0;
    // True for the local player's hand row; a card landing there is marked for what it can play.
    virtual bool IsLocalHandTray(const SceneObject* locatorObject) const = 0;
    virtual void UpdatePlayerHandResolveState() = 0;
    virtual void DisplayHandTray() = 0;
    // The magnify panel: opened by the card view before the card leaves its row, closed by it again.
    virtual void SetMagnifiedCard(SceneObject* magnify, bool bTutorialMagnify) = 0;
    virtual void RemoveMagnifiedCard(SceneObject* magnify, bool bAllowCancelOption) = 0;
    // The tutorial's magnification is closed only by the tutorial.
    virtual bool IsMagnifiedForTutorial() const = 0;
    // Where a magnified card flies: the panel's place (or the tutorial's), or beside a side's icons.
    virtual SceneObject* GetMagnifyPlace(bool bTutorialMagnify) const = 0;
    virtual SceneObject* GetMagnifyIconPlace(engine::records::EPlayer side) const = 0;
    // A dragged card released over no target took the pick back: a running tutorial steps back to
    // the row that asked for the pick.
    virtual void BackupTutorial() = 0;
    // A card dropped for scoring or the space race: its popup makes the choice.
    virtual void OpenScoringPopup(int32_t cardNumber, cards::KelvorCard* card) = 0;
    virtual void OpenSpaceRacePopup(int32_t cardNumber, cards::KelvorCard* card) = 0;
};

}
