// The text and the icon of a message dialog: windowless controls that draw
// the lines the dialog was laid out with, and the sign of its type.
#pragma once

#include "platform/ui/GraphicControl.h"
#include "platform/render/Geometry.h"
#include "platform/ui/MessageDialog.h"

#include <string>
#include <vector>

namespace vcl {

class TFont;

// The message broken into the lines a dialog shows: at its line breaks, and
// wrapped (after blanks, between CJK characters) to at most maxWidth pixels
// in font, measured by the installed text measurer.
std::vector<std::string> MessageLines(const TFont& font, const std::string& text, int maxWidth);

class TMessageText : public TGraphicControl {
    VCL_CLASS(TMessageText, TGraphicControl)

public:
    explicit TMessageText(TComponent* owner);
    ~TMessageText() override;

    const std::vector<std::string>& Lines() const { return FLines; }
    void SetLines(std::vector<std::string> lines);
    // The size the lines take as Paint draws them in the control's font:
    // the widest line, and each line as high as its own characters need.
    TSize LinesExtent() const;

protected:
    void Paint() override;

private:
    std::vector<std::string> FLines;
};

class TMessageIcon : public TGraphicControl {
    VCL_CLASS(TMessageIcon, TGraphicControl)

public:
    explicit TMessageIcon(TComponent* owner);
    ~TMessageIcon() override;

    TMsgDlgType Kind() const { return FKind; }
    void SetKind(TMsgDlgType kind);

protected:
    void Paint() override;

private:
    TMsgDlgType FKind = mtInformation;
};

} // namespace vcl
