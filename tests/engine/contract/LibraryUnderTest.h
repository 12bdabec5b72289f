#pragma once

#include "engine/records/GameOption.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>

namespace contract {

// The library that the contract suite runs against, behind engine::KelvorLib. A test program
// instantiates the suite with a factory of its own; a real module is bound in Start with
// engine::KelvorModule::UseModule(path), the fake by constructing support::FakeKelvorLib.
//
//   INSTANTIATE_TEST_SUITE_P(RealLibrary, KelvorLibContract,
//                            ::testing::Values(contract::LibraryFactory { "Real", &MakeRealLibrary }),
//                            contract::LibraryFactoryName);
class LibraryUnderTest
{
public:
    virtual ~LibraryUnderTest() = default;

    // Points the call surface at the library, initialises it and starts a game in which the local
    // player is soon asked for a decision.
    virtual void Start() = 0;
    // Ends the game and releases the library.
    virtual void Stop() = 0;

    // A position in this list whose choice makes the library ask the local player again at once
    // (a card to play, whose follow-up choices ForceUpdateStateMachineInput must deliver).
    virtual int32_t FollowUpPosition(std::span<const engine::records::GameOption> options) = 0;

    // How many UpdateGame calls a decision may take to arrive (the computer thinks across frames).
    virtual int32_t MaxUpdatesPerDecision() const { return 2000; }
};

struct LibraryFactory
{
    std::string name;
    std::function<std::unique_ptr<LibraryUnderTest>()> make;
};

inline void PrintTo(const LibraryFactory& factory, std::ostream* out)
{
    *out << factory.name;
}

inline std::string LibraryFactoryName(const ::testing::TestParamInfo<LibraryFactory>& info)
{
    return info.param.name;
}

}
