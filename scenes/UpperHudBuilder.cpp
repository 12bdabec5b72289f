/*
 * Builds the upper bar as a tree of boxes and gives the track and banner components the parts they
 * work on. Build makes the bar first, then for each section a frame placed by the table layout and
 * the section's contents, with a press handler on the three track frames. The section builders
 * place their parts in the frame's own coordinates and set the starting look. Cells, lamps, digits
 * and level pictures are stored in index order, so the order of creation carries meaning.
 */
#include "scenes/UpperHudBuilder.h"

#include "board/CountryWidgetBuilder.h"
#include "board/hud/HUD_DefconTrack.h"
#include "board/hud/HUD_PlayerDisplay.h"
#include "board/hud/HUD_SpaceRaceTrack.h"
#include "board/hud/HUD_TurnTrack.h"
#include "board/hud/HUD_VictoryPointTrack.h"
#include "game/KelvorDrovik.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "scenes/WidgetKit.h"
#include "shell/Avatar_UI.h"

#include <array>
#include <string>

namespace scenes {

using namespace platform;
using platform::scene::SceneObject;
using ui::Color;
using Rect = TableLayout::Rect;

namespace {

// Taken from the country widgets, so a side has the same colour on the map and in the bar.
constexpr Color k_USSR = board::CountryWidgetBuilder::k_USSRColor;
constexpr Color k_US = board::CountryWidgetBuilder::k_USColor;
// The unlit colours serve twice: AddCells paints the new cells with them and SetGridColors gives
// them to the track. Both uses must agree, or cells would change shade when the track first
// repaints them.
constexpr Color k_USSRUnlit { 0.3f, 0.08f, 0.08f, 1 };
constexpr Color k_USUnlit { 0.07f, 0.12f, 0.3f, 1 };
constexpr Color k_Even { 0.45f, 0.45f, 0.48f, 1 };
constexpr Color k_Shadow { 0, 0, 0, 0.7f };
constexpr Color k_Bar { 0.04f, 0.05f, 0.08f, 1 };
constexpr Color k_Frame { 0.08f, 0.1f, 0.15f, 1 };
constexpr Color k_LampOff { 0.16f, 0.17f, 0.2f, 1 };
// DEFCON 1 to 5, from war to peace.
constexpr std::array<Color, 5> k_LampColors = { {
    { 0.9f, 0.12f, 0.1f, 1 },
    { 0.95f, 0.5f, 0.1f, 1 },
    { 0.95f, 0.85f, 0.2f, 1 },
    { 0.35f, 0.75f, 0.3f, 1 },
    { 0.3f, 0.6f, 0.9f, 1 },
} };
constexpr Color k_Online { 0.2f, 0.85f, 0.3f, 1 };
constexpr Color k_Offline { 0.45f, 0.45f, 0.45f, 1 };
constexpr Color k_Away { 0.95f, 0.8f, 0.2f, 1 };
constexpr Color k_Unknown { 0.25f, 0.25f, 0.25f, 1 };
constexpr Color k_ChinaFacedown { 0.4f, 0.4f, 0.4f, 1 };
constexpr Color k_ChinaFace { 0.9f, 0.75f, 0.2f, 1 };
constexpr Color k_StandardTrack { 0.95f, 0.85f, 0.35f, 1 };
constexpr Color k_AlternateTrack { 0.5f, 0.85f, 0.95f, 1 };

ui::Text* AddNamedLabel(SceneObject& parent, std::string name, Rect rect, std::string text, float size,
                        ui::EAlignment alignment = ui::EAlignment::MiddleCenter, Color color = WidgetKit::k_Ink)
{
    // The text gets a named box of its own, which lets AddDigits hide a single digit through the
    // label's object.
    return WidgetKit::AddText(*WidgetKit::AddBox(parent, std::move(name), rect), std::move(text), size, color,
                              alignment);
}

// Both sides' lit and unlit cell colours of a track.
template <typename Track>
void SetGridColors(Track& track)
{
    // Works for any track type with these four fields; the space race and DEFCON tracks both use
    // it.
    track.m_GridLitUSSR = k_USSR;
    track.m_GridUnlitUSSR = k_USSRUnlit;
    track.m_GridLitUS = k_US;
    track.m_GridUnlitUS = k_USUnlit;
}

SceneObject* AddFrame(SceneObject& upper, const TableLayout& layout, const char* name,
                      const WidgetKit::Anchors& anchors)
{
    // The name is both the layout key and the name of the new object, so renaming a frame means
    // renaming its layout entry too. The layout's place is converted to one within the bar, and
    // the bar's size goes along for anchoring.
    const Rect& bar = layout.Get("HUD_Upper");
    SceneObject* frame
        = WidgetKit::AddBox(upper, name, WidgetKit::Within(layout.Get(name), bar), anchors, { bar.width, bar.height });
    WidgetKit::AddImage(*frame, k_Frame);
    return frame;
}

// A press anywhere on a track's frame opens (or closes) the track's details.
void BindTrackPress(SceneObject& frame, game::KelvorDrovik& controller, void (game::KelvorDrovik::*handler)())
{
    // Relies on the image AddFrame put on the frame, so the frame must come from there. That image
    // becomes the button's target and has to take the pointer, or presses on the frame would not
    // reach the button.
    auto* face = frame.GetComponent<ui::Image>();
    face->SetRaycastTarget(true);
    auto* press = frame.AddComponent<ui::Button>();
    press->SetTargetGraphic(face);
    WidgetKit::Bind(*press, controller, handler);
}

// A row of cells, each an image in the unlit colour; cell i at left + i * (width + gap).
std::vector<scene::Handle<SceneObject>> AddCells(SceneObject& parent, const std::string& name, int count, Rect first,
                                                 float gap, Color color)
{
    std::vector<scene::Handle<SceneObject>> cells;
    for (int i = 0; i < count; ++i) {
        // For the USSR space race row, first x 56, width 24 and gap 4 give a step of 28: cell 0
        // starts at 56, cell 1 at 84 and cell 7 at 252, ending at 276, short of the icon at 290.
        // The names count from 0 as well, such as "USSR_0".
        SceneObject* cell = WidgetKit::AddBox(
            parent, name + std::to_string(i),
            { first.x + static_cast<float>(i) * (first.width + gap), first.y, first.width, first.height });
        WidgetKit::AddImage(*cell, color);
        cells.emplace_back(cell);
    }
    return cells;
}

// A digit row: object d shows the digit d; all hidden until the track shows one.
std::vector<scene::Handle<SceneObject>> AddDigits(SceneObject& parent, const std::string& name, Rect rect, Color color)
{
    std::vector<scene::Handle<SceneObject>> digits;
    for (int d = 0; d <= 9; ++d) {
        // All ten labels share one rectangle, so showing a digit means activating one object and
        // hiding the rest. The text size follows the box: a height of 52 gives 41.6.
        ui::Text* label = AddNamedLabel(parent, name + std::to_string(d), rect, std::to_string(d), rect.height * 0.8f,
                                        ui::EAlignment::MiddleCenter, color);
        label->GetObject()->SetActive(false);
        digits.emplace_back(label->GetObject());
    }
    return digits;
}

void BuildTurnAndVictoryPoints(SceneObject& frame)
{
    auto* turn = frame.AddComponent<hud::HUD_TurnTrack>();
    turn->m_TurnTrackText = AddNamedLabel(frame, "TurnText", { 4, 4, 168, 22 }, "SETUP", 14);
    // The shadow rows first, so the digits paint over them.
    turn->m_TurnTrackNumbersLeftBottom = AddDigits(frame, "TurnTensShadow", { 44, 30, 42, 52 }, k_Shadow);
    turn->m_TurnTrackNumbersRightBottom = AddDigits(frame, "TurnUnitsShadow", { 88, 30, 42, 52 }, k_Shadow);
    // The digits stand two units left of and above their shadows, 42 and 28 against 44 and 30,
    // which leaves the dark edge showing at the lower right. Moving one row means moving its
    // shadow with it.
    turn->m_TurnTrackNumbersLeftTop = AddDigits(frame, "TurnTens", { 42, 28, 42, 52 }, WidgetKit::k_Ink);
    turn->m_TurnTrackNumbersRightTop = AddDigits(frame, "TurnUnits", { 86, 28, 42, 52 }, WidgetKit::k_Ink);
    turn->m_ActionRoundText = AddNamedLabel(frame, "ActionRoundText", { 4, 86, 168, 24 }, "Setup", 14);

    auto* points = frame.AddComponent<hud::HUD_VictoryPointTrack>();
    // The counter and leader labels are children of the tinted box, so they are drawn over its
    // colour, and their places are measured from its corner and not from the frame's.
    SceneObject* tint = WidgetKit::AddBox(frame, "VP_Color", { 178, 8, 154, 100 });
    points->m_VPColorTint = WidgetKit::AddImage(*tint, k_Even);
    points->m_VPCounterText = AddNamedLabel(*tint, "VP_Counter", { 0, 4, 154, 60 }, "00", 44);
    points->m_VPLeaderText = AddNamedLabel(*tint, "VP_Leader", { 0, 66, 154, 28 }, "EVEN", 16);
    points->m_ColorEven = k_Even;
    points->m_ColorUSSR = k_USSR;
    points->m_ColorUS = k_US;
}

void BuildSpaceRace(SceneObject& frame)
{
    auto* track = frame.AddComponent<hud::HUD_SpaceRaceTrack>();
    AddNamedLabel(frame, "Title", { 6, 2, 200, 20 }, "SPACE RACE", 13, ui::EAlignment::MiddleLeft);
    AddNamedLabel(frame, "LabelUSSR", { 6, 26, 48, 22 }, "USSR", 13, ui::EAlignment::MiddleLeft);
    AddNamedLabel(frame, "LabelUS", { 6, 54, 48, 22 }, "US", 13, ui::EAlignment::MiddleLeft);
    // The eight cells stand for levels 1 to 8 by count, while the row itself is indexed from 0.
    // Both rows start at x 56, which keeps the two sides' cells in line for comparison.
    track->m_SpaceRaceGridUSSR
        = AddCells(frame, "USSR_", UpperHudBuilder::k_SpaceRaceCells, { 56, 26, 24, 22 }, 4, k_USSRUnlit);
    track->m_SpaceRaceGridUS
        = AddCells(frame, "US_", UpperHudBuilder::k_SpaceRaceCells, { 56, 54, 24, 22 }, 4, k_USUnlit);
    SetGridColors(*track);
    SceneObject* icon = WidgetKit::AddBox(frame, "LocalIcon", { 290, 24, 56, 56 });
    // The icon box is 56 units square, the size in pixels of the pictures from DrawSpaceRaceLevel,
    // so they are not stretched out of shape. A change to one size should be made to the other.
    track->m_LocalPlayerSpaceRaceIcon = WidgetKit::AddImage(*icon, Color::White());
    track->m_NextSpaceRaceText
        = AddNamedLabel(frame, "NextStep", { 6, 86, 358, 24 }, "", 14, ui::EAlignment::MiddleLeft);
    // The loop includes level 0 and the top level, and adds one picture to each list per pass.
    // Index n in either list is therefore the picture of level n, with no offset.
    for (int level = 0; level <= hud::HUD_SpaceRaceTrack::k_MaxLevel; ++level) {
        track->m_SpaceRaceSprites.push_back(
            ui::Sprite::Whole(UpperHudBuilder::DrawSpaceRaceLevel(level, false), "SpaceRace" + std::to_string(level)));
        track->m_AlternateSpaceRaceSprites.push_back(ui::Sprite::Whole(UpperHudBuilder::DrawSpaceRaceLevel(level, true),
                                                                       "SpaceRaceAlt" + std::to_string(level)));
    }
}

void BuildDefcon(SceneObject& frame)
{
    auto* track = frame.AddComponent<hud::HUD_DefconTrack>();
    AddNamedLabel(frame, "Title", { 6, 2, 200, 20 }, "DEFCON", 13, ui::EAlignment::MiddleLeft);
    for (int i = 0; i < UpperHudBuilder::k_DefconLamps; ++i) {
        // Index i stands for DEFCON i + 1, in the name, the number and the colour alike. Lamps are
        // 60 wide at a step of 66, so DEFCON 1 starts at 8 and DEFCON 5 at 272.
        SceneObject* lamp = WidgetKit::AddBox(frame, "Defcon" + std::to_string(i + 1),
                                              { 8 + static_cast<float>(i) * 66, 24, 60, 40 });
        WidgetKit::AddImage(*lamp, k_LampOff);
        WidgetKit::AddLabel(*lamp, std::to_string(i + 1), 22, k_Even);
        // The lit face is a child laid over the dark lamp, with its own colour and a black copy of
        // the number. Switching this one object turns the lamp on or off without repainting
        // anything, and it is this object, not the lamp, that goes into the track's list.
        SceneObject* lit = WidgetKit::AddFolder(*lamp, "Lit");
        WidgetKit::AddImage(*lit, k_LampColors[static_cast<size_t>(i)]);
        WidgetKit::AddLabel(*lit, std::to_string(i + 1), 22, Color::Black());
        lit->SetActive(false);
        track->m_DefconLevel.emplace_back(lit);
    }
    AddNamedLabel(frame, "LabelUSSR", { 6, 70, 112, 18 }, "USSR MIL OPS", 12.5f, ui::EAlignment::MiddleLeft);
    AddNamedLabel(frame, "LabelUS", { 6, 92, 112, 18 }, "US MIL OPS", 12.5f, ui::EAlignment::MiddleLeft);
    // Five cells of 38 with a gap of 6 start at 120, just past the captions that end at 118; the
    // last runs from 296 to 334.
    track->m_MilOpsGridUSSR
        = AddCells(frame, "MilOpsUSSR_", UpperHudBuilder::k_MilOpsCells, { 120, 70, 38, 18 }, 6, k_USSRUnlit);
    track->m_MilOpsGridUS
        = AddCells(frame, "MilOpsUS_", UpperHudBuilder::k_MilOpsCells, { 120, 92, 38, 18 }, 6, k_USUnlit);
    SetGridColors(*track);
}

// A banner: the side's colour band, the player's avatar on the banner's outer edge, and beside it
// the name, hand size, China card, timer, the computer's thinking gauge and the online status light.
void BuildBanner(SceneObject& frame, bool bUSA, game::KelvorDrovik& controller)
{
    auto* banner = frame.AddComponent<hud::HUD_PlayerDisplay>();
    banner->m_kelvorDrovik = &controller;
    // Player index 1 is the US and 0 the USSR. The same flag picks the colours, the captions and
    // the side the avatar stands on, so these cannot drift apart.
    banner->m_PlayerIndex = bUSA ? 1 : 0;
    SceneObject* band = WidgetKit::AddBox(frame, "Banner", { 0, 0, 8, 116 });
    banner->m_banner = WidgetKit::AddImage(*band, bUSA ? k_US : k_USSR);
    // Pressing the avatar opens the player's online profile.
    SceneObject* portrait = WidgetKit::AddBox(frame, "Avatar", { bUSA ? 16.f : 288.f, 10, 96, 96 });
    // The picture takes the pointer because it is also the target of the avatar's button below.
    ui::Image* picture = WidgetKit::AddImage(*portrait, Color::White(), true);
    auto* avatar = portrait->AddComponent<shell::Avatar_UI>();
    avatar->m_image = picture;
    banner->m_avatar = avatar;
    auto* press = portrait->AddComponent<ui::Button>();
    press->SetTargetGraphic(picture);
    WidgetKit::Bind(*press, *banner, &hud::HUD_PlayerDisplay::OnAvatarPressed);
    // The column beside the avatar.
    const float x = bUSA ? 120 : 16;
    // The side caption and the name are aligned towards the avatar; the smaller labels below them
    // stay left aligned on both banners.
    const ui::EAlignment side = bUSA ? ui::EAlignment::MiddleLeft : ui::EAlignment::MiddleRight;
    AddNamedLabel(frame, "Side", { x, 4, 264, 20 }, bUSA ? "UNITED STATES" : "SOVIET UNION", 13, side,
                  bUSA ? k_US : k_USSR);
    banner->m_PlayerNameText = AddNamedLabel(frame, "Name", { x, 24, 264, 34 }, "", 24, side);
    AddNamedLabel(frame, "HandLabel", { x, 62, 56, 24 }, "HAND", 13, ui::EAlignment::MiddleLeft);
    banner->m_HandSizeText
        = AddNamedLabel(frame, "HandSize", { x + 56, 62, 40, 24 }, "", 18, ui::EAlignment::MiddleLeft);
    // This row is packed by offsets from x: caption 0 to 56, hand size 56 to 96, China card 100 to
    // 184 and the online light 244 to 264, the column's right edge. Widening one part means
    // shifting the next.
    SceneObject* china = WidgetKit::AddBox(frame, "ChinaCard", { x + 100, 62, 84, 24 });
    banner->m_ChinaCardIcon = WidgetKit::AddImage(*china, k_ChinaFace);
    WidgetKit::AddLabel(*china, "CHINA", 13, Color::Black());
    china->SetActive(false);
    banner->m_TimerText = AddNamedLabel(frame, "Timer", { x, 88, 130, 24 }, "", 16, ui::EAlignment::MiddleLeft);
    SceneObject* gauge = WidgetKit::AddBox(frame, "Thinking", { x + 136, 94, 100, 12 });
    ui::Image* fill = WidgetKit::AddImage(*gauge, k_Away);
    // A filled image is drawn only as far as its fill amount, so the gauge grows sideways without
    // its box changing size.
    fill->SetType(ui::Image::EType::Filled);
    fill->SetFillMethod(ui::Image::EFillMethod::Horizontal);
    banner->m_AI_WaitIcon = fill;
    gauge->SetActive(false);
    SceneObject* light = WidgetKit::AddBox(frame, "Online", { x + 244, 64, 20, 20 });
    // The light starts in the unknown colour, and hidden like the China card and the gauge. The
    // status colours are given to the banner below.
    banner->m_OnlineIndicator = WidgetKit::AddImage(*light, k_Unknown);
    light->SetActive(false);
    banner->m_OnlineStatusColor = k_Online;
    banner->m_OfflineStatusColor = k_Offline;
    // The thinking gauge is painted with this colour too, so changing k_Away changes both.
    banner->m_AwayStatusColor = k_Away;
    banner->m_UnknownStatusColor = k_Unknown;
    banner->m_ChinaCardFacedownColor = k_ChinaFacedown;
}

}

void UpperHudBuilder::Build(SceneObject& hud, const TableLayout& layout, game::KelvorDrovik& controller)
{
    // The bar spans the top edge of any window: the US side keeps to the left, the USSR side to the
    // right and the space race stays in the middle.
    SceneObject* upper = WidgetKit::AddBox(hud, "HUD_Upper", layout.Get("HUD_Upper"), WidgetKit::k_AcrossTop);
    // The bar takes the pointer: a tap on it must not reach the map under it.
    WidgetKit::AddImage(*upper, k_Bar, true);
    // The banners and the outer frames are anchored to their own corner and the space race to the
    // middle, so a wider window opens gaps between the groups and does not stretch them.
    BuildBanner(*AddFrame(*upper, layout, "Player_L", WidgetKit::k_TopLeft), true, controller);
    SceneObject* turns = AddFrame(*upper, layout, "VP_Round_Frame", WidgetKit::k_TopLeft);
    BuildTurnAndVictoryPoints(*turns);
    // Bound after the frame exists with its image; the banners get no such handler, since their
    // avatar has its own button.
    BindTrackPress(*turns, controller, &game::KelvorDrovik::OnHUDTurnTrackPressed);
    SceneObject* space = AddFrame(*upper, layout, "SpaceRace", WidgetKit::k_Top);
    BuildSpaceRace(*space);
    BindTrackPress(*space, controller, &game::KelvorDrovik::OnHUDSpaceRacePressed);
    SceneObject* defcon = AddFrame(*upper, layout, "DEFCON_MilOps", WidgetKit::k_TopRight);
    BuildDefcon(*defcon);
    BindTrackPress(*defcon, controller, &game::KelvorDrovik::OnHUDDefconPressed);
    BuildBanner(*AddFrame(*upper, layout, "Player_R", WidgetKit::k_TopRight), false, controller);
}

std::shared_ptr<ui::Bitmap> UpperHudBuilder::DrawSpaceRaceLevel(int level, bool bAlternate)
{
    constexpr int k_Size = 56;
    constexpr int k_Segment = 6;
    auto bitmap = std::make_shared<ui::Bitmap>(k_Size, k_Size, Color { 0.1f, 0.12f, 0.16f, 1 });
    const Color lit = bAlternate ? k_AlternateTrack : k_StandardTrack;
    for (int i = 0; i < k_SpaceRaceCells; ++i) {
        // Bars grow by 5 pixels from a first height of 10, so the eighth is 45 high. Subtracting
        // the height from a fixed base makes all of them stand on the same line, 4 pixels above
        // the bottom edge.
        const int height = 10 + i * 5;
        // Bars start 7 pixels apart, the first at 2 and the second at 9. Bar i is lit when i is
        // below the level: level 3 lights bars 0, 1 and 2, and level 0 lights none.
        bitmap->FillRect(2 + i * (k_Segment + 1), k_Size - 4 - height, k_Segment, height,
                         i < level ? lit : Color { 0.25f, 0.27f, 0.32f, 1 });
    }
    return bitmap;
}

}
