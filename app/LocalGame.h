#pragma once

#include <cstdint>
#include <filesystem>

namespace app {

// A game without the front end, for the table's tests and benchmarks: the rules library initialised on the
// given rules scripts with the save callback registered and no option callback, then a local
// game of the player at the device against the easy computer with default parameters. The game
// scene then takes it over as it would any game started in the library. Ending it (or destroying
// the object) ends the game and shuts the library down.
class LocalGame
{
public:
    static constexpr int32_t k_LocalPlayerID = 1;
    static constexpr int32_t k_ComputerPlayerID = 2;

    LocalGame() = default;
    ~LocalGame();
    LocalGame(const LocalGame&) = delete;
    LocalGame& operator=(const LocalGame&) = delete;

    // False (logged) when the library runs no game afterwards: a missing library or scripts.
    bool Start(const std::filesystem::path& rulesScripts, int processorCount, uint32_t seed);
    void End();

    bool IsRunning() const { return m_bRunning; }

private:
    bool m_bInitialised { false };
    bool m_bRunning { false };
};

}
