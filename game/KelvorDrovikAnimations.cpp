// The library's animation events turned into flights: cards between locators, influence, target
// and victory-point markers, and the markers' map destinations followed into heads-up coordinates.
#include "game/KelvorDrovik.h"

#include "board/Country.h"
#include "board/GenericInfluence.h"
#include "board/MarkerTargetCountry.h"
#include "board/MarkerVictoryPoints.h"
#include "game/ICardStateIndicator.h"
#include "game/IKelvorCardManager.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace game {

using engine::records::EPlayer;
using platform::scene::SceneObject;
using platform::scene::Vector2;
using platform::scene::Vector3;

namespace {

constexpr float k_LocalInfluencePause = 0.1f;
constexpr float k_OpponentInfluencePause = 0.5f;
constexpr float k_TargetPause = 0.5f;
constexpr float k_VictoryPointsScale = 1.0f;

// The first object, the given one or below it in depth-first order, that carries a banner set.
SceneObject* FindIndicatorObject(SceneObject& object)
{
    if (object.GetComponent<ICardStateIndicator>() != nullptr)
        return &object;
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        if (SceneObject* found = FindIndicatorObject(*object.GetChild(i)))
            return found;
    return nullptr;
}

// A listener of the controller that runs once and then takes itself off the object.
void AddOnceListener(KelvorDrovik& controller, SceneObject* object, bool bReach,
                     void (KelvorDrovik::*listener)(SceneObject*))
{
    auto id = std::make_shared<IAnimationControl::ListenerID>(0);
    const platform::scene::Handle<KelvorDrovik> self(&controller);
    const auto once = [id, self, bReach, listener](SceneObject* target) {
        KelvorDrovik* kd = self.Get();
        if (kd == nullptr)
            return;
        (kd->*listener)(target);
        if (IAnimationControl* control = kd->GetAnimationControl(); control != nullptr && bReach)
            control->RemoveReachDestinationListener(target, *id);
        else if (control != nullptr)
            control->RemoveEndAnimationListener(target, *id);
    };
    IAnimationControl& control = *controller.GetAnimationControl();
    *id = bReach ? control.AddReachDestinationListener(object, once) : control.AddEndAnimationListener(object, once);
}

}

const platform::scene::Camera* KelvorDrovik::FindMapCamera() const
{
    const platform::scene::World* world = GetWorld();
    const SceneObject* camera = world != nullptr ? world->Find(k_MapCameraPath) : nullptr;
    return camera != nullptr ? camera->GetComponent<platform::scene::Camera>() : nullptr;
}

Vector2 KelvorDrovik::HudSize() const
{
    const platform::scene::World* world = GetWorld();
    const SceneObject* hud = world != nullptr ? world->Find(k_HudRootPath) : nullptr;
    const auto* rect = hud != nullptr ? hud->GetComponent<platform::ui::RectTransform>() : nullptr;
    return rect != nullptr ? rect->GetSize() : Vector2 {};
}

std::optional<Vector3> KelvorDrovik::ProjectToMarkerLayer(const SceneObject& target,
                                                          const platform::scene::Camera* camera, Vector2 hudSize)
{
    if (camera == nullptr)
        return std::nullopt;
    // The map scene paints its content where the camera sees it, so a widget's world position is
    // already its point on the camera's screen; projecting it through the camera again would
    // apply the pan and zoom twice.
    const Vector3 viewport = camera->ScreenToViewportPoint(target.GetWorldPosition());
    return Vector3 { viewport.x * hudSize.x - hudSize.x * 0.5f, viewport.y * hudSize.y - hudSize.y * 0.5f, 0 };
}

std::optional<Vector3> KelvorDrovik::ProjectToMarkerLayer(const SceneObject& target) const
{
    return ProjectToMarkerLayer(target, FindMapCamera(), HudSize());
}

SceneObject* KelvorDrovik::MarkerSource(int32_t sourceCardInstanceID, bool bUSSRFallback) const
{
    IKelvorCardManager* cards = GetCardManager();
    if (sourceCardInstanceID != 0 && cards != nullptr)
    {
        if (SceneObject* card = cards->GetCardFromInstanceID(sourceCardInstanceID, false))
            return card;
        if (const GameWorld::CardInPlay* effect = m_GameWorld->GetCardInPlay(sourceCardInstanceID))
            if (const SceneObject* object = effect->m_Object.Get())
                if (SceneObject* source = cards->GetCardInPlaySourceCard(object))
                    return source;
    }
    return (bUSSRFallback ? m_HeadlineLocatorUSSR : m_HeadlineLocatorUS).Get();
}

