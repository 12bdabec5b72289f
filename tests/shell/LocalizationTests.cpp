/*
 * Tests the localization service and the labels that listen to it, using two small tables written
 * to a temporary folder. The service reads the tables for the language in the preference store,
 * keeps one text per key and expands references of the form ${Key} inside texts. Labels ask it for
 * their key's text, show the key itself when there is none, and redraw when the language changes.
 * Configure must come before the first Instance() call, and Release ends each test so that the
 * next one loads its own tables.
 */
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "shell/LocalizationService.h"
#include "shell/UILocalizedText.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/platform/store/TempFolder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using platform::log::ELevel;

class LocalizationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Covers the shapes of reference: Pair names two keys, Nested goes through Pair, Loop
        // names itself, and Ping and Pong name each other. Shared also stands in the second table.
        m_Folder.WriteFile(
            "Common_Strings.Sheet1.csv",
            "Key,EN,DE\nThree,3,drei\nFive,5,fünf\nPair,${Three} and ${Five},${Three} und "
            "${Five}\nNested,<${Pair}>,<${Pair}>\n"
            "Loop,again ${Loop},wieder ${Loop}\nPing,${Pong},${Pong}\nPong,${Ping},${Ping}\nShared,common,gemeinsam\n"
            "Menu,Main Menu,Hauptmenü\n");
        // This table has no DE column, so Card has a text in English but none in German.
        m_Folder.WriteFile("Lab_Cards.Cards.csv", "Key,EN\nShared,from cards\nCard,Asia Scoring\n");
        LocalizationService::Configure(m_Folder.Path(), &m_Preferences);
    }
    void TearDown() override { LocalizationService::Release(); }

    platform::test::TempFolder m_Folder;
    platform::store::PreferenceStore m_Preferences { m_Folder.Path() / "preferences.json" };
};

