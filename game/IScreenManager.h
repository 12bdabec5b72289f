#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>

namespace game {

// The app-wide screen manager as the in-game code sees it: which front-end screen opens after a
// game is left, and the call that loads the front end. It is built with the front end and derives
// from this contract.
class IScreenManager : public platform::scene::Component
{
public:
    enum class SceneNameRefs : int32_t
    {
        NoScene = -1,
        StartScreen = 0,
        MainMenu = 1,
        OfflineResume = 2,
        OfflineCreate = 3,
        Login = 4,
        OnlineLobby = 5,
        OnlineCreate = 6,
        OnlineGameList = 7,
        OnlineFindGame = 8,
        PauseScreen = 9,
        SettingsScreen = 10,
        QuickMatchScreen = 11,
        FriendsScreen = 12,
        CardGalleryScreen = 13,
        MoreGamesScreen = 14,
        Rulebook = 15,
        CreditsScreen = 16,
        ProfileScreen = 17,
        CreateNewAccountScreen = 18,
        AvatarSelectScreen = 19,
        ConnectingScreen = 20,
        ViewAndJoinGame = 21,
        Achievements = 22,
        NewsletterSignup = 24,
    };

    virtual void GoToFrontEndScreens(bool bSupressLoadingScreen, float minLoadTime, bool bManualSceneActivation) = 0;

    static SceneNameRefs s_onStartScreen;
    static platform::scene::Handle<IScreenManager> instance;
};

}
