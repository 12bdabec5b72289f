#pragma once

#include <string>

namespace platform::anim {

class Animator;

// Implemented by components that want the state changes of the animator on their object. A
// state is entered when a transition to it begins (or by Play) and left when the transition away
// from it ends; both arrive during the animator's update.
class IAnimatorListener
{
public:
    virtual ~IAnimatorListener() = default;

    virtual void OnStateEnter(Animator& animator, const std::string& state) { (void)animator, (void)state; }
    virtual void OnStateExit(Animator& animator, const std::string& state) { (void)animator, (void)state; }
};

}
