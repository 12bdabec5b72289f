/*
 * Finds asset files below one root folder, decodes them and caches the results, so that repeated
 * requests share one object. A load checks the cache by normalised path, then locates the file,
 * then decodes it; failures are not cached, so a later request tries again. Asynchronous loads use
 * the same loaders, but advance only when Pump is called, on the caller's thread and by one path
 * per load each time. The caches own a reference to every entry, and the use count tells which
 * entries nobody else holds.
 */
#include "platform/assets/AssetManager.h"

#include "platform/assets/PictureDecoder.h"
#include "platform/audio/AudioBackend.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/ConfinedPath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

namespace platform::assets {

namespace {

// Unused extension slots are null and must come last, because the search in FindFile stops at the
// first null.
struct KindInfo
{
    EAssetKind kind;
    std::array<const char*, 4> extensions;
};

// Tried in this order when a path comes without an extension.
constexpr KindInfo k_kinds[] = {
    { EAssetKind::Image, { ".png", ".jpg", ".jpeg", ".bmp" } },
    { EAssetKind::Sound, { ".ogg", ".wav", nullptr, nullptr } },
    { EAssetKind::Font, { ".ttf", ".otf", nullptr, nullptr } },
};

// The search result is dereferenced unchecked, so every kind passed in needs a row in k_kinds.
const KindInfo& InfoOf(EAssetKind kind)
{
    return *std::find_if(std::begin(k_kinds), std::end(k_kinds),
                         [kind](const KindInfo& info) { return info.kind == kind; });
}

bool HasExtensionOf(const std::filesystem::path& file, EAssetKind kind)
{
    std::string extension = file.extension().string();
    // Lower-casing lets "A.PNG" match ".png". The unsigned char parameter matters because
    // std::tolower is undefined for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto& extensions = InfoOf(kind).extensions;
    return std::any_of(extensions.begin(), extensions.end(),
                       [&extension](const char* known) { return known && extension == known; });
}

// "a//b/./c" and "a/b/c" are one asset.
std::string KeyOf(std::string_view path)
{
    // Works on the text alone, without touching the disk. Letter case and a left-out extension
    // therefore still count: "hero" and "hero.png" get separate entries even when both lead to the
    // same file.
    return std::filesystem::path(path).lexically_normal().generic_string();
}

// The span only views the string, which must outlive it.
std::span<const std::uint8_t> BytesOf(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

// A use count of 1 means that the cache holds the last reference.
template <typename T>
std::size_t EraseUnused(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache)
{
    return std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}

AssetManager::AssetManager(std::filesystem::path root, audio::AudioBackend* audio)
    : m_Root(std::move(root)), m_Audio(audio)
{ }

std::optional<std::filesystem::path> AssetManager::FindFile(std::string_view path, EAssetKind kind) const
{
    const auto resolved = store::ConfinedPath::Resolve(m_Root, path);
    if (!resolved) {
        log::Warning("Refused an asset path outside the assets: \"{}\"", path);
        return std::nullopt;
    }
    // The overloads taking an error code report a failed query as false instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(*resolved, error))
        return resolved;
    // A name already ending in an extension of this kind gets no second one, so "a.png" never
    // tries "a.png.png". Any other dot is treated as part of the name: "icon.v2" goes on to
    // "icon.v2.png".
    if (resolved->has_extension() && HasExtensionOf(*resolved, kind))
        return std::nullopt;
    for (const char* extension : InfoOf(kind).extensions) {
        if (!extension)
            break;
        std::filesystem::path candidate = *resolved;
        // Appends to the name as text; replace_extension would turn "icon.v2" into "icon.png".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> AssetManager::ReadFile(std::string_view path, EAssetKind kind) const
{
    const auto file = FindFile(path, kind);
    return file ? store::AtomicFile::Read(*file) : std::nullopt;
}

template <typename T, typename Decode>
std::shared_ptr<const T> AssetManager::LoadCached(Cache<T>& cache, std::string_view path, EAssetKind kind,
                                                  Decode decode)
{
    const std::string key = KeyOf(path);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    const std::optional<std::string> bytes = ReadFile(path, kind);
    if (!bytes)
        return nullptr;
    std::shared_ptr<const T> asset = decode(*bytes, key);
    if (asset)
        cache.emplace(key, asset);
    return asset;
}

std::shared_ptr<const ui::Bitmap> AssetManager::LoadImage(std::string_view path)
{
    return LoadCached(m_Images, path, EAssetKind::Image, [](const std::string& bytes, const std::string& key) {
        return PictureDecoder::Decode(BytesOf(bytes), key);
    });
}

std::shared_ptr<const audio::AudioClip> AssetManager::LoadClip(std::string_view path)
{
    // The lambda may capture this because LoadCached calls it before returning. Its return type is
    // spelled out since the null return would otherwise conflict with the clip's pointer type.
    return LoadCached(
        m_Clips, path, EAssetKind::Sound,
        [this](const std::string& bytes, const std::string& key) -> std::shared_ptr<const audio::AudioClip> {
            if (!m_Audio) {
                log::Warning("No audio to decode the sound {}", key);
                return nullptr;
            }
            return m_Audio->DecodeClip(BytesOf(bytes), key);
        });
}

std::shared_ptr<const Font> AssetManager::LoadFont(std::string_view path, int pointSize)
{
    // The size is part of the key, so one face at 12 and at 24 points makes two entries, such as
    // "a.ttf@12" and "a.ttf@24".
    const std::string key = KeyOf(path) + "@" + std::to_string(pointSize);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end())
        return it->second;
    // SDL_ttf reads the face from the file as it draws, so it opens the file itself.
    const auto file = FindFile(path, EAssetKind::Font);
    if (!file)
        return nullptr;
    std::shared_ptr<const Font> font = Font::Open(*file, pointSize);
    if (font)
        m_Fonts.emplace(key, font);
    return font;
}

// Lists the files directly in the folder, without descending, as paths relative to the root that
// can be passed straight to the load methods. A folder that cannot be opened gives an empty list.
std::vector<std::string> AssetManager::ListFolder(std::string_view folder, EAssetKind kind) const
{
    std::vector<std::string> paths;
    const auto resolved = folder.empty() ? std::optional(m_Root) : store::ConfinedPath::Resolve(m_Root, folder);
    if (!resolved) {
        log::Warning("Refused an asset folder outside the assets: \"{}\"", folder);
        return paths;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*resolved, error)) {
        if (entry.is_regular_file(error) && HasExtensionOf(entry.path(), kind))
            paths.push_back(KeyOf((std::filesystem::path(folder) / entry.path().filename()).generic_string()));
    }
    // Directory order is unspecified, so sorting makes the result repeatable. The order is
    // textual: "walk10.png" comes before "walk2.png".
    std::sort(paths.begin(), paths.end());
    return paths;
}

template <typename T, typename LoadOne>
std::vector<std::shared_ptr<const T>> AssetManager::LoadAll(std::string_view folder, EAssetKind kind, LoadOne loadOne)
{
    std::vector<std::shared_ptr<const T>> assets;
    for (const std::string& path : ListFolder(folder, kind)) {
        // Failed loads are skipped, so positions in the result need not match those in the folder
        // listing.
        if (auto asset = (this->*loadOne)(path))
            assets.push_back(std::move(asset));
    }
    return assets;
}

std::vector<std::shared_ptr<const ui::Bitmap>> AssetManager::LoadAllImages(std::string_view folder)
{
    return LoadAll<ui::Bitmap>(folder, EAssetKind::Image, &AssetManager::LoadImage);
}

std::vector<std::shared_ptr<const audio::AudioClip>> AssetManager::LoadAllClips(std::string_view folder)
{
    return LoadAll<audio::AudioClip>(folder, EAssetKind::Sound, &AssetManager::LoadClip);
}

template <typename T, typename LoadOne>
std::shared_ptr<AsyncLoad<T>> AssetManager::StartAsync(std::vector<std::string> paths, LoadOne loadOne)
{
    auto handle = std::make_shared<AsyncLoad<T>>(std::move(paths));
    if (handle->IsDone())
        return handle;
    // The queue holds only a weak reference: once the caller drops the handle, the next step
    // returns false and the remaining paths are not loaded. Returning true keeps the step queued.
    m_Pending.push_back([this, weak = std::weak_ptr(handle), loadOne]() {
        const std::shared_ptr<AsyncLoad<T>> load = weak.lock();
        if (!load)
            return false;
        // A failed load is delivered too, as null, so the load still moves on to its next path.
        load->Deliver((this->*loadOne)(load->NextPath()));
        return !load->IsDone();
    });
    return handle;
}

std::shared_ptr<AsyncLoad<ui::Bitmap>> AssetManager::LoadImagesAsync(std::vector<std::string> paths)
{
    return StartAsync<ui::Bitmap>(std::move(paths), &AssetManager::LoadImage);
}

std::shared_ptr<AsyncLoad<audio::AudioClip>> AssetManager::LoadClipsAsync(std::vector<std::string> paths)
{
    return StartAsync<audio::AudioClip>(std::move(paths), &AssetManager::LoadClip);
}

void AssetManager::Pump()
{
    // Steps may start new loads (a completion reaction); those wait for the next frame.
    std::vector<std::function<bool()>> steps;
    // Swapping empties the queue first, so a step that starts a load appends to m_Pending without
    // disturbing the vector being iterated.
    steps.swap(m_Pending);
    std::vector<std::function<bool()>> stillRunning;
    for (auto& step : steps) {
        if (step())
            stillRunning.push_back(std::move(step));
    }
    // Unfinished loads stay ahead of those started during this call.
    stillRunning.insert(stillRunning.end(), std::make_move_iterator(m_Pending.begin()),
                        std::make_move_iterator(m_Pending.end()));
    m_Pending = std::move(stillRunning);
}

// Drops only the cache's reference. Holders keep their asset, while the next load decodes a new
// one.
bool AssetManager::Unload(std::string_view path)
{
    const std::string key = KeyOf(path);
    // The sum makes both erasures run; a short-circuiting || could skip the clips.
    bool bUnloaded = m_Images.erase(key) + m_Clips.erase(key) > 0;
    const std::string fontPrefix = key + "@";
    // The erasure stands left of || so that it runs even when an image or clip was already
    // removed.
    bUnloaded
        = std::erase_if(m_Fonts, [&fontPrefix](const auto& entry) { return entry.first.starts_with(fontPrefix); }) > 0
        || bUnloaded;
    return bUnloaded;
}

std::size_t AssetManager::UnloadUnused()
{
    return EraseUnused(m_Images) + EraseUnused(m_Clips) + EraseUnused(m_Fonts);
}

bool AssetManager::IsLoaded(std::string_view path) const
{
    const std::string key = KeyOf(path);
    if (m_Images.contains(key) || m_Clips.contains(key))
        return true;
    const std::string fontPrefix = key + "@";
    // Keys sharing a prefix are adjacent in the sorted map, so checking the first key not less
    // than "a.ttf@" finds a font of any size.
    auto it = m_Fonts.lower_bound(fontPrefix);
    return it != m_Fonts.end() && it->first.starts_with(fontPrefix);
}

}
