/*
 * Plays the tutorial one row at a time on the real scene, using nothing but queued pointer input,
 * and checks what the table draws and offers on the way. The current row is read from the scene's
 * driver whenever it is needed, so most waits here end as soon as that number changes, or after a
 * fixed count of frames. PlayRow sends a row to Confirm, to Choose or to a plain wait, then
 * expects the row to end. Choose waits for the option, clears announcements, checks the filter
 * and, when a tap is present, first makes a wrong choice that must be refused. Failures come back
 * as text, so an empty optional means success, while the helpers that try a wrong choice return
 * what they did, so an empty string means nothing could be tried.
 */
#include "tools/tutorialwalk/TutorialWalk.h"

#include "board/Country.h"
#include "board/CountryDefinitions.h"
#include "board/TransformMap.h"
#include "cards/KelvorCard.h"
#include "engine/KelvorBufferSizes.h"
#include "engine/KelvorLib.h"
#include "engine/records/InstanceType.h"
#include "engine/records/SelectionHint.h"
#include "game/GameOptions.h"
#include "game/GameWorld.h"
#include "game/KelvorDrovik.h"
#include "game/PopupManager.h"
#include "motion/AnimationManager.h"
#include "motion/DragManager.h"
#include "motion/DragTargetZone.h"
#include "motion/InterfaceSelectionHints.h"
#include "platform/input/InputQueue.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/render/TextRunCache.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tools/tablebot/TableView.h"
#include "tools/tutorialwalk/LibraryTap.h"
#include "tutorial/TutorialCalloutMarker.h"
#include "tutorial/TutorialDriver.h"
#include "tutorial/TutorialSteps1.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace tutorialwalk {

namespace {

using engine::records::SelectionHint;
using game::TutorialStep;
using platform::scene::SceneObject;
using platform::scene::Vector2;
using Type = TutorialStep::TutorialStepType;

// Frames a press or each leg of a drag takes, as a hand would move.
constexpr int k_DragSteps = 8;
// Distance the pointer moves per frame while DragCard lifts a card: four frames of 20 make 80,
// towards smaller y. Stroke lifts by the same 80 but spreads it over k_DragSteps frames, 10 at a
// time.
constexpr float k_PickUpStroke = 20.0f;
// Frames an announcement may show before the walk presses its button.
constexpr int k_AnnouncementFrames = 30;
// The popup slots of the announcements begin so.
constexpr std::string_view k_AnnouncementSlot = "Announce";

// Where on an object the pointer may go: the centre first, then across its face.
constexpr std::array<Vector2, 5> k_TouchPoints {
    { { 0.5f, 0.5f }, { 0.3f, 0.5f }, { 0.7f, 0.5f }, { 0.5f, 0.7f }, { 0.5f, 0.3f } }
};

// Upright bounds of an object, in the same coordinates as the pointer and m_Screen. Low holds the
// smaller x and y, High the larger, whatever order the corners came in.
struct Box
{
    Vector2 m_Low;
    Vector2 m_High;
};

// Takes the smallest upright box around the four corners, so a turned object gets a box larger
// than itself: a 100 by 100 square turned by 45 degrees gives about 141 by 141. Empty when the
// object has no RectTransform.
std::optional<Box> BoxOf(const SceneObject& object)
{
    const auto* rect = object.GetComponent<platform::ui::RectTransform>();
    if (rect == nullptr)
        return std::nullopt;
    const auto corners = rect->GetWorldCorners().corners;
    // Both ends start at a real corner. Starting from zero would pull the box to the origin:
    // corners from x 300 to 400 would give a low edge of 0.
    Box box { corners[0], corners[0] };
    for (const Vector2& corner : corners) {
        box.m_Low = { std::min(box.m_Low.x, corner.x), std::min(box.m_Low.y, corner.y) };
        box.m_High = { std::max(box.m_High.x, corner.x), std::max(box.m_High.y, corner.y) };
    }
    return box;
}

// Climbs from the hit object through its parents, so a hit on a label or picture inside the object
// counts as a hit on the object. A null hit, where the ray met nothing, gives false.
bool IsInside(const SceneObject* hit, const SceneObject& object)
{
    for (; hit != nullptr; hit = hit->GetParent())
        if (hit == &object)
            return true;
    return false;
}

// The unsigned char parameter matters: passing a negative char to std::tolower is undefined.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Does no range check. Callers test a row from CurrentRow for being negative first, and
// WantedBanner compares row + 1 with the table size before asking for it.
const TutorialStep& Row(int row)
{
    return tutorial::TutorialSteps1::m_TutorialSteps[static_cast<std::size_t>(row)];
}

// Cards and countries share one id field. Ids above the offset are cards, and subtracting the
// offset gives the number GetCardObject takes; the others are used as country indexes. An id equal
// to the offset is not a card.
bool IsCardChoice(const TutorialStep& step)
{
    return step.m_SelectionID > game::GameWorld::k_CardInstanceOffset;
}

}

// The tap may be null. Choose then makes no wrong choices, and ReadLibrary counts no selections.
TutorialWalk::TutorialWalk(platform::scene::World& world, platform::input::InputQueue& input,
                           std::function<void(int)> stepFrames, Vector2 screen, const LibraryTap* tap)
    : m_World(world), m_Input(input), m_StepFrames(std::move(stepFrames)), m_Screen(screen), m_Tap(tap)
{ }

// Looked up by path on each call rather than kept, so the answer follows the scene as it is now.
// Null when the object or its component is absent.
game::KelvorDrovik* TutorialWalk::Controller() const
{
    SceneObject* object = m_World.Find(game::KelvorDrovik::k_ScenePath);
    return object != nullptr ? object->GetComponent<game::KelvorDrovik>() : nullptr;
}

// The driver sits on the same object as the controller, so it is null whenever the controller is.
tutorial::TutorialDriver* TutorialWalk::Driver() const
{
    game::KelvorDrovik* kd = Controller();
    return kd != nullptr ? kd->GetObject()->GetComponent<tutorial::TutorialDriver>() : nullptr;
}

// Gives -1 when there is no driver. Callers take any negative number to mean that no row is being
// played.
int TutorialWalk::CurrentRow() const
{
    const tutorial::TutorialDriver* driver = Driver();
    return driver != nullptr ? driver->GetCurrentStepIndex() : -1;
}

// Without a controller the table counts as unsettled, so a wait on this runs to its frame limit
// instead of ending early.
bool TutorialWalk::IsSettled() const
{
    game::KelvorDrovik* kd = Controller();
    return kd != nullptr && tablebot::TableView(m_World, *kd).IsSettled();
}

