/*
 * Four small scene behaviours that share no state: a tray switch, a flat spinner, a one-time
 * remover of images and masks, and a button that opens a page.
 */
#include "shell/SceneWidgets.h"

#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

#include <cmath>
#include <numbers>

namespace shell {

void TrayAnim::TrayToggle()
{
    platform::anim::Animator* animator = toggleTray.Get();
    // The animator gets the state from before the flip: an open tray (MenuOpen true) sends
    // isHidden true and then counts as closed.
    if (animator)
        animator->SetBool(k_HiddenParameter, MenuOpen);
    MenuOpen = !MenuOpen;
}

void RotateObject::Start()
{
    if (!positiveRotation)
        posOrNeg = -1;
    // Update overwrites the scale each frame, so the starting size is kept here; multiplying the
    // current scale instead would shrink the object further every frame.
    const platform::scene::Vector3 scale = GetObject()->LocalTransform().localScale;
    m_BaseScaleX = scale.x;
    m_BaseScaleY = scale.y;
}

void RotateObject::Update()
{
    const float step = GetWorld()->GetTime().DeltaTime() * static_cast<float>(posOrNeg);
    // Keeps angles small; fmod keeps the sign, so -370 becomes -10.
    auto wrap = [](float degrees) { return std::fmod(degrees, 360.0f); };
    if (isRotateX)
        m_AngleX = wrap(m_AngleX + myRotationSpeedX * step);
    if (isRotateY)
        m_AngleY = wrap(m_AngleY + myRotationSpeedY * step);
    platform::scene::SceneObject& object = *GetObject();
    if (isRotateZ)
        object.SetLocalRotationZ(wrap(object.LocalTransform().localRotationZ + myRotationSpeedZ * step));
    if (!isRotateX && !isRotateY)
        return;
    constexpr float k_radians = std::numbers::pi_v<float> / 180.0f;
    platform::scene::Vector3 scale = object.LocalTransform().localScale;
    // At 60 degrees the height is half its base; between 90 and 270 the cosine is negative and the
    // object appears mirrored.
    if (isRotateX)
        scale.y = m_BaseScaleY * std::cos(m_AngleX * k_radians);
    if (isRotateY)
        scale.x = m_BaseScaleX * std::cos(m_AngleY * k_radians);
    object.SetLocalScale(scale);
}

void MobileHideImageAndMask::Start()
{
    for (auto& image : m_ImageObjects)
        if (platform::ui::Image* alive = image.Get())
            alive->Destroy();
    for (auto& mask : m_MaskObjects)
        if (platform::ui::RectMask* alive = mask.Get())
            alive->Destroy();
    Destroy();
}

URLButton::URLButton(std::string url, Opener opener) : URL(std::move(url)), m_Opener(std::move(opener))
{
    if (!m_Opener)
        m_Opener = [](std::string_view page) { return platform::device::Device::OpenWebPage(page); };
}

void URLButton::GoToURL()
{
    if (!URL.empty())
        m_Opener(URL);
}

}