SceneObject* KelvorDrovik::InstantiateMarker(const std::shared_ptr<const SceneObject>& prefab, SceneObject& at) const
{
    SceneObject* layer = m_MarkerAnimationLayer.Get();
    std::unique_ptr<SceneObject> copy = prefab != nullptr && layer != nullptr ? prefab->Clone() : nullptr;
    if (copy == nullptr)
        return nullptr;
    SceneObject* marker = layer->AdoptChild(std::move(copy));
    marker->SetWorldPosition(at.GetWorldPosition());
    return marker;
}

SceneObject* KelvorDrovik::LaunchMarker(SceneObject* marker, SceneObject* layer)
{
    IAnimationControl* control = GetAnimationControl();
    marker->SetActive(true);
    control->AttachAnimateObject(marker);
    marker->SetParent(layer, true);
    return control->GetPlaceholder(marker, true);
}

bool KelvorDrovik::LaunchMarkerToCountry(SceneObject* marker, SceneObject* target, int32_t countryID, float pause)
{
    IAnimationControl* control = GetAnimationControl();
    SceneObject* layer = m_MarkerAnimationLayer.Get();
    SceneObject* placeholder = LaunchMarker(marker, layer);
    if (placeholder != nullptr)
    {
        placeholder->SetParent(target, false);
        placeholder->SetParent(layer, true);
        if (const auto projected = ProjectToMarkerLayer(*target))
            placeholder->SetLocalPosition(*projected);
    }
    m_MapAnimationList.push_back({ marker, target });
    control->SetAnimateScale(marker, k_MarkerScale);
    const platform::scene::Handle<KelvorDrovik> self(this);
    control->AddEndAnimationListener(marker, [self](SceneObject* object) {
        if (KelvorDrovik* controller = self.Get())
            controller->EndMapAnimationCallback(object);
    });
    if (control->StartAnimationToPlaceholder(marker, placeholder, k_CountryLocator, countryID, pause, 0))
    {
        control->SetDestroyAfterAnimation(marker);
        return true;
    }
    // A marker that cannot fly leaves nothing behind, not even its follow entry.
    std::erase_if(m_MapAnimationList, [marker](const MapAnimation& entry) { return entry.animate_object == marker; });
    marker->DestroyImmediate();
    return false;
}

