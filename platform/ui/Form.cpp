/*
 * Builds the class description that ties published names to the members a form inherits.
 * Properties are bound to getter and setter pairs, so a value written by name goes through the
 * same checks and side effects as a call in code, while events are bound directly to their fields.
 */
#include "platform/ui/Form.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TClassInfo& TForm::StaticClassInfo() {
    using C = TCustomForm;
    // Built once, on the first call, and shared afterwards. Writing Visible during loading reaches
    // SetVisible, which holds the request until the form is created; a PixelsPerInch of 0 is
    // ignored by its setter, leaving the previous value. A new property needs both accessors here,
    // and a new event needs its field.
    static const TClassInfo info =
        TClassBuilder<TForm>("TForm")
            .Property<&C::ActiveControl, &C::SetActiveControl>("ActiveControl")
            .Property<&C::BorderIcons, &C::SetBorderIcons>("BorderIcons")
            .Property<&C::BorderStyle, &C::SetBorderStyle>("BorderStyle")
            .Property<&C::Caption, &C::SetCaption>("Caption")
            .Property<&C::ClientHeight, &C::SetClientHeight>("ClientHeight")
            .Property<&C::ClientWidth, &C::SetClientWidth>("ClientWidth")
            .Property<&C::Color, &C::SetColor>("Color", &TypeInfoColor)
            .Property<&C::Enabled, &C::SetEnabled>("Enabled")
            .Property<&C::Font, &C::SetFont>("Font")
            .Property<&C::FormStyle, &C::SetFormStyle>("FormStyle")
            .Property<&C::KeyPreview, &C::SetKeyPreview>("KeyPreview")
            .Property<&C::Menu, &C::SetMenu>("Menu")
            .Property<&C::ParentFont, &C::SetParentFont>("ParentFont")
            .Property<&C::PixelsPerInch, &C::SetPixelsPerInch>("PixelsPerInch")
            .Property<&C::PopupMenu, &C::SetPopupMenu>("PopupMenu")
            .Property<&C::Position, &C::SetPosition>("Position")
            .Property<&C::Scaled, &C::SetScaled>("Scaled")
            .Property<&C::ShowHint, &C::SetShowHint>("ShowHint")
            .Property<&C::Visible, &C::SetVisible>("Visible")
            .Property<&C::WindowState, &C::SetWindowState>("WindowState")
            .Field<&C::OnActivate>("OnActivate")
            .Field<&C::OnClick>("OnClick")
            .Field<&C::OnClose>("OnClose")
            .Field<&C::OnCloseQuery>("OnCloseQuery")
            .Field<&C::OnCreate>("OnCreate")
            .Field<&C::OnDblClick>("OnDblClick")
            .Field<&C::OnDeactivate>("OnDeactivate")
            .Field<&C::OnDestroy>("OnDestroy")
            .Field<&C::OnHide>("OnHide")
            .Field<&C::OnKeyDown>("OnKeyDown")
            .Field<&C::OnKeyPress>("OnKeyPress")
            .Field<&C::OnKeyUp>("OnKeyUp")
            .Field<&C::OnMouseDown>("OnMouseDown")
            .Field<&C::OnMouseMove>("OnMouseMove")
            .Field<&C::OnMouseUp>("OnMouseUp")
            .Field<&C::OnPaint>("OnPaint")
            .Field<&C::OnResize>("OnResize")
            .Field<&C::OnShow>("OnShow")
            .Build();
    return info;
}

// The form file is not loaded here: InitializeForm does that on the finished object, so a derived
// form's own members exist by then.
TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

TForm::~TForm() = default;

} // namespace vcl
