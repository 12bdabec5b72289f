/*
 * Builds the object trees that the controller copies for its flying markers and card banners, and
 * stores them in its template references. Each builder makes a root outside the scene, adds the
 * component that drives it, and hands that component the child objects it has to switch. Tokens
 * and banners start inactive, so a fresh copy of them shows nothing until one is turned on.
 */
#include "scenes/MarkerTemplates.h"

#include "board/CountryWidgetBuilder.h"
#include "board/GenericInfluence.h"
#include "board/MarkerTargetCountry.h"
#include "board/MarkerVictoryPoints.h"
#include "cards/KelvorCardStateIndicator.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimateObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/WidgetKit.h"

#include <string>

namespace scenes {

using namespace platform;
using board::CountryWidgetBuilder;
using platform::scene::SceneObject;
using ui::Color;

namespace {

constexpr float k_TokenSize = 44;
constexpr Color k_BannerColor { 0.1f, 0.1f, 0.12f, 0.9f };

std::unique_ptr<SceneObject> NewMarker(std::string name, float width, float height)
{
    auto marker = std::make_unique<SceneObject>(std::move(name));
    marker->AddComponent<ui::RectTransform>()->SetSizeDelta({ width, height });
    marker->AddComponent<motion::AnimateObject>();
    return marker;
}

// Starts inactive, so that of several tokens stacked on one marker just the chosen one need be
// shown. The label size is 44 * 0.4 = 17.6.
SceneObject* AddToken(SceneObject& marker, std::string name, Color face, std::string text)
{
    SceneObject* token = WidgetKit::AddFolder(marker, std::move(name));
    WidgetKit::AddImage(*token, face);
    WidgetKit::AddLabel(*token, std::move(text), k_TokenSize * 0.4f, Color::White());
    token->SetActive(false);
    return token;
}

}

MarkerTemplates::Template MarkerTemplates::InfluenceMarker()
{
    // The map's own marker, built under a holder so that the copy made of it keeps every reference.
    SceneObject holder("holder");
    holder.AddComponent<ui::RectTransform>();
    board::GenericInfluence* marker = CountryWidgetBuilder::BuildInfluenceMarker(holder, "AnimateInfluenceMarker", {});
    // Added before the clone is made, so that the copy carries it too.
    marker->GetObject()->AddComponent<motion::AnimateObject>();
    // The holder and the marker under it are destroyed on return, so a clone has to leave in their
    // place.
    return marker->GetObject()->Clone();
}

MarkerTemplates::Template MarkerTemplates::TargetCountryMarker()
{
    std::unique_ptr<SceneObject> marker = NewMarker("AnimateTargetCountry", k_TokenSize, k_TokenSize);
    auto* target = marker->AddComponent<board::MarkerTargetCountry>();
    // Types count from 1 but the icon lists from 0: the icon of type t is at index t - 1, so USSR4
    // is at 3.
    for (int type = 1; type <= k_TargetTypes; ++type) {
        target->m_TargetIcons_USSR.emplace_back(
            AddToken(*marker, "USSR" + std::to_string(type), CountryWidgetBuilder::k_USSRColor, "!"));
        target->m_TargetIcons_US.emplace_back(
            AddToken(*marker, "US" + std::to_string(type), CountryWidgetBuilder::k_USColor, "!"));
    }
    return marker;
}

MarkerTemplates::Template MarkerTemplates::VictoryPointsMarker()
{
    std::unique_ptr<SceneObject> marker = NewMarker("AnimateVictoryPoints", k_TokenSize * 1.4f, k_TokenSize);
    auto* points = marker->AddComponent<board::MarkerVictoryPoints>();
    SceneObject* ussr = AddToken(*marker, "USSR", CountryWidgetBuilder::k_USSRColor, "");
    SceneObject* us = AddToken(*marker, "US", CountryWidgetBuilder::k_USColor, "");
    points->m_VictoryPointsBase_USSR = ussr;
    // Relies on AddLabel naming its child "Text"; under another name the lookup would find no
    // object to take the component from.
    points->m_VictoryPointsText_USSR = ussr->Find("Text")->GetComponent<ui::Text>();
    points->m_VictoryPointsBase_US = us;
    points->m_VictoryPointsText_US = us->Find("Text")->GetComponent<ui::Text>();
    return marker;
}

MarkerTemplates::Template MarkerTemplates::CardStateBanners()
{
    auto banners = std::make_unique<SceneObject>("CardStateBanners");
    banners->AddComponent<ui::RectTransform>()->SetSizeDelta({ 260, 40 });
    auto* indicator = banners->AddComponent<cards::KelvorCardStateIndicator>();
    // Keeps the order of k_StateBanners, so banner n is at index n - 1: COUP, banner 5, is at
    // index 4.
    std::vector<scene::Handle<SceneObject>> list;
    for (const char* text : k_StateBanners) {
        SceneObject* banner = WidgetKit::AddFolder(*banners, text);
        WidgetKit::AddImage(*banner, k_BannerColor);
        WidgetKit::AddLabel(*banner, text, 24, WidgetKit::k_Ink);
        banner->SetActive(false);
        list.emplace_back(banner);
    }
    indicator->m_CardStateIndicators = std::move(list);
    return banners;
}

void MarkerTemplates::SetTemplates(game::KelvorDrovik& controller)
{
    // Builds new trees on each call, so a second call replaces the four references.
    controller.m_AnimateInfluenceMarkerPrefab = InfluenceMarker();
    controller.m_AnimateTargetCountryPrefab = TargetCountryMarker();
    controller.m_AnimateVictoryPointsPrefab = VictoryPointsMarker();
    controller.m_AnnouncementCardStatePrefab = CardStateBanners();
}

}
