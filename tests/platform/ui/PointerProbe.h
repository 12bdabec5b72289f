/*
 * A component for tests that writes each pointer event it gets to a log shared with the test, and
 * answers whether it takes the event from a flag set per event kind. Most handlers go through
 * Record, which saves the event data, logs the event and returns the answer. Several probes can
 * share one log, which then shows the order of events across objects.
 */
#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIBehaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::ui::testing {

// Logs the pointer events it receives as "<name>:<event>" and takes the ones it is told to.
class PointerProbe : public UIBehaviour
{
public:
    // The log is held by reference and must outlive the probe; the name is the prefix of its
    // entries.
    PointerProbe(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) { }

    bool bTakesDown { false };
    bool bTakesClick { false };
    bool bTakesDrag { false };
    bool bTakesDrop { false };
    bool bTakesScroll { false };
    bool bTakesPinch { false };
    // Kept apart from lastData, which the next recorded event overwrites.
    int lastClickCount { 0 };
    PointerEventData lastData;
    std::vector<PinchEventData> pinches;
    // Called from OnBeginDrag and OnDrag, to hand the drag over.
    std::function<void(PointerEventData&)> onDrag;

protected:
    // Enter and exit are only logged, so lastData still holds the event before them.
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    bool OnPointerDown(PointerEventData& data) override { return Record("down", data, bTakesDown); }
    void OnPointerUp(PointerEventData& data) override { Record("up", data, false); }
    bool OnPointerClick(PointerEventData& data) override
    {
        lastClickCount = data.clickCount;
        return Record("click", data, bTakesClick);
    }
    bool OnBeginDrag(PointerEventData& data) override
    {
        Record("begin", data, bTakesDrag);
        // The callback runs only if the drag is taken. OnDrag calls it without asking the flag.
        if (bTakesDrag && onDrag)
            onDrag(data);
        return bTakesDrag;
    }
    void OnDrag(PointerEventData& data) override
    {
        Record("drag", data, false);
        if (onDrag)
            onDrag(data);
    }
    void OnEndDrag(PointerEventData& data) override { Record("end", data, false); }
    bool OnDrop(PointerEventData& data) override { return Record("drop", data, bTakesDrop); }
    bool OnScroll(PointerEventData& data) override { return Record("scroll", data, bTakesScroll); }
    bool OnPinch(PinchEventData& data) override
    {
        // Pinches are kept as a full list of copies, since their data is of another type than
        // lastData.
        pinches.push_back(data);
        Log("pinch");
        return bTakesPinch;
    }

private:
    void Log(const char* event) { m_Log.push_back(m_Name + ":" + event); }
    // Copies the data, so a test can look at it after the event is over.
    bool Record(const char* event, PointerEventData& data, bool bTake)
    {
        lastData = data;
        Log(event);
        return bTake;
    }

    std::vector<std::string>& m_Log;
    std::string m_Name;
};

}
