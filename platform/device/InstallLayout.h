#pragma once

#include <filesystem>
#include <string_view>

namespace platform::device {

// Where an installed program finds what it ships, relative to its own executable, so that a tree
// laid out as bin/, lib/ and share/<app>/ runs from any folder it is copied to.
class InstallLayout
{
public:
    // The folder of the running executable; empty when the system does not say.
    static std::filesystem::path ExecutableFolder();
    // <executable folder>/../share/<appName>.
    static std::filesystem::path ShareFolder(std::string_view appName);
};

}
