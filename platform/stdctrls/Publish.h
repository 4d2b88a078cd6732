// The property groups most standard controls publish, so that each class's
// table lists them the same way: PublishGroups<TEdit>(builder, pgAlign |
// pgColor | ...). Each class still has its own table (built in its .cpp and
// chained to its base); the groups only save writing the common lines.
#pragma once

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Colors.h"
#include "platform/ui/WinControl.h"

#include <type_traits>

namespace vcl {

class TPopupMenu;

// The type info of TPopupMenu: PopupMenu properties take only popup menus.
const TTypeInfo& PopupMenuPropType();

enum TPublishGroup : unsigned {
    pgAlign = 1u << 0,        // Align
    pgAnchors = 1u << 1,      // Anchors
    pgColor = 1u << 2,        // Color, ParentColor
    pgFont = 1u << 3,         // Font, ParentFont
    pgEnabled = 1u << 4,      // Enabled
    pgVisible = 1u << 5,      // Visible
    pgHints = 1u << 6,        // ShowHint, ParentShowHint
    pgPopupMenu = 1u << 7,    // PopupMenu
    pgTabs = 1u << 8,         // TabOrder, TabStop (windowed controls)
    pgCaption = 1u << 9,      // Caption
    pgText = 1u << 10,        // Text
    pgClick = 1u << 11,       // OnClick
    pgDblClick = 1u << 12,    // OnDblClick
    pgMouse = 1u << 13,       // OnMouseDown, OnMouseMove, OnMouseUp
    pgFocusEvents = 1u << 14, // OnEnter, OnExit (windowed controls)
    pgKeys = 1u << 15,        // OnKeyDown, OnKeyPress, OnKeyUp (windowed controls)
    pgResize = 1u << 16,      // OnResize
};

// What nearly every visible control has.
constexpr unsigned pgControl = pgAlign | pgAnchors | pgColor | pgFont | pgEnabled | pgVisible |
                               pgHints | pgPopupMenu | pgClick | pgDblClick | pgMouse;
// And windowed ones besides.
constexpr unsigned pgWinControl = pgControl | pgTabs | pgFocusEvents | pgKeys;

template <class T> void PublishGroups(TClassBuilder<T>& b, unsigned groups) {
    static_assert(std::is_base_of_v<TControl, T>, "property groups are for controls");
    if (groups & pgAlign) b.template Property<&TControl::Align, &TControl::SetAlign>("Align");
    if (groups & pgAnchors) b.template Property<&TControl::Anchors, &TControl::SetAnchors>("Anchors");
    if (groups & pgCaption) b.template Property<&TControl::Caption, &TControl::SetCaption>("Caption");
    if (groups & pgColor) {
        b.template Property<&TControl::Color, &TControl::SetColor>("Color", &TypeInfoColor);
        b.template Property<&TControl::ParentColor, &TControl::SetParentColor>("ParentColor");
    }
    if (groups & pgEnabled) b.template Property<&TControl::Enabled, &TControl::SetEnabled>("Enabled");
    if (groups & pgFont) {
        b.template Property<&TControl::Font, &TControl::SetFont>("Font");
        b.template Property<&TControl::ParentFont, &TControl::SetParentFont>("ParentFont");
    }
    if (groups & pgHints) {
        b.template Property<&TControl::ParentShowHint, &TControl::SetParentShowHint>("ParentShowHint");
        b.template Property<&TControl::ShowHint, &TControl::SetShowHint>("ShowHint");
    }
    if (groups & pgPopupMenu)
        b.template Property<&TControl::PopupMenu, &TControl::SetPopupMenu>("PopupMenu",
                                                                          &PopupMenuPropType);
    if constexpr (std::is_base_of_v<TWinControl, T>) {
        if (groups & pgTabs) {
            b.template Property<&TWinControl::TabOrder, &TWinControl::SetTabOrder>("TabOrder");
            b.template Property<&TWinControl::TabStop, &TWinControl::SetTabStop>("TabStop");
        }
    }
    if (groups & pgText) b.template Property<&TControl::Text, &TControl::SetText>("Text");
    if (groups & pgVisible) b.template Property<&TControl::Visible, &TControl::SetVisible>("Visible");
    if (groups & pgClick) b.template Field<&TControl::OnClick>("OnClick");
    if (groups & pgDblClick) b.template Field<&TControl::OnDblClick>("OnDblClick");
    if constexpr (std::is_base_of_v<TWinControl, T>) {
        if (groups & pgFocusEvents) {
            b.template Field<&TWinControl::OnEnter>("OnEnter");
            b.template Field<&TWinControl::OnExit>("OnExit");
        }
        if (groups & pgKeys) {
            b.template Field<&TWinControl::OnKeyDown>("OnKeyDown");
            b.template Field<&TWinControl::OnKeyPress>("OnKeyPress");
            b.template Field<&TWinControl::OnKeyUp>("OnKeyUp");
        }
    }
    if (groups & pgMouse) {
        b.template Field<&TControl::OnMouseDown>("OnMouseDown");
        b.template Field<&TControl::OnMouseMove>("OnMouseMove");
        b.template Field<&TControl::OnMouseUp>("OnMouseUp");
    }
    if (groups & pgResize) b.template Field<&TControl::OnResize>("OnResize");
}

} // namespace vcl
