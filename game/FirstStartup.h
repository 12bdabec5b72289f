#pragma once

#include "platform/scene/Component.h"

#include <filesystem>

namespace game {

// Runs once at app start, after the rules scripts are installed: initialises the library with the
// scripts' folder and the processor count, registers the save callback and leaves the option
// callback unset until a game scene takes the option list.
class FirstStartup : public platform::scene::Component
{
public:
    FirstStartup(std::filesystem::path dataFolder, int processorCount)
        : m_DataFolder(std::move(dataFolder)), m_ProcessorCount(processorCount)
    { }

protected:
    void Awake() override;

private:
    std::filesystem::path m_DataFolder;
    int m_ProcessorCount { 1 };
};

}
