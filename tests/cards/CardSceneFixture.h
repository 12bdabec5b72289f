/*
 * Supplies card tests with a world, a scene, card templates and a scripted library, and creates
 * cards through the real manager. The constructor prepares the definitions and templates,
 * StartManager adds the manager and runs the first update, and MakeCard starts the manager by
 * itself if a test has not done so. The free functions read texts and colours by path and turn a
 * missing object into a fallback value.
 */
#pragma once

#include "cards/CardArtSet.h"
#include "cards/KelvorCard.h"
#include "cards/KelvorCardDefinitions.h"
#include "cards/KelvorCardManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/FakeKelvorLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace cardstest {

using platform::scene::SceneObject;

// A game scene with a card manager over both art sets and a scripted library behind it.
class CardSceneFixture : public ::testing::Test
{
protected:
    CardSceneFixture()
    {
        cards::KelvorCardDefinitions::CreateDefinitions();
        cards::CardArtSet::RegisterArtSets(m_Templates);
    }

    // The manager starts in the first frame, loading the set that the settings choose.
    cards::KelvorCardManager& StartManager()
    {
        // Each call adds another root and repoints m_Manager, so one call per test is enough.
        SceneObject* object = m_Scene.CreateRoot("CardManager");
        m_Manager = object->AddComponent<cards::KelvorCardManager>(&m_Templates, &m_Preferences);
        // The prefabs have to be in place before RunUpdate below, which is the manager's first
        // frame.
        m_Manager->m_Prefab_CardBack = cards::CardArtSet::CreateCardBack();
        m_Manager->m_Prefab_GlowFull = cards::CardArtSet::CreateGlowFull();
        m_Manager->m_Prefab_GlowHalf = cards::CardArtSet::CreateGlowHalf();
        m_Manager->m_Prefab_CardInPlay = cards::CardArtSet::CreateCardInPlay();
        m_Manager->m_IconBackground_USSR = cards::CardArtSet::CreateIconBackground(engine::records::EPlayer::USSR);
        m_Manager->m_IconBackground_USA = cards::CardArtSet::CreateIconBackground(engine::records::EPlayer::US);
        m_World.RunUpdate();
        return *m_Manager;
    }

    cards::KelvorCard& MakeCard(int number)
    {
        // Instance ids are card numbers plus 100, so card 21 is requested as 121.
        SceneObject* object = (m_Manager ? *m_Manager : StartManager()).GetCardFromInstanceID(number + 100, true);
        EXPECT_NE(object, nullptr) << number;
        object->SetActive(true);
        return *object->GetComponent<cards::KelvorCard>();
    }

    support::FakeKelvorLib m_Library;
    // Must stay declared above m_Scene, whose initialiser calls it; members are initialised in
    // declaration order.
    platform::scene::World m_World;
    platform::scene::Scene& m_Scene { m_World.CreateScene("KelvorDrovik") };
    cards::CardArtSet::TemplateRegistry m_Templates;
    // The path names a directory that is not expected to exist, which keeps a player's stored
    // settings out of the tests.
    platform::store::PreferenceStore m_Preferences { std::filesystem::path(
        "/nonexistent/kelvor-cards-test/preferences.json") };
    cards::KelvorCardManager* m_Manager { nullptr };
};

inline SceneObject* Child(const SceneObject* object, const std::string& path)
{
    return object ? object->Find(platform::scene::ObjectPath(path)) : nullptr;
}

// The fallback differs from an empty string, so a test can tell a missing text from a blank one.
inline std::string TextAt(const SceneObject* object, const std::string& path)
{
    const SceneObject* found = Child(object, path);
    const auto* text = found ? found->GetComponent<platform::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
}

// A missing image gives the clear colour, the same result as an image that really is clear.
inline platform::ui::Color ColorAt(const SceneObject* object, const std::string& path)
{
    const SceneObject* found = Child(object, path);
    const auto* image = found ? found->GetComponent<platform::ui::Image>() : nullptr;
    return image ? image->GetColor() : platform::ui::Color::Clear();
}

}
