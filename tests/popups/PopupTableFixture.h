#pragma once

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "cards/KelvorCard.h"
#include "engine/KelvorLib.h"
#include "engine/records/GameOption.h"
#include "engine/records/GamePlayerRecords.h"
#include "engine/records/SelectionHint.h"
#include "game/IMusicHandler_Kelvor.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/KelvorDrovikScene.h"
#include "tests/support/TableSceneWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace popupstest {

using engine::records::GameOption;
using engine::records::SelectionHint;
using game::EPopups;
using platform::scene::SceneObject;

constexpr int32_t k_USSRPlayer = 123;
constexpr int32_t k_USPlayer = 456;

// The sound effects the popups ask the controller for.
class Music : public game::IMusicHandler_Kelvor
{
public:
    void PlaySoundEffect(game::SoundEffects effect) override { m_Effects.push_back(effect); }
    void SetNewDefconMusic(int32_t) override { }
    void PlayVictoryMusic(bool) override { }
    void PlayTurnTrackAudio(int32_t turn) override { m_TurnClips.push_back(turn); }
    bool GetIsTurnTrackPlaying() const override { return false; }
    void UpdateMusicVolume(float) override { }
    std::vector<game::SoundEffects> m_Effects;
    std::vector<int32_t> m_TurnClips;
};

// What an influence marker shows: the side whose token is up ("USSR", "US", "zero" or "none"), its
// number and whether it is in control style.
struct MarkerShown
{
    std::string side;
    std::string number;
    bool bControl { false };
    bool operator==(const MarkerShown&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const MarkerShown& m)
    {
        return out << m.side << " " << m.number << (m.bControl ? " control" : "");
    }
};

inline MarkerShown ReadMarker(const board::GenericInfluence& marker)
{
    const auto up = [](const auto& handle) { return handle.Get() && handle->IsActiveInHierarchy(); };
    if (up(marker.m_USSRInfluenceBase))
        return { "USSR", marker.m_USSRInfluenceBaseText->GetText(), false };
    if (up(marker.m_USSRInfluenceControl))
        return { "USSR", marker.m_USSRInfluenceControlText->GetText(), true };
    if (up(marker.m_USInfluenceBase))
        return { "US", marker.m_USInfluenceBaseText->GetText(), false };
    if (up(marker.m_USInfluenceControl))
        return { "US", marker.m_USInfluenceControlText->GetText(), true };
    if (up(marker.m_ZeroInfluence))
        return { "zero", "0", false };
    return { "none", "", false };
}

// The game table scene as the app builds it, popups included, over the recording fake library
// holding a two-player game with the USSR player 123 at the device and the US player 456 across.
class PopupTable : public ::testing::Test, protected support::TableSceneWorld
{
protected:
    PopupTable()
    {
        m_Fake.SetResult("GetLocalPlayerIndex", {}, k_USSRPlayer);
        m_Fake.SetResult("GetLocalOpponentPlayerIndex", { 1 }, k_USPlayer);
        m_Fake.SetPlayers({ { k_USSRPlayer, 0 }, { k_USPlayer, 1 } }, { k_USSRPlayer, k_USPlayer });
        SetPlayerName(k_USSRPlayer, "Ivan");
        SetPlayerName(k_USPlayer, "Sam");
        EXPECT_NE(m_World.GetSceneManager().LoadScene(scenes::KelvorDrovikScene::k_name), nullptr);
        Step(4);
        m_Controller = Find<game::KelvorDrovik>(game::KelvorDrovik::k_ScenePath);
        m_Popups = Find<game::PopupManager>(game::KelvorDrovik::k_ScenePath);
        m_Music = m_World.Find(game::KelvorDrovik::k_ScenePath)->AddComponent<Music>();
        m_Controller->m_musicHandler = m_Music;
    }
    template <typename T>
    T* Popup(EPopups id) const
    {
        return m_Popups->GetPopupAs<T>(id);
    }

