#pragma once

#include "platform/assets/AsyncLoad.h"
#include "platform/assets/Font.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Bitmap.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::audio {
class AudioBackend;
}

namespace platform::assets {

enum class EAssetKind
{
    Image,
    Sound,
    Font
};

// The app's assets, loaded by path relative to the assets root ("Cards/Standard/C001"; the file
// extension may be left out, as the kind's extensions are tried in turn). Each asset is loaded
// once and shared; what the caller holds keeps it alive, and UnloadUnused forgets every asset
// nobody else holds. Paths that leave the root are refused. Objects made in code (scene
// templates) are not files: the scene layer keeps them in a FactoryRegistry.
class AssetManager
{
public:
    // Sounds are decoded by the audio backend; without one no sound loads.
    explicit AssetManager(std::filesystem::path root, audio::AudioBackend* audio = nullptr);

    const std::filesystem::path& Root() const { return m_Root; }
    void SetAudioBackend(audio::AudioBackend* audio) { m_Audio = audio; }

    // Null when the path names no readable asset of the kind.
    std::shared_ptr<const ui::Bitmap> LoadImage(std::string_view path);
    std::shared_ptr<const audio::AudioClip> LoadClip(std::string_view path);
    std::shared_ptr<const Font> LoadFont(std::string_view path, int pointSize);

    // The asset paths of one kind directly inside a folder, with extensions, sorted.
    std::vector<std::string> ListFolder(std::string_view folder, EAssetKind kind) const;
    std::vector<std::shared_ptr<const ui::Bitmap>> LoadAllImages(std::string_view folder);
    std::vector<std::shared_ptr<const audio::AudioClip>> LoadAllClips(std::string_view folder);

    // Loaded over the following frames, one path per Pump.
    std::shared_ptr<AsyncLoad<ui::Bitmap>> LoadImagesAsync(std::vector<std::string> paths);
    std::shared_ptr<AsyncLoad<audio::AudioClip>> LoadClipsAsync(std::vector<std::string> paths);
    // Once per frame: one step of every load in progress.
    void Pump();

    // Forgets the asset (every size of a font); holders keep their copy. False when not loaded.
    bool Unload(std::string_view path);
    // Forgets every asset that only this manager holds; returns how many.
    std::size_t UnloadUnused();
    bool IsLoaded(std::string_view path) const;
    std::size_t LoadedCount() const { return m_Images.size() + m_Clips.size() + m_Fonts.size(); }

private:
    template <typename T>
    using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

    std::optional<std::filesystem::path> FindFile(std::string_view path, EAssetKind kind) const;
    std::optional<std::string> ReadFile(std::string_view path, EAssetKind kind) const;
    template <typename T, typename Decode>
    std::shared_ptr<const T> LoadCached(Cache<T>& cache, std::string_view path, EAssetKind kind, Decode decode);
    template <typename T, typename LoadOne>
    std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder, EAssetKind kind, LoadOne loadOne);
    template <typename T, typename LoadOne>
    std::shared_ptr<AsyncLoad<T>> StartAsync(std::vector<std::string> paths, LoadOne loadOne);

    std::filesystem::path m_Root;
    audio::AudioBackend* m_Audio { nullptr };
    Cache<ui::Bitmap> m_Images;
    Cache<audio::AudioClip> m_Clips;
    // Keyed by "<path>@<size>".
    Cache<Font> m_Fonts;
    // One step of a load in progress; false once that load is finished or abandoned.
    std::vector<std::function<bool()>> m_Pending;
};

}
