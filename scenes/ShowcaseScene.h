#pragma once

#include <memory>

namespace platform::scene {
class Scene;
class SceneManager;
}
namespace platform::ui {
class Bitmap;
}

namespace scenes {

// The first scene until the front end exists: one of each interface widget on a canvas, so a
// window or a snapshot shows the engine layer at work. An emblem drawn at run time, marked-up
// text, a button counting its clicks, a toggle, a slider with its value, a text field and a
// scroll list of a few dozen rows.
class ShowcaseScene {
public:
    static constexpr const char* k_name = "Showcase";

    static void Register(platform::scene::SceneManager& scenes);
    static void Build(platform::scene::Scene& scene);

    // The emblem: a globe with a star over it, drawn pixel by pixel, size x size.
    static std::shared_ptr<platform::ui::Bitmap> DrawEmblem(int size);

    static constexpr int k_rowCount = 36;
};

}
