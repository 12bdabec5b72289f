/*
 * Reveals a label's text one character at a time from a routine, while message keeps the whole
 * text so that it can be put back when typing is cut short.
 */
#include "shell/AutoType.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace shell {

platform::ui::Text* AutoType::Label() const
{
    return GetObject()->GetComponent<platform::ui::Text>();
}

void AutoType::OnEnable()
{
    platform::ui::Text* label = Label();
    if (!label)
        return;
    message = label->GetText();
    label->SetText({});
    routine = StartRoutine(TypeText());
}

void AutoType::OnDisable()
{
    // Typing stops first, or a later step could cut the restored text short again.
    StopRoutine(routine);
    if (platform::ui::Text* label = Label())
        label->SetText(message);
}

void AutoType::SetMessage(std::string newMessage)
{
    // The routine reads message on each step, so it must end before the text is replaced.
    StopRoutine(routine);
    message = std::move(newMessage);
    if (platform::ui::Text* label = Label())
        label->SetText({});
    if (IsActiveAndEnabled())
        routine = StartRoutine(TypeText());
}

platform::scene::Routine AutoType::TypeText()
{
    const size_t characters = platform::ui::Utf8::Length(message);
    // Starting at 1 shows the first character without a pause.
    for (size_t typed = 1; typed <= characters; ++typed) {
        if (platform::ui::Text* label = Label())
            label->SetText(std::string(platform::ui::Utf8::Prefix(message, typed)));
        if (sound && m_AudioSource)
            m_AudioSource->PlayOneShot(sound);
        co_await platform::scene::WaitSeconds { letterPause };
    }
}

}