// One line of context for failure messages. Each option prints as hint in hex, slash, id in
// decimal, with an h when hidden: hint 26 with id 12, hidden, reads 1a/12h.
std::string TutorialWalk::TableState() const
{
    game::KelvorDrovik* kd = Controller();
    const game::PopupManager* popups = kd->GetPopupManager();
    const auto* animations = kd->GetObject()->GetComponent<motion::AnimationManager>();
    std::string state
        = fmt::format("popup {} parked {}, events waiting {}, flights {}+{}, magnified {}, options",
                      static_cast<int>(popups->GetActivePopup()), static_cast<int>(popups->GetHiddenPopup()),
                      kd->GetEventsRemainingToProcess(), animations != nullptr ? animations->GetRunningCount() : 0,
                      animations != nullptr ? animations->GetQueuedCount() : 0, kd->m_MagnifiedCard.Get() != nullptr);
    for (const auto& option : game::GameOptions::Options())
        state += fmt::format(" {:x}/{}{}", static_cast<int>(option.selectionHint), option.selectionID,
                             option.isHidden != 0 ? "h" : "");
    return state;
}

// Lays out and paints the scene as it stands without stepping a frame, so taking a picture does
// not move the game on. The layouts are updated first because the painter draws from their
// positions. The result is whether the file was saved.
bool TutorialWalk::Snapshot(const std::filesystem::path& file) const
{
    std::filesystem::create_directories(file.parent_path());
    const int width = static_cast<int>(m_Screen.x);
    const int height = static_cast<int>(m_Screen.y);
    platform::ui::Canvas::UpdateAllLayouts(m_World);
    platform::render::TextRunCache text;
    platform::render::SoftwarePainter painter(text);
    painter.BeginFrame(width, height);
    platform::ui::Canvas::PaintAll(m_World, painter, { m_Screen.x, m_Screen.y });
    painter.EndFrame();
    return platform::render::PngFile::Save(painter.GetFramebuffer(), file);
}

// Steps until the table is settled, the row changes or k_RowFrames have passed. It does not say
// which of these happened, so callers that care compare the row again afterwards.
void TutorialWalk::Settle()
{
    const int row = CurrentRow();
    for (int frame = 0; frame < k_RowFrames && CurrentRow() == row && !IsSettled(); ++frame)
        m_StepFrames(1);
    // A row that zooms the map lets the zoom run its time.
    if (row < 0 || CurrentRow() != row
        || !(Row(row).Has(TutorialStep::MapZoomIn) || Row(row).Has(TutorialStep::MapZoomOut)))
        return;
    const SceneObject* map = m_World.Find(tutorial::TutorialDriver::k_MapPath);
    const auto* transform = map != nullptr ? map->GetComponent<board::TransformMap>() : nullptr;
    // Remembers the row whose zoom has been waited for. Settle can run several times on one row,
    // as it does in Choose, and the zoom needs its time only once.
    if (transform != nullptr && m_ZoomedRow != row) {
        m_ZoomedRow = row;
        // The cast drops any part of a frame and the 2 more than makes up for it. For example, 0.5
        // seconds at 60 frames a second would give 30 + 2 = 32 frames.
        m_StepFrames(static_cast<int>(transform->m_autoAnimateTime * k_FramesPerSecond) + 2);
    }
}

// The whole box must lie on the screen and have some area. Edges count as inside: on a screen 1280
// wide, a box ending at 1280 passes and one ending at 1281 fails. An object without a
// RectTransform is judged by its position alone, and an inactive one never passes.
bool TutorialWalk::OnScreen(const SceneObject& object) const
{
    if (!object.IsActiveInHierarchy())
        return false;
    const std::optional<Box> box = BoxOf(object);
    if (!box) {
        const auto position = object.GetWorldPosition();
        return position.x >= 0 && position.y >= 0 && position.x <= m_Screen.x && position.y <= m_Screen.y;
    }
    return box->m_Low.x >= 0 && box->m_Low.y >= 0 && box->m_High.x <= m_Screen.x && box->m_High.y <= m_Screen.y
        && box->m_High.x > box->m_Low.x && box->m_High.y > box->m_Low.y;
}

// Asks the event system what a pointer at this point would hit, so an object covered by another is
// not reachable even though it shows on screen. A hit on one of its children is enough.
bool TutorialWalk::Reachable(const SceneObject& object, Vector2 point) const
{
    const platform::ui::EventSystem* events = platform::ui::EventSystem::Current();
    return events != nullptr && IsInside(events->Raycast(point), object);
}

// Finds a point where a press would really land on the object, or nothing if it is inactive or
// covered at all the points tried. With a box from 100,50 to 300,150 it tries 200,100 first, then
// 160,100. The points off centre help when something covers only the middle.
std::optional<Vector2> TutorialWalk::TouchPoint(const SceneObject& object) const
{
    const std::optional<Box> box = BoxOf(object);
    if (!box || !object.IsActiveInHierarchy())
        return std::nullopt;
    const Vector2 size = box->m_High - box->m_Low;
    for (const Vector2 at : k_TouchPoints) {
        const Vector2 point { box->m_Low.x + size.x * at.x, box->m_Low.y + size.y * at.y };
        if (Reachable(object, point))
            return point;
    }
    return std::nullopt;
}

// The control flag wins over the battleground flag, and the text panel serves rows with neither.
// ConfirmButton must test the flags in this same order, because CheckRow pairs the panel of one
// with the button of the other.
SceneObject* TutorialWalk::ShownPanel(const TutorialStep& step) const
{
    const game::KelvorDrovik* kd = Controller();
    if (step.Has(TutorialStep::PanelControl))
        return kd->m_TutorialPanelControl.Get();
    if (step.Has(TutorialStep::PanelBattleground))
        return kd->m_TutorialPanelBattleground.Get();
    return kd->m_TutorialPanelText.Get();
}

// Picks the button by the same order of flags as ShownPanel. It may return a button that is
// inactive, so callers check that it shows or ask for a touch point.
SceneObject* TutorialWalk::ConfirmButton(const TutorialStep& step) const
{
    const game::KelvorDrovik* kd = Controller();
    if (step.Has(TutorialStep::PanelControl))
        return kd->m_TutorialPanelControl_ButtonConfirm.Get();
    if (step.Has(TutorialStep::PanelBattleground))
        return kd->m_TutorialPanelBattleground_ButtonConfirm.Get();
    return kd->m_TutorialPanelText_ButtonConfirm.Get();
}

