#pragma once

#include "engine/records/AppPlayerData.h"
#include "engine/records/GameEventReader.h"
#include "engine/records/GameOption.h"
#include "engine/records/GameParameters.h"
#include "engine/records/ShortSaveStruct.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvorlib::api::test {

// Drives the real libKelvorLib.so of the build through the front end's call surface, as the game
// scene does: pumps UpdateGame into a 16384-byte buffer, decodes each batch with the front end's
// reader, keeps the option lists delivered (and during which call each arrived) and the saves.
class LibraryDriver
{
public:
    struct Event
    {
        engine::records::GameEvent::EventType m_Type { 0 };
        std::vector<std::byte> m_Record;
        int m_Batch { 0 };
    };
    struct Delivery
    {
        std::string m_During;
        std::vector<engine::records::GameOption> m_Options;
    };
    struct Save
    {
        std::vector<std::byte> m_Blob;
        engine::records::ShortSaveStruct m_Summary;
        // Selections made before this save.
        int m_Selections { 0 };
    };

    static constexpr int32_t k_BufferSize = 16384;
    static constexpr std::array<int32_t, 2> k_PlayerIds { 123, 456 };

    // Binds the call surface to the build's library and initialises it with the source tree's scripts.
    LibraryDriver();
    ~LibraryDriver();

    using PlayerType = engine::records::AppPlayerData::PlayerType;
    static std::array<engine::records::AppPlayerData, 2> Players(PlayerType first, PlayerType second);
    // Starts a local game; the saves and selections counted so far are forgotten.
    void StartGame(uint32_t seed, engine::records::EChooseSidesMethod sides,
                   PlayerType first = PlayerType::PlayerType_Local, PlayerType second = PlayerType::PlayerType_AI);
    void StartGame(const engine::records::GameParameters& parameters, uint32_t seed, PlayerType first,
                   PlayerType second);

    // Resumes a saved game in place of the current one.
    void Resume(const std::vector<std::byte>& blob, int32_t version);

    // One UpdateGame; its events are appended to Events(). Answers the record count.
    int32_t Update();
    // Pumps until a new list arrives or a commit is asked (which it does not answer); false when
    // neither came within maxCalls, or the game ended.
    bool PumpUntilDecision(int maxCalls = 2000);
    // Pumps until a list arrives, committing whenever the library asks, as the tutorial does.
    bool PumpCommitting(int maxCalls = 2000);

    void Select(int32_t position);
    void SelectWith(const char* call, int32_t position);
    void ForceUpdate();
    void Commit();
    void Revert();
    void Resend();

    // The last list, and whether it arrived since the last selection.
    const std::vector<engine::records::GameOption>& List() const { return m_List; }
    bool HasNewList() const { return m_bNewList; }
    std::optional<int32_t> Find(engine::records::SelectionHint hint, int32_t id) const;
    bool CommitAsked() const { return m_bCommitAsked; }
    bool GameOver() const { return m_bGameOver; }

    const std::vector<Event>& Events() const { return m_Events; }
    const std::vector<Delivery>& Deliveries() const { return m_Deliveries; }
    const std::vector<Save>& Saves() const { return m_Saves; }
    // The events of the last batch, in order, and their types.
    std::vector<Event> LastBatchEvents() const;
    std::vector<engine::records::GameEvent::EventType> LastBatch() const;

    // A digest of what the state queries show: world, countries, every card list and the log.
    std::vector<int32_t> Snapshot() const;
    int32_t Influence(int32_t country, int side) const;

private:
    static void OnOptions(int32_t playerID, const char* prompt, int32_t count, const void* options);
    static void OnSave(const void* blob, int32_t size, const void* summary);

    std::vector<std::byte> m_Buffer;
    std::vector<Event> m_Events;
    std::vector<Delivery> m_Deliveries;
    std::vector<Save> m_Saves;
    std::vector<engine::records::GameOption> m_List;
    bool m_bNewList { false };
    bool m_bCommitAsked { false };
    bool m_bGameOver { false };
    int m_Batch { 0 };
    int m_Selections { 0 };
    std::string m_During { "(outside any call)" };

    static LibraryDriver* s_Current;
};

}
