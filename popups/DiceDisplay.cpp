/*
 * Builds and drives a die area with one centre die, a blue and red pair, and a message line. Build
 * creates them hidden and copies the face sprites into the component, so it has to come before the
 * display calls. DisplaySingle and DisplayDouble then choose which dice are visible, each
 * overwriting what the other showed, and both finish through SetFace and SetMessage.
 */
#include "popups/DiceDisplay.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/DieFaces.h"

namespace popups {

using namespace platform;

namespace {

constexpr float k_DieSize = 110;

// The tint given here is lasting for the pair, since only the centre die is recoloured later.
scene::SceneObject* AddDie(scene::SceneObject& parent, std::string name, PopupKit::Rect rect, ui::Color tint)
{
    scene::SceneObject* die = PopupKit::AddBox(parent, std::move(name), rect);
    PopupKit::AddImage(*die, tint);
    die->SetActive(false);
    return die;
}

}

DiceDisplay* DiceDisplay::Build(scene::SceneObject& parent, std::string name, PopupKit::Rect rect)
{
    scene::SceneObject* root = PopupKit::AddBox(parent, std::move(name), rect);
    auto* display = root->AddComponent<DiceDisplay>();
    display->m_dieSprites = DieFaces::Sprites();
    const float middle = rect.width / 2;
    // Centres a die above 40 units kept for the message: a height of 200 gives (200 - 40 - 110) /
    // 2 = 25. Below 150 the result would be negative, so it stops at 0.
    const float top = std::max(0.0f, (rect.height - 40 - k_DieSize) / 2);
    display->m_blueDie
        = AddDie(*root, "BlueDie", { middle - k_DieSize - 14, top, k_DieSize, k_DieSize }, display->m_colorBlue);
    display->m_redDie = AddDie(*root, "RedDie", { middle + 14, top, k_DieSize, k_DieSize }, display->m_colorRed);
    display->m_centerDie
        = AddDie(*root, "CenterDie", { middle - k_DieSize / 2, top, k_DieSize, k_DieSize }, ui::Color::White());
    ui::Text* message = PopupKit::AddText(*root, "Message", { 0, top + k_DieSize + 6, rect.width, 38 }, "", 30);
    display->m_message = message;
    display->m_messageObj = message->GetObject();
    message->GetObject()->SetActive(false);
    return display;
}

void DiceDisplay::DisplaySingle(int32_t dieResult, bool bIsUSA, const std::string& message)
{
    PopupKit::SetShown(m_blueDie.Get(), false);
    PopupKit::SetShown(m_redDie.Get(), false);
    scene::SceneObject* die = m_centerDie.Get();
    PopupKit::SetShown(die, true);
    // The same range test as in SetFace, so tint and face change together or not at all.
    if (die && dieResult >= 1 && dieResult <= 6)
        if (auto* image = die->GetComponent<ui::Image>())
            image->SetColor(bIsUSA ? m_colorBlue : m_colorRed);
    SetFace(die, dieResult);
    SetMessage(message);
}

void DiceDisplay::DisplayDouble(int32_t dieResultUS, int32_t dieResultUSSR, const std::string& message)
{
    PopupKit::SetShown(m_blueDie.Get(), true);
    PopupKit::SetShown(m_redDie.Get(), true);
    PopupKit::SetShown(m_centerDie.Get(), false);
    SetFace(m_blueDie.Get(), dieResultUS);
    SetFace(m_redDie.Get(), dieResultUSSR);
    SetMessage(message);
}

ui::Sprite DiceDisplay::FaceSprite(int32_t face)
{
    return face >= 1 && face <= 6 ? DieFaces::Sprites()[static_cast<size_t>(face - 1)] : ui::Sprite {};
}

int32_t DiceDisplay::ShownFace(const ui::Image* die) const
{
    if (!die)
        return 0;
    // The HasSprite test keeps a blank image from matching a blank slot in the list and counting
    // as a face.
    for (size_t i = 0; i < m_dieSprites.size(); ++i)
        if (die->GetSprite() == m_dieSprites[i] && die->HasSprite())
            return static_cast<int32_t>(i) + 1;
    return 0;
}

void DiceDisplay::SetFace(scene::SceneObject* die, int32_t face) const
{
    // The range is checked before the cast, as face 0 would otherwise wrap to a huge index.
    if (!die || face < 1 || face > 6)
        return;
    if (auto* image = die->GetComponent<ui::Image>())
        image->SetSprite(m_dieSprites[static_cast<size_t>(face - 1)]);
}

void DiceDisplay::SetMessage(const std::string& message)
{
    // The text is set even when empty, so no old message lingers behind the hidden object.
    PopupKit::SetShown(m_messageObj.Get(), !message.empty());
    if (ui::Text* text = m_message.Get())
        text->SetText(message);
}

}