// Only looks: it steps no frames and presses nothing, so the answer holds for the scene at this
// moment and a panel still sliding in can be reported. It gathers all the faults it finds instead
// of stopping at the first. The list is also empty when no tutorial runs.
std::vector<std::string> TutorialWalk::CheckRow() const
{
    std::vector<std::string> faults;
    const int row = CurrentRow();
    if (row < 0)
        return faults;
    const TutorialStep& step = Row(row);
    const auto fault = [&](const std::string& what) { faults.push_back(fmt::format("row {}: {}", row, what)); };
    if (step.m_StepType == Type::TextPopup || step.m_StepType == Type::UserAction) {
        const SceneObject* panel = ShownPanel(step);
        if (panel == nullptr || !OnScreen(*panel))
            fault("the lesson panel is not wholly on screen");
        const SceneObject* confirm = ConfirmButton(step);
        const bool bConfirmShown = confirm != nullptr && confirm->IsActiveInHierarchy();
        // Dereferencing confirm relies on the order of the tests: bConfirmShown is true only when
        // the pointer is not null.
        if (step.m_StepType == Type::TextPopup && (!bConfirmShown || !TouchPoint(*confirm)))
            fault("the confirm button cannot be pressed");
        // A choice row ends through the choice itself, so its panel must offer no button that
        // confirms it.
        if (step.m_StepType == Type::UserAction && bConfirmShown)
            fault("a choice row shows the confirm button");
        const game::KelvorDrovik* kd = Controller();
        // The label belongs to the text panel, so its words are compared only when that is the
        // row's panel. A missing label counts as wrong text.
        if (const platform::ui::Text* label = kd->m_TutorialPanelText_Label.Get();
            panel == kd->m_TutorialPanelText.Get() && (label == nullptr || label->GetText() != step.m_TutorialText))
            fault("the text panel does not show the row's text");
    }
    CheckCallouts(step, faults);
    return faults;
}

// Types 1 to 8 are arrows on the map and types from 10 up mark elements of the interface. Type 9
// and types below 1 are passed over. It adds to the caller's list and, like CheckRow, changes
// nothing on the table.
void TutorialWalk::CheckCallouts(const TutorialStep& step, std::vector<std::string>& faults) const
{
    const int row = CurrentRow();
    const game::KelvorDrovik* kd = Controller();
    const tutorial::TutorialDriver* driver = Driver();
    const auto fault = [&](const std::string& what) { faults.push_back(fmt::format("row {}: {}", row, what)); };
    // Pairs arrows with the driver's created elements by order, counting arrow callouts alone.
    // With callout types 3, 12 and 5, the last one is created[1], because the 12 in between
    // creates no entry in that count.
    std::size_t arrows = 0;
    for (const game::TutorialCallout& callout : step.m_Callouts) {
        const int type = callout.m_CalloutType;
        if (type >= 1 && type <= 8) {
            const std::string name = board::CountryDefinitions::GetPathName(callout.m_CalloutIndex, false);
            const SceneObject* country = m_World.Find(name);
            const auto& created = driver->GetCreatedElements();
            const SceneObject* arrow = arrows < created.size() ? created[arrows].Get() : nullptr;
            // Counted before the checks can leave the loop body, so one missing country does not
            // shift the pairing of the arrows after it.
            ++arrows;
            if (country == nullptr || arrow == nullptr) {
                fault(fmt::format("no arrow at {}", name));
                continue;
            }
            const SceneObject* shown = nullptr;
            // The pictures hang under the arrow as children and the active flag tells which one
            // shows. If several are active, the last one is judged.
            for (std::size_t i = 0; i < arrow->GetChildCount(); ++i)
                if (arrow->GetChild(i)->IsActiveSelf())
                    shown = arrow->GetChild(i);
            // Types count from 1 and the names from 0, so type 1 must show name 0 and type 8 name
            // 7.
            if (shown == nullptr
                || shown->GetName() != tutorial::Tutorial::m_TutorialCalloutCountryArrowNames[type - 1])
                fault(fmt::format("the arrow at {} shows no arrow of type {}", name, type));
            else if (const std::optional<Box> box = BoxOf(*shown); !OnScreen(*shown))
                fault(fmt::format("the arrow at {} is not on screen ({:.0f},{:.0f} to {:.0f},{:.0f})", name,
                                  box ? box->m_Low.x : 0.0f, box ? box->m_Low.y : 0.0f, box ? box->m_High.x : 0.0f,
                                  box ? box->m_High.y : 0.0f));
            // Separate from the tests of the arrow above, so one callout can report both a bad
            // arrow and a country out of sight. The aim is judged only when the country is on
            // screen and some arrow shows.
            if (!OnScreen(*country))
                fault(fmt::format("the country {} the arrow points at is not on screen", name));
            else if (shown != nullptr)
                if (const std::optional<std::string> off = ArrowOffTarget(*shown, *country))
                    fault(fmt::format("the arrow at {} {}", name, *off));
        } else if (type >= 10) {
            // Type 10 is entry 0 of the scene's list, type 11 entry 1, and so on.
            const std::size_t k = static_cast<std::size_t>(type - 10);
            const SceneObject* entry
                = k < kd->m_TutorialInterfaceCallouts.size() ? kd->m_TutorialInterfaceCallouts[k].Get() : nullptr;
            if (entry == nullptr) {
                fault(fmt::format("the scene has no interface callout {}", type));
                continue;
            }
            const auto* marker = entry->GetComponent<tutorial::TutorialCalloutMarker>();
            const SceneObject* target = marker != nullptr ? marker->FindTarget() : nullptr;
            const SceneObject* label = entry->Find("Label");
            // Reports only the first test that fails, and each later test depends on the earlier
            // ones. The last wants the marked element's box within the callout's box, where
            // touching edges pass: an element from 100 to 200 fits a frame from 100 to 200, but
            // one from 99 does not. It is skipped when either has no box.
            if (!entry->IsActiveInHierarchy())
                fault(fmt::format("the interface callout {} does not show", type));
            else if (!OnScreen(*entry) || label == nullptr || !OnScreen(*label))
                fault(fmt::format("the interface callout {} is not on screen", type));
            else if (target == nullptr || !OnScreen(*target))
                fault(fmt::format("the element the interface callout {} marks does not show", type));
            else if (const std::optional<Box> frame = BoxOf(*entry), marked = BoxOf(*target); frame && marked
                     && (marked->m_Low.x < frame->m_Low.x || marked->m_Low.y < frame->m_Low.y
                         || marked->m_High.x > frame->m_High.x || marked->m_High.y > frame->m_High.y))
                fault(fmt::format("the interface callout {} is not around the element it marks", type));
        }
    }
}

