#pragma once

#include "platform/assets/FactoryRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {
class AudioSource;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class ScrollView;
class Text;
class Toggle;
}
namespace cards {
class KelvorCard;
}

namespace shell {

class AutoTypeRich;
class UIP_CardGalleryButton;
class UILocalizedText;

// The card gallery: every card of the game, outside a game. Toggles choose the art set, the card
// set, the war period (or, for the crisis phase's cards, crisis or statecraft) and the side; the
// row of buttons shows that selection as half cards, and a pressed button shows its card large,
// with its title, side, operations, period, set and event text beside it and its history text on
// request. The templates of one art set are loaded while the screen is up.
class UI_CardGallery : public platform::scene::Component
{
public:
    using SceneObject = platform::scene::SceneObject;
    using TemplateRegistry = platform::assets::FactoryRegistry<SceneObject>;
    template <typename T>
    using Handle = platform::scene::Handle<T>;

    enum CardGalleryWarPeriod : int32_t
    {
        EarlyWar = 1,
        MidWar = 2,
        LateWar = 4,
        Crisis = 8,
        Statecraft = 16
    };
    enum CardGalleryFaction : int32_t
    {
        Neutral = 1,
        USSR = 2,
        USA = 4
    };
    enum CardGallerySet : int32_t
    {
        Standard = 1,
        Promo = 2,
        Ostrel = 4
    };

    struct CardGalleryCard
    {
        // The loaded template of the current art set; none while nothing is loaded.
        std::unique_ptr<SceneObject> card;
        int32_t period { 0 };
        int32_t faction { 0 };
        int32_t cardset { 0 };
        std::string m_cardFileName;
        std::string m_cardName;
        // Texts with localization references ("${Card_8_History}"), shown through the labels' keys.
        std::string m_history;
        std::string m_event;
        std::string m_details;
    };

    static constexpr const char* k_StandardPath = "Cards/Standard/C";
    static constexpr const char* k_DeluxePath = "Cards/Deluxe/D";

    explicit UI_CardGallery(const TemplateRegistry* templates) : m_templates(templates) { }

    std::vector<CardGalleryCard> m_cards;
    std::vector<Handle<UIP_CardGalleryButton>> m_buttons;
    int32_t m_DisplayMode { 0 };
    int32_t m_DisplayingCardIndex { -1 };
    bool m_bDisplayingHistory { false };
    Handle<SceneObject> m_cardLocator;
    Handle<cards::KelvorCard> m_fullCard;
    float m_cardScale { 1 };
    float m_cardScaleCrisisCard { 1 };
    Handle<SceneObject> m_loadingScreen;
    Handle<SceneObject> m_historyPopup;
    Handle<platform::ui::Text> m_historyPopupTitle;
    Handle<platform::ui::Text> m_historyPopupText;
    Handle<platform::ui::ScrollView> m_historyScroll;
    Handle<SceneObject> m_ToggleGroupStandardAndPromo;
    Handle<SceneObject> m_ToggleGroupStandardAndPromo_Factions;
    Handle<SceneObject> m_ToggleGroupOstrel;
    Handle<platform::ui::Toggle> m_ToggleCardDisplay;
    Handle<platform::ui::Toggle> m_ToggleDeluxeCardDisplay;
    Handle<platform::ui::Toggle> m_TogglePromoCardDisplay;
    Handle<platform::ui::Toggle> m_ToggleOstrelDisplay;
    Handle<platform::ui::Toggle> m_ToggleHistoryDisplay;
    Handle<SceneObject> m_ToggleHistoryDisplayShadow;
    Handle<platform::ui::Toggle> m_ToggleEarlyWar;
    Handle<platform::ui::Toggle> m_ToggleMidWar;
    Handle<platform::ui::Toggle> m_ToggleLateWar;
    Handle<platform::ui::Toggle> m_ToggleOstrel_Crisis;
    Handle<platform::ui::Toggle> m_ToggleOstrel_Statecraft;
    Handle<platform::ui::Toggle> m_ToggleUSSR;
    Handle<platform::ui::Toggle> m_ToggleUSA;
    Handle<platform::ui::Toggle> m_ToggleNeutral;
    Handle<AutoTypeRich> m_lowerText;
    platform::audio::AudioSource* m_rebuildAudio { nullptr };
    bool m_bIgnoreAudio { false };
    int32_t m_loadedSet { -1 };
    // The shown card's title, its side, operations, period and set, and its event text.
    Handle<SceneObject> m_infoPanel;
    Handle<platform::ui::Text> m_infoTitle;
    Handle<UILocalizedText> m_infoDetails;
    Handle<UILocalizedText> m_infoEvent;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    // Starts a new rebuild of the row; one still running is stopped first, so two never fill the
    // list at once.
    void RebuildCardLists();
    void ClearCardLists();
    void OnCardGalleryButtonPressed(int index);
    void OnHistoryButtonPressed();
    void DisplayTypeButtonPressed();
    void SetCardDisplay(cards::KelvorCard& card);

    bool IsRebuilding() const { return m_rebuild.IsRunning(); }
    int GetRebuildSoundCount() const { return m_rebuildSounds; }
    // The buttons that hold a card, in row order.
    int GetFilledButtonCount() const;

protected:
    void Start() override;

private:
    platform::scene::Routine RebuildCardListsAsync();
    static bool IsOn(const Handle<platform::ui::Toggle>& toggle);
    static void Show(const Handle<SceneObject>& object, bool bShown);
    void ClearTemplates();

    const TemplateRegistry* m_templates;
    platform::scene::RoutineHandle m_rebuild;
    int m_rebuildSounds { 0 };
};

}
