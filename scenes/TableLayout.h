#pragma once

#include "platform/ui/Rect.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace scenes {

// Where the game scene puts its heads-up parts, read from assets/layout/table.csv: one row per
// named place giving its left, top, width and height on the 1920 x 1080 reference canvas, y down
// from the top. Every place of k_Places must be there exactly once and lie on the canvas; the
// reader refuses the whole file otherwise. The builder subdivides the places itself (track cells,
// button rows), so only the parts a designer moves are data.
class TableLayout
{
public:
    static constexpr float k_Width = 1920;
    static constexpr float k_Height = 1080;
    static constexpr const char* k_AssetPath = "layout/table.csv";

    using Rect = platform::ui::Rect;

    static constexpr std::array<const char*, 49> k_Places = {
        "HUD_Upper",          "Player_L",        "VP_Round_Frame",      "SpaceRace",
        "DEFCON_MilOps",      "Player_R",        "HUD_Lower",           "TrayButtons",
        "CardRows",           "DrawPile",        "PromptBar",           "Button_Undo",
        "Button_None",        "Button_Commit",   "Button_Continue",     "Banner_DefconWarning",
        "Banner_Victory",     "HeadlineUS",      "HeadlineUSSR",        "CardsInPlayUS",
        "CardsInPlayTurnUS",  "CardsInPlayUSSR", "CardsInPlayTurnUSSR", "InPlayAnnounceUS",
        "InPlayAnnounceUSSR", "InPlayDiscardUS", "InPlayDiscardUSSR",   "Announcement",
        "Resolving",          "Revealed",        "DropZones",           "MagnifyPanel",
        "MagnifyCard",        "MagnifyLeft",     "MagnifyRight",        "MagnifyActions",
        "MagnifyIconUSSR",    "MagnifyIconUSA",  "PopupArea",           "LogTray",
        "Button_Pause",       "PausePanel",      "PauseResume",         "PauseForfeit",
        "PauseLeave",         "PauseConfirm",    "PauseConfirmYes",     "PauseConfirmNo",
        "RegionButtons",
    };

    // Empty (with the fault logged, naming the line) when the text is not a complete layout.
    static std::optional<TableLayout> Parse(std::string_view text);
    // A file that cannot be read counts as absent: empty and logged.
    static std::optional<TableLayout> Load(const std::filesystem::path& file);

    // A place of k_Places; a parsed layout has every one of them.
    const Rect& Get(std::string_view name) const;

private:
    std::map<std::string, Rect, std::less<>> m_places;
};

}
