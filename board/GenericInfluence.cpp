/*
 * Shows one side's influence number on one of two tokens, or a zero token, and keeps the last
 * counts in two fields. The influence setters store both counts first and then switch tokens
 * through shared helpers, which take one side's handles bundled in a SideMarkers. The setters
 * ending in Only leave the other side's tokens and the zero token as they were, while the
 * remaining ones settle all of them.
 */
#include "board/GenericInfluence.h"

#include <string>

namespace board {

namespace {

// An unset handle is skipped, so a marker may lack some of its tokens.
void SetShown(const platform::scene::Handle<platform::scene::SceneObject>& object, bool bShown)
{
    if (object)
        object->SetActive(bShown);
}

void SetNumber(const platform::scene::Handle<platform::ui::Text>& text, int32_t value)
{
    if (text)
        text->SetText(std::to_string(value));
}

}

// The struct holds references to this component's handles, so it must not outlive the component;
// callers use it within one statement.
GenericInfluence::SideMarkers GenericInfluence::USSRMarkers() const
{
    return { m_USSRInfluenceBase, m_USSRInfluenceControl, m_USSRInfluenceBaseText, m_USSRInfluenceControlText };
}

GenericInfluence::SideMarkers GenericInfluence::USMarkers() const
{
    return { m_USInfluenceBase, m_USInfluenceControl, m_USInfluenceBaseText, m_USInfluenceControlText };
}

void GenericInfluence::ShowNumber(const SideMarkers& side, int32_t influence, bool bControl)
{
    // Both texts get the number but one token shows: with 3 and bControl true both read 3, the
    // base token hides and the control token appears.
    SetNumber(side.baseText, influence);
    SetNumber(side.controlText, influence);
    SetShown(side.base, !bControl);
    SetShown(side.control, bControl);
}

void GenericInfluence::Hide(const SideMarkers& side)
{
    SetShown(side.base, false);
    SetShown(side.control, false);
}

void GenericInfluence::ShowZero(bool bShown)
{
    SetShown(m_ZeroInfluence, bShown);
}

// The stored counts stay, so the getters still return the last numbers after hiding.
void GenericInfluence::SetOff()
{
    Hide(USSRMarkers());
    Hide(USMarkers());
    ShowZero(false);
}

void GenericInfluence::SetInfluenceUSSROnly(int32_t influence, bool bControl)
{
    // The count is stored as given, even when 0 or less hides the tokens.
    m_USSRInfluence = influence;
    m_USInfluence = 0;
    if (influence <= 0)
        Hide(USSRMarkers());
    else
        ShowNumber(USSRMarkers(), influence, bControl);
}

void GenericInfluence::SetInfluenceUSAOnly(int32_t influence, bool bControl)
{
    m_USSRInfluence = 0;
    m_USInfluence = influence;
    if (influence <= 0)
        Hide(USMarkers());
    else
        ShowNumber(USMarkers(), influence, bControl);
}

void GenericInfluence::SetInfluenceUSSR(int32_t influence, bool bControl)
{
    m_USSRInfluence = influence;
    m_USInfluence = 0;
    ShowNumber(USSRMarkers(), influence, bControl);
    Hide(USMarkers());
    ShowZero(false);
}

void GenericInfluence::SetInfluenceUSA(int32_t influence, bool bControl)
{
    m_USSRInfluence = 0;
    m_USInfluence = influence;
    ShowNumber(USMarkers(), influence, bControl);
    Hide(USSRMarkers());
    ShowZero(false);
}

void GenericInfluence::SetZeroInfluence()
{
    m_USSRInfluence = 0;
    m_USInfluence = 0;
    Hide(USSRMarkers());
    Hide(USMarkers());
    ShowZero(true);
}

// The copy first shares the source's scene handles; OnCloned then swaps each for the one the clone
// map returns. A new handle member needs a line in both methods, a plain count only here.
std::unique_ptr<platform::scene::Component> GenericInfluence::Clone() const
{
    auto copy = std::make_unique<GenericInfluence>();
    copy->m_USSRInfluenceBase = m_USSRInfluenceBase;
    copy->m_USSRInfluenceControl = m_USSRInfluenceControl;
    copy->m_USInfluenceBase = m_USInfluenceBase;
    copy->m_USInfluenceControl = m_USInfluenceControl;
    copy->m_USSRInfluenceBaseText = m_USSRInfluenceBaseText;
    copy->m_USSRInfluenceControlText = m_USSRInfluenceControlText;
    copy->m_USInfluenceBaseText = m_USInfluenceBaseText;
    copy->m_USInfluenceControlText = m_USInfluenceControlText;
    copy->m_ZeroInfluence = m_ZeroInfluence;
    copy->m_USSRInfluence = m_USSRInfluence;
    copy->m_USInfluence = m_USInfluence;
    return copy;
}

void GenericInfluence::OnCloned(const platform::scene::CloneMap& map)
{
    m_USSRInfluenceBase = map.Remap(m_USSRInfluenceBase);
    m_USSRInfluenceControl = map.Remap(m_USSRInfluenceControl);
    m_USInfluenceBase = map.Remap(m_USInfluenceBase);
    m_USInfluenceControl = map.Remap(m_USInfluenceControl);
    m_USSRInfluenceBaseText = map.Remap(m_USSRInfluenceBaseText);
    m_USSRInfluenceControlText = map.Remap(m_USSRInfluenceControlText);
    m_USInfluenceBaseText = map.Remap(m_USInfluenceBaseText);
    m_USInfluenceControlText = map.Remap(m_USInfluenceControlText);
    m_ZeroInfluence = map.Remap(m_ZeroInfluence);
}

}
