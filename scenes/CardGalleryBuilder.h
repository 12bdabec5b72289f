#pragma once

#include "shell/UI_CardGallery.h"

#include <vector>

namespace platform::scene {
class SceneObject;
}

namespace scenes {

// Fills the card gallery's screen panel: the card list from the card table (every card of the
// game, placeholders left out), the filter toggles, the row of gallery buttons, the large card's
// place with its text panel, the history panel, the loading overlay and the history and display
// buttons. The table must be built.
class CardGalleryBuilder
{
public:
    using CardGalleryCard = shell::UI_CardGallery::CardGalleryCard;

    // The list in card-number order, with each entry's file name, title, texts and filters.
    static std::vector<CardGalleryCard> CreateCardList();
    // The largest number of cards that one choice of the toggles lists.
    static size_t LargestSelection(const std::vector<CardGalleryCard>& cards);

    static shell::UI_CardGallery* Build(platform::scene::SceneObject& panel,
                                        const shell::UI_CardGallery::TemplateRegistry* templates);
};

}
