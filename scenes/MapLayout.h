#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

// Where the map scene puts things, read from assets/layout/map.csv: one row per country box, per
// superpower box and per region score panel, each giving the centre, and the band of the screen
// between the heads-up bars where the map is seen. Coordinates are map units with the origin at
// the top-left and y down, as a world map is sketched. The region backgrounds
// are drawn around the boxes, so moving a box moves its land with it. The reader refuses the
// whole file on the first row it does not expect, so a scene is never built from half a layout.
class MapLayout
{
public:
    // The map's own size in map units.
    static constexpr float k_Width = 1920;
    static constexpr float k_Height = 720;
    // The reference screen that the view band's rows are given on.
    static constexpr float k_ScreenWidth = 1920;
    static constexpr float k_ScreenHeight = 1080;
    static constexpr int32_t k_FirstCountry = 3;
    static constexpr int32_t k_LastCountry = 87;
    static constexpr const char* k_AssetPath = "layout/map.csv";
    // A thinner view band would shrink the whole map past reading.
    static constexpr float k_MinViewHeight = 270;

    // Score panel names in the controller's numbering, 1 to 7.
    static constexpr std::array<const char*, 7> k_ScoringPanels
        = { "Europe", "Asia", "MiddleEast", "Africa", "CentralAmerica", "SouthAmerica", "SouthEastAsia" };

    struct Point
    {
        float x { 0 };
        float y { 0 };
    };
    struct Box
    {
        int32_t id { 0 };
        Point centre;
    };
    struct Panel
    {
        std::string name;
        Point centre;
    };
    // Rows of the canvas in its units (1080 to the reference screen's height), y down from its
    // top edge, where the heads-up bars hang: the map shows between them at any window size.
    struct Band
    {
        float top { 0 };
        float bottom { k_ScreenHeight };
        float Height() const { return bottom - top; }
    };

    // Empty (with the fault logged, naming the line) when the text is not a complete layout.
    static std::optional<MapLayout> Parse(std::string_view text);
    // A file that cannot be read counts as absent: empty and logged.
    static std::optional<MapLayout> Load(const std::filesystem::path& file);

    // The box of a country or superpower id; null when the layout has none.
    const Box* FindBox(int32_t id) const;

    // Map countries and the Chinese Civil War box, in file order.
    std::vector<Box> countries;
    // USSR (1) and USA (2).
    std::vector<Box> superpowers;
    std::vector<Panel> scoringPanels;
    Band view;
};

}
