#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "popups/PopupKit.h"

#include <array>
#include <cstdint>
#include <string>

namespace platform::ui {
class Image;
class Text;
}

namespace popups {

// A die display: one die in the middle tinted for the side that rolled, or two dice side by side,
// the US die on the left in blue and the USSR die on the right in red, and a message line below.
// The coup, realignment, war, yes/no and die-roll popups each show their rolls with one.
class DiceDisplay : public platform::scene::Component
{
public:
    // Everything hidden until a roll is shown.
    static DiceDisplay* Build(platform::scene::SceneObject& parent, std::string name, PopupKit::Rect rect);

    // The centre die alone; a face from 1 to 6 takes its sprite and the side's tint, another
    // value leaves the picture as it was. The message line shows iff the message is not empty.
    void DisplaySingle(int32_t dieResult, bool bIsUSA, const std::string& message);
    // The US and USSR dice; each face from 1 to 6 takes its sprite, untinted beyond the die's own
    // colour.
    void DisplayDouble(int32_t dieResultUS, int32_t dieResultUSSR, const std::string& message);

    // The drawn sprite of a face from 1 to 6; empty for another value.
    static platform::ui::Sprite FaceSprite(int32_t face);
    // The face a die image shows: 1 to 6, 0 for none of the die sprites.
    int32_t ShownFace(const platform::ui::Image* die) const;

    // Scene data.
    platform::scene::Handle<platform::scene::SceneObject> m_blueDie;
    platform::scene::Handle<platform::scene::SceneObject> m_redDie;
    platform::scene::Handle<platform::scene::SceneObject> m_centerDie;
    // Light shades of the sides, so the dark pips stay readable on a tinted face.
    platform::ui::Color m_colorBlue { 0.55f, 0.7f, 1, 1 };
    platform::ui::Color m_colorRed { 1, 0.55f, 0.55f, 1 };
    std::array<platform::ui::Sprite, 6> m_dieSprites;
    platform::scene::Handle<platform::scene::SceneObject> m_messageObj;
    platform::scene::Handle<platform::ui::Text> m_message;

private:
    void SetFace(platform::scene::SceneObject* die, int32_t face) const;
    void SetMessage(const std::string& message);
};

}
