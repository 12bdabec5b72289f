#pragma once

#include "board/ChatPanelColors.h"
#include "engine/records/GameData.h"
#include "game/IPopup_Chat.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Color.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::anim {
class Animator;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::ui {
class InputField;
class ScrollView;
class Text;
}

namespace online {

class Popup_Chat;

// One line of the chat window: the message as the client listed it, shown behind its speaker's
// colour tag. The speaker's name and the message come from other players and are escaped, so they
// show exactly as typed and can never open a tag of their own.
class ChatTextLine : public platform::scene::Component
{
public:
    platform::scene::Handle<platform::ui::Text> m_text;

    uint32_t m_ChatMessageIndex { 0 };
    uint32_t m_ChatUserID { 0 };
    std::string m_ChatUserDisplayName;
    std::string m_ChatTimestamp;
    std::string m_ChatMessage;

    void SetChatTextLine(const engine::records::GameData::ChatChannelMessageEntry& entry, const std::string& colorTag);
    void SetParent(Popup_Chat* parent);
    void OnClick();

    // The marked-up text of a line: tag, "[timestamp] ", "<b>name</b>: ", message, closing tag.
    static std::string LineText(const engine::records::GameData::ChatChannelMessageEntry& entry,
                                const std::string& colorTag);

private:
    platform::scene::Handle<Popup_Chat> m_parent;
};

// The slide-out frame of the game scene that holds the in-game chat; its button opens and closes it.
class Chat_InGame_Panel : public platform::scene::Component
{
public:
    using OnChatPanelOpen = std::function<void()>;

    platform::scene::Handle<platform::anim::Animator> InGame_Chat;
    bool IsShowing { false };

    void ButtonPressed();
    void SetOnChatPanelOpenCallback(OnChatPanelOpen callback) { OnChatPanelOpenCallback = std::move(callback); }

private:
    OnChatPanelOpen OnChatPanelOpenCallback;
};

// The chat window of one channel of the online client: 0 the lobby, any other the game of that id.
// Once it knows the local player's name it pulls new messages every frame, keeps the 64 newest
// lines, colours the local speaker and alternating remote speakers, posts what the player types
// (at most what a message of the protocol holds), stores the read position while the in-game panel
// is open, and shows a new-message marker.
class Popup_Chat : public game::IPopup_Chat
{
public:
    static constexpr int k_maxDataSize = 8192;
    static constexpr int k_maxChatTextLines = 64;
    static constexpr uint32_t k_messagesPerRequest = 32;
    // Bytes of one line as sent: the client's message field holds 140 with its end mark. The entry
    // field also stops at as many characters; a longer line is cut at a character's start.
    static constexpr int k_maxChatBytes = 139;
    using LineTemplate = std::function<ChatTextLine*(platform::scene::SceneObject& parent)>;

    platform::scene::Handle<platform::scene::SceneObject> m_PopupWindow;
    platform::scene::Handle<Chat_InGame_Panel> m_PopupWindowIngamePanel;
    platform::scene::Handle<platform::scene::SceneObject> m_NewChatIndicator;
    platform::scene::Handle<platform::ui::Text> m_PopupHeader;
    platform::scene::Handle<platform::ui::ScrollView> m_ChatTextScrollView;
    platform::scene::Handle<platform::scene::SceneObject> m_ChatTextPanel;
    LineTemplate m_lineTemplate;
    platform::scene::Handle<platform::ui::InputField> m_ChatEntryField;
    // Opens a player's profile for a pressed line (the profile popup); none shows nothing.
    std::function<void(uint32_t userID)> m_profilePopup;

    platform::ui::Color m_localChatColor { 1, 1, 1, 1 };
    platform::ui::Color m_otherChatColor1 { 1, 1, 1, 1 };
    platform::ui::Color m_otherChatColor2 { 1, 1, 1, 1 };
    std::string m_localColorString;
    std::string m_otherColorString1;
    std::string m_otherColorString2;

    uint32_t m_ChatChannelID { 0 };
    uint32_t m_LastChatMessageIndex { 0 };
    bool m_bMoveScrollRectToBottom { false };
    std::string m_lastUsername;
    bool m_bUseColor2 { false };

    void UpdateDisplay(uint32_t channelID) override;
    void Recolor(bool bIsUSA) override;
    void UpdateChatMessageList();
    void UpdateChatPosition();
    void ResetColorStrings();
    void SetLocalUsername(std::string name) { m_localUsername = std::move(name); }
    void OnChatEntryClicked(const std::string& username, uint32_t userID);
    void SubmitChat();
    void ClosePopup();

    // "<color=#RRGGBBff>" of a colour, each component cut to a whole 0..255.
    static std::string ColorTag(platform::ui::Color color);
    int LineCount() const;

protected:
    void Start() override;
    void Update() override;

private:
    const std::string& SpeakerTag(const std::string& name);
    void AddLine(const engine::records::GameData::ChatChannelMessageEntry& entry);
    void ClearLines();
};

// The chat's colours as the side colouring component sets them: it replaces the three colours of
// the window on the same object and rebuilds its tags.
class Chat_Colors : public board::ChatPanelColors
{
public:
    platform::scene::Handle<Popup_Chat> m_chat;

    void ResetColorStrings() override;
};

}
