// TVkBtnDBCombo: the suite's lookup combo box. A combo box bound to a
// field (DataField) of the data set of its DataSource, with its own lookup
// button ("F2Button", a flat TGSpeedButton with glyph 8) ButtonSpacing
// pixels right of it. The button follows the box's bounds, parent,
// visibility and enabled state; a click runs OnDialog when assigned and
// nothing else, otherwise it focuses the box and sends WM_LOOKUPREQUEST
// for it to its owner. As with the data-aware edit, the binding names the
// field; the text is not read from or written to the data set.
#pragma once

#include "platform/stdctrls/ComboBox.h"

#include <string>

namespace kqxr {

class TDataSource;
class TGSpeedButton;

class TVkBtnDBCombo : public vcl::TComboBox {
    VCL_CLASS(TVkBtnDBCombo, vcl::TComboBox)

public:
    explicit TVkBtnDBCombo(vcl::TComponent* owner);
    ~TVkBtnDBCombo() override;

    TDataSource* DataSource() const { return FDataSource; }
    // A freed data source unbinds itself.
    void SetDataSource(TDataSource* value);
    const std::string& DataField() const { return FDataField; }
    void SetDataField(const std::string& value) { FDataField = value; }
    int ButtonSpacing() const { return FButtonSpacing; }
    void SetButtonSpacing(int value);
    int GlyphIndex() const { return FGlyphIndex; }
    void SetGlyphIndex(int value);
    std::string ButtonHint() const;
    void SetButtonHint(const std::string& value);
    // Replaces the lookup request when assigned.
    vcl::TNotifyEvent OnDialog;

    // nullptr once the button was freed elsewhere.
    TGSpeedButton* Button() const { return FButton; }

    void SetParent(vcl::TWinControl* parent) override;

protected:
    void BoundsChanged(bool sizeChanged) override;
    void CMVisibleChanged(vcl::TMessage& message) override;
    void CMEnabledChanged(vcl::TMessage& message) override;
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    void ButtonClick(vcl::TObject* sender);

    TGSpeedButton* FButton = nullptr;
    TDataSource* FDataSource = nullptr;
    std::string FDataField;
    int FButtonSpacing = 2;
    int FGlyphIndex = 8;
};

} // namespace kqxr
