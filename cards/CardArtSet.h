#pragma once

#include "cards/CardArtStyle.h"
#include "engine/records/EPlayer.h"
#include "platform/assets/FactoryRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace cards {

// One art set's card templates, drawn by our own code: each card of the table gets a template
// with its full, half, double-half and icon drawings, showing its side colour, operations value,
// title, period, a star for a card removed after its event and a label for scoring, crisis and
// statecraft cards. The full drawing (the one a magnified card shows) also prints what the card
// does, the event text of its number, in the largest type that fits the card's body. The templates are registered by name ("Cards/Standard/C001") so the card
// manager loads a set by folder. The card back, the glows, the card-in-play object and the icon
// backgrounds are shared by both sets.
class CardArtSet
{
public:
    using SceneObject = platform::scene::SceneObject;
    using TemplateRegistry = platform::assets::FactoryRegistry<SceneObject>;

    // The event text of a card number in the player's language; empty when there is none, and the
    // card then prints no event text.
    using EventTextSource = std::function<std::string(int definitionIndex)>;

    static constexpr float k_EventTextLargest = 12;
    static constexpr float k_EventTextSmallest = 6;

    explicit CardArtSet(CardArtStyle style, EventTextSource eventTexts = nullptr);

    const CardArtStyle& Style() const { return m_Style; }
    // "Cards/Standard/C001"; the card number need not have a template.
    std::string TemplateName(int definitionIndex) const;
    // None for the card back row and the placeholders (no card to draw).
    std::unique_ptr<SceneObject> CreateCardTemplate(int definitionIndex) const;

    // Registers every card template of both sets; the table must be built. The event texts are
    // read when a template is made.
    static void RegisterArtSets(TemplateRegistry& registry, EventTextSource eventTexts = nullptr);
    // The key of a card's event text in the card texts table: "Card_26_Event".
    static std::string EventTextKey(int definitionIndex);

    static std::unique_ptr<SceneObject> CreateCardBack();
    static std::unique_ptr<SceneObject> CreateGlowFull();
    static std::unique_ptr<SceneObject> CreateGlowHalf();
    static std::unique_ptr<SceneObject> CreateCardInPlay();
    // The disc behind a card in play's icon, in the colour of the side whose effect it is.
    static platform::ui::Sprite CreateIconBackground(engine::records::EPlayer side);

private:
    enum class EDrawing
    {
        Full,
        Half,
        DoubleHalf,
        Icon
    };

    struct Face;
    void BuildDrawing(SceneObject& card, EDrawing drawing, const Face& face) const;
    void BuildEventText(SceneObject& drawing, const platform::ui::Rect& body, const Face& face) const;
    void BuildIcon(SceneObject& card, const Face& face) const;
    void BuildMarkers(SceneObject& card) const;
    std::shared_ptr<const platform::ui::Bitmap> Paper(EDrawing drawing) const;
    std::shared_ptr<const platform::ui::Bitmap> Plaque(float width, float height) const;
    const std::shared_ptr<const platform::ui::Bitmap>&
    Cached(const std::string& key, std::shared_ptr<const platform::ui::Bitmap> (*draw)(const CardArtStyle&)) const;

    CardArtStyle m_Style;
    EventTextSource m_EventTexts;
    // Drawn once per set and shared by every template (the pictures are tinted per card).
    mutable std::map<std::string, std::shared_ptr<const platform::ui::Bitmap>> m_Bitmaps;
};

}
