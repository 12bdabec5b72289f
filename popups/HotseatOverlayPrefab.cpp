/*
 * Builds the hand-over screen in code and stores its parts in the overlay's handles, so that
 * SetData later has labels, halves and a colorizer to write to. A button covers the whole window
 * and a fixed 1920 by 1080 content box carries the texts; the caller receives the button through
 * tap and attaches its own action. The halves and the cover start inactive: SetData picks the half
 * and SetIsVisible shows the cover.
 */
#include "popups/HotseatOverlay.h"

#include "platform/ui/RectTransform.h"
#include "popups/PopupKit.h"

namespace popups {

using platform::scene::SceneObject;

namespace {

constexpr float k_Width = 1920;
constexpr float k_Height = 1080;
constexpr PopupKit::Color k_Cover { 0.03f, 0.04f, 0.07f, 1 };

// Both halves share this layout and differ only in position, title and colour.
HotseatOverlay::Half AddHalf(SceneObject& root, const std::string& name, float x, PopupKit::Color face)
{
    HotseatOverlay::Half half;
    SceneObject* base = PopupKit::AddBox(root, name, { x, 560, 700, 360 });
    PopupKit::AddImage(*base, face);
    PopupKit::AddText(*base, "Side", { 0, 10, 700, 50 }, name, 40);
    half.m_TurnText = PopupKit::AddText(*base, "Turn", { 0, 70, 350, 60 }, "", 40);
    half.m_RoundText = PopupKit::AddText(*base, "Round", { 350, 70, 350, 60 }, "", 40);
    SceneObject* mark = PopupKit::AddBox(*base, "ToAct", { 200, 140, 300, 50 });
    PopupKit::AddImage(*mark, PopupKit::k_RollFace);
    PopupKit::AddText(*mark, "Text", { 0, 0, 300, 50 }, "YOUR MOVE", 30);
    half.m_PhasingPlayerNode = mark;
    half.m_VPLeaderText = PopupKit::AddText(*base, "Leader", { 0, 210, 700, 56 }, "", 38);
    half.m_VPText = PopupKit::AddText(*base, "Points", { 0, 270, 700, 56 }, "", 34);
    base->SetActive(false);
    half.m_PhasingPlayerBase = base;
    return half;
}

}

HotseatOverlay* HotseatOverlay::Build(SceneObject& hud, platform::ui::Button*& tap)
{
    SceneObject* cover = hud.CreateChild("HotseatScreen");
    cover->AddComponent<platform::ui::RectTransform>()->Stretch();
    auto* overlay = cover->AddComponent<HotseatOverlay>();
    overlay->m_HotseatBase = cover;
    // The whole screen is the tap that hands the device over, and it hides every card below.
    tap = PopupKit::AddButton(*cover, "HotseatContinue", { 0, 0, k_Width, k_Height }, "", k_Cover);
    // Replaces the fixed rectangle given to AddButton, so the tap also covers a window wider or
    // taller than 1920 by 1080.
    tap->GetObject()->GetComponent<platform::ui::RectTransform>()->Stretch();
    SceneObject& root = *PopupKit::AddBox(*cover, "Content", { 0, 0, k_Width, k_Height });
    // Centred on any window shape.
    auto* centred = root.GetComponent<platform::ui::RectTransform>();
    // With both anchors in the middle, the offsets run from -960 to 960 and from -540 to 540,
    // which fixes the size whatever the window's shape.
    centred->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    centred->SetOffsetMin({ -k_Width / 2, -k_Height / 2 });
    centred->SetOffsetMax({ k_Width / 2, k_Height / 2 });

    PopupKit::AddText(root, "Caption", { 0, 180, k_Width, 60 }, "PASS THE DEVICE TO", 40, PopupKit::k_Dim);
    // The next player's portrait beside the name; the scene gives it the avatar component.
    SceneObject* portrait = PopupKit::AddBox(root, "Avatar", { 460, 250, 160, 160 });
    PopupKit::AddImage(*portrait, PopupKit::Color::White());
    SceneObject* nameBar = PopupKit::AddBox(root, "NameBar", { 640, 260, 820, 140 });
    platform::ui::Image* nameFace = PopupKit::AddImage(*nameBar, PopupKit::k_USSR);
    overlay->m_HotseatName = PopupKit::AddText(*nameBar, "Name", { 10, 0, 800, 140 }, "", 72);
    overlay->m_Halves[k_USSRHalf] = AddHalf(root, "USSR", 180, PopupKit::k_USSR);
    // Mirrors the USSR half: 1920 - 180 - 700 starts it at 1040 and ends it at 1740, leaving the
    // same 180 margin on the right.
    overlay->m_Halves[k_USAHalf] = AddHalf(root, "USA", k_Width - 180 - 700, PopupKit::k_USA);
    PopupKit::AddText(root, "Tap", { 0, 960, k_Width, 60 }, "Tap anywhere when you are ready", 36, PopupKit::k_Ink);

    auto* colorizer = cover->AddComponent<board::ColorBySuperPower>();
    board::ColorBySuperPower::ColorizeImageTextEntry tint;
    tint.USSR_color = PopupKit::k_USSR;
    tint.USA_color = PopupKit::k_USA;
    // Only the name bar changes colour with the player; the halves keep the side colours they were
    // built with.
    tint.images.emplace_back(nameFace);
    colorizer->m_RecolorImageTextEntries.push_back(std::move(tint));
    overlay->m_HotseatColorizer = colorizer;
    cover->SetActive(false);
    return overlay;
}

}
