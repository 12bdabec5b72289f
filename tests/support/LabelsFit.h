#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace support {

// Checks that every label under root, shown or not, holds its words inside its box: a word wider
// than its box or more lines than its height are painted over the neighbouring parts. Returns how
// many labels with text it checked, so a caller can tell that it looked at the right tree.
inline int ExpectLabelsFitTheirBoxes(const platform::scene::SceneObject& root)
{
    int labels = 0;
    for (const platform::ui::Text* text : root.GetComponentsInChildren<platform::ui::Text>(true)) {
        // A text that sizes its own box, as a scrolled page does, grows when it is laid out.
        if (text->GetText().empty() || text->GetObject()->GetComponent<platform::ui::ContentSizeFitter>())
            continue;
        ++labels;
        const auto* rect = text->GetObject()->GetComponent<platform::ui::RectTransform>();
        EXPECT_NE(rect, nullptr) << text->GetObject()->GetPath();
        if (!rect)
            continue;
        const platform::scene::Vector2 box = rect->GetSize();
        const platform::scene::Vector2 used = text->GetLayout().size;
        const std::string where = text->GetObject()->GetPath() + " '" + text->GetText() + "'";
        EXPECT_LE(used.x, box.x + 0.5f) << where << " is wider than its box: " << used.x << " > " << box.x;
        EXPECT_LE(used.y, box.y + 0.5f) << where << " is taller than its box: " << used.y << " > " << box.y;
    }
    return labels;
}

}
