/*
 * Exercises the route from a card number to a scene object: which art set is loaded, when a card
 * is made, found again or refused, and how a card in play wraps its source card. Preferences,
 * templates and library answers are set first and StartManager is called after them, because the
 * manager takes them up when it starts. Instance ids are the card number plus 100, so id 101
 * stands for card 1 and id 246 for card 146. The last test needs no manager and drives the state
 * banners in a bare world.
 */
#include "cards/KelvorCardInPlay.h"
#include "cards/KelvorCardManager.h"
#include "cards/KelvorCardStateIndicator.h"
#include "engine/records/GameData.h"
#include "game/GameOptions.h"
#include "motion/AnimateObject.h"
#include "motion/DragObject.h"
#include "tests/cards/CardSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace cardstest {
namespace {

using cards::KelvorCard;
using cards::KelvorCardInPlay;
using engine::records::GameData::CardInPlayData;
using motion::EKelvorCardDisplayState;

class KelvorCardManagerTest : public CardSceneFixture
{
protected:
    // Game options are static state that outlives the fixture. Resetting them after every test,
    // even one that never initialised them, keeps an offered list from reaching the next test.
    ~KelvorCardManagerTest() override { game::GameOptions::Reset(); }

    // A card in play of card 40 whose library record lists these abilities.
    KelvorCardInPlay* MakeCardInPlay(std::vector<int32_t> abilities)
    {
        CardInPlayData record;
        // The copy below is unchecked, so a caller must not pass more ids than the record's list
        // can hold. The count tells the reader how many entries are filled.
        record.ability_count = static_cast<int32_t>(abilities.size());
        std::copy(abilities.begin(), abilities.end(), record.ability_instance_id_list.begin());
        // The record has to be in place before the card in play is created, since the tests ask
        // for its abilities straight afterwards. Source id 140 is card 40.
        m_Library.SetRecord("GetInstanceData", { 8, 77 }, record);
        return m_Manager->CreateCardInPlay(77, 140);
    }

