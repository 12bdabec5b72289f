#pragma once

#include "shell/AvatarManager.h"

#include <string>

namespace shell {

// The avatars' portraits, drawn in code: twelve busts, four in the USSR's red, four in the US's blue
// and four in a neutral olive, each with its own face, hair or hat and badge, and at index 0 a grey
// silhouette for a player without a chosen avatar. The red ones with a star on the cap are the
// USSR's only, the blue ones with a stetson or a flag pin the US's only.
class AvatarPortraits
{
public:
    static constexpr int k_Count = 13;
    static constexpr int k_Size = 160;

    static std::string PathOf(int index);
    static AvatarManager::EAvatarRestriction RestrictionOf(int index);
    // The portrait of a path PathOf made; null for any other path.
    static AvatarManager::Picture Draw(const std::string& path);
};

}
