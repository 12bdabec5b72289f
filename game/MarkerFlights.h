#pragma once

#include "platform/scene/Camera.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Vector.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace game {

class KelvorDrovik;

// The markers the controller flies over the table for the library's animation events: influence
// to and from a country, a country targeted by the opponent, and victory points to the counter.
// Markers flying to the map follow their country's painted place into heads-up coordinates each
// frame until they land. The templates and layers are the controller's scene references.
class MarkerFlights
{
public:
    using SceneObject = platform::scene::SceneObject;

    // A marker flying to a country and the map object it flies to.
    struct MapAnimation
    {
        platform::scene::Handle<SceneObject> animate_object;
        platform::scene::Handle<SceneObject> destination_transform;
    };

    explicit MarkerFlights(KelvorDrovik& controller) : m_Controller(controller) { }

    void AddInfluence(int32_t source_player_index, int32_t source_card_instance_id, int32_t country_instance_id,
                      int32_t influence_count, int32_t animation_event_hint);
    void RemoveInfluence(int32_t source_player_index, int32_t source_card_instance_id, int32_t country_instance_id,
                         int32_t influence_count, int32_t animation_event_hint);
    void TargetCountry(int32_t source_player_index, int32_t source_card_instance_id, int32_t country_instance_id,
                       int32_t target_type, int32_t animation_event_hint);
    void VictoryPoints(int32_t source_card_instance_id, int32_t victory_point_count, int32_t animation_event_hint);
    // A popup's victory-point flight; it stands for the library's next victory-point event.
    void StartPopupVictoryPoints(int32_t victory_points, SceneObject* source_location);
    // A marker's flight to the map ended: a marker that applies its update on landing adds its
    // influence to the country, and the marker stops following.
    void EndMapFlight(SceneObject* object);
    // The table was rebuilt from the library's state, which already holds what the markers in the
    // air were to add: they land without changing their country.
    void DropPendingUpdates();
    void FollowMapDestinations();
    const std::vector<MapAnimation>& GetMapAnimations() const { return m_MapAnimationList; }
    // A removed marker on its way off the map: it lands on no country and applies no count.
    bool IsLeavingMap(const SceneObject* marker) const;

private:
    // An influence marker made for an event, showing the count, at the country or at the source.
    struct InfluenceMarker
    {
        SceneObject* marker;
        SceneObject* source;
        SceneObject* target;
    };
    std::optional<InfluenceMarker> MakeInfluenceMarker(int32_t source_player_index, int32_t source_card_instance_id,
                                                       int32_t country_instance_id, int32_t influence_count,
                                                       bool bAtCountry);
    // The map destination in the marker layer's coordinates; none without the map camera.
    static std::optional<platform::scene::Vector3> ProjectToMarkerLayer(const SceneObject& target,
                                                                        const platform::scene::Camera* camera,
                                                                        platform::scene::Vector2 hudSize);
    std::optional<platform::scene::Vector3> ProjectToMarkerLayer(const SceneObject& target) const;
    const platform::scene::Camera* FindMapCamera() const;
    platform::scene::Vector2 HudSize() const;
    SceneObject* MarkerSource(int32_t sourceCardInstanceID, bool bUSSRFallback) const;
    SceneObject* InstantiateMarker(const std::shared_ptr<const SceneObject>& prefab, SceneObject& at) const;
    // The marker at a country's map place: placeholder under the target, flight to it, map follow.
    bool LaunchMarkerToCountry(SceneObject* marker, SceneObject* target, int32_t countryID, float pause);
    // Leaves the marker in the marker layer with its placeholder made.
    SceneObject* LaunchMarker(SceneObject* marker, SceneObject* layer);
    bool StartVictoryPointsFlight(int32_t victoryPoints, SceneObject* source, int32_t ignoreCount);

    KelvorDrovik& m_Controller;
    std::vector<MapAnimation> m_MapAnimationList;
    std::vector<platform::scene::Handle<SceneObject>> m_LeavingMap;
};

}