void KelvorDrovik::HandleEventAnimationCard(int32_t card_instance_id, int32_t sourceLocatorIndex,
                                            int32_t sourceLocatorInstanceID, int32_t destinationLocatorIndex,
                                            int32_t destinationLocatorInstanceID, int32_t animation_event_hint)
{
    const int32_t L = m_LocalPlayerInstanceID;
    if (sourceLocatorIndex == destinationLocatorIndex && sourceLocatorInstanceID == L
        && destinationLocatorInstanceID == L)
        return;
    IKelvorCardManager* cards = GetCardManager();
    SceneObject* card = cards != nullptr ? cards->GetCardFromInstanceID(card_instance_id, false) : nullptr;
    if (card == nullptr)
        return;
    IAnimationControl* control = GetAnimationControl();
    if (control == nullptr)
    {
        card->SetActive(false);
        return;
    }
    const bool bLocalEnd = sourceLocatorInstanceID == L || destinationLocatorInstanceID == L;
    const float pause = destinationLocatorIndex == k_HeadlineLocator && !bLocalEnd ? k_OpponentHeadlinePause : 0.0f;
    const int32_t hint = animation_event_hint;

    if ((hint & k_HintSourceCard) != 0)
    {
        const GameWorld::CardInPlay* effect = nullptr;
        bool bToEffect = false;
        if (sourceLocatorIndex == k_CardInPlayLocator)
            effect = m_GameWorld->GetCardInPlay(sourceLocatorInstanceID);
        else if (destinationLocatorIndex == k_CardInPlayLocator)
        {
            effect = m_GameWorld->GetCardInPlay(destinationLocatorInstanceID);
            bToEffect = true;
        }
        SceneObject* source
            = effect != nullptr && effect->m_Object ? cards->GetCardInPlaySourceCard(effect->m_Object.Get()) : nullptr;
        if (source != nullptr && control->HasAnimateObject(source))
        {
            const int32_t announcer = effect->m_OwnerPlayerIndex == m_LocalPlayerIndex ? L : m_LocalOpponentInstanceID;
            if (bToEffect && card->IsActiveInHierarchy())
            {
                source->SetWorldPosition(card->GetWorldPosition());
                source->SetActive(true);
            }
            if ((hint & k_HintAnnounce) != 0
                && control->StartAnimation(source, sourceLocatorIndex, sourceLocatorInstanceID, k_AnnouncementLocator,
                                           announcer, hint, k_AnnouncementPause))
            {
                control->QueueAnimation(source, k_AnnouncementLocator, announcer, destinationLocatorIndex,
                                        destinationLocatorInstanceID, hint, pause);
                return;
            }
            if (control->StartAnimation(source, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                                        destinationLocatorInstanceID, hint, pause))
                return;
        }
    }

    const auto announce = [&] {
        return control->StartAnimation(card, sourceLocatorIndex, sourceLocatorInstanceID, k_AnnouncementLocator, 0,
                                       hint, k_AnnouncementPause);
    };
    const bool bAnnounced = ((hint & k_HintAnnounceUnseen) != 0 && !bLocalEnd && announce())
        || ((hint & k_HintAnnounce) != 0 && announce());
    if (bAnnounced)
    {
        if ((hint & k_HintCardState) != 0)
        {
            AddOnceListener(*this, card, true, &KelvorDrovik::AnnounceCardReachedDestinationCallback);
            AddOnceListener(*this, card, false, &KelvorDrovik::AnnounceCardEndAnimationCallback);
        }
        control->QueueAnimation(card, k_AnnouncementLocator, 0, destinationLocatorIndex, destinationLocatorInstanceID,
                                hint, pause);
        return;
    }
    if (!control->StartAnimation(card, sourceLocatorIndex, sourceLocatorInstanceID, destinationLocatorIndex,
                                 destinationLocatorInstanceID, hint, pause))
        card->SetActive(false);
}

void KelvorDrovik::AnnounceCardReachedDestinationCallback(SceneObject* object)
{
    IAnimationControl* control = GetAnimationControl();
    if (control == nullptr || object == nullptr || control->GetCurrentAnimationEntry(object) == nullptr)
        return;
    const int32_t hint = control->GetCurrentAnimationHint(object);
    if ((hint & k_HintCardState) == 0 || m_AnnouncementCardStatePrefab == nullptr)
        return;
    std::unique_ptr<SceneObject> copy = m_AnnouncementCardStatePrefab->Clone();
    auto* indicator = copy != nullptr ? copy->GetComponent<ICardStateIndicator>() : nullptr;
    if (indicator == nullptr)
        return;
    const int state = (hint >> 8) & 0x7F;
    indicator->SetCardState(state);
    SceneObject* banner = object->AdoptChild(std::move(copy));
    banner->SetWorldPosition(object->GetWorldPosition());
    if (state == k_CoupBanner)
        PlaySoundEffect(SoundEffects::CardStateBanner_Coup);
}

void KelvorDrovik::AnnounceCardEndAnimationCallback(SceneObject* object)
{
    if (SceneObject* banner = object != nullptr ? FindIndicatorObject(*object) : nullptr)
        banner->DestroyImmediate();
}

std::optional<KelvorDrovik::InfluenceMarker> KelvorDrovik::MakeInfluenceMarker(int32_t source_player_index,
                                                                               int32_t source_card_instance_id,
                                                                               int32_t country_instance_id,
                                                                               int32_t influence_count, bool bAtCountry)
{
    IAnimationControl* control = GetAnimationControl();
    if (control == nullptr || !m_MarkerAnimationLayer || m_AnimateInfluenceMarkerPrefab == nullptr)
        return std::nullopt;
    const bool bUSSR = m_GameWorld->GetSuperpowerFromPlayerID(source_player_index) == EPlayer::USSR;
    SceneObject* source = MarkerSource(source_card_instance_id, bUSSR);
    board::Country* country = m_GameWorld->GetCountry(country_instance_id);
    if (country == nullptr || source == nullptr)
        return std::nullopt;
    SceneObject* widget = country->GetObject();
    SceneObject* target = widget->Find(bUSSR ? "InfluenceMarker/USSRInfluence01" : "InfluenceMarker/USAInfluence01");
    if (target == nullptr)
        target = widget;
    SceneObject* marker = InstantiateMarker(m_AnimateInfluenceMarkerPrefab, bAtCountry ? *target : *source);
    if (marker == nullptr)
        return std::nullopt;
    if (auto* influence = marker->GetComponent<board::GenericInfluence>())
    {
        if (bUSSR)
            influence->SetInfluenceUSSR(influence_count, false);
        else
            influence->SetInfluenceUSA(influence_count, false);
    }
    if (!control->HasAnimateObject(marker))
    {
        marker->DestroyImmediate();
        return std::nullopt;
    }
    PlaySoundEffect(SoundEffects::PlaceInfluence);
    return InfluenceMarker { marker, source, target };
}

