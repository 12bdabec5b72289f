#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace board {

// The influence marker of one side: a number on a base-style or a control-style token, or the
// zero token. A country widget holds one per side and only ever shows its own side on it; the
// flying markers and the coup and realignment results show one side and hide the other. The
// numbers last set ride along with a flying marker and are added to its country when it lands.
class GenericInfluence : public platform::scene::Component
{
public:
    void SetOff();
    // Country-widget style: a count of 0 or less hides the side's tokens.
    void SetInfluenceUSSROnly(int32_t influence, bool bControl);
    void SetInfluenceUSAOnly(int32_t influence, bool bControl);
    // Result style: the side's token shows any number, the other side and the zero token hide.
    void SetInfluenceUSSR(int32_t influence, bool bControl);
    void SetInfluenceUSA(int32_t influence, bool bControl);
    void SetZeroInfluence();

    int32_t USSRInfluence() const { return m_USSRInfluence; }
    int32_t USInfluence() const { return m_USInfluence; }

    std::unique_ptr<platform::scene::Component> Clone() const override;
    void OnCloned(const platform::scene::CloneMap& map) override;

    // Scene references.
    platform::scene::Handle<platform::scene::SceneObject> m_USSRInfluenceBase;
    platform::scene::Handle<platform::scene::SceneObject> m_USSRInfluenceControl;
    platform::scene::Handle<platform::scene::SceneObject> m_USInfluenceBase;
    platform::scene::Handle<platform::scene::SceneObject> m_USInfluenceControl;
    platform::scene::Handle<platform::ui::Text> m_USSRInfluenceBaseText;
    platform::scene::Handle<platform::ui::Text> m_USSRInfluenceControlText;
    platform::scene::Handle<platform::ui::Text> m_USInfluenceBaseText;
    platform::scene::Handle<platform::ui::Text> m_USInfluenceControlText;
    platform::scene::Handle<platform::scene::SceneObject> m_ZeroInfluence;

    int32_t m_USSRInfluence { 0 };
    int32_t m_USInfluence { 0 };

private:
    // The two tokens and their numbers of one side.
    struct SideMarkers
    {
        const platform::scene::Handle<platform::scene::SceneObject>& base;
        const platform::scene::Handle<platform::scene::SceneObject>& control;
        const platform::scene::Handle<platform::ui::Text>& baseText;
        const platform::scene::Handle<platform::ui::Text>& controlText;
    };
    SideMarkers USSRMarkers() const;
    SideMarkers USMarkers() const;

    static void ShowNumber(const SideMarkers& side, int32_t influence, bool bControl);
    static void Hide(const SideMarkers& side);
    void ShowZero(bool bShown);
};

}
