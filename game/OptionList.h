#pragma once

namespace game {

class KelvorDrovik;

// The controller's side of each new option list: the tutorial and the map's selection marks
// follow it, the prompt bar shows its prompt, and the popup the list asks for opens; at most one
// popup opens for one list.
class OptionList
{
public:
    explicit OptionList(KelvorDrovik& controller) : m_Controller(controller) { }

    void Take();

private:
    KelvorDrovik& m_Controller;
};

}