// Empty when the arrow's tip lies on the country; otherwise the text completes the caller's
// sentence. The country is measured by its collider's object where it has one, which is also what
// TapCountry presses.
std::optional<std::string> TutorialWalk::ArrowOffTarget(const SceneObject& arrow, const SceneObject& country)
{
    const std::optional<Box> drawn = BoxOf(arrow);
    const board::Country* view = country.GetComponent<board::Country>();
    const SceneObject& face = view != nullptr && view->m_Collider ? *view->m_Collider->GetObject() : country;
    const std::optional<Box> target = BoxOf(face);
    if (!drawn || !target)
        return "has no place on screen";
    // An arrow's tip is the point of its picture nearest to what it points at.
    const Vector2 centre = (target->m_Low + target->m_High) * 0.5f;
    // Clamping the country's centre into the arrow's box gives the nearest point. For an arrow
    // from 20,80 to 100,100 and a centre at 120,90 the tip is 100,90: on a country spanning x 95
    // to 145, but short of one spanning 105 to 135. If the arrow covers the centre, the tip is the
    // centre itself.
    const Vector2 tip { std::clamp(centre.x, drawn->m_Low.x, drawn->m_High.x),
                        std::clamp(centre.y, drawn->m_Low.y, drawn->m_High.y) };
    if (tip.x >= target->m_Low.x && tip.x <= target->m_High.x && tip.y >= target->m_Low.y && tip.y <= target->m_High.y)
        return std::nullopt;
    return fmt::format("points at {:.0f},{:.0f}, off the country ({:.0f},{:.0f} to {:.0f},{:.0f})", tip.x, tip.y,
                       target->m_Low.x, target->m_Low.y, target->m_High.x, target->m_High.y);
}

// A choice row may leave visible only options with its own hint and id, and other rows may leave
// none. An empty list passes too, since seeing to it that the option arrives is the work of
// WaitForChoice.
std::optional<std::string> TutorialWalk::CheckChoiceFilter() const
{
    const int row = CurrentRow();
    if (row < 0)
        return std::nullopt;
    const TutorialStep& step = Row(row);
    int visible = 0;
    for (const auto& option : game::GameOptions::Options()) {
        if (option.isHidden != 0)
            continue;
        ++visible;
        if (step.m_StepType != Type::UserAction)
            return fmt::format("row {} leaves option {:x}/{} visible", row, static_cast<int>(option.selectionHint),
                               option.selectionID);
        // Both parts must match, because the same card or country can be offered under different
        // hints.
        if (static_cast<uint16_t>(option.selectionHint) != step.m_SelectionHint
            || option.selectionID != step.m_SelectionID)
            return fmt::format("row {} asks for {:x}/{} and leaves {:x}/{} visible", row, step.m_SelectionHint,
                               step.m_SelectionID, static_cast<int>(option.selectionHint), option.selectionID);
    }
    return std::nullopt;
}

// The frame between down and up lets the table see the press before the release, instead of
// finding both in the queue at once. The frame after it lets the release take effect before the
// caller looks at the table.
void TutorialWalk::Press(Vector2 at)
{
    m_Input.MouseMove(at);
    m_Input.MouseDown(at);
    m_StepFrames(1);
    m_Input.MouseUp(at);
    m_StepFrames(1);
}

// Tests before each step, so a row that has already ended costs no frames, and once more after the
// last step. Any other number counts, including -1 when the tutorial is over.
bool TutorialWalk::WaitForNextRow(int row, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        if (CurrentRow() != row)
            return true;
        m_StepFrames(1);
    }
    return CurrentRow() != row;
}

// Success means that the row number changed, not merely that the input was sent. The helpers may
// return empty without having finished the row, and the wait at the end settles the matter.
// Failure texts get the row number here.
std::optional<std::string> TutorialWalk::PlayRow()
{
    const int row = CurrentRow();
    if (row < 0)
        return "the tutorial is not running";
    const TutorialStep& step = Row(row);
    std::optional<std::string> failure;
    switch (step.m_StepType) {
    case Type::TextPopup:
        failure = Confirm(step);
        break;
    case Type::UserAction:
        failure = Choose(row, step);
        break;
    default:
        // These rows need no choice from the player, but an announcement may hold them up. Its
        // button is looked for every k_AnnouncementFrames frames, so it has time to show first. If
        // the row still stands after this loop, it gets the common wait below as well.
        for (int frame = 0; frame < k_RowFrames && CurrentRow() == row; frame += k_AnnouncementFrames) {
            m_StepFrames(k_AnnouncementFrames);
            AnswerAnnouncement();
        }
        break;
    }
    if (failure)
        return fmt::format("row {}: {}", row, *failure);
    if (!WaitForNextRow(row, k_RowFrames))
        return fmt::format("row {}: the row does not end ({})", row, TableState());
    return std::nullopt;
}

// The button is looked up before settling but its touch point is measured after, because a point
// taken while the panel moves would miss.
std::optional<std::string> TutorialWalk::Confirm(const TutorialStep& step)
{
    const SceneObject* confirm = ConfirmButton(step);
    // A panel may still be sliding in, or a magnified card flying under it.
    Settle();
    const std::optional<Vector2> point = confirm != nullptr ? TouchPoint(*confirm) : std::nullopt;
    if (!point)
        return "the confirm button cannot be pressed";
    Press(*point);
    return std::nullopt;
}

// Returns silently when the time runs out; the steps that follow in Choose then fail with a fuller
// message. A settled table is not enough to stop, and neither is an offered option on a table
// still moving.
void TutorialWalk::WaitForChoice()
{
    const int row = CurrentRow();
    if (row < 0 || Row(row).m_StepType != Type::UserAction)
        return;
    const TutorialStep& step = Row(row);
    // The row's option arrives with the library's next list, after the table has settled.
    for (int frame = 0; frame < k_RowFrames; ++frame) {
        // Read again on each frame, since the list changes when the library delivers its next one.
        const auto options = game::GameOptions::Options();
        const bool bOffered = std::any_of(options.begin(), options.end(), [&](const auto& option) {
            return option.isHidden == 0 && static_cast<uint16_t>(option.selectionHint) == step.m_SelectionHint
                && option.selectionID == step.m_SelectionID;
        });
        if ((bOffered && IsSettled()) || CurrentRow() != row)
            return;
        m_StepFrames(1);
    }
}

