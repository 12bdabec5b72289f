#pragma once

#include "cards/CardObject.h"
#include "engine/records/EPlayer.h"
#include "engine/records/SelectionHint.h"
#include "game/EPopups.h"
#include "game/SoundEffects.h"
#include "motion/EKelvorCardDisplayState.h"
#include "motion/EKelvorCardDragType.h"
#include "motion/LocatorCard.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Event.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {
class IActionBannerManager;
class ICardController;
}

namespace motion {
class AnimateObject;
class AnimationLocator;
class DragObject;
}

namespace cards {

// The view of one card: it picks which of the card's drawings shows (full, half, double-half, icon,
// or the back in full or half size) and at what scale, keeps the on-screen width when it swaps
// drawings, shows the selection glows and the unplayable and face-down markers, and takes each
// flight's drawing and scale from the card locator it lands on. Its drawings are the template's
// children "Full", "Half", "Halfx2" and "Icon"; the card manager merges in the back and the glows.
// A tap flies the card to the controller's magnify place, leaving a gap in its row to come back
// to; holding the pointer on an icon flies out its full drawing alone, which folds back on release.
class KelvorCard : public CardObject, public motion::LocatorCard
{
public:
    using EKelvorCardDisplayState = motion::EKelvorCardDisplayState;
    using EKelvorCardDragType = motion::EKelvorCardDragType;
    using EPlayer = engine::records::EPlayer;
    using SceneObject = platform::scene::SceneObject;
    using ObjectHandle = platform::scene::Handle<SceneObject>;

    KelvorCard() = default;
    KelvorCard(const KelvorCard& other);

    // A copy of the template with its drawings found and hidden; none without a template.
    static std::unique_ptr<SceneObject> CreateFromPrefab(const SceneObject* cardTemplate);
    void MergeCardbackFromPrefab(const SceneObject* cardBackTemplate);
    void MergeCardGlowFullFromPrefab(const SceneObject* glowTemplate);
    void MergeCardGlowHalfFromPrefab(const SceneObject* glowTemplate);
    // Listens to the begin and end of the card's flights and drags.
    void SetupCallbacks() override;

    void ShowFullCard(float setCurrentScale);
    void ShowHalfCard(float setCurrentScale);
    void ShowDoubleHalfCard(float setCurrentScale);
    void ShowIcon(float setCurrentScale);
    void SetCardDisplayState(EKelvorCardDisplayState displayState, float setCurrentScale);
    SceneObject* GetCardDisplay(EKelvorCardDisplayState displayState, bool bCardBackEnabled) const;
    // A negative scale keeps the card's on-screen width across a change of drawing.
    void SetActiveDisplay(SceneObject* display, SceneObject* glow, float setCurrentScale);
    void SetTargetScale(float scale);
    void DisplayCardBack(bool bCardBackEnabled) override;
    void MakeFacedown(bool bFacedown);
    void SetUnplayableIcon(bool unplayable, int turnNumber);
    void SetGlowIcon(bool bActive);
    void SetIconBackground(const platform::ui::Sprite& background, EPlayer player);
    // Section n counted from 1; any other value hides them all.
    void SetActiveCrisisCardResult(int activeResult);

    // The hint is not used: the glow means "some option names this card".
    void MakeSelectable(uint16_t selectionHint, bool bSelectable);
    void SelectCard();
    void SetDragType(EKelvorCardDragType dragType);
    bool IsCurrentlyDragging() const { return m_bCurrentlyDragging; }

    // Nothing without a controller (the gallery) or while the back shows.
    void Magnify(bool bTutorialMagnify);
    // Refused while the tutorial holds the magnification, unless the tutorial itself asks.
    void Unmagnify(bool bTutorialUnmagnify, bool bAllowCancelOption);
    void MagnifyFromIcon();
    void UnmagnifyFromIcon();
    // The pointer held on (or let go of) the icon.
    void OnHover(bool isOver);
    void FinishMagnify();
    // The full drawing, back from its icon magnification, folds into the card again.
    void FinishUnmagnifyFromIcon();

    // A flight (or a placement on a locator) takes the drawing, scale, face and drag type that the
    // card locators at either end ask for.
    void BeginAnimationCallback(motion::AnimateObject* animateObject, motion::AnimationLocator* sourceLocator,
                                motion::AnimationLocator* destinationLocator);
    void EndAnimationCallback(motion::AnimateObject* animateObject, motion::AnimationLocator* sourceLocator,
                              motion::AnimationLocator* destinationLocator);
    // Picking the card up shows its full face; an event card is chosen at once.
    void BeginDragCallback(motion::DragObject* dragObject, platform::ui::PointerEventData* eventData);
    // A drop on a zone turns into the zone's option, or opens the scoring or space race popup.
    void EndDragCallback(motion::DragObject* dragObject, platform::ui::PointerEventData* eventData);

