#pragma once

#include <cstdint>

namespace shell {

// Starts a standard game of the player at the device (the USSR) against the easy computer with
// the default options, and enters it through the loading screen. It stands for the local game
// set-up screen until that screen exists.
class LocalGameStart
{
public:
    static constexpr int32_t k_LocalPlayerID = 1;
    static constexpr int32_t k_ComputerPlayerID = 2;

    // Starts the game in the rules library; false (logged) when the library runs none afterwards.
    static bool StartInLibrary(uint32_t seed);
    // Starts the game and loads it; false (logged) when the library did not start it, and then
    // nothing is loaded.
    static bool StartAgainstComputer(uint32_t seed);
};

}