TEST_F(LocalizationTest, ExpandsReferencesAndKeepsWhatIsNotOne)
{
    // Must exist before Instance() loads the tables, or the error for the repeated key would be
    // missed.
    platform::test::LogCapture log;
    LocalizationService& service = LocalizationService::Instance();
    struct Case
    {
        const char* text;
        const char* expanded;
    };
    // An unknown or empty name becomes nothing, while a reference without its closing brace stays
    // as written. Nested takes several rounds: <${Pair}>, then <${Three} and ${Five}>, then <3 and
    // 5>.
    const Case cases[] = {
        { "${Three} and ${Five}", "3 and 5" },
        { "${Three} and ${Missing}", "3 and " },
        { "${Three} then ${Five", "3 then ${Five" },
        { "${Nested}", "<3 and 5>" },
        { "plain", "plain" },
        { "${}", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(service.ConvertLocalizationKeysWithStringBuilder(c.text), c.expanded) << c.text;
    // Counted after all the cases, so it also shows that unknown and unclosed references log no
    // error of their own.
    EXPECT_EQ(log.Count(ELevel::Error), 1) << "the key repeated in Lab_Cards";
    // The text from Common_Strings stays; the repeated key does not overwrite it.
    EXPECT_EQ(service.GetTextByKey("Shared"), "common");
    EXPECT_EQ(service.GetTextByKey("Card"), "Asia Scoring");
}

TEST_F(LocalizationTest, ATextThatRefersToItselfEndsAtTheDepthLimit)
{
    LocalizationService& service = LocalizationService::Instance();
    for (const char* key : { "${Loop}", "${Ping}" }) {
        // The tables were loaded by the Instance() call above, so this count holds just the error
        // for reaching the depth limit, once per expansion.
        platform::test::LogCapture log;
        const std::string text = service.ConvertLocalizationKeysWithStringBuilder(key);
        EXPECT_EQ(log.Count(ELevel::Error), 1) << key;
        // Each level adds at most one "again " of 6 characters, which bounds the length by 6 x
        // (limit + 1). Ping and Pong add no characters at all.
        EXPECT_LE(text.size(), std::string("again ").size() * (LocalizationService::k_MaxReferenceDepth + 1)) << key;
    }
    // Searching backwards from position 0 can match only at the start, so this checks the prefix:
    // the loop was expanded at least twice before it was cut.
    EXPECT_EQ(service.ConvertLocalizationKeysWithStringBuilder("${Loop}").rfind("again again ", 0), 0u);
}

TEST_F(LocalizationTest, MissingTablesAndLanguagesFallBackToTheKeys)
{
    // Set before anything has called Instance(), so Italian is the language the tables are first
    // loaded for.
    m_Preferences.SetString(LocalizationService::k_PreferenceKey, "IT");
    platform::scene::World world;
    platform::scene::SceneObject* label = world.CreateScene("Labels").CreateRoot("Label");
    label->AddComponent<platform::ui::Text>();
    auto* localized = label->AddComponent<UILocalizedText>("Menu");
    // No table holds Italian: the dictionary stays empty and the label shows its key.
    EXPECT_EQ(LocalizationService::Instance().GetEntryCount(), 0u);
    EXPECT_EQ(label->GetComponent<platform::ui::Text>()->GetText(), "Menu");

    // German is only in Common_Strings; Lab_Cards keeps its keys out.
    LocalizationService::Instance().LocalizationLanguage("DE");
    EXPECT_EQ(label->GetComponent<platform::ui::Text>()->GetText(), "Hauptmenü");
    EXPECT_EQ(LocalizationService::Instance().GetTextByKey("Card"), "");
    // Switching the language also writes the choice back to the preference store.
    EXPECT_EQ(m_Preferences.GetString(LocalizationService::k_PreferenceKey), "DE");
    // The service has no German text for this key and returns an empty string; the label turns
    // that into the key.
    localized->KeyText("Card");
    EXPECT_EQ(label->GetComponent<platform::ui::Text>()->GetText(), "Card");
}

TEST_F(LocalizationTest, SwitchingTheLanguageRedrawsEveryLabelAndItsFont)
{
    platform::scene::World world;
    platform::scene::Scene& scene = world.CreateScene("Labels");
    platform::scene::SceneObject* menu = scene.CreateRoot("Menu");
    menu->AddComponent<platform::ui::Text>();
    auto* localized = menu->AddComponent<UILocalizedText>("Menu");
    localized->m_defaultFont = "default.ttf";
    // Only German has a font of its own here, so returning to English must bring back the default
    // font.
    localized->m_languageSubstitutions = { { UILocalizedText::Languages::German, "german.ttf" } };
    platform::scene::SceneObject* pair = scene.CreateRoot("Pair");
    pair->AddComponent<platform::ui::Text>();
    pair->AddComponent<UILocalizedText>("Pair");
    EXPECT_EQ(menu->GetComponent<platform::ui::Text>()->GetText(), "Main Menu");

    LocalizationService::Instance().LocalizationLanguage("DE");
    EXPECT_EQ(menu->GetComponent<platform::ui::Text>()->GetText(), "Hauptmenü");
    EXPECT_EQ(menu->GetComponent<platform::ui::Text>()->GetFont(), "german.ttf");
    // The references inside Pair are expanded with the German texts too, not with those of the
    // previous language.
    EXPECT_EQ(pair->GetComponent<platform::ui::Text>()->GetText(), "drei und fünf");

    // A destroyed label stops listening; the rest still follow.
    pair->DestroyImmediate();
    LocalizationService::Instance().LoadDefault();
    EXPECT_EQ(menu->GetComponent<platform::ui::Text>()->GetText(), "Main Menu");
    EXPECT_EQ(menu->GetComponent<platform::ui::Text>()->GetFont(), "default.ttf");
}

TEST(UILocalizedTextLanguages, CodesOutsideTheSixAreEnglish)
{
    EXPECT_EQ(UILocalizedText::GetLanguageEnumFromString("NL"), UILocalizedText::Languages::Dutch);
    EXPECT_EQ(UILocalizedText::GetLanguageEnumFromString("PT"), UILocalizedText::Languages::English);
    EXPECT_STREQ(UILocalizedText::GetLanguageStringFromEnum(UILocalizedText::Languages::French), "FR");
    // A value outside the enumeration is handled like an unknown code and gives English.
    EXPECT_STREQ(UILocalizedText::GetLanguageStringFromEnum(static_cast<UILocalizedText::Languages>(9)), "EN");
}

}
}
