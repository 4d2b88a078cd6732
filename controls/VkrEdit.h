// Edits that carry their own caption label (TVkEdit, TVkDBEdit) and, in the
// "Btn" variants, their own lookup button (TVkBtnEdit, TVkBtnDBEdit).
//
// The label ("EditLabel", a TLabel whose focus control is the edit) stands
// at LabelPosition of the edit, LabelSpacing pixels away; the button
// ("F2Button", a flat TGSpeedButton with glyph 8) stands ButtonSpacing
// pixels right of the edit, square and as high as the edit. Both follow the
// edit's bounds, parent, visibility and enabled state. A click on the button
// runs OnDialog when assigned and nothing else; otherwise it focuses the
// edit and, when the edit has the focus, sends WM_LOOKUPREQUEST for the
// edit to its owner. Label and button belong to the edit; when one of them
// is freed elsewhere the edit forgets it.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/stdctrls/Edit.h"

#include <string>

namespace vcl {
class TLabel;
}

namespace kqxr {

class TDataSource;
class TGSpeedButton;

VCL_DECLARE_ENUM(TLabelPosition, lpAbove, lpBelow, lpLeft, lpRight)

class TVkEdit : public vcl::TEdit {
    VCL_CLASS(TVkEdit, vcl::TEdit)

public:
    explicit TVkEdit(vcl::TComponent* owner);
    ~TVkEdit() override;

    // The label's text; empty when there is no label.
    std::string Caption() const;
    void SetCaption(const std::string& value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition value);
    int LabelSpacing() const { return FLabelSpacing; }
    // A negative spacing is ignored.
    void SetLabelSpacing(int value);

    vcl::TLabel* EditLabel() const { return FLabel; }
    // The lookup button of the Btn variants; nullptr otherwise.
    TGSpeedButton* Button() const { return FButton; }

    // The button's properties (published by the Btn variants); without a
    // button the setters keep the value for a later button, ButtonHint is
    // empty.
    int ButtonSpacing() const { return FButtonSpacing; }
    void SetButtonSpacing(int value);
    int GlyphIndex() const { return FGlyphIndex; }
    void SetGlyphIndex(int value);
    std::string ButtonHint() const;
    void SetButtonHint(const std::string& value);
    // Replaces the lookup request when assigned.
    vcl::TNotifyEvent OnDialog;

    void SetParent(vcl::TWinControl* parent) override;
    // Places label and button beside the edit.
    void ArrangeAttachments();
    // Places them again: the form file's fonts reach the label only once the
    // whole form has loaded, and the label has then taken its final size.
    void Loaded() override;

protected:
    // The Btn variants create their button.
    void CreateButton();

    void BoundsChanged(bool sizeChanged) override;
    void CMVisibleChanged(vcl::TMessage& message) override;
    void CMEnabledChanged(vcl::TMessage& message) override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    void ButtonClick(vcl::TObject* sender);

    vcl::TLabel* FLabel = nullptr;
    TGSpeedButton* FButton = nullptr;
    TLabelPosition FLabelPosition = lpLeft;
    int FLabelSpacing = 4;
    int FButtonSpacing = 2;
    int FGlyphIndex = 8;
};

class TVkBtnEdit : public TVkEdit {
    VCL_CLASS(TVkBtnEdit, TVkEdit)

public:
    explicit TVkBtnEdit(vcl::TComponent* owner);
    ~TVkBtnEdit() override;
};

// The data-aware edit: bound to a field (DataField) of the data set of its
// DataSource. The binding names the field for an attached TDBLabel's
// caption; the edit's text is not read from or written to the data set.
class TVkDBEdit : public TVkEdit {
    VCL_CLASS(TVkDBEdit, TVkEdit)

public:
    explicit TVkDBEdit(vcl::TComponent* owner);
    ~TVkDBEdit() override;

    TDataSource* DataSource() const { return FDataSource; }
    // A freed data source unbinds itself.
    void SetDataSource(TDataSource* value);
    const std::string& DataField() const { return FDataField; }
    void SetDataField(const std::string& value) { FDataField = value; }

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    TDataSource* FDataSource = nullptr;
    std::string FDataField;
};

class TVkBtnDBEdit : public TVkDBEdit {
    VCL_CLASS(TVkBtnDBEdit, TVkDBEdit)

public:
    explicit TVkBtnDBEdit(vcl::TComponent* owner);
    ~TVkBtnDBEdit() override;
};

} // namespace kqxr