void KelvorDrovik::HandleEventAnimationAddInfluence(int32_t source_player_index, int32_t source_card_instance_id,
                                                    int32_t country_instance_id, int32_t influence_count, int32_t)
{
    if (const auto flight = MakeInfluenceMarker(source_player_index, source_card_instance_id, country_instance_id,
                                                influence_count, false))
        LaunchMarkerToCountry(flight->marker, flight->target, country_instance_id,
                              source_player_index == m_LocalPlayerIndex ? k_LocalInfluencePause
                                                                        : k_OpponentInfluencePause);
}

void KelvorDrovik::HandleEventAnimationRemoveInfluence(int32_t source_player_index, int32_t source_card_instance_id,
                                                       int32_t country_instance_id, int32_t influence_count, int32_t)
{
    const auto flight
        = MakeInfluenceMarker(source_player_index, source_card_instance_id, country_instance_id, influence_count, true);
    if (!flight)
        return;
    IAnimationControl* control = GetAnimationControl();
    SceneObject* layer = m_MarkerAnimationLayer.Get();
    SceneObject* marker = flight->marker;
    SceneObject* source = flight->source;
    SceneObject* target = flight->target;
    SceneObject* placeholder = LaunchMarker(marker, layer);
    if (placeholder != nullptr)
    {
        placeholder->SetParent(source, false);
        placeholder->SetParent(layer, true);
    }
    if (const auto projected = ProjectToMarkerLayer(*target))
        marker->SetLocalPosition(*projected);
    control->SetAnimateScale(marker, k_MarkerScale);
    if (control->StartAnimationToPlaceholder(marker, placeholder, k_CountryLocator, country_instance_id,
                                             k_LocalInfluencePause, 0))
        control->SetDestroyAfterAnimation(marker);
    else
        marker->DestroyImmediate();
}

void KelvorDrovik::HandleEventAnimationTargetCountry(int32_t source_player_index, int32_t source_card_instance_id,
                                                     int32_t country_instance_id, int32_t target_type, int32_t)
{
    IAnimationControl* control = GetAnimationControl();
    // The local player's own choices are not shown.
    if (source_player_index == m_LocalPlayerIndex || control == nullptr || !m_MarkerAnimationLayer
        || m_AnimateTargetCountryPrefab == nullptr)
        return;
    const bool bUSSR = m_GameWorld->GetSuperpowerFromPlayerID(source_player_index) == EPlayer::USSR;
    SceneObject* source = MarkerSource(source_card_instance_id, bUSSR);
    board::Country* country = m_GameWorld->GetCountry(country_instance_id);
    if (country == nullptr || source == nullptr)
        return;
    SceneObject* marker = InstantiateMarker(m_AnimateTargetCountryPrefab, *source);
    if (marker == nullptr)
        return;
    if (auto* icon = marker->GetComponent<board::MarkerTargetCountry>())
        icon->SetTargetIcon(bUSSR, target_type);
    if (!control->HasAnimateObject(marker))
    {
        marker->DestroyImmediate();
        return;
    }
    PlaySoundEffect(SoundEffects::PlaceInfluence);
    if (LaunchMarkerToCountry(marker, country->GetObject(), country_instance_id, k_TargetPause))
        if (IAnimationManager* animations = m_AnimationManager.Get())
            animations->AddWaitForDestination(k_CountryLocator);
}