    int32_t GetDefinitionIndex() const { return m_DefinitionIndex; }
    void SetDefinitionIndex(int32_t definitionIndex) { m_DefinitionIndex = definitionIndex; }
    EKelvorCardDisplayState GetActiveDisplayState() const { return m_ActiveDisplayState; }
    SceneObject* GetActiveCardDisplay() const { return m_ActiveCardDisplay.Get(); }
    SceneObject* GetActiveGlowDisplay() const { return m_ActiveGlowDisplay.Get(); }
    bool IsShowingCardBack() const { return m_bShowingCardBack; }
    bool IsGlowActive() const { return m_bGlowActive; }
    bool IsGlowIconActive() const { return m_bGlowIconActive; }
    EPlayer GetIconPlayer() const { return m_iconPlayer; }
    EKelvorCardDragType GetDragType() const { return m_DragType; }
    bool IsMagnified() const { return m_bMagnified; }
    bool IsMagnifying() const { return m_bMagnifying; }
    // The controller on its object; none while the card has no controller object or it has no controller.
    game::ICardController* GetController() const;
    void SetController(SceneObject* controllerObject);

    std::unique_ptr<platform::scene::Component> Clone() const override { return std::make_unique<KelvorCard>(*this); }
    void OnCloned(const platform::scene::CloneMap& map) override;

    // Scene references of the template; each may be missing except the full and half drawings.
    ObjectHandle m_FacedownLabel;
    ObjectHandle m_UnplayableIcon;
    ObjectHandle m_UnplayableEarlyWarIcon;
    ObjectHandle m_Icon;
    ObjectHandle m_HalfCard;
    ObjectHandle m_FullCard;
    ObjectHandle m_DoubleHalfHeight;
    ObjectHandle m_CardBackFullCard;
    ObjectHandle m_CardBackHalfCard;
    ObjectHandle m_CardGlowFull;
    ObjectHandle m_CardGlowHalf;
    ObjectHandle m_CardGlowIcon;
    std::vector<ObjectHandle> m_CrisisCardResultSections;

protected:
    // A tap magnifies, or on a glowing icon offers the card in play's abilities.
    bool OnPointerClick(platform::ui::PointerEventData& data) override;
    // On an icon: down shows the full drawing, up or leaving folds it back.
    bool OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
    void OnPointerExit(platform::ui::PointerEventData& data) override;
    void OnDestroy() override;

private:
    motion::AnimateObject* GetAnimateObject() const;
    motion::DragObject* GetDragObject() const;
    // The banners on the controller's object; none without them.
    game::IActionBannerManager* GetActionBanners() const;
    // The banners of the card's choices after a new option list.
    void ShowActionBanners(game::IActionBannerManager& banners) const;
    // The banner a picked-up card shows; false when the drag needs none of these.
    bool ShowDragBanner(const std::vector<engine::records::SelectionHint>& hints) const;
    // The drag object's gap keeps the card's place in its row while the card is away.
    void LeaveReturnPlaceholder(motion::DragObject& dragObject) const;
    bool IsDrawingShown() const;
    void OpenAbilityChoice();
    void PlaySound(game::SoundEffects effect) const;
    // The drop on a zone with its hint: the sound it makes; the drag object learns whether it was taken.
    game::SoundEffects Drop(motion::DragObject& dragObject, uint16_t hint);
    // Scoring and space race drops: their popup makes the choice.
    void OpenScoringPopup();
    void OpenSpaceRacePopup();
    // A copy of the template made a hidden child of the card, keeping its world placement.
    SceneObject* MergeChild(const SceneObject* source);
    void MergeGlow(const SceneObject* glowTemplate, ObjectHandle& glow);

    int32_t m_DefinitionIndex { 0 };
    EKelvorCardDisplayState m_ActiveDisplayState { EKelvorCardDisplayState::DISPLAY_NONE };
    bool m_bShowingCardBack { false };
    bool m_bGlowActive { false };
    bool m_bGlowIconActive { false };
    ObjectHandle m_ActiveCardDisplay;
    ObjectHandle m_ActiveGlowDisplay;
    bool m_bMagnified { false };
    bool m_bMagnifying { false };
    float m_MagnifiedFromTargetScale { 1.0f };
    float m_MagnifiedFromIconStartScale { 1.0f };
    EPlayer m_iconPlayer { EPlayer::NONE };
    EKelvorCardDragType m_DragType { EKelvorCardDragType::Always };
    bool m_bCurrentlyDragging { false };
    ObjectHandle m_KD;
};

}
