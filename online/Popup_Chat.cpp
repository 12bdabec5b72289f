/*
 * Pulls a channel's messages from the client library, turns them into coloured lines and sends
 * what the player types. UpdateDisplay picks the channel and starts its list afresh; Update then
 * polls, and every new entry passes through SpeakerTag, AddLine and ChatTextLine. The index of the
 * last message taken drives it all: it decides what to request next, what to submit as read and
 * whether the marker shows. Polling waits until the local user name is set, because the name
 * decides which colour a line gets.
 */
#include "online/Popup_Chat.h"

#include "board/ColorBySuperPower.h"
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Markup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "shell/SceneReferences.h"

#include <fmt/format.h>

#include <algorithm>

namespace online {

using engine::KelvorLib;
using engine::records::GameData::ChatChannelMessageEntry;
using platform::ui::EscapeMarkup;

namespace {

// The length of the text as the client counts it: in UTF-16 units, two for a character beyond the
// basic plane (a lead byte 11110xxx), one for any other character.
uint32_t Utf16Length(std::string_view text)
{
    uint32_t units = 0;
    for (const char c : text) {
        // Continuation bytes (10xxxxxx) add nothing, so a two-byte character counts 1 and a
        // four-byte one 2.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += (byte & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

}

std::string ChatTextLine::LineText(const ChatChannelMessageEntry& entry, const std::string& colorTag)
{
    std::string text = colorTag;
    if (!entry.chatTimestamp.empty())
        text += "[" + EscapeMarkup(entry.chatTimestamp) + "] ";
    if (!entry.chatUserDisplayName.empty())
        text += "<b>" + EscapeMarkup(entry.chatUserDisplayName) + "</b>: ";
    text += EscapeMarkup(entry.chatMessage);
    // The closing tag is written only when a colour tag opened the line, so the markup stays
    // balanced.
    if (!colorTag.empty())
        text += "</color>";
    return text;
}

void ChatTextLine::SetChatTextLine(const ChatChannelMessageEntry& entry, const std::string& colorTag)
{
    // The fields keep the raw values; only the label gets escaped text. OnClick therefore hands on
    // the name as it was received.
    m_ChatMessageIndex = entry.chatMessageIndex;
    m_ChatUserID = entry.chatUserID;
    m_ChatUserDisplayName = entry.chatUserDisplayName;
    m_ChatTimestamp = entry.chatTimestamp;
    m_ChatMessage = entry.chatMessage;
    shell::SetLabel(m_text, LineText(entry, colorTag));
}

void ChatTextLine::SetParent(Popup_Chat* parent)
{
    m_parent = parent;
}

void ChatTextLine::OnClick()
{
    if (Popup_Chat* parent = m_parent.Get())
        parent->OnChatEntryClicked(m_ChatUserDisplayName, m_ChatUserID);
}

void Chat_InGame_Panel::ButtonPressed()
{
    // The flag flips before the callback runs, because the popup's callback reads it: opening
    // submits the read position, closing only refreshes the marker.
    IsShowing = !IsShowing;
    if (platform::anim::Animator* animator = InGame_Chat.Get())
        animator->SetBool("IsOpen", IsShowing);
    if (OnChatPanelOpenCallback)
        OnChatPanelOpenCallback();
}

void Chat_Colors::ResetColorStrings()
{
    if (Popup_Chat* chat = m_chat.Get()) {
        // The colours must be copied before the tags are rebuilt from them. Lines already shown
        // keep the tag written into their text.
        chat->m_localChatColor = m_localChatColor;
        chat->m_otherChatColor1 = m_otherChatColor1;
        chat->m_otherChatColor2 = m_otherChatColor2;
        chat->ResetColorStrings();
    }
}

std::string Popup_Chat::ColorTag(platform::ui::Color color)
{
    // Clamping keeps each component at two hex digits, and the cast drops the fraction: 0.5 gives
    // 127, or 7F. The colour's own alpha is ignored.
    const auto component = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}ff>", component(color.r), component(color.g), component(color.b));
}

void Popup_Chat::ResetColorStrings()
{
    m_localColorString = ColorTag(m_localChatColor);
    m_otherColorString1 = ColorTag(m_otherChatColor1);
    m_otherColorString2 = ColorTag(m_otherChatColor2);
}

void Popup_Chat::Start()
{
    // The callback holds a handle instead of a bare pointer, so it does nothing once the popup can
    // no longer be reached.
    if (Chat_InGame_Panel* panel = m_PopupWindowIngamePanel.Get())
        panel->SetOnChatPanelOpenCallback([self = platform::scene::Handle<Popup_Chat>(this)] {
            if (Popup_Chat* chat = self.Get())
                chat->UpdateChatPosition();
        });
    ResetColorStrings();
}

void Popup_Chat::Update()
{
    if (m_localUsername.empty())
        return;
    UpdateChatMessageList();
    if (!m_bMoveScrollRectToBottom)
        return;
    m_bMoveScrollRectToBottom = false;
    if (platform::ui::ScrollView* view = m_ChatTextScrollView.Get()) {
        // The layout is rebuilt first so that the new lines count in the content's height; only
        // then does position 0 mean the true bottom.
        if (auto* rect = view->GetObject()->GetComponent<platform::ui::RectTransform>())
            platform::ui::LayoutRebuilder::ForceRebuild(*rect);
        view->SetVerticalNormalizedPosition(0);
    }
}

int Popup_Chat::LineCount() const
{
    const platform::scene::SceneObject* panel = m_ChatTextPanel.Get();
    return panel != nullptr ? static_cast<int>(panel->GetChildCount()) : 0;
}

const std::string& Popup_Chat::SpeakerTag(const std::string& name)
{
    if (name == m_localUsername)
        return m_localColorString;
    // The colour switches only when the remote speaker changes; local lines leave the state alone.
    // From the initial state, Ann gets colour 2, Bob colour 1, and Bob again after a local line
    // still colour 1.
    if (name != m_lastUsername) {
        m_bUseColor2 = !m_bUseColor2;
        m_lastUsername = name;
    }
    return m_bUseColor2 ? m_otherColorString2 : m_otherColorString1;
}

void Popup_Chat::AddLine(const ChatChannelMessageEntry& entry)
{
    platform::scene::SceneObject* panel = m_ChatTextPanel.Get();
    if (panel == nullptr || !m_lineTemplate)
        return;
    const std::string& tag = SpeakerTag(entry.chatUserDisplayName);
    if (ChatTextLine* line = m_lineTemplate(*panel)) {
        line->SetParent(this);
        line->SetChatTextLine(entry, tag);
    }
    // Lines are added in message order, so child 0 is the oldest. Removal has to be immediate,
    // since the loop waits for the child count to fall.
    while (panel->GetChildCount() > static_cast<std::size_t>(k_maxChatTextLines))
        panel->GetChild(0)->DestroyImmediate();
}

void Popup_Chat::UpdateChatMessageList()
{
    const uint32_t count = KelvorLib::NetworkGetChatChannelMessageCount(m_ChatChannelID);
    if (m_LastChatMessageIndex >= count)
        return;
    // UpdateDisplay can lead here before Start has built the tags.
    if (m_localColorString.empty())
        ResetColorStrings();
    const auto kept = static_cast<uint32_t>(k_maxChatTextLines);
    // Skips messages that would be trimmed again at once: with 200 messages and none read, the
    // index moves to 136 and the requests begin at 137, leaving exactly 64.
    if (count > kept && m_LastChatMessageIndex < count - kept)
        m_LastChatMessageIndex = count - kept;
    engine::RecordBuffer buffer(k_maxDataSize);
    uint32_t index = m_LastChatMessageIndex;
    while (index < count) {
        const uint32_t filled = KelvorLib::NetworkGetChatChannelMessageList(
            m_ChatChannelID, index + 1, k_messagesPerRequest, buffer.Data(), k_maxDataSize);
        if (filled == 0)
            break;
        // The reported count is capped at the number requested before any records are read.
        const int64_t usable = std::min<int64_t>(filled, k_messagesPerRequest);
        for (const ChatChannelMessageEntry& entry : buffer.ReadList<ChatChannelMessageEntry>(usable)) {
            // Entries already taken are passed over, so an overlapping batch adds no line twice.
            if (entry.chatMessageIndex <= m_LastChatMessageIndex)
                continue;
            m_LastChatMessageIndex = entry.chatMessageIndex;
            AddLine(entry);
        }
        // A batch with nothing new would ask for the same messages forever.
        if (index == m_LastChatMessageIndex)
            break;
        index = m_LastChatMessageIndex;
    }
    m_bMoveScrollRectToBottom = true;
    // Runs after the index has moved on, so both the submitted position and the marker take in the
    // new lines.
    UpdateChatPosition();
}

void Popup_Chat::ClearLines()
{
    if (platform::scene::SceneObject* panel = m_ChatTextPanel.Get())
        while (panel->GetChildCount() > 0)
            panel->GetChild(panel->GetChildCount() - 1)->DestroyImmediate();
}

void Popup_Chat::UpdateDisplay(uint32_t channelID)
{
    m_ChatChannelID = channelID;
    // Message indexes start at 1, so 0 means nothing taken yet and the new channel is listed from
    // its start or its newest 64.
    m_LastChatMessageIndex = 0;
    ClearLines();
    shell::SetLabel(m_PopupHeader, channelID != 0 ? fmt::format("INGAME CHAT #{}", channelID) : "ONLINE LOBBY");
    UpdateChatPosition();
    if (!m_localUsername.empty())
        UpdateChatMessageList();
}

void Popup_Chat::UpdateChatPosition()
{
    // Submitting comes before the marker check. With the last message at 12, a stored position of
    // 9 shows the marker and 12 hides it.
    if (const Chat_InGame_Panel* panel = m_PopupWindowIngamePanel.Get(); panel != nullptr && panel->IsShowing)
        KelvorLib::NetworkSubmitChatPosition(m_ChatChannelID, m_LastChatMessageIndex);
    if (m_NewChatIndicator.Get() != nullptr)
        shell::ShowObject(m_NewChatIndicator,
                          KelvorLib::NetworkGetChatPosition(m_ChatChannelID) < m_LastChatMessageIndex);
}

void Popup_Chat::SubmitChat()
{
    platform::ui::InputField* field = m_ChatEntryField.Get();
    if (field == nullptr || field->GetText().empty())
        return;
    std::string_view text = field->GetText();
    // The limit is in bytes but the cut is in whole characters, one per pass: 100 two-byte
    // characters shrink to 69, which is 138 bytes.
    while (text.size() > static_cast<std::size_t>(k_maxChatBytes))
        text = platform::ui::Utf8::Prefix(text, platform::ui::Utf8::Length(text) - 1);
    // The copy supplies the end mark that c_str needs. No line is added here; the message appears
    // once the client lists it.
    const std::string line(text);
    KelvorLib::NetworkSubmitChatMessage(m_ChatChannelID, Utf16Length(line), line.c_str());
    field->SetText("");
}

void Popup_Chat::OnChatEntryClicked(const std::string& username, uint32_t userID)
{
    // A line without a speaker name opens no profile.
    if (m_profilePopup && !username.empty())
        m_profilePopup(userID);
}

void Popup_Chat::ClosePopup()
{
    shell::ShowObject(m_PopupWindow, false);
}

void Popup_Chat::Recolor(bool bIsUSA)
{
    if (platform::scene::SceneObject* window = m_PopupWindow.Get())
        if (auto* colors = window->GetComponent<board::ColorBySuperPower>())
            colors->Colorize(bIsUSA);
}

}
