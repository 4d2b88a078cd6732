/*
 * Breaks a dialog's message into lines, paints them, and paints the icon beside them.
 * TMessageForm::ArrangeControls passes the text and a wrap width to MessageLines, stores the
 * result with SetLines and sizes the text control from LinesExtent. Paint draws those stored lines
 * and never wraps again, so a new caption or font needs another arrangement before the lines fit.
 */
#include "platform/ui/MessageText.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/render/DialogIcon.h"
#include "platform/ui/TextLines.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/WinControl.h"

#include <algorithm>

namespace vcl {

std::vector<std::string> MessageLines(const TFont& font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(text)) {
        // Kept as a line of its own, so a blank line between two paragraphs survives the wrapping.
        if (line.empty()) {
            lines.push_back(line);
            continue;
        }
        for (std::string& part : WrapLine(font, line, maxWidth)) lines.push_back(std::move(part));
    }
    return lines;
}

const TClassInfo& TMessageText::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TMessageText>("TMessageText").Build();
    return info;
}

TMessageText::TMessageText(TComponent* owner) : TGraphicControl(owner) {}

TMessageText::~TMessageText() = default;

void TMessageText::SetLines(std::vector<std::string> lines) {
    if (lines == FLines) return;
    FLines = std::move(lines);
    Invalidate();
}

TSize TMessageText::LinesExtent() const {
    TSize size{0, 0};
    for (const std::string& line : FLines) {
        size.cx = std::max(size.cx, TextWidth(*Font(), line));
        size.cy += TextLineHeight(*Font(), line);
    }
    return size;
}

void TMessageText::Paint() {
    TCanvas& c = *Canvas();
    if (c.ClipRect().IsEmpty()) return;
    c.Font()->Assign(Font());
    // A clear brush leaves the background behind the letters as it is.
    c.Brush()->SetStyle(bsClear);
    // A line with Han characters in a Latin face is taller than the face's
    // own lines: each line takes the height it needs, as LinesExtent counts.
    int top = 0;
    for (const std::string& line : FLines) {
        c.TextOut(0, top, line);
        top += TextLineHeight(*Font(), line);
    }
}

const TClassInfo& TMessageIcon::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TMessageIcon>("TMessageIcon").Build();
    return info;
}

TMessageIcon::TMessageIcon(TComponent* owner) : TGraphicControl(owner) {}

TMessageIcon::~TMessageIcon() = default;

void TMessageIcon::SetKind(TMsgDlgType kind) {
    if (kind == FKind) return;
    FKind = kind;
    Invalidate();
}

void TMessageIcon::Paint() {
    TCanvas& c = *Canvas();
    if (c.ClipRect().IsEmpty()) return;
    using render::TDialogIcon;
    // The last case also takes mtCustom, for which CreateMessageDialog adds no icon.
    TDialogIcon icon = FKind == mtWarning       ? TDialogIcon::Warning
                       : FKind == mtError       ? TDialogIcon::Error
                       : FKind == mtConfirmation ? TDialogIcon::Question
                                                 : TDialogIcon::Information;
    TControl* parent = Parent();
    render::TPixmap picture =
        render::DrawDialogIcon(icon, render::ColorToRGB(parent != nullptr ? parent->Color() : clBtnFace));
    // Drawn at the picture's own size, not stretched to the control's bounds.
    c.DrawPicture(TRect{0, 0, picture.Width(), picture.Height()}, picture, picture.Bounds());
}

} // namespace vcl