    // The letter of the loaded template for a card: "C" standard, "D" deluxe.
    char LoadedLetter(int number) const { return m_Manager->GetCardPrefab(number)->GetName().front(); }
};

TEST_F(KelvorCardManagerTest, TheCardTypeSettingPicksTheArtSetOutsideTheTutorial)
{
    struct Case
    {
        bool bSet;
        int cardType;
        int tutorial;
        char letter;
    };
    // The case without a setting must come first, because a preference written by one pass is
    // still there in the next. The value 7 shows that the deluxe set does not depend on exactly 1,
    // and the last case that a tutorial overrides the setting.
    for (const Case& c :
         { Case { false, 0, 0, 'C' }, Case { true, 1, 0, 'D' }, Case { true, 7, 0, 'D' }, Case { true, 1, 1, 'C' } }) {
        if (c.bSet)
            m_Preferences.SetInt("Option_CardType", c.cardType);
        m_Library.SetResult("GetIsTutorialGame", {}, c.tutorial);
        // There is no manager on the first pass. Later passes remove the old one so that the new
        // one chooses its art set afresh.
        if (m_Manager)
            m_Manager->GetObject()->DestroyImmediate();
        StartManager();
        EXPECT_EQ(LoadedLetter(1), c.letter) << c.cardType << " tutorial " << c.tutorial;
        // Number 111 has no template in either set, while 146 has one in both, so these two checks
        // hold for every case.
        EXPECT_EQ(m_Manager->GetCardPrefab(111), nullptr);
        EXPECT_NE(m_Manager->GetCardPrefab(146), nullptr);
    }
}

TEST_F(KelvorCardManagerTest, ALaterTemplateOfTheSameNumberReplacesTheEarlierOne)
{
    // X001 also reads as number 1 and takes the place of the template that was there. The name
    // readme carries no number and must not disturb the loading.
    m_Templates.Register("Cards/Standard/X001", [] { return std::make_unique<SceneObject>("X001"); });
    m_Templates.Register("Cards/Standard/readme", [] { return std::make_unique<SceneObject>("readme"); });
    StartManager();
    EXPECT_EQ(LoadedLetter(1), 'X');
    // A template without a card view is handed out unchanged.
    SceneObject* plain = m_Manager->GetCardFromInstanceID(101, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetName(), "X001");
}

TEST_F(KelvorCardManagerTest, CardsAreMadeOnceByInstanceIdAndStartInactive)
{
    StartManager();
    // With false the call only looks up, so a card that was never made stays missing. With true it
    // makes the card on the first request and returns that same object afterwards.
    EXPECT_EQ(m_Manager->GetCardFromInstanceID(101, false), nullptr);
    SceneObject* card = m_Manager->GetCardFromInstanceID(101, true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetName(), "Card: Asia Scoring");
    EXPECT_FALSE(card->IsActiveSelf());
    auto* view = card->GetComponent<KelvorCard>();
    EXPECT_EQ(view->GetCardInstanceID(), 101);
    EXPECT_EQ(view->GetDefinitionIndex(), 1);
    EXPECT_EQ(view->GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_HALF);
    EXPECT_FLOAT_EQ(card->GetComponent<motion::AnimateObject>()->GetCurrentScale(), 1);
    EXPECT_EQ(card->GetComponent<motion::DragObject>()->GetDragSelectionID(), 101);
    EXPECT_NE(view->m_CardBackFullCard.Get(), nullptr);
    EXPECT_NE(view->m_CardGlowHalf.Get(), nullptr);
    EXPECT_EQ(m_Manager->GetCardFromInstanceID(101, true), card);
    EXPECT_EQ(m_Manager->GetCardFromInstanceID(101, false), card);
    EXPECT_EQ(m_Manager->GetMasterCardCount(), 1u);
}

TEST_F(KelvorCardManagerTest, NumbersWithoutACardYieldNothingAndLeaveTheTableAlone)
{
    StartManager();
    // Taking 100 off gives the numbers 111, 0, -1 and 147, none of which has a card. Each id is
    // asked for twice because a failed first request must not leave an entry behind that changes
    // the second answer.
    for (int id : { 211, 100, 99, 247 }) {
        EXPECT_EQ(m_Manager->GetCardFromInstanceID(id, true), nullptr) << id;
        EXPECT_EQ(m_Manager->GetCardFromInstanceID(id, true), nullptr) << id;
    }
    EXPECT_EQ(m_Manager->GetMasterCardCount(), 0u);
}

TEST_F(KelvorCardManagerTest, ADestroyedCardReadsMissingAndIsMadeAgainOnRequest)
{
    StartManager();
    SceneObject* first = m_Manager->GetCardFromInstanceID(146 + 100, true);
    ASSERT_NE(first, nullptr);
    first->DestroyImmediate();
    // The table must not hand out a dead object. The lookup reads as missing and the count is
    // already back at 0 before anything is made again.
    EXPECT_EQ(m_Manager->GetCardFromInstanceID(246, false), nullptr);
    EXPECT_EQ(m_Manager->GetMasterCardCount(), 0u);
    SceneObject* second = m_Manager->GetCardFromInstanceID(246, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "Card: Chinese Civil War");
    EXPECT_EQ(m_Manager->GetMasterCardCount(), 1u);
}

TEST_F(KelvorCardManagerTest, TemporaryCardsNeverEnterTheTable)
{
    StartManager();
    SceneObject* game = m_Manager->GetCardFromInstanceID(121, true);
    SceneObject* copy = m_Manager->CreateTemporaryCard(121);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, game);
    EXPECT_EQ(m_Manager->GetCardFromInstanceID(121, false), game);
    // Id 150 was never requested as a game card, so making a temporary one must leave its lookup
    // empty. The count of 1 is card 121 alone.
    EXPECT_NE(m_Manager->CreateTemporaryCard(150), nullptr);
    EXPECT_EQ(m_Manager->GetCardFromInstanceID(150, false), nullptr);
    EXPECT_EQ(m_Manager->GetMasterCardCount(), 1u);
}

TEST_F(KelvorCardManagerTest, ACardInPlayShowsItsSourceCardAsAnIconAndKeepsEachAbilityOnce)
{
    StartManager();
    // The repeated 900 checks that a duplicate in the record does no harm to the lookup of either
    // ability.
    KelvorCardInPlay* inPlay = MakeCardInPlay({ 900, 901, 900 });
    ASSERT_NE(inPlay, nullptr);
    EXPECT_EQ(inPlay->GetCardInPlayInstanceID(), 77);
    EXPECT_EQ(inPlay->GetObject()->GetName(), "[In Play] Card: Cuban Missile Crisis*");
    EXPECT_TRUE(inPlay->IsAbilityInstance(900));
    EXPECT_TRUE(inPlay->IsAbilityInstance(901));
    EXPECT_FALSE(inPlay->IsAbilityInstance(0));
    // The source is handed out as a base type, and the cast is needed to reach the card view's own
    // members.
    auto* source = dynamic_cast<KelvorCard*>(inPlay->GetSourceCard());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetObject()->GetParent(), inPlay->GetObject());
    EXPECT_TRUE(source->GetObject()->IsActiveSelf());
    EXPECT_EQ(source->GetActiveDisplayState(), EKelvorCardDisplayState::DISPLAY_ICON);
    // The source card belongs to the card in play and is not entered in the table, so id 140 can
    // still be made separately as a game card.
    EXPECT_EQ(m_Manager->GetCardFromInstanceID(140, false), nullptr);

    inPlay->SetOwnerPlayerIndex(456);
    inPlay->SetDuration(KelvorCardInPlay::k_DurationLasting);
    EXPECT_EQ(inPlay->GetOwnerPlayerIndex(), 456);
    EXPECT_EQ(inPlay->GetDuration(), 1);

    m_Manager->SetCardIconBackground(inPlay, 1);
    EXPECT_EQ(source->GetIconPlayer(), engine::records::EPlayer::US);
    EXPECT_EQ(source->m_Icon->GetComponent<platform::ui::Image>()->GetSprite(), m_Manager->m_IconBackground_USA);
    m_Manager->SetCardIconBackground(inPlay, 0);
    EXPECT_EQ(source->m_Icon->GetComponent<platform::ui::Image>()->GetSprite(), m_Manager->m_IconBackground_USSR);
}

