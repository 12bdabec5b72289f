#pragma once

#include "platform/assets/FactoryRegistry.h"

#include <filesystem>

namespace platform::assets {
class AssetManager;
}
namespace platform::audio {
class AudioSystem;
}
namespace platform::device {
class Device;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::store {
class PreferenceStore;
}

namespace scenes {

// What the front-end scenes need from the app; each must outlive the scenes.
struct FrontEndServices
{
    // What the app ships: the rules scripts under Lua/, layout data, localization tables.
    std::filesystem::path assetsRoot;
    // The writable data folder, into whose Lua/ the rules scripts are installed.
    std::filesystem::path dataFolder;
    platform::store::PreferenceStore* preferences { nullptr };
    platform::device::Device* device { nullptr };
    platform::audio::AudioSystem* audio { nullptr };
    int processorCount { 1 };
    // Loads the music and sounds; none means a silent front end.
    platform::assets::AssetManager* assets { nullptr };
    // The card templates of both art sets, for the card gallery; none shows an empty gallery.
    const platform::assets::FactoryRegistry<platform::scene::SceneObject>* cardTemplates { nullptr };
};

}
