// Painting of tree views: the shown nodes one row each, indented by level,
// with the expand buttons and dotted lines, the selection and the focus
// rectangle, inside a 2-pixel sunken border.
#include "platform/stdctrls/TreeView.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"
#include "platform/stdctrls/TreeNode.h"

namespace vcl {

void TTreeView::WMPaint(TMessage& message) {
    // Without a canvas the drawing is skipped, but the base class still gets the message.
    if (TCanvas* canvas = PaintCanvas(*this)) {
        TCanvas& c = *canvas;
        PrepareCanvas(c, *this);
        TRect client = ClientRect();
        TRect area = client.Inflate(-2, -2);
        c.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
        c.FillRect(area);
        int rowHeight = vcl::TextHeight(*Font()) + 4;
        bool focused = Focused();
        std::vector<TTreeNode*> shown = ShownNodes();
        // SetIndent allows 0; here levels still step by at least one pixel.
        int indent = std::max(1, FIndent);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            TTreeNode* node = shown[i];
            int y = area.Top + static_cast<int>(i) * rowHeight;
            if (y >= area.Bottom) break;
            // ShowRoot adds a column to the left for the top level's lines and buttons. With an
            // indent of 19, a node at Level() 0 starts 19 pixels in, or at 0 without ShowRoot,
            // where it gets neither line nor button.
            int level = node->Level() + (FShowRoot ? 1 : 0);
            int x = area.Left + level * indent;
            int mid = y + rowHeight / 2;
            if (FShowLines && level > 0) {
                // A dotted line from the parent's column to the node.
                for (int lx = x - indent / 2; lx < x; lx += 2) c.SetPixels(lx, mid, clBtnShadow);
            }
            if (FShowButtons && node->HasChildren() && level > 0) {
                // Centres a 9-pixel box on the middle of the column: x = 40 and indent 19 give a
                // left edge of 40 - 9 - 4 = 27 and a centre of 31.
                TRect box = TRect::FromBounds(x - indent / 2 - 4, mid - 4, 9, 9);
                c.Brush()->SetStyle(bsSolid);
                c.Brush()->SetColor(clBtnShadow);
                c.FrameRect(box);
                c.Brush()->SetColor(clWindow);
                c.FillRect(box.Inflate(-1, -1));
                c.Brush()->SetColor(clWindowText);
                c.FillRect(TRect{box.Left + 2, mid, box.Right - 2, mid + 1});
                // The bar above is the minus sign; this upright bar of 5 pixels makes it a plus
                // while the node is collapsed.
                if (!node->Expanded()) c.FillRect(TRect{box.Left + 4, box.Top + 2, box.Left + 5, box.Bottom - 2});
            }
            if (FImages != nullptr && node->ImageIndex() >= 0 && node->ImageIndex() < FImages->Count()) {
                int index = node->Selected() && node->SelectedIndex() >= 0 ? node->SelectedIndex() : node->ImageIndex();
                // SelectedIndex has not been checked against the list yet. If it is too large, no
                // image is drawn and the text does not move right.
                if (index < FImages->Count()) {
                    const render::TPixmap& image = FImages->Image(index);
                    DrawListImage(c, image, x + 2, y + (rowHeight - image.Height()) / 2, Enabled(), FImages->Masked());
                    x += image.Width() + 4;
                }
            }
            TRect text{x + 2, y, x + 2 + c.TextWidth(node->Text()) + 4, y + rowHeight};
            // Without the focus a selection shows only when HideSelection is off, and then in the
            // button colour instead of the highlight.
            bool chosen = node->Selected() && (focused || !FHideSelection);
            if (chosen) {
                c.Brush()->SetStyle(bsSolid);
                c.Brush()->SetColor(focused ? clHighlight : clBtnFace);
                c.FillRect(text);
            }
            DrawControlText(c, node->Text(), text.Inflate(-2, 0), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, Enabled(),
                            chosen && focused ? clHighlightText : Font()->Color());
            if (chosen && focused) c.DrawFocusRect(text);
        }
        TRect edge = client;
        // Drawn after the rows, so that it covers whatever part of a label or row has run into the
        // border.
        DrawSunkenEdge(c, edge);
    }
    TWinControl::WMPaint(message);
}

} // namespace vcl
