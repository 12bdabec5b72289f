#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Vector.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

#include <array>
#include <string>
#include <string_view>

namespace board {
class ColorBySuperPower;
class GenericInfluence;
}
namespace motion {
class KelvorAnimationLocator;
}
namespace platform::ui {
class Image;
class Text;
}
namespace game {
class Popup_Base;
}

namespace popups {

// The look every decision popup shares, and the pieces it is built of: a panel in the table's
// style with a title bar in the side's colour, labels, number fields, buttons a player can hit at
// 1280 x 720, a place for a card, a place for a country copy and influence markers. Rects are in
// the parent's units, left and top from its top-left corner; a popup's slot spans the table's
// popup area, 1200 x 620 units of the 1920 x 1080 canvas. Buttons carry the object names a player's
// robot finds them by ("Button_" and the name), and every popup button is bound to the registry's
// forwarding, so the active popup answers it.
class PopupKit
{
public:
    using SceneObject = platform::scene::SceneObject;
    using Color = platform::ui::Color;

    struct Rect
    {
        float x { 0 };
        float y { 0 };
        float width { 0 };
        float height { 0 };
    };

    // A popup's panel under its slot, which the popups' state machines scale, show and hide.
    static constexpr const char* k_PanelName = "Panel";
    static constexpr float k_Width = 1200;
    static constexpr float k_Height = 620;
    static constexpr float k_TitleHeight = 64;
    static constexpr float k_ButtonHeight = 64;
    static constexpr float k_ButtonWidth = 200;
    // The button row along the panel's bottom edge.
    static constexpr Rect k_ButtonRow { 24, k_Height - k_ButtonHeight - 20, k_Width - 48, k_ButtonHeight };

    // Country copies are shown larger than on the map.
    static constexpr float k_CountryScale = 1.6f;
    static constexpr const char* k_Success = "SUCCESS!";
    static constexpr const char* k_Failure = "FAILURE...";

    static constexpr Color k_Ink { 0.95f, 0.93f, 0.86f, 1 };
    static constexpr Color k_Dim { 0.7f, 0.72f, 0.76f, 1 };
    static constexpr Color k_Panel { 0.07f, 0.09f, 0.13f, 0.97f };
    static constexpr Color k_Frame { 0.55f, 0.5f, 0.36f, 1 };
    static constexpr Color k_Well { 0.13f, 0.16f, 0.21f, 1 };
    static constexpr Color k_ButtonFace { 0.22f, 0.27f, 0.34f, 1 };
    static constexpr Color k_RollFace { 0.62f, 0.44f, 0.08f, 1 };
    static constexpr Color k_CommitFace { 0.16f, 0.5f, 0.24f, 1 };
    static constexpr Color k_CancelFace { 0.4f, 0.2f, 0.16f, 1 };
    static constexpr Color k_Warning { 0.97f, 0.0f, 0.13f, 1 };
    static constexpr Color k_SuccessInk { 0.45f, 0.88f, 0.45f, 1 };
    static constexpr Color k_FailureInk { 1, 0.5f, 0.4f, 1 };
    static constexpr Color k_USSR { 0.66f, 0.1f, 0.1f, 1 };
    static constexpr Color k_USA { 0.12f, 0.27f, 0.66f, 1 };
    // The lamps of DEFCON 1 to 5, from war to peace.
    static constexpr std::array<Color, 5> k_DefconLamps { {
        { 0.85f, 0.1f, 0.1f, 1 },
        { 0.9f, 0.45f, 0.1f, 1 },
        { 0.9f, 0.8f, 0.15f, 1 },
        { 0.2f, 0.6f, 0.25f, 1 },
        { 0.2f, 0.4f, 0.8f, 1 },
    } };

    // The prefix and subject of a popup title: the subject upper-cased, every "*" removed and one
    // blank after every character, the last included ("Cuba" reads "C U B A ").
    static std::string SpacedTitle(std::string_view prefix, std::string_view subject);

    // A box placed by rect under parent; it keeps its size and its distance to the parent's top-left.
    static SceneObject* AddBox(SceneObject& parent, std::string name, Rect rect);
    // A folder that fills its parent.
    static SceneObject* AddFolder(SceneObject& parent, std::string name);
    static platform::ui::Image* AddImage(SceneObject& object, Color color, bool bRaycastTarget = false);
    static platform::ui::Text* AddText(SceneObject& parent, std::string name, Rect rect, std::string text, float size,
                                       Color color = k_Ink,
                                       platform::ui::EAlignment alignment = platform::ui::EAlignment::MiddleCenter);
    // A framed well with a caption above a large value; returns the value's text.
    static platform::ui::Text* AddValueField(SceneObject& parent, std::string name, Rect rect, std::string caption);
    static platform::ui::Button* AddButton(SceneObject& parent, std::string name, Rect rect, std::string label,
                                           Color face);