bool KelvorDrovik::StartVictoryPointsFlight(int32_t victoryPoints, SceneObject* source, int32_t ignoreCount)
{
    IAnimationControl* control = GetAnimationControl();
    const platform::scene::World* world = GetWorld();
    SceneObject* counter = world != nullptr ? world->Find(k_VPCounterPath) : nullptr;
    if (counter == nullptr || source == nullptr)
        return false;
    SceneObject* marker = InstantiateMarker(m_AnimateVictoryPointsPrefab, *source);
    if (marker == nullptr)
        return false;
    if (auto* points = marker->GetComponent<board::MarkerVictoryPoints>())
        points->SetVictoryPoints(victoryPoints);
    if (!control->HasAnimateObject(marker))
    {
        marker->DestroyImmediate();
        return false;
    }
    SceneObject* layer = control->GetDefaultAnimationLayer();
    SceneObject* placeholder = LaunchMarker(marker, layer != nullptr ? layer : m_MarkerAnimationLayer.Get());
    if (placeholder != nullptr)
        placeholder->SetParent(counter, false);
    control->SetAnimateScale(marker, k_VictoryPointsScale);
    if (!control->StartAnimationToPlaceholder(marker, placeholder, k_VPCounterLocator, 0, 0, ignoreCount))
    {
        marker->DestroyImmediate();
        return false;
    }
    control->SetDestroyAfterAnimation(marker);
    return true;
}

void KelvorDrovik::HandleEventAnimationVictoryPoints(int32_t source_card_instance_id, int32_t victory_point_count,
                                                     int32_t)
{
    IAnimationControl* control = GetAnimationControl();
    if (control == nullptr || !m_MarkerAnimationLayer || m_AnimateVictoryPointsPrefab == nullptr)
        return;
    // A popup's flight already stands for this event.
    if (control->IgnoreMatchingAnimationEntry(k_VPCounterLocator, 0))
        return;
    if (StartVictoryPointsFlight(victory_point_count, MarkerSource(source_card_instance_id, victory_point_count < 0),
                                 0))
        if (IAnimationManager* animations = m_AnimationManager.Get())
            animations->AddWaitForDestination(k_VPCounterLocator);
}

void KelvorDrovik::StartAnimationVictoryPoints(int32_t victory_points, SceneObject* source_location)
{
    if (victory_points == 0 || source_location == nullptr || GetAnimationControl() == nullptr || !m_MarkerAnimationLayer
        || m_AnimateVictoryPointsPrefab == nullptr)
        return;
    StartVictoryPointsFlight(victory_points, source_location, 1);
}

void KelvorDrovik::EndMapAnimationCallback(SceneObject* object)
{
    if (IAnimationControl* control = GetAnimationControl())
        if (AnimationEntry* entry = control->GetCurrentAnimationEntry(object);
            entry != nullptr && entry->m_bApplyUpdateAtDestination)
        {
            entry->m_bApplyUpdateAtDestination = false;
            const int32_t countryID = control->GetCurrentDestinationID(object);
            const auto* marker = object->GetComponent<board::GenericInfluence>();
            if (const board::Country* country = m_GameWorld->GetCountry(countryID);
                marker != nullptr && country != nullptr)
                m_GameWorld->SetCountryInfluence(countryID, country->USSRInfluence() + marker->m_USSRInfluence,
                                                 country->USInfluence() + marker->m_USInfluence);
        }
    if (const auto found = std::find_if(m_MapAnimationList.begin(), m_MapAnimationList.end(),
                                        [object](const MapAnimation& entry) { return entry.animate_object == object; });
        found != m_MapAnimationList.end())
        m_MapAnimationList.erase(found);
}

void KelvorDrovik::LateUpdate()
{
    IAnimationControl* control = GetAnimationControl();
    if (m_MapAnimationList.empty() || control == nullptr)
        return;
    const platform::scene::Camera* camera = FindMapCamera();
    const Vector2 hudSize = HudSize();
    for (const MapAnimation& entry : m_MapAnimationList)
    {
        SceneObject* marker = entry.animate_object.Get();
        const SceneObject* target = entry.destination_transform.Get();
        SceneObject* placeholder = marker != nullptr ? control->GetPlaceholder(marker, false) : nullptr;
        if (placeholder == nullptr || target == nullptr)
            continue;
        if (const auto projected = ProjectToMarkerLayer(*target, camera, hudSize))
            placeholder->SetLocalPosition(*projected);
    }
}

}
