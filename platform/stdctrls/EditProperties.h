// The properties every published edit (TEdit, TMaskEdit, TSpinEdit, TMemo)
// shares, written once.
#pragma once

#include "platform/stdctrls/CustomEdit.h"
#include "platform/stdctrls/Publish.h"

namespace vcl {

// withText: the edit publishes Text (a memo publishes Lines instead).
template <class T> void PublishEditProperties(TClassBuilder<T>& b, bool withText = true) {
    using E = TCustomEdit;
    PublishGroups(b, pgWinControl | (withText ? pgText : 0u));
    b.template Property<&E::AutoSelect, &E::SetAutoSelect>("AutoSelect")
        .template Property<&E::BorderStyle, &E::SetBorderStyle>("BorderStyle")
        .template Property<&E::CharCase, &E::SetCharCase>("CharCase")
        .template Property<&E::HideSelection, &E::SetHideSelection>("HideSelection")
        .template Property<&E::MaxLength, &E::SetMaxLength>("MaxLength")
        .template Property<&E::PasswordChar, &E::SetPasswordChar>("PasswordChar")
        .template Property<&E::ReadOnly, &E::SetReadOnly>("ReadOnly")
        .template Field<&E::OnChange>("OnChange");
}

} // namespace vcl
