#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Vector.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {
class World;
}
namespace game {
class KelvorDrovik;
}

namespace tablebot {

// One thing on the table a player can press, tap or drag, with the point the pointer goes to and
// the name a player reads on it (its label, or its object's name when it has none).
struct Control
{
    enum class Kind
    {
        HandOver,
        PopupButton,
        MagnifyAction,
        CloseMagnify,
        Commit,
        Undo,
        Continue,
        None,
        Card,
        CardInPlay,
        Country,
        // A sideways stroke along a card row that brings a glowing card out from behind its edge.
        Scroll,
        // The tray button that shows the hand row while another row takes its place.
        HandTray,
    };

    Kind m_Kind { Kind::None };
    platform::scene::Handle<platform::scene::SceneObject> m_Object;
    platform::scene::Vector2 m_Point {};
    std::string m_Name;
    // For a scroll: how far the pointer moves from m_Point.
    platform::scene::Vector2 m_Stroke {};
};

// The game table as a player sees it: what is open over it and which of its controls show, take
// the pointer and are not covered by something else. It reads only the scene: shown objects,
// glows, buttons that are interactable, and what a ray at a point hits.
class TableView
{
public:
    static constexpr const char* k_PopupSlotsPath = "/uGui_HUD/Popups/PopupArea";
    static constexpr const char* k_HudPath = "/uGui_HUD";
    static constexpr const char* k_MapPath = "/MapCanvas";
    static constexpr const char* k_HandRowPath = "/uGui_HUD/HUD_Lower/HandRow";
    static constexpr const char* k_HandButtonPath = "/uGui_HUD/HUD_Lower/HandButton";
    static constexpr const char* k_CommitPath = "/uGui_HUD/ButtonCommit";
    static constexpr const char* k_ContinuePath = "/uGui_HUD/ButtonContinue";
    static constexpr std::string_view k_AnnouncementSlotPrefix = "Announce";

    TableView(platform::scene::World& world, game::KelvorDrovik& controller) : m_World(world), m_Controller(controller)
    { }

    // The slot name of the popup shown over the table; none while no popup shows.
    std::optional<std::string> OpenPopup() const;
    // The popup shown is an announcement, which closes by itself or by its Continue.
    bool IsAnnouncementShown() const;
    bool IsHandOverShown() const;
    // Every control the player can reach now, those of whatever covers the table first: the
    // hand-over screen, else an open popup, else the magnified card, else the table itself.
    std::vector<Control> Controls() const;
    // The drop zones shown while a card is dragged.
    std::vector<Control> DropZones() const;
    // Nothing moves: no batch is half dispatched (unless a popup, the hand-over screen, a magnified
    // card or the table's Commit or Continue holds the rest), nothing flies and no card is being
    // magnified.
    bool IsSettled() const;
    bool IsDragging() const;

    // The centre of an interface object in screen pixels.
    static platform::scene::Vector2 Centre(const platform::scene::SceneObject& object);
    // The first label under the object, or its name.
    static std::string NameOf(const platform::scene::SceneObject& object);
    // Each control's kind, name and place: two equal in a row tell a table that holds still (a
    // popup growing in or shrinking away moves its buttons).
    static std::string Layout(const std::vector<Control>& controls);

private:
    // A ray at the point hits the object or something inside it.
    bool IsReachable(const platform::scene::SceneObject& object, platform::scene::Vector2 point) const;
    // Shown, interactable and reachable buttons under root.
    void AddButtons(const platform::scene::SceneObject& root, Control::Kind kind, std::vector<Control>& controls) const;
    void AddControl(platform::scene::SceneObject* object, Control::Kind kind, std::vector<Control>& controls) const;
    void AddTableControls(std::vector<Control>& controls) const;
    // A card the row's edge hides: the stroke along its row that scrolls it into view.
    void AddScrollTo(const platform::scene::SceneObject& card, std::vector<Control>& controls) const;
    platform::scene::SceneObject* HandOverScreen() const;

    platform::scene::World& m_World;
    game::KelvorDrovik& m_Controller;
};

}
