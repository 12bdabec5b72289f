#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tutorial {

// What one interface callout of the lessons marks, and the words beside its frame: a part of the card
// magnified for the lesson (a child of the card's face, by name) or an element of the table (by its
// scene path).
struct TutorialInterfaceCallout
{
    enum class ETarget
    {
        MagnifiedCard,
        Scene,
    };
    // Where the words stand: left of the frame, off the magnified card in the middle of the table,
    // or under it, off the bar along the top.
    enum class ELabel
    {
        Left,
        Below,
    };

    int32_t m_Type { 0 };
    ETarget m_Target { ETarget::Scene };
    std::string_view m_Part;
    std::string_view m_Label;
    ELabel m_LabelPlace { ELabel::Left };
};

// The interface callouts of the lessons, one per callout type from 10 on, in type order: entry k is
// the callout of type k + 10.
class TutorialInterfaceCallouts
{
public:
    static constexpr int32_t k_FirstType = 10;
    static constexpr std::size_t k_Count = 26;

    static const std::array<TutorialInterfaceCallout, k_Count>& Table();
};

}
