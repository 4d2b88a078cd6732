// TStatusPanel: one panel of a status bar.
#pragma once

#include "platform/classes/EnumInfo.h"
#include "platform/stdctrls/Collection.h"
#include "platform/stdctrls/StdEnums.h"

#include <string>

namespace vcl {

VCL_DECLARE_ENUM(TStatusPanelStyle, psText, psOwnerDraw)
VCL_DECLARE_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusPanel : public TCollectionItem {
    VCL_CLASS(TStatusPanel, TCollectionItem)

public:
    // The collection may be null: TStatusPanels::CreateItem makes its panels that way.
    explicit TStatusPanel(TCollection* collection);
    ~TStatusPanel() override;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    int Width() const { return FWidth; }
    // A negative width is stored as 0.
    void SetWidth(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel value);

    std::string DisplayName() const override;
    // Copies all five settings from another TStatusPanel, but not its place in a collection.
    void Assign(const TPersistent* source) override;

private:
    std::string FText;
    // Never negative, as SetWidth is the only code that writes it after construction.
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    // Only stored by this class; setting it reports a change, and drawing is left to others.
    TStatusPanelStyle FStyle = psText;
    TStatusPanelBevel FBevel = pbLowered;
};

} // namespace vcl
