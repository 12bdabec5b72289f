/*
 * Builds the buttons of a resolution picker from the display's mode list and reports a press as
 * the chosen resolution. Populating stores the full mode list and gives each button an index into
 * it. A press runs from the button's listener to the list, which looks the index up and calls its
 * own listener. The list holds its buttons by handle and destroys the old ones before it builds
 * new ones.
 */
#include "shell/UIC_ScreenResolutionList.h"

#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace shell {

std::string UIP_ScreenResolutionSlot::ResolutionTextString() const
{
    const platform::ui::Text* text = m_resolutionText.Get();
    return text ? text->GetText() : std::string();
}

void UIP_ScreenResolutionSlot::SetResolutionTextString(const std::string& text)
{
    if (platform::ui::Text* label = m_resolutionText.Get())
        label->SetText(text);
}

void UIP_ScreenResolutionSlot::OnSelect()
{
    if (m_clickCallback)
        m_clickCallback(*this);
}

void UIC_ScreenResolutionList::DestroyScreenResolutionList()
{
    for (auto& slot : m_slots)
        if (UIP_ScreenResolutionSlot* alive = slot.Get())
            alive->GetObject()->Destroy();
    m_slots.clear();
}

void UIC_ScreenResolutionList::PopulateScreenResolutionList(platform::device::Device& device)
{
    DestroyScreenResolutionList();
    m_availableResolutions = device.Display().Resolutions();
    platform::scene::SceneObject* content = m_contentPanel.Get();
    if (!content || !m_slotFactory)
        return;
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < m_availableResolutions.size(); ++i) {
        const platform::device::ScreenResolution& resolution = m_availableResolutions[i];
        if (resolution.width < k_MinimumWidth || resolution.height < k_MinimumHeight)
            continue;
        const std::string label = std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
        // The label identifies a size, so 1920x1080 at a second refresh rate is skipped here.
        if (std::find(labels.begin(), labels.end(), label) != labels.end())
            continue;
        labels.push_back(label);
        UIP_ScreenResolutionSlot* slot = m_slotFactory(*content);
        if (!slot)
            continue;
        slot->SetResolutionTextString(label);
        // The index counts the unfiltered list: with 800x600 first and 1024x768 second, the only
        // button carries 1, not 0.
        slot->SetResolutionIndex(static_cast<int32_t>(i));
        slot->SetClickListener([this](UIP_ScreenResolutionSlot& pressed) { HandleClickOnSlot(pressed); });
        if (platform::ui::Button* button = slot->m_button.Get())
            button->SetInteractable(resolution.width != device.ScreenWidth()
                                    || resolution.height != device.ScreenHeight());
        m_slots.emplace_back(slot);
    }
}

void UIC_ScreenResolutionList::HandleClickOnSlot(UIP_ScreenResolutionSlot& slot)
{
    // An index that was never set is -1, which turns into the largest size_t and fails the range
    // check below.
    const auto index = static_cast<std::size_t>(slot.ResolutionIndex());
    if (m_clickCallback && index < m_availableResolutions.size())
        m_clickCallback(m_availableResolutions[index]);
}

}
