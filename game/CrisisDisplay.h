#pragma once

namespace game {

class KelvorDrovik;

// The OSTREL crisis display as the library's crisis record stands: the crisis popup's card and
// hidden statecraft cards, the result panel's resolved cards, and the popup opened again while a
// crisis card is being resolved.
class CrisisDisplay
{
public:
    explicit CrisisDisplay(KelvorDrovik& controller) : m_Controller(controller) { }

    void Rebuild();

private:
    KelvorDrovik& m_Controller;
};

}
