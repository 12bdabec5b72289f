#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Bitmap;
}

namespace shell {

// The app-wide table of avatars on "/ScreenManager": for each index the asset path of its
// portrait, the side it is kept to, and the portrait itself, loaded while at least one view shows it
// and let go when the last view releases it.
class AvatarManager : public platform::scene::Component
{
public:
    using Picture = std::shared_ptr<const platform::ui::Bitmap>;
    using Loader = std::function<Picture(const std::string& path)>;

    enum class EAvatarRestriction : int32_t
    {
        NoRestriction = 0,
        USSR_Only = 1,
        USA_Only = 2,
    };

    struct AvatarListing
    {
        std::string path;
        EAvatarRestriction restriction { EAvatarRestriction::NoRestriction };
        uint32_t referenceCount { 0 };
        Picture avatar;
    };

    AvatarManager(std::vector<AvatarListing> avatars, Loader loader);
    // The table of the app: the portraits that AvatarPortraits draws, each under its sprite name.
    static std::vector<AvatarListing> StandardTable();

    // The instance on "/ScreenManager"; null when there is none.
    static AvatarManager* Find();

    Picture GetAvatar(uint32_t index);
    void ReleaseAvatar(uint32_t index);
    bool IsAvatarAvailable(uint32_t index, bool bIsFactionUSA) const;
    int32_t Count() const { return m_count; }
    int32_t RangeCheck(int32_t index) const { return index >= 0 && index < m_count ? index : 1; }
    std::string GetAvatarString(uint32_t index) const;
    uint32_t GetReferenceCount(uint32_t index) const
    {
        return index < m_avatars.size() ? m_avatars[index].referenceCount : 0;
    }

protected:
    void Start() override;

private:
    std::vector<AvatarListing> m_avatars;
    int32_t m_count { 0 };
    Loader m_Loader;
};

// The sprite names of the avatars by index.
class AvatarSpriteNames
{
public:
    static const std::string& IndexToString(uint16_t index);
    static uint16_t StringToIndex(const std::string& name);
    static std::size_t Size();
};

}
