#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class ToggleGroup;

// An on/off switch: a click flips it, its check graphic shows while it is on, and listeners hear
// every change. In a group, turning one on turns the others off.
class Toggle : public Selectable
{
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return m_bOn; }
    void SetIsOn(bool bOn);
    void SetIsOnWithoutNotify(bool bOn);
    Graphic* GetCheckGraphic() const { return m_CheckGraphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* GetGroup() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<Toggle>(*this); }
    void OnCloned(const scene::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool OnPointerClick(PointerEventData& data) override;
    bool OnSubmit() override;

private:
    friend class ToggleGroup;
    void Set(bool bOn, bool bNotify);
    void ShowCheck();

    bool m_bOn { false };
    scene::Handle<Graphic> m_CheckGraphic;
    scene::Handle<ToggleGroup> m_Group;
};

}