    void SetPlayerName(int32_t playerID, std::string name) { m_Fake.SetPlayerInfo(playerID, std::move(name)); }
    // A new option list, delivered as the library delivers it.
    void Offer(std::vector<GameOption> options)
    {
        m_Fake.QueueOptionList("Decide", std::move(options), k_USSRPlayer);
        std::vector<std::byte> events(16384);
        engine::KelvorLib::UpdateGame(events.data(), 16384);
    }
    static GameOption Option(uint16_t id, SelectionHint hint, std::string text = "option", uint8_t hidden = 0)
    {
        return GameOption { .optionIndex = 0,
                            .selectionID = id,
                            .selectionHint = hint,
                            .isHidden = hidden,
                            .optionText = std::move(text) };
    }

    // The object at a path under a popup's object; null when missing.
    SceneObject* Part(const game::Popup_Base& popup, const std::string& path) const
    {
        return popup.GetObject()->Find(path);
    }
    bool Shown(const game::Popup_Base& popup, const std::string& path) const
    {
        const SceneObject* part = Part(popup, path);
        return part && part->IsActiveInHierarchy();
    }
    std::string TextOf(const game::Popup_Base& popup, const std::string& path) const
    {
        const SceneObject* part = Part(popup, path);
        const auto* text = part ? part->GetComponent<platform::ui::Text>() : nullptr;
        return text ? text->GetDisplayedText() : "<no text at " + path + ">";
    }
    // Presses a popup's button as the event system would: nothing unless it is shown and interactable.
    bool Press(const game::Popup_Base& popup, const std::string& path)
    {
        SceneObject* part = Part(popup, path);
        auto* button = part ? part->GetComponent<platform::ui::Button>() : nullptr;
        if (!button || !part->IsActiveInHierarchy() || !button->IsInteractable())
            return false;
        button->OnClick.Invoke();
        return true;
    }
    // The country copy in a popup's country place; null for none.
    board::Country* CountryIn(const game::Popup_Base& popup, const std::string& path) const
    {
        const SceneObject* place = Part(popup, path);
        return place && place->GetChildCount() > 0 ? place->GetChild(0)->GetComponent<board::Country>() : nullptr;
    }
    // The instance id of the card copy shown on a popup's card place; 0 for none.
    int32_t CardOn(const game::Popup_Base& popup, const std::string& path) const
    {
        const SceneObject* place = Part(popup, path);
        if (!place || place->GetChildCount() == 0)
            return 0;
        const auto* card = place->GetChild(0)->GetComponent<cards::KelvorCard>();
        return card ? card->GetCardInstanceID() : 0;
    }
    size_t Count(game::SoundEffects effect) const
    {
        return static_cast<size_t>(std::count(m_Music->m_Effects.begin(), m_Music->m_Effects.end(), effect));
    }

    // The table with whatever popup is open, painted at both window sizes the app is played at
    // into build/snapshots/<name>-1920x1080.png and -1280x720.png; returns the larger picture.
    platform::render::Framebuffer Snapshot(const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(KELVOR_BINARY_DIR) / "snapshots";
        std::filesystem::create_directories(folder);
        platform::render::Framebuffer large;
        for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 1920, 1080 } }) {
            platform::ui::Canvas::SetScreenSize({ static_cast<float>(width), static_cast<float>(height) });
            Step();
            platform::ui::Canvas::UpdateAllLayouts(m_World);
            platform::render::TextRunCache text;
            platform::render::SoftwarePainter painter(text);
            painter.BeginFrame(width, height);
            platform::ui::Canvas::PaintAll(m_World, painter, { static_cast<float>(width), static_cast<float>(height) });
            painter.EndFrame();
            const std::string file = name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
            EXPECT_TRUE(platform::render::PngFile::Save(painter.GetFramebuffer(), folder / file));
            if (width == 1920)
                large = painter.GetFramebuffer();
        }
        return large;
    }

    game::KelvorDrovik* m_Controller { nullptr };
    game::PopupManager* m_Popups { nullptr };
    Music* m_Music { nullptr };
};

}