    // The popup's panel filling its slot: the frame, the face, the title bar (its colour follows
    // the side through the returned colourer) and its title text, which the popup finds as
    // "Panel/Title/Text".
    struct Panel
    {
        SceneObject* panel { nullptr };
        platform::ui::Text* title { nullptr };
        board::ColorBySuperPower* colorizer { nullptr };
    };
    static Panel AddPanel(SceneObject& slot, float titleSize = 34);
    // Makes the image (and texts) follow the side with the panel's title bar.
    static void TintBySide(const Panel& panel, platform::ui::Image* image);

    // Two badges at the right end of the title bar, one per side, that name the side a popup
    // concerns ("USSR_Display", "USA_Display"); the popup shows one.
    struct SideBadges
    {
        SceneObject* ussr { nullptr };
        SceneObject* usa { nullptr };
    };
    static SideBadges AddSideBadges(const Panel& panel, std::string ussrLabel, std::string usaLabel);
    // A captioned well for a country copy; returns the place the copy goes into.
    static SceneObject* AddCountryPlace(SceneObject& parent, std::string name, Rect rect, std::string caption);

    // The registry's shared buttons, by what they forward to.
    enum class EAction
    {
        Cancel,
        Check,
        Commit,
        Roll,
        Generic
    };
    // A button of the row whose click reaches the active popup through its registry.
    static platform::ui::Button* AddActionButton(SceneObject& row, game::Popup_Base& popup, EAction action,
                                                 std::string name, Rect rect, std::string label, Color face);
    // The row's standard-sized button of that action, hidden until the popup shows it.
    static SceneObject* AddRowActionButton(SceneObject& row, game::Popup_Base& popup, EAction action, std::string name,
                                           std::string label, Color face);
    // A hidden button of the row that calls press on the popup while the popup lives.
    template <typename Popup>
    static SceneObject* AddRowButton(SceneObject& row, Popup& popup, void (Popup::*press)(), std::string name,
                                     std::string label, Color face, float width = k_ButtonWidth)
    {
        platform::ui::Button* button = AddRowButtonFace(row, std::move(name), std::move(label), face, width);
        button->OnClick.Add([self = platform::scene::Handle<Popup>(&popup), press] {
            if (Popup* alive = self.Get())
                (alive->*press)();
        });
        return button->GetObject();
    }
    // A hidden mark among the row's buttons that says what a press means (a DEFCON warning, a win).
    static SceneObject* AddRowMark(SceneObject& row, std::string name, std::string label, Color face, float width,
                                   float textSize);
    // The size a row's layout gives the object.
    static void AddLayoutSize(SceneObject& object, float width, float height);
    // A row laid out left to right along the panel's bottom edge.
    static SceneObject* AddButtonRow(SceneObject& panel);

    // A place that shows a card copy at the given scale of the full card (180 x 252).
    static motion::KelvorAnimationLocator* AddCardPlace(SceneObject& parent, std::string name, Rect rect,
                                                        bool bFull = true);
    // A marker of both sides' influence, everything hidden, centred in rect.
    static board::GenericInfluence* AddInfluenceMarker(SceneObject& parent, std::string name, Rect rect);

    // Recolours the popup for the side through its ColorBySuperPower component, when it has one.
    static void Colorize(game::Popup_Base& popup, bool bIsUSA);
    // Every button handler of a decision popup ends here: the registry shows no popup.
    static void Close(game::Popup_Base& popup);
    // Shows or hides an object that may be missing.
    static void SetShown(SceneObject* object, bool bShown);
    static void ShowButton(const platform::scene::Handle<platform::ui::Button>& button, bool bShown);
    // Sets the text of a label that may be missing.
    static void SetText(const platform::scene::Handle<platform::ui::Text>& label, std::string text);
    // The label of a button made by AddButton.
    static platform::ui::Text* ButtonLabel(const platform::ui::Button& button);
    // A signed decimal: "+" before 0 and above when bPlusForZero, else only above 0.
    static std::string Signed(int32_t value, bool bPlusForZero = true);

private:
    static platform::ui::Button* AddRowButtonFace(SceneObject& row, std::string name, std::string label, Color face,
                                                  float width);
};

}
