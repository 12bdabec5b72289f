/*
 * Checks in six languages that the card texts shipped in the source tree are present, short enough
 * and fully expanded. The fixture stores the parameter's language in a temporary preference store
 * and points the localization service at the real tables. One test then reads texts by key from
 * the service, while the other sets keys on a label and reads back what its text component shows.
 * The service is released after each test, so one language does not carry over into the next.
 */
#include "cards/KelvorCardDefinitions.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "scenes/CardGalleryBuilder.h"
#include "shell/LocalizationService.h"
#include "shell/UILocalizedText.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace shell {
namespace {

// Every card of the table, by number; placeholders have no title.
std::vector<int> CardNumbers()
{
    cards::KelvorCardDefinitions::CreateDefinitions();
    std::vector<int> numbers;
    // Row 0 is left out, and the upper bound is exclusive. A missing row and a row with an empty
    // name are both passed over.
    for (int number = 1; number < cards::KelvorCardDefinitions::k_RowCount; ++number)
        if (const auto* row = cards::KelvorCardDefinitions::GetCardDefinition(number); row && !row->Name.empty())
            numbers.push_back(number);
    return numbers;
}

// Counts runs of characters between white space, so "mid-war" is one word and "a - b" is three; an
// empty text gives 0.
size_t Words(const std::string& text)
{
    std::istringstream stream(text);
    size_t count = 0;
    for (std::string word; stream >> word;)
        ++count;
    return count;
}

class CardTextsTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        m_Preferences.SetString(LocalizationService::k_PreferenceKey, GetParam());
        LocalizationService::Configure(std::filesystem::path(KELVOR_SOURCE_DIR) / "assets" / "localization",
                                       &m_Preferences);
    }
    void TearDown() override { LocalizationService::Release(); }

    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
};

TEST_P(CardTextsTest, EveryCardHasAnEventAndAHistoryTextThatFitACard)
{
    // Capturing starts before the first Instance() call, because the tables are loaded then and a
    // repeated key is logged as an error.
    platform::test::LogCapture log;
    LocalizationService& service = LocalizationService::Instance();
    EXPECT_EQ(log.Count(platform::log::ELevel::Error), 0) << "no key of the tables is repeated";
    const std::vector<int> numbers = CardNumbers();
    // Pins the size of the table and stops here on a mismatch; with an empty list the loop below
    // would check nothing and pass.
    ASSERT_EQ(numbers.size(), 136u);
    for (const int number : numbers) {
        const std::string stem = "Card_" + std::to_string(number);
        const std::string event = service.GetTextByKey(stem + "_Event");
        const std::string history = service.GetTextByKey(stem + "_History");
        EXPECT_FALSE(event.empty()) << stem;
        EXPECT_FALSE(history.empty()) << stem;
        EXPECT_LE(Words(event), 46u) << stem << ": " << event;
        EXPECT_LE(Words(history), 40u) << stem << ": " << history;
        EXPECT_EQ(event.find("${"), std::string::npos) << stem;
        EXPECT_NE(event, history) << stem;
    }
    for (const char* placeholder : { "Card_0_Event", "Card_111_Event", "Card_120_History" })
        EXPECT_EQ(service.GetTextByKey(placeholder), "") << "no card, no text";
}

// What a label shows for the gallery's texts: never a key, never an unexpanded reference.
TEST_P(CardTextsTest, TheGalleryLabelsShowTextsAndNoKey)
{
    platform::scene::World world;
    platform::scene::SceneObject* root = world.CreateScene("Texts").CreateRoot("Label");
    auto* text = root->AddComponent<platform::ui::Text>();
    auto* label = root->AddComponent<UILocalizedText>();
    for (const auto& entry : scenes::CardGalleryBuilder::CreateCardList()) {
        for (const std::string& keyText : { entry.m_event, entry.m_history, entry.m_details }) {
            label->KeyText(keyText);
            const std::string shown = text->GetText();
            // A label without a text falls back to its key, so being non-empty proves little; the
            // searches for "Card_" and "Gallery_" catch that fallback.
            EXPECT_FALSE(shown.empty()) << keyText;
            EXPECT_EQ(shown.find("${"), std::string::npos) << keyText << ": " << shown;
            EXPECT_EQ(shown.find("Card_"), std::string::npos) << keyText << ": " << shown;
            EXPECT_EQ(shown.find("Gallery_"), std::string::npos) << keyText << ": " << shown;
        }
    }
    for (const char* key :
         { "Card_Gallery_Title", "Gallery_ArtStandard", "Gallery_ArtDeluxe", "Gallery_Promo", "Gallery_Ostrel",
           "Gallery_EarlyWar", "Gallery_MidWar", "Gallery_LateWar", "Gallery_Crisis", "Gallery_Statecraft",
           "Gallery_Neutral", "Gallery_USSR", "Gallery_USA", "Gallery_History", "Gallery_Display" }) {
        label->KeyText(key);
        EXPECT_NE(text->GetText(), key);
    }
}

// Two tests over six codes make twelve runs, each with its own fixture.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, CardTextsTest, ::testing::Values("EN", "DE", "ES", "FR", "IT", "NL"));

}
}
