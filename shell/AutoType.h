#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

#include <string>

namespace platform::audio {
class AudioClip;
class AudioSource;
}
namespace platform::ui {
class Text;
}

namespace shell {

// Types the text of the label on its object character by character while it is enabled;
// disabled, the label shows the whole text at once. A character is a UTF-8 sequence; markup is
// typed like any other text. AutoTypeRich is the same on a label that shows markup.
class AutoType : public platform::scene::Component
{
public:
    float letterPause { 0.01f };
    std::shared_ptr<const platform::audio::AudioClip> sound;
    platform::audio::AudioSource* m_AudioSource { nullptr };

    void SetMessage(std::string newMessage);
    const std::string& GetMessage() const { return message; }
    bool IsTyping() const { return routine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ui::Text* Label() const;
    platform::scene::Routine TypeText();

    std::string message;
    platform::scene::RoutineHandle routine;
};

class AutoTypeRich : public AutoType
{ };

}
