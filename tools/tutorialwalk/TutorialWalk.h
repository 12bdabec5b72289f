#pragma once

#include "game/TutorialStep.h"
#include "platform/scene/Vector.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::input {
class InputQueue;
}
namespace platform::scene {
class SceneObject;
class World;
}
namespace game {
class KelvorDrovik;
}
namespace tutorial {
class TutorialDriver;
}

namespace tutorialwalk {

class LibraryTap;

// A player who takes the tutorial exactly as its rows tell: on a lesson row the panel's confirm
// button, on a choice row the one card, country or popup button the row allows, on the other rows
// nothing but the buttons of an announcement that waits for them. Before acting it checks what a
// player would see of the row: the panel and its button on screen, each callout shown on screen over
// a target that shows.
class TutorialWalk
{
public:
    // Frames a row may take before the walk counts it as stuck.
    static constexpr int k_RowFrames = 6000;
    // The pace of the frames the walk is given.
    static constexpr int k_FramesPerSecond = 60;

    // What a choice row's refused attempt tried, and on which row.
    struct RefusedChoice
    {
        int m_Row { -1 };
        std::string m_Tried;
    };

    // With a tap, each choice row first tries a choice outside the row by pointer and checks that the
    // library was told nothing and the row stayed.
    TutorialWalk(platform::scene::World& world, platform::input::InputQueue& input, std::function<void(int)> stepFrames,
                 platform::scene::Vector2 screen, const LibraryTap* tap = nullptr);

    game::KelvorDrovik* Controller() const;
    tutorial::TutorialDriver* Driver() const;
    // -1 once the tutorial has completed.
    int CurrentRow() const;
    // Frames until nothing moves on the table (or the row's limit passes).
    void Settle();
    // Frames until the library offers the current choice row's option.
    void WaitForChoice();
    // What a player would miss of the current row: each fault is one line.
    std::vector<std::string> CheckRow() const;
    // Plays the current row until another row is current; the reason when it stays.
    std::optional<std::string> PlayRow();
    // Paints the table as it shows now into a PNG file; false when it could not be written.
    bool Snapshot(const std::filesystem::path& file) const;
    // The visible options of the library's list do not name exactly the current choice row's option.
    std::optional<std::string> CheckChoiceFilter() const;
    // The choices outside their rows tried so far, in the order of the rows.
    const std::vector<RefusedChoice>& RefusedChoices() const { return m_Refused; }

private:
    using Vector2 = platform::scene::Vector2;

    // What the library holds that a choice would change, and the selections it was told.
    struct LibraryState
    {
        std::vector<std::byte> m_Records;
        std::vector<int32_t> m_Cards;
        int32_t m_MoveBuffer { 0 };
        std::size_t m_Selections { 0 };
        friend bool operator==(const LibraryState&, const LibraryState&) = default;
    };

    bool IsSettled() const;
    LibraryState ReadLibrary() const;
    // Tries, by pointer, an option the table shows that is not the row's: another country, another
    // card onto the row's banner, another button of the open popup. The fault when it was taken.
    std::optional<std::string> TryOtherChoice(int row, const game::TutorialStep& step);
    // For a card whose banner the next row names: the card onto another banner.
    std::optional<std::string> TryOtherBanner(int row, const game::TutorialStep& step);
    // What was tried; empty when the table shows nothing else to try.
    std::string TapOtherCountry(const game::TutorialStep& step);
    std::string DragOtherCard(int row, const game::TutorialStep& step);
    // The row's own card onto a banner other than the one the next row names for it.
    std::string DragOntoOtherBanner(int row, const game::TutorialStep& step);
    // A press, a lift and a drag to the point, released there.
    void Stroke(Vector2 from, Vector2 to);
    std::string PressOtherPopupButton(const game::TutorialStep& step);
    // The banner the row's card goes to.
    uint16_t WantedBanner(int row, const game::TutorialStep& step) const;
    // Where the drop zone of that banner lies, shown or not.
    std::optional<Vector2> ZonePoint(uint16_t hint) const;
    // The popup button a choice row presses.
    static std::string WantedPopupButton(const game::TutorialStep& step);
    // What holds the table, for a stuck row's report.
    std::string TableState() const;
    bool OnScreen(const platform::scene::SceneObject& object) const;
    bool Reachable(const platform::scene::SceneObject& object, Vector2 point) const;
    // The centre of the object's face where a ray hits it, if anywhere.
    std::optional<Vector2> TouchPoint(const platform::scene::SceneObject& object) const;
    platform::scene::SceneObject* ShownPanel(const game::TutorialStep& step) const;
    platform::scene::SceneObject* ConfirmButton(const game::TutorialStep& step) const;
    void CheckCallouts(const game::TutorialStep& step, std::vector<std::string>& faults) const;
    // Where the shown arrow's tip misses the country it points at, if it does.
    static std::optional<std::string> ArrowOffTarget(const platform::scene::SceneObject& arrow,
                                                     const platform::scene::SceneObject& country);
    std::optional<std::string> Confirm(const game::TutorialStep& step);
    std::optional<std::string> Choose(int row, const game::TutorialStep& step);
    std::optional<std::string> TapCountry(int country);
    std::optional<std::string> DragCard(int row, const game::TutorialStep& step);
    std::optional<std::string> PressPopupButton(const game::TutorialStep& step);
    // An announcement in the manual mode waits for its button; a wait row lets the player press it.
    void AnswerAnnouncement();
    bool IsAnnouncementOpen() const;
    // Presses a button of the magnified card; false when it shows none.
    bool PressMagnifyAction();
    void Press(Vector2 at);
    // Steps frames until another row is current or the limit passes; true when it moved.
    bool WaitForNextRow(int row, int frames);

    platform::scene::World& m_World;
    platform::input::InputQueue& m_Input;
    std::function<void(int)> m_StepFrames;
    Vector2 m_Screen;
    const LibraryTap* m_Tap { nullptr };
    // The row whose map zoom has been waited for.
    int m_ZoomedRow { -1 };
    std::vector<RefusedChoice> m_Refused;
};

}
