#pragma once

#include "scenes/KelvorDrovikScene.h"

namespace game {
class KelvorDrovik;
}

namespace scenes {

// The sound of the game table: the music handler "/Music" with the rendered blocks, victory
// tracks, turn clips and effects, the ambience "/Ambience", the effects volume "/Audio", and the
// volume sliders of the pause panel. Without an audio system the table stays silent.
class TableSound
{
public:
    // Seconds during which a repeat of an effect is not played, by effect id.
    static float CooldownOf(int effect);

    static void Build(platform::scene::Scene& scene, const KelvorDrovikScene::Services& services,
                      game::KelvorDrovik& controller);
};

}