TEST_F(KelvorCardManagerTest, AnIconGlowsWhileOneOfItsAbilitiesIsOffered)
{
    game::GameOptions::Initialize();
    StartManager();
    KelvorCardInPlay* inPlay = MakeCardInPlay({ 900, 901 });
    auto* source = dynamic_cast<KelvorCard*>(inPlay->GetSourceCard());
    struct Case
    {
        uint16_t offered;
        bool bHidden;
        bool bGlow;
    };
    // All cases share one icon, so the glow has to go out as well as come on. A hidden option does
    // not count as offered, and 902 is not among the card's abilities.
    for (const Case& c : { Case { 901, false, true }, Case { 901, true, false }, Case { 902, false, false },
                           Case { 900, false, true } }) {
        engine::records::GameOption option;
        option.selectionID = c.offered;
        option.selectionHint = engine::records::SelectionHint::CHOOSE_EFFECT;
        option.isHidden = c.bHidden ? 1 : 0;
        // Each call replaces the offered list. The icon does not follow by itself here;
        // UpdateSelectionState compares its abilities with the new list.
        game::GameOptions::OnGameOptionsEndList(0, "Use", std::vector { option });
        inPlay->UpdateSelectionState();
        EXPECT_EQ(source->IsGlowIconActive(), c.bGlow) << c.offered;
        EXPECT_EQ(source->m_CardGlowIcon->IsActiveSelf(), c.bGlow) << c.offered;
    }
}

TEST_F(KelvorCardManagerTest, ACardInPlayWithoutAbilitiesOrSourceStillComes)
{
    StartManager();
    // Id 211 leads to number 111, which has no card, and no record was scripted for 78. The card
    // in play must still come, and updating it must cope with the absent source.
    KelvorCardInPlay* inPlay = m_Manager->CreateCardInPlay(78, 211);
    ASSERT_NE(inPlay, nullptr);
    EXPECT_FALSE(inPlay->IsAbilityInstance(0));
    EXPECT_EQ(inPlay->GetSourceCard(), nullptr);
    inPlay->UpdateSelectionState();

    // A template without the card in play component gives null, just as an absent template does.
    m_Manager->m_Prefab_CardInPlay = std::make_shared<SceneObject>("NotACardInPlay");
    EXPECT_EQ(m_Manager->CreateCardInPlay(79, 121), nullptr);
    m_Manager->m_Prefab_CardInPlay.reset();
    EXPECT_EQ(m_Manager->CreateCardInPlay(79, 121), nullptr);
}

TEST(KelvorCardStateIndicator, ShowsAtMostTheOneBannerAsked)
{
    platform::scene::World world;
    SceneObject* root = world.CreateScene("KelvorDrovik").CreateRoot("Card");
    auto* indicator = root->AddComponent<cards::KelvorCardStateIndicator>();
    // The banner list does not exist yet, so this call must pass without touching it.
    indicator->SetCardState(1);
    indicator->m_CardStateIndicators.emplace();
    for (const char* name : { "Coup", "Realign", "Event" })
        indicator->m_CardStateIndicators->emplace_back(root->CreateChild(name));
    // An empty fourth slot: asking for state 4 must light nothing and must not fail on the missing
    // object.
    indicator->m_CardStateIndicators->emplace_back();
    // States count from 1, so state 2 lights the child at index 1, Realign, and state 0 lights
    // none.
    for (int state : { 2, 0, 4, 1 }) {
        indicator->SetCardState(state);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(root->GetChild(i)->IsActiveSelf(), static_cast<int>(i) + 1 == state) << state;
    }
}

}
}