// The order of the steps matters: announcements go first because they would cover the table, the
// filter is checked before any input can change the options, and the wrong choice comes before the
// right one because the right one ends the row. An empty result also covers a row that moved on by
// itself, which PlayRow then accepts.
std::optional<std::string> TutorialWalk::Choose(int row, const TutorialStep& step)
{
    WaitForChoice();
    if (CurrentRow() != row)
        return std::nullopt;
    // An announcement the game put up meanwhile waits for its button first.
    for (int frame = 0; frame < k_RowFrames && IsAnnouncementOpen() && CurrentRow() == row;
         frame += k_AnnouncementFrames) {
        // Does nothing until the announcement has settled, so the loop asks again after each pause
        // instead of trusting a single press.
        AnswerAnnouncement();
        m_StepFrames(k_AnnouncementFrames);
    }
    Settle();
    if (CurrentRow() != row)
        return std::nullopt;
    if (const std::optional<std::string> filter = CheckChoiceFilter())
        return filter;
    // The wrong choices are judged partly by the selections the tap recorded, and TryOtherBanner
    // reads them without testing m_Tap, so this condition must stay.
    if (m_Tap != nullptr) {
        if (const std::optional<std::string> taken = TryOtherChoice(row, step))
            return taken;
        // The row's card was picked up on the way: the next row is played as a row of its own.
        if (CurrentRow() != row)
            return std::nullopt;
        // A card put back by the refusal is still flying home.
        Settle();
    }
    game::KelvorDrovik* kd = Controller();
    // An open popup comes before the kind of id: while it is up the choice is made on its buttons,
    // whether the row names a card or a country.
    if (kd->GetPopupManager() != nullptr && kd->GetPopupManager()->HasActivePopup())
        return PressPopupButton(step);
    // A magnified card offers the choice on its buttons.
    if (kd->m_MagnifiedCard.Get() != nullptr && PressMagnifyAction())
        return std::nullopt;
    if (IsCardChoice(step))
        return DragCard(row, step);
    return TapCountry(step.m_SelectionID);
}

// Presses the country's collider where it has one, at a point that a ray really reaches. Success
// says only that the tap was sent.
std::optional<std::string> TutorialWalk::TapCountry(int country)
{
    const std::string path = board::CountryDefinitions::GetPathName(country, false);
    const SceneObject* object = m_World.Find(path);
    const board::Country* view = object != nullptr ? object->GetComponent<board::Country>() : nullptr;
    if (view == nullptr)
        return "no country at " + path;
    const SceneObject* target = view->m_Collider ? view->m_Collider->GetObject() : object;
    const std::optional<Vector2> point = TouchPoint(*target);
    if (!point) {
        const std::optional<Box> box = BoxOf(*target);
        // This ray only feeds the message, naming what lies over the middle of the country.
        const SceneObject* hit
            = box ? platform::ui::EventSystem::Current()->Raycast((box->m_Low + box->m_High) * 0.5f) : nullptr;
        return fmt::format("the country {} cannot be tapped (shown {}, covered by {}; {})", path,
                           target->IsActiveInHierarchy(), hit != nullptr ? hit->GetPath() : "nothing", TableState());
    }
    Press(*point);
    return std::nullopt;
}

// Chooses a card in one of three ways. A card with its glow icon active is tapped, others are
// dragged to the banner with the wanted hint, and if no such banner is offered the card is let go
// where it lay and the choice is made on its magnified view.
std::optional<std::string> TutorialWalk::DragCard(int row, const TutorialStep& step)
{
    game::KelvorDrovik* kd = Controller();
    const game::GameWorld* mirror = kd->GetGameWorld();
    SceneObject* object = mirror != nullptr
        ? mirror->GetCardObject(step.m_SelectionID - game::GameWorld::k_CardInstanceOffset)
        : nullptr;
    const auto* card = object != nullptr ? object->GetComponent<cards::KelvorCard>() : nullptr;
    if (card == nullptr)
        return fmt::format("no card {} on the table", step.m_SelectionID);
    // A card can show different displays, so the active one is pressed, and the card's own object
    // only when there is none.
    SceneObject* face = card->GetActiveCardDisplay() != nullptr ? card->GetActiveCardDisplay() : object;
    const std::optional<Vector2> from = TouchPoint(*face);
    if (!from) {
        const std::optional<Box> box = BoxOf(*face);
        const SceneObject* hit
            = box ? platform::ui::EventSystem::Current()->Raycast((box->m_Low + box->m_High) * 0.5f) : nullptr;
        return fmt::format("the card {} cannot be reached (shown {}, covered by {}; {})", step.m_SelectionID,
                           face->IsActiveInHierarchy(), hit != nullptr ? hit->GetPath() : "nothing", TableState());
    }
    if (card->IsGlowIconActive()) {
        // A card in play is chosen by a tap.
        Press(*from);
        return std::nullopt;
    }
    // Worked out from the row passed in, not from the current row, because lifting the card can
    // already move the tutorial on.
    const uint16_t wanted = WantedBanner(row, step);
    m_Input.MouseMove(*from);
    m_Input.MouseDown(*from);
    m_StepFrames(1);
    Vector2 at = *from;
    // Lifts the card in small moves with a frame after each, so that the drag is under way before
    // the drop zones are asked for.
    for (int i = 1; i <= 4; ++i) {
        at = *from + Vector2 { 0, -k_PickUpStroke * static_cast<float>(i) };
        m_Input.MouseMove(at);
        m_StepFrames(1);
    }
    const auto* drags = kd->GetObject()->GetComponent<motion::DragManager>();
    std::optional<Vector2> to;
    std::string offered;
    // The zones are read in the middle of the drag. All their hints are kept for the failure
    // message, even those that do not match.
    if (drags != nullptr && drags->IsDraggingObject())
        for (const tablebot::Control& zone : tablebot::TableView(m_World, *kd).DropZones()) {
            const auto* target = zone.m_Object ? zone.m_Object->GetComponent<motion::DragTargetZone>() : nullptr;
            const uint16_t hint = target != nullptr ? target->GetDragSelectionHint() : 0;
            offered += fmt::format(" {:x}", hint);
            if (hint == wanted)
                to = zone.m_Point;
        }
    // Without a matching zone the pointer goes back to where it pressed, so the release drops the
    // card on no banner.
    const Vector2 end = to.value_or(*from);
    const Vector2 start = at;
    // Moves in equal parts and lands exactly on the end at the last step. From 400,620 to 800,220,
    // step 2 of 8 is at 500,520.
    for (int i = 1; i <= k_DragSteps; ++i) {
        m_Input.MouseMove(start + (end - start) * (static_cast<float>(i) / k_DragSteps));
        m_StepFrames(1);
    }
    m_Input.MouseUp(end);
    m_StepFrames(1);
    if (to)
        return std::nullopt;
    // A card that does not leave its place takes the stroke as a tap: its magnified view offers the
    // choice on its buttons.
    for (int frame = 0; frame < k_RowFrames; ++frame) {
        // The magnified view needs time to open, so its button is looked for on each frame. A row
        // that has changed meanwhile also counts as done.
        if (CurrentRow() != row || (kd->m_MagnifiedCard.Get() != nullptr && PressMagnifyAction()))
            return std::nullopt;
        m_StepFrames(1);
    }
    std::string controls;
    for (const tablebot::Control& control : tablebot::TableView(m_World, *kd).Controls())
        controls += fmt::format(" {}:'{}'", static_cast<int>(control.m_Kind), control.m_Name);
    return fmt::format(
        "the card {} in {} offers no zone {:x} (zones:{}) and no button when magnified (controls:{}; {})",
        step.m_SelectionID, object->GetParent() != nullptr ? object->GetParent()->GetPath() : "none", wanted, offered,
        controls, TableState());
}

