/*
 * Fills the achievements screen from the manager's table and empties it again on exit. OnEnterMenu
 * has the factory make a slot object for each listed row, lets Init fill it and keeps a handle to
 * it. Slots are appended, so OnExitMenu has to run before the next entry or the rows would stand
 * twice.
 */
#include "shell/UI_Achievements.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/AchievementData.h"
#include "shell/AchievementManagerWrapper.h"

namespace shell {

void UIP_AchievementSlot::ReleaseIcon()
{
    if (!m_loadedSprite)
        return;
    // The image drops the sprite before the slot gives up its own reference, so it isn't left
    // pointing at a bitmap that may be gone.
    if (platform::ui::Image* image = m_displayImage.Get())
        image->SetSprite({});
    m_loadedSprite.reset();
}

void UIP_AchievementSlot::OnDestroy()
{
    ReleaseIcon();
}

void UIP_AchievementSlot::Init(const AchievementData& row)
{
    // The old icon goes first, so when a slot is filled again and the loader returns nothing, the
    // image is blank instead of showing the earlier row's icon.
    ReleaseIcon();
    if (m_iconLoader)
        m_loadedSprite = m_iconLoader(row.bHasAchieved ? row.unlockedSpritePath : row.lockedSpritePath);
    if (platform::ui::Image* image = m_displayImage.Get(); image && m_loadedSprite)
        image->SetSprite(platform::ui::Sprite::Whole(m_loadedSprite));

    platform::ui::Slider* bar = m_progresSlider.Get();
    platform::ui::Text* progress = m_progressText.Get();
    if (row.bHasAchieved || row.achievedAtValue == 1) {
        if (bar)
            bar->GetObject()->SetActive(false);
        if (progress)
            progress->SetText("");
    } else {
        // A bit field is shown by its CountBits result; the raw mask reaches neither the bar nor
        // the text.
        const int32_t value
            = row.isBitField ? AchievementManagerWrapper::CountBits(row.currentValue) : row.currentValue;
        if (bar) {
            bar->GetObject()->SetActive(true);
            bar->SetRange(0, static_cast<float>(row.achievedAtValue));
            bar->SetValue(static_cast<float>(value));
        }
        if (progress)
            progress->SetText(std::to_string(value) + "/" + std::to_string(row.achievedAtValue));
    }
    // Secrecy covers title and description alone; icon and progress follow the same path as for
    // other rows.
    const bool bSecret = row.isHiddenAchievement && !row.bHasAchieved;
    if (platform::ui::Text* title = m_titleText.Get())
        title->SetText(bSecret ? "Hidden Achievement" : row.displayName);
    if (platform::ui::Text* description = m_descText.Get())
        description->SetText(bSecret ? "TOP SECRET" : row.displayDescription);
}

void UI_Achievements::OnEnterMenu()
{
    if (!m_achievementManager.Get())
        if (platform::scene::SceneObject* holder = GetWorld() ? GetWorld()->Find(k_LayerPath) : nullptr)
            m_achievementManager = holder->GetComponent<AchievementManagerWrapper>();
    const AchievementManagerWrapper* layer = m_achievementManager.Get();
    platform::scene::SceneObject* content = m_contentContainer.Get();
    if (!layer || !content || !m_slotFactory)
        return;
    for (const AchievementData& row : layer->m_achievements) {
        if (row.dontShowAchievement)
            continue;
        UIP_AchievementSlot* slot = m_slotFactory(*content);
        if (!slot)
            continue;
        slot->Init(row);
        m_achievementSlots.emplace_back(slot);
    }
}

void UI_Achievements::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    for (auto& slot : m_achievementSlots)
        if (UIP_AchievementSlot* alive = slot.Get())
            alive->GetObject()->DestroyImmediate();
    m_achievementSlots.clear();
}

}
