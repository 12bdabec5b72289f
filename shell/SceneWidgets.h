#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::anim {
class Animator;
}
namespace platform::ui {
class Image;
class RectMask;
}

namespace shell {

// A tray shown and hidden through its animator's bool "isHidden".
class TrayAnim : public platform::scene::Component
{
public:
    static constexpr const char* k_HiddenParameter = "isHidden";

    platform::scene::Handle<platform::anim::Animator> toggleTray;
    bool MenuOpen { true };

    void TrayToggle();
};

// Turns its object at a constant speed about the chosen axes. The table is flat, so a turn about
// X or Y shows as the object's height or width shrinking and growing with the cosine of its angle.
class RotateObject : public platform::scene::Component
{
public:
    float myRotationSpeedX { 100 };
    float myRotationSpeedY { 100 };
    float myRotationSpeedZ { 100 };
    bool isRotateX { false };
    bool isRotateY { false };
    bool isRotateZ { false };
    bool positiveRotation { true };
    int posOrNeg { 1 };

    float AngleX() const { return m_AngleX; }
    float AngleY() const { return m_AngleY; }

protected:
    void Start() override;
    void Update() override;

private:
    float m_AngleX { 0 };
    float m_AngleY { 0 };
    float m_BaseScaleX { 1 };
    float m_BaseScaleY { 1 };
};

// Removes the listed images and masks when it starts, then itself.
class MobileHideImageAndMask : public platform::scene::Component
{
public:
    std::vector<platform::scene::Handle<platform::ui::Image>> m_ImageObjects;
    std::vector<platform::scene::Handle<platform::ui::RectMask>> m_MaskObjects;

protected:
    void Start() override;
};

// Opens its page in the browser when pressed.
class URLButton : public platform::scene::Component
{
public:
    using Opener = std::function<bool(std::string_view)>;

    explicit URLButton(std::string url, Opener opener = {});

    std::string URL;

    void GoToURL();

private:
    Opener m_Opener;
};

}