// One drag both picks a card up and drops it, so it can answer two rows. If row 12 asks for a card
// and row 13 is a choice with the same id and another hint, the drag of row 12 must end on the
// banner of row 13. The last row has no successor and uses its own hint.
uint16_t TutorialWalk::WantedBanner(int row, const TutorialStep& step) const
{
    // The one of the choice that follows for the same card, else the one of this row's choice.
    if (static_cast<std::size_t>(row + 1) < tutorial::TutorialSteps1::m_TutorialSteps.size()) {
        const TutorialStep& next = Row(row + 1);
        if (next.m_StepType == Type::UserAction && next.m_SelectionID == step.m_SelectionID)
            return next.m_SelectionHint;
    }
    return step.m_SelectionHint;
}

// Written in lower case because callers search for it in text passed through Lower. A row without
// the commit flag is taken to want the roll button.
std::string TutorialWalk::WantedPopupButton(const TutorialStep& step)
{
    return step.Has(TutorialStep::EnablePopupButtonCommit) ? "commit" : "roll";
}

// Searches the control's name and its object's name together, ignoring case, so either may carry
// the word: a control named Roll on an object named ButtonA is searched as "roll buttona". It
// stops at the first match, and the names seen until then go into the failure text.
std::optional<std::string> TutorialWalk::PressPopupButton(const TutorialStep& step)
{
    game::KelvorDrovik* kd = Controller();
    const std::string wanted = WantedPopupButton(step);
    std::string shown;
    for (const tablebot::Control& control : tablebot::TableView(m_World, *kd).Controls()) {
        if (control.m_Kind != tablebot::Control::Kind::PopupButton)
            continue;
        shown += " '" + control.m_Name + "'";
        if (Lower(control.m_Name + " " + control.m_Object->GetName()).find(wanted) != std::string::npos) {
            Press(control.m_Point);
            return std::nullopt;
        }
    }
    return fmt::format("the popup {} shows no {} button (buttons:{})",
                       tablebot::TableView(m_World, *kd).OpenPopup().value_or("none"), wanted, shown);
}

// Takes a snapshot to be compared with a later one, to show that a refused input left the library
// as it was. Records are kept as raw bytes, so a change is noticed without knowing which field it
// is in. The reading order is fixed, which is what makes two snapshots comparable.
TutorialWalk::LibraryState TutorialWalk::ReadLibrary() const
{
    using engine::KelvorLib;
    using engine::records::InstanceType;
    LibraryState state;
    const auto read = [&state](InstanceType type, int32_t id) {
        // Zeroed for each record, so bytes the library leaves unwritten are the same in both
        // snapshots.
        std::array<std::byte, engine::k_RecordBufferSize> record {};
        KelvorLib::GetInstanceData(static_cast<int32_t>(type), id, record.data(), static_cast<int32_t>(record.size()));
        state.m_Records.insert(state.m_Records.end(), record.begin(), record.end());
    };
    read(InstanceType::World, 0);
    // Not every index in the range has a country, so those without a definition are skipped.
    for (int32_t country = 0; country < board::CountryDefinitions::k_RowCount; ++country)
        if (board::CountryDefinitions::GetDefinition(country) != nullptr)
            read(InstanceType::Country, country);
    constexpr int32_t k_MaxCards = 147;
    const int32_t local = KelvorLib::GetLocalPlayerIndex();
    for (const InstanceType type :
         { InstanceType::Cards_USHand, InstanceType::Cards_USSRHand, InstanceType::Cards_Resolving,
           InstanceType::Cards_InPlay, InstanceType::Cards_USHeadline, InstanceType::Cards_Discarded }) {
        std::array<int32_t, k_MaxCards> ids {};
        // The count is used as a range into ids below, so it is held between 0 and the size of
        // that array.
        const int32_t count = std::clamp(
            KelvorLib::GetInstanceList(local, static_cast<int32_t>(type), ids.data(), k_MaxCards), 0, k_MaxCards);
        // Storing the count before the ids keeps the lists apart. Without it, card 5 alone in the
        // first list and card 5 alone in the second would look the same; with it they read 1,5,0
        // and 0,1,5.
        state.m_Cards.push_back(count);
        state.m_Cards.insert(state.m_Cards.end(), ids.begin(), ids.begin() + count);
    }
    state.m_MoveBuffer = KelvorLib::HasTemporaryMoveBuffer();
    // Counts the calls that reached the library, so a selection that altered no record still makes
    // two snapshots differ.
    state.m_Selections = m_Tap != nullptr ? m_Tap->Selections().size() : 0;
    return state;
}

// Makes one wrong choice of the same kind as the row's and returns empty only if the row, the
// library and the open popup all stayed as they were. Finding nothing wrong to try is a failure
// here. For a card row it goes on to TryOtherBanner, which may leave the tutorial on the next row,
// so Choose compares the row again.
std::optional<std::string> TutorialWalk::TryOtherChoice(int row, const TutorialStep& step)
{
    game::KelvorDrovik* kd = Controller();
    const LibraryState before = ReadLibrary();
    // The popup the choice is made in stays open too.
    const auto openPopup = [kd] {
        return kd->GetPopupManager() != nullptr ? kd->GetPopupManager()->GetActivePopup() : game::EPopups::NONE;
    };
    const game::EPopups popup = openPopup();
    std::string tried;
    if (kd->GetPopupManager() != nullptr && kd->GetPopupManager()->HasActivePopup())
        tried = PressOtherPopupButton(step);
    else if (IsCardChoice(step))
        tried = DragOtherCard(row, step);
    else
        tried = TapOtherCountry(step);
    if (tried.empty())
        return "the table shows no other choice to try";
    m_Refused.push_back({ row, tried });
    // Leaves time for a late reaction before the comparison. A choice taken some frames after the
    // input would otherwise go unnoticed.
    for (int frame = 0; frame < k_AnnouncementFrames && CurrentRow() == row; ++frame)
        m_StepFrames(1);
    if (CurrentRow() != row)
        return fmt::format("the row moved on to {} after {}", CurrentRow(), tried);
    if (ReadLibrary() != before)
        return fmt::format("the library took {}", tried);
    if (openPopup() != popup)
        return fmt::format("{} changed the popup from {} to {}", tried, static_cast<int>(popup),
                           static_cast<int>(openPopup()));
    return IsCardChoice(step) ? TryOtherBanner(row, step) : std::nullopt;
}

