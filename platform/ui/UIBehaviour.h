#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEventData.h"

#include <cstdint>
#include <string_view>

namespace platform::ui {

class EventSystem;
class RectTransform;

// Base of every interface component. The event system calls the protected handlers on the
// components of the hit object and then of its parents, as each event's rule says: a handler that
// returns true takes the event (the press, the drag, the drop, the wheel) and the walk stops.
// Copying keeps the settings and drops listeners, which is how widgets clone from templates.
class UIBehaviour : public scene::Component
{
public:
    UIBehaviour() { ++s_structureVersion; }
    UIBehaviour(const UIBehaviour&) : scene::Component() { ++s_structureVersion; }
    UIBehaviour& operator=(const UIBehaviour&) = delete;
    ~UIBehaviour() override { ++s_structureVersion; }

    // The rect transform of this component's object.
    RectTransform* GetRectTransform() const;

    // Changes whenever an interface component is made or destroyed: lookups cached by components
    // (which components an object has) hold until it changes, so a cached pointer never dangles.
    static uint64_t StructureVersion() { return s_structureVersion; }

protected:
    friend class EventSystem;

    // Sent to the hovered object and each parent the pointer entered or left.
    virtual void OnPointerEnter(PointerEventData&) { }
    virtual void OnPointerExit(PointerEventData&) { }
    virtual bool OnPointerDown(PointerEventData&) { return false; }
    // Sent to the object that took the press.
    virtual void OnPointerUp(PointerEventData&) { }
    virtual bool OnPointerClick(PointerEventData&) { return false; }
    virtual bool OnBeginDrag(PointerEventData&) { return false; }
    virtual void OnDrag(PointerEventData&) { }
    virtual void OnEndDrag(PointerEventData&) { }
    // Sent to the object under a released drag before OnEndDrag reaches the dragged object.
    virtual bool OnDrop(PointerEventData&) { return false; }
    virtual bool OnScroll(PointerEventData&) { return false; }
    virtual bool OnPinch(PinchEventData&) { return false; }

    // Keyboard, sent to the selected object.
    virtual void OnSelect() { }
    virtual void OnDeselect() { }
    virtual bool OnMove(EMoveDirection) { return false; }
    virtual bool OnSubmit() { return false; }
    virtual bool OnCancel() { return false; }
    virtual bool OnTextInput(std::string_view) { return false; }
    // Editing keys (Backspace, Delete, Home, End) for text input.
    virtual bool OnEditKey(input::EKey) { return false; }

private:
    static inline uint64_t s_structureVersion { 0 };
    mutable RectTransform* m_Rect { nullptr };
    mutable uint64_t m_RectVersion { 0 };
};

}
