/*
 * Hands out portraits by index and counts the views that hold each one. The first GetAvatar for an
 * index loads the picture, later ones share it, and the ReleaseAvatar that brings the count back
 * to zero drops the table's reference, so a caller pairs each successful call with one release.
 * The sprite names are a separate fixed table, searched without regard to case.
 */
#include "shell/AvatarManager.h"

#include "platform/scene/SceneObject.h"
#include "shell/AvatarPortraits.h"
#include "shell/ScreenManager.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace shell {

namespace {

const std::array<std::string, 13>& SpriteNames()
{
    static const std::array<std::string, 13> names { "Avatar_12", "Avatar_01", "Avatar_02", "Avatar_03", "Avatar_04",
                                                     "Avatar_05", "Avatar_06", "Avatar_07", "Avatar_08", "Avatar_09",
                                                     "Avatar_10", "Avatar_11", "Avatar_12" };
    return names;
}

}

AvatarManager::AvatarManager(std::vector<AvatarListing> avatars, Loader loader)
    : m_avatars(std::move(avatars)), m_Loader(std::move(loader))
{
    m_count = static_cast<int32_t>(m_avatars.size());
}

std::vector<AvatarManager::AvatarListing> AvatarManager::StandardTable()
{
    std::vector<AvatarListing> table;
    for (int index = 0; index < AvatarPortraits::k_Count; ++index)
        table.push_back({ AvatarPortraits::PathOf(index), AvatarPortraits::RestrictionOf(index), 0, nullptr });
    return table;
}

AvatarManager* AvatarManager::Find()
{
    ScreenManager* screens = ScreenManager::Instance();
    return screens ? screens->GetObject()->GetComponent<AvatarManager>() : nullptr;
}

void AvatarManager::Start()
{
    m_count = static_cast<int32_t>(m_avatars.size());
    for (AvatarListing& listing : m_avatars) {
        listing.referenceCount = 0;
        listing.avatar.reset();
    }
}

AvatarManager::Picture AvatarManager::GetAvatar(uint32_t index)
{
    if (index >= m_avatars.size())
        return nullptr;
    AvatarListing& listing = m_avatars[index];
    // The loader runs only when the count leaves zero. A null result is counted like a picture, so
    // it still needs its release, and loading is not tried again until the count is back at zero.
    if (listing.referenceCount == 0 && m_Loader)
        listing.avatar = m_Loader(listing.path);
    ++listing.referenceCount;
    return listing.avatar;
}

void AvatarManager::ReleaseAvatar(uint32_t index)
{
    // The count is unsigned, so a release too many must stop here rather than wrap round.
    if (index >= m_avatars.size() || m_avatars[index].referenceCount == 0)
        return;
    AvatarListing& listing = m_avatars[index];
    // Only the table's share ends here; a shared picture still held elsewhere lives on.
    if (--listing.referenceCount == 0)
        listing.avatar.reset();
}

bool AvatarManager::IsAvatarAvailable(uint32_t index, bool bIsFactionUSA) const
{
    if (index >= m_avatars.size())
        return false;
    switch (m_avatars[index].restriction) {
    case EAvatarRestriction::USSR_Only:
        return !bIsFactionUSA;
    case EAvatarRestriction::USA_Only:
        return bIsFactionUSA;
    default:
        return true;
    }
}

std::string AvatarManager::GetAvatarString(uint32_t index) const
{
    return index < m_avatars.size() ? m_avatars[index].path : std::string();
}

const std::string& AvatarSpriteNames::IndexToString(uint16_t index)
{
    return SpriteNames()[index < SpriteNames().size() ? index : 0];
}

uint16_t AvatarSpriteNames::StringToIndex(const std::string& name)
{
    const auto& names = SpriteNames();
    // Names of different length never match. The characters are compared as unsigned char because
    // std::tolower is undefined for negative values.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::equal(names[i].begin(), names[i].end(), name.begin(), name.end(),
                       [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return static_cast<uint16_t>(i);
    return 0;
}

std::size_t AvatarSpriteNames::Size()
{
    return SpriteNames().size();
}

}