// Drops the right card on a wrong banner. Unlike TryOtherChoice, having no such banner to try is
// no failure, since not every card row leads to a drop. An empty result leaves the tutorial either
// on this row or on the next.
std::optional<std::string> TutorialWalk::TryOtherBanner(int row, const TutorialStep& step)
{
    // Picking the card up is this row's choice; the banner it lands on is the next row's, which must
    // refuse any other. The library hears of the card at most, and of a cancel that puts it back.
    const LibraryState before = ReadLibrary();
    const uint16_t banner = WantedBanner(row, step);
    const std::string tried = DragOntoOtherBanner(row, step);
    if (tried.empty())
        return std::nullopt;
    for (int frame = 0; frame < k_AnnouncementFrames; ++frame)
        m_StepFrames(1);
    m_Refused.push_back({ row, tried });
    const auto& selections = m_Tap->Selections();
    // Looks only at selections made since the snapshot: with 7 before and 9 now, it checks entries
    // 7 and 8. Picking the row's card and cancelling are allowed; anything else means the wrong
    // banner was taken.
    for (std::size_t i = before.m_Selections; i < selections.size(); ++i) {
        const LibraryTap::Choice choice = selections[i];
        const bool bCard = choice == LibraryTap::Choice { step.m_SelectionHint, step.m_SelectionID };
        const bool bCancel = choice.m_Hint == static_cast<uint16_t>(SelectionHint::CANCEL);
        if (!bCard && !bCancel)
            return fmt::format("the library took {:x}/{} after {}", choice.m_Hint, choice.m_ID, tried);
        if (choice.m_Hint == banner)
            return fmt::format("the banner {:x} was chosen after {}", banner, tried);
    }
    // Either the card is still picked and the next row waits for its banner, or it was put back and
    // the row stands again on what the library held.
    if (CurrentRow() == row + 1)
        return std::nullopt;
    if (CurrentRow() != row)
        return fmt::format("the row moved on to {} after {}", CurrentRow(), tried);
    // The pick and its cancel were allowed above and have raised the count of selections, so that
    // field is set equal before the snapshots are compared. The records and card lists must still
    // match.
    LibraryState after = ReadLibrary();
    after.m_Selections = before.m_Selections;
    // (The taken-back pick stays in the library's move buffer until the next commit.)
    after.m_MoveBuffer = before.m_MoveBuffer;
    if (after != before)
        return fmt::format("the library kept something of {}", tried);
    return std::nullopt;
}

// Returns a description of the tap, or an empty string when no country could be tapped. The first
// candidate that is wholly on screen and not covered from outside the map is used.
std::string TutorialWalk::TapOtherCountry(const TutorialStep& step)
{
    // An option the library offers and the row hides first, then any other country in sight.
    std::vector<int> candidates;
    // Needs no test of isHidden: CheckChoiceFilter has passed by the time Choose gets here, so an
    // option with another id is a hidden one.
    for (const auto& option : game::GameOptions::Options())
        if (option.selectionID != step.m_SelectionID && board::CountryDefinitions::GetDefinition(option.selectionID))
            candidates.push_back(option.selectionID);
    // Marks where the hidden options end in the list. With two of them, indexes 0 and 1 are
    // described as options the row hides. A country may appear again after the mark, which does no
    // harm because the first tap ends the search.
    const std::size_t offered = candidates.size();
    const SceneObject* map = m_World.Find(tablebot::TableView::k_MapPath);
    if (map == nullptr)
        return {};
    for (int country = 0; country < board::CountryDefinitions::k_RowCount; ++country)
        if (country != step.m_SelectionID && board::CountryDefinitions::GetDefinition(country) != nullptr)
            candidates.push_back(country);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string path = board::CountryDefinitions::GetPathName(candidates[i], false);
        const SceneObject* object = m_World.Find(path);
        const board::Country* view = object != nullptr ? object->GetComponent<board::Country>() : nullptr;
        const SceneObject* target = view != nullptr && view->m_Collider ? view->m_Collider->GetObject() : object;
        // A country the row leaves inert may take no ray: the tap goes where it shows on the map.
        const std::optional<Box> box = target != nullptr && OnScreen(*target) ? BoxOf(*target) : std::nullopt;
        if (!box)
            continue;
        const Vector2 point = (box->m_Low + box->m_High) * 0.5f;
        // A panel lying over the country would take the tap in its place, so a hit outside the map
        // rules the country out. A ray that meets nothing is accepted.
        const SceneObject* hit = platform::ui::EventSystem::Current()->Raycast(point);
        if (hit != nullptr && !IsInside(hit, *map))
            continue;
        Press(point);
        return fmt::format("a tap on {}{}", object->GetName(), i < offered ? " (an option the row hides)" : "");
    }
    return {};
}

// Gives the middle of the banner for a hint, or nothing if the hint has no zone or the zone has no
// box. It goes through the drag manager's own zones because the point is needed before any drag
// has begun, whereas DragCard reads the offered zones during one.
std::optional<Vector2> TutorialWalk::ZonePoint(uint16_t hint) const
{
    // The banner stands there whether or not it shows.
    const auto* drags = Controller()->GetObject()->GetComponent<motion::DragManager>();
    const auto* kind = motion::InterfaceSelectionHints::FindDragSelectionHint(static_cast<SelectionHint>(hint));
    const motion::DragTargetZone* zone
        = drags != nullptr && kind != nullptr ? drags->GetDragTargetZone(kind->m_DragTargetZoneIndex) : nullptr;
    const std::optional<Box> box = zone != nullptr ? BoxOf(*zone->GetObject()) : std::nullopt;
    if (!box)
        return std::nullopt;
    return (box->m_Low + box->m_High) * 0.5f;
}

// Drags to a point fixed beforehand, without looking at the zones on the way as DragCard does. It
// takes 18 frames: one for the press, eight to lift, eight to cross and one after the release.
void TutorialWalk::Stroke(Vector2 from, Vector2 to)
{
    m_Input.MouseMove(from);
    m_Input.MouseDown(from);
    m_StepFrames(1);
    // Lifting away from the start first, 80 towards smaller y, makes the same opening movement as
    // DragCard, so the table takes it for a drag of the card.
    const Vector2 lifted = from + Vector2 { 0, -4 * k_PickUpStroke };
    for (int step = 1; step <= k_DragSteps; ++step) {
        m_Input.MouseMove(from + (lifted - from) * (static_cast<float>(step) / k_DragSteps));
        m_StepFrames(1);
    }
    for (int step = 1; step <= k_DragSteps; ++step) {
        m_Input.MouseMove(lifted + (to - lifted) * (static_cast<float>(step) / k_DragSteps));
        m_StepFrames(1);
    }
    m_Input.MouseUp(to);
    m_StepFrames(1);
}

