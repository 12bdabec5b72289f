/*
 * Joins a layout's runs into one string, with line feeds between lines and none after the last;
 * breaks made by wrapping become line feeds too.
 */
#include "platform/ui/TextLayout.h"

namespace platform::ui {

std::string TextLayout::PlainText() const
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        for (const TextRun& run : lines[i].runs)
            text += run.text;
    }
    return text;
}

}
