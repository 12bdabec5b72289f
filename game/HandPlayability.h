#pragma once

namespace game {

class KelvorDrovik;

// Marks the cards of the local hand that cannot be played for their event, as the library answers
// for each card shown in the hand tray.
class HandPlayability
{
public:
    explicit HandPlayability(KelvorDrovik& controller) : m_Controller(controller) { }

    void Update();

private:
    KelvorDrovik& m_Controller;
};

}