// Drags a wrong card to the right banner, so that the card is the only thing to refuse. It takes
// the first card in the hand tray, other than the row's, that can be reached. The string is empty
// if there is no such card, no tray or no place for the banner.
std::string TutorialWalk::DragOtherCard(int row, const TutorialStep& step)
{
    game::KelvorDrovik* kd = Controller();
    const game::GameWorld* mirror = kd->GetGameWorld();
    const SceneObject* chosen = mirror != nullptr
        ? mirror->GetCardObject(step.m_SelectionID - game::GameWorld::k_CardInstanceOffset)
        : nullptr;
    const SceneObject* hand = kd->m_LocalPlayerHandTray.Get();
    const uint16_t banner = WantedBanner(row, step);
    const std::optional<Vector2> to = ZonePoint(banner);
    if (hand == nullptr || !to)
        return {};
    for (std::size_t i = 0; i < hand->GetChildCount(); ++i) {
        const SceneObject* object = hand->GetChild(i);
        const auto* card = object->GetComponent<cards::KelvorCard>();
        if (card == nullptr || object == chosen)
            continue;
        const SceneObject* face = card->GetActiveCardDisplay() != nullptr ? card->GetActiveCardDisplay() : object;
        const std::optional<Vector2> from = TouchPoint(*face);
        if (!from)
            continue;
        Stroke(*from, *to);
        return fmt::format("a drag of {} onto the banner {:x}", object->GetName(), banner);
    }
    return {};
}

// The reverse of DragOtherCard: the right card goes to a wrong banner. The first banner in the
// list below that is not the wanted one and has a place is used.
std::string TutorialWalk::DragOntoOtherBanner(int row, const TutorialStep& step)
{
    // Only where the drop itself chooses what the card does: the next row names it.
    const uint16_t banner = WantedBanner(row, step);
    if (banner == step.m_SelectionHint)
        return {};
    const game::GameWorld* mirror = Controller()->GetGameWorld();
    const SceneObject* object = mirror != nullptr
        ? mirror->GetCardObject(step.m_SelectionID - game::GameWorld::k_CardInstanceOffset)
        : nullptr;
    const auto* card = object != nullptr ? object->GetComponent<cards::KelvorCard>() : nullptr;
    // DragCard chooses a card with an active glow icon by a tap, so for such a card there is no
    // drop to test.
    if (card == nullptr || card->IsGlowIconActive())
        return {};
    const SceneObject* face = card->GetActiveCardDisplay() != nullptr ? card->GetActiveCardDisplay() : object;
    const std::optional<Vector2> from = TouchPoint(*face);
    if (!from)
        return {};
    for (const SelectionHint other : { SelectionHint::SELECT_PLAY_EVENT, SelectionHint::SELECT_OPERATIONS_INFLUENCE,
                                       SelectionHint::SELECT_OPERATIONS_REALIGNMENT,
                                       SelectionHint::SELECT_OPERATIONS_COUP, SelectionHint::SELECT_SPACE_RACE }) {
        const auto hint = static_cast<uint16_t>(other);
        const std::optional<Vector2> to = hint != banner ? ZonePoint(hint) : std::nullopt;
        if (!to)
            continue;
        Stroke(*from, *to);
        return fmt::format("a drag of {} onto the banner {:x}", object->GetName(), hint);
    }
    return {};
}

// Presses the first shown button that lacks the row's word. If there is none, it taps where a
// hidden button would be, to show that hiding it also stops it from being pressed.
std::string TutorialWalk::PressOtherPopupButton(const TutorialStep& step)
{
    const std::string wanted = WantedPopupButton(step);
    for (const tablebot::Control& control : tablebot::TableView(m_World, *Controller()).Controls())
        if (control.m_Kind == tablebot::Control::Kind::PopupButton
            && Lower(control.m_Name + " " + control.m_Object->GetName()).find(wanted) == std::string::npos) {
            Press(control.m_Point);
            return fmt::format("the popup button '{}'", control.m_Name);
        }
    // A popup that shows the row's button alone: a tap where one the row hides would be.
    const std::optional<std::string> slot = tablebot::TableView(m_World, *Controller()).OpenPopup();
    const SceneObject* popup
        = slot ? m_World.Find(std::string(tablebot::TableView::k_PopupSlotsPath) + "/" + *slot) : nullptr;
    if (popup == nullptr)
        return {};
    for (const platform::ui::Button* button : popup->GetComponentsInChildren<platform::ui::Button>(true)) {
        const SceneObject& object = *button->GetObject();
        const std::optional<Box> box = BoxOf(object);
        // Here the buttons that do not show are the ones wanted, so active ones are passed over,
        // as are those carrying the row's word and those with no box to aim at.
        if (object.IsActiveInHierarchy() || !box || Lower(object.GetName()).find(wanted) != std::string::npos)
            continue;
        const Vector2 point = (box->m_Low + box->m_High) * 0.5f;
        if (point.x < 0 || point.y < 0 || point.x > m_Screen.x || point.y > m_Screen.y)
            continue;
        Press(point);
        return fmt::format("a tap where the hidden popup button {} lies", object.GetName());
    }
    return {};
}

// Presses the first action on the magnified card, whichever it is. False means no action is
// offered yet, which DragCard takes as a reason to wait another frame and Choose as a reason to
// make the choice another way.
bool TutorialWalk::PressMagnifyAction()
{
    for (const tablebot::Control& control : tablebot::TableView(m_World, *Controller()).Controls())
        if (control.m_Kind == tablebot::Control::Kind::MagnifyAction) {
            Press(control.m_Point);
            return true;
        }
    return false;
}

// Goes by the beginning of the slot's name, and the case must match. False when no popup is open
// or there is no controller.
bool TutorialWalk::IsAnnouncementOpen() const
{
    game::KelvorDrovik* kd = Controller();
    const std::optional<std::string> slot
        = kd != nullptr ? tablebot::TableView(m_World, *kd).OpenPopup() : std::nullopt;
    return slot && slot->starts_with(k_AnnouncementSlot);
}

// Does nothing unless an announcement is open and the table has settled, so it can be called again
// and again while waiting. It stops after one press because that may close the popup, and the
// points of the other controls would then be out of date.
void TutorialWalk::AnswerAnnouncement()
{
    if (!IsAnnouncementOpen() || !IsSettled())
        return;
    for (const tablebot::Control& control : tablebot::TableView(m_World, *Controller()).Controls())
        if (control.m_Kind == tablebot::Control::Kind::PopupButton) {
            Press(control.m_Point);
            return;
        }
}

}
