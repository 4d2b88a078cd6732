// Painting of the list view in its four styles, inside a 2-pixel sunken
// border (the geometry of ItemRect and the header is that of the area
// inside it, as the platform's client area): report rows under a header of
// raised column buttons, list and small-icon rows, icon cells; the
// selection, the focus rectangle, grid lines, check boxes, images and the
// in-place caption editor.
#include "platform/stdctrls/ListView.h"

#include "platform/graphics/Canvas.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/ListColumn.h"
#include "platform/stdctrls/ListColumns.h"
#include "platform/stdctrls/ListItem.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"

namespace vcl {

namespace {

// Paints a list view in one pass, from back to front: background, items with their header and grid
// lines, scroll bars, border, and last the inherited handler. Three lambdas inside the paint
// handler draw an item's caption, small image and check box; the report, list and small-icon
// branches chain them from left to right, while the icon branch places its large image itself and
// shares only the caption. Positions come from ItemRect, HeaderHeight and the scroll state, so
// painting follows the same geometry as the rest of the control. The order matters, since each
// layer covers what earlier ones drew too far.
constexpr int kBorder = 2;

// Any alignment other than centred or right gives DT_LEFT.
unsigned AlignFormat(TAlignment a) {
    return a == taCenter ? DT_CENTER : a == taRightJustify ? DT_RIGHT : DT_LEFT;
}

} // namespace

void TListView::WMPaint(TMessage& message) {
    TCanvas* canvas = PaintCanvas(*this);
    // Without a canvas nothing of the view is drawn, but the inherited handler still gets the
    // message.
    if (canvas == nullptr) {
        TWinControl::WMPaint(message);
        return;
    }
    TCanvas& c = *canvas;
    PrepareCanvas(c, *this);
    TRect client = ClientRect();
    TRect area = client.Inflate(-kBorder, -kBorder);
    c.Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    c.FillRect(area);
    bool focused = Focused();
    // With HideSelection on, the selection disappears while the view lacks the focus; with it off,
    // it stays in the button colour with the normal font colour.
    bool showSelection = focused || !FHideSelection;
    TColor selectionColor = focused ? clHighlight : clBtnFace;
    TColor selectionText = focused ? clHighlightText : Font()->Color();
    // Moves a rectangle from the coordinates inside the border to the canvas. With the client area
    // at 0,0, a row at 0,19 lands at 2,21. Results of ItemRect and the scroll bar rectangles must
    // pass through it once.
    auto at = [&](TRect r) { return r.Offset(area.Left, area.Top); };

    // One item's caption box (selection and focus go round it unless RowSelect).
    auto drawCaption = [&](TListItem* item, TRect box, unsigned format, bool wholeRow) {
        bool chosen = item->Selected() && showSelection;
        TRect textBox = box;
        // Narrows the box to the caption, so that the highlight and focus rectangle hug the text.
        // The 4 extra pixels are the 2 on each side that the Inflate below takes off again. A
        // 40-pixel text in a centred 100-pixel box gives w = 44, starting 28 in; a 120-pixel text
        // is held to 100 and ends in an ellipsis.
        if (!wholeRow) {
            TRect measure{box.Left, box.Top, box.Right, box.Top};
            c.DrawText(item->Caption(), measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            int w = std::min(box.Width(), measure.Width() + 4);
            if (format & DT_CENTER) textBox = TRect{box.Left + (box.Width() - w) / 2, box.Top,
                                                    box.Left + (box.Width() - w) / 2 + w, box.Bottom};
            else textBox.Right = textBox.Left + w;
        }
        // With wholeRow the caller has already filled the row, so only the text colour changes
        // here.
        if (chosen && !wholeRow) {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(selectionColor);
            c.FillRect(textBox);
        }
        DrawControlText(c, item->Caption(), textBox.Inflate(-2, 0), format | DT_NOPREFIX | DT_END_ELLIPSIS,
                        Enabled(), chosen ? selectionText : Font()->Color());
        if (focused && item->Focused() && !wholeRow) c.DrawFocusRect(textBox);
        // The editor covers the caption just drawn and shows the text being typed, which the item
        // has not taken yet. It is at least 60 pixels wide, so a short column still leaves room to
        // type: a 30-pixel box becomes 60 and runs over its neighbour.
        if (IsEditing() && EditingItem() == item) {
            TRect editor{box.Left, box.Top, std::max(box.Right, box.Left + 60), box.Bottom};
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(clWindowFrame);
            c.FrameRect(editor);
            c.Brush()->SetColor(clWindow);
            c.FillRect(editor.Inflate(-1, -1));
            DrawControlText(c, EditText(), editor.Inflate(-3, 0), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                            true, clWindowText);
        }
    };
    // Returns the width used, so the caller can place what follows. An item without a valid image
    // index uses 0, and its caption moves left into the space.
    auto smallImage = [&](TListItem* item, int x, int y) {
        if (FSmallImages == nullptr || item->ImageIndex() < 0 || item->ImageIndex() >= FSmallImages->Count())
            return 0;
        const render::TPixmap& image = FSmallImages->Image(item->ImageIndex());
        DrawListImage(c, image, x, y + (RowHeight() - image.Height()) / 2, Enabled(), FSmallImages->Masked());
        return FSmallImages->Width() + 2;
    };
    // Returns the width used, like smallImage: 1 pixel before the box and 2 after it, or 0 without
    // check boxes.
    auto checkBox = [&](TListItem* item, int x, int y) {
        if (!FCheckboxes) return 0;
        DrawCheckMark(c, x + 1, y + (RowHeight() - CheckBoxSize) / 2, item->Checked() ? cbChecked : cbUnchecked,
                      Enabled());
        return CheckBoxSize + 3;
    };

    // In column layouts LeftPos counts whole columns of cells: at 2, with 10 cells a column,
    // drawing starts at item 20. Otherwise TopIndex counts lines. The limit to count makes the
    // loops below draw nothing when the position lies past the end.
    int count = FItems->Count();
    // Only the rows from the first one shown are drawn.
    int first = InColumns() ? std::min(count, LeftPos() * ItemsPerColumn())
                               : std::min(count, TopIndex() * ItemsPerLine());
    if (FViewStyle == vsReport) {
        int header = HeaderHeight();
        // The header scrolls sideways with the rows.
        int x = -LeftPos();
        for (int i = 0; i < FColumns->Count(); ++i) {
            TListColumn* column = FColumns->Items(i);
            if (header > 0) {
                TRect button = at(TRect::FromBounds(x, 0, column->Width(), header));
                TRect face = button;
                // Each Frame3D shrinks face by the ring it draws, so the two rings nest and the
                // fill stays inside them.
                c.Frame3D(face, clBtnHighlight, cl3DDkShadow);
                c.Frame3D(face, clBtnFace, clBtnShadow);
                c.Brush()->SetColor(clBtnFace);
                c.FillRect(face);
                DrawControlText(c, column->Caption(), face.Inflate(-4, 0),
                                AlignFormat(column->Alignment()) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                                    DT_END_ELLIPSIS,
                                Enabled(), Font()->Color());
            }
            x += column->Width();
        }
        // The header strip right of the last column. The max keeps it from starting left of the
        // view when the columns end before the left edge.
        if (header > 0 && x < area.Width()) {
            TRect rest = at(TRect{std::max(x, 0), 0, area.Width(), header});
            c.Frame3D(rest, clBtnHighlight, cl3DDkShadow);
            c.Brush()->SetColor(clBtnFace);
            c.FillRect(rest);
        }
        int rowHeight = RowHeight();
        for (int index = first; index < count; ++index) {
            TListItem* item = FItems->Item(index);
            TRect row = at(ItemRect(index));
            // Rows go downwards, so the first one below the area ends the loop; a row cut by the
            // edge is still drawn.
            if (row.Top >= area.Bottom) break;
            bool chosen = item->Selected() && showSelection;
            // Filled before the cells, because their text goes on top and drawCaption does not
            // fill in this mode.
            if (FRowSelect && chosen) {
                c.Brush()->SetStyle(bsSolid);
                c.Brush()->SetColor(selectionColor);
                c.FillRect(row);
            }
            int left = row.Left;
            // A report without columns is drawn as a single left-aligned one, as wide as the row.
            for (int col = 0; col < std::max(1, FColumns->Count()); ++col) {
                int width = FColumns->Count() > 0 ? FColumns->Items(col)->Width() : row.Width();
                TRect cell{left, row.Top, left + width, row.Top + rowHeight};
                TAlignment align = FColumns->Count() > 0 ? FColumns->Items(col)->Alignment() : taLeftJustify;
                if (col == 0) {
                    int used = checkBox(item, cell.Left, cell.Top);
                    used += smallImage(item, cell.Left + used + 2, cell.Top);
                    // With a 16-pixel image and no check box, used is 18: the image stands at 2 to
                    // 18 and the caption box starts at 20. With neither, the box starts at the
                    // cell's edge.
                    TRect box{cell.Left + used + (used > 0 ? 2 : 0), cell.Top, cell.Right, cell.Bottom};
                    drawCaption(item, box, AlignFormat(align) | DT_SINGLELINE | DT_VCENTER, FRowSelect);
                } else if (col - 1 < item->SubItems()->Count()) {
                    // Column 0 is the caption, so column 1 shows subitem 0. An item with fewer
                    // subitems than columns leaves the remaining cells blank.
                    DrawControlText(c, item->SubItems()->Strings(col - 1), cell.Inflate(-6, 0),
                                    AlignFormat(align) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS,
                                    Enabled(), FRowSelect && chosen ? selectionText : Font()->Color());
                }
                left += width;
            }
            if (FRowSelect && focused && item->Focused()) c.DrawFocusRect(row);
        }
        if (FGridLines) {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(clBtnFace);
            int bottom = area.Bottom;
            // Each line takes the last pixel of its row and the lines go on below the last item.
            // With a header of 19 and rows of 17, the first is 35 below the area's top, the next
            // 52.
            for (int y = area.Top + header + rowHeight - 1; y < bottom; y += rowHeight)
                c.FillRect(TRect{area.Left, y, area.Right, y + 1});
            // Starts from the same sideways offset as the header, so the lines stay under the
            // column edges when scrolled.
            int gx = area.Left - LeftPos();
            for (int i = 0; i < FColumns->Count(); ++i) {
                gx += FColumns->Items(i)->Width();
                c.FillRect(TRect{gx - 1, area.Top + header, gx, bottom});
            }
        }
    } else if (FViewStyle == vsIcon) {
        for (int index = first; index < count; ++index) {
            TListItem* item = FItems->Item(index);
            TRect cell = at(ItemRect(index));
            if (cell.Top >= area.Bottom || cell.Left >= area.Right) break;
            // The image's height is reserved even when the item has no image, 32 without an image
            // list, so captions in a row line up.
            int imageHeight = FLargeImages != nullptr ? FLargeImages->Height() : 32;
            if (FLargeImages != nullptr && item->ImageIndex() >= 0 && item->ImageIndex() < FLargeImages->Count()) {
                const render::TPixmap& image = FLargeImages->Image(item->ImageIndex());
                DrawListImage(c, image, cell.Left + (cell.Width() - image.Width()) / 2, cell.Top + 2, Enabled(),
                              FLargeImages->Masked());
            }
            TRect caption{cell.Left + 2, cell.Top + imageHeight + 4, cell.Right - 2,
                          cell.Top + imageHeight + 4 + vcl::TextHeight(*Font()) + 2};
            drawCaption(item, caption, DT_CENTER | DT_SINGLELINE | DT_VCENTER, false);
        }
    } else {
        for (int index = first; index < count; ++index) {
            TListItem* item = FItems->Item(index);
            TRect row = at(ItemRect(index));
            // Rows end at the bottom; small icons arranged at the left, in
            // columns, at the right.
            if (row.Top >= area.Bottom || row.Left >= area.Right) break;
            int used = checkBox(item, row.Left, row.Top);
            used += smallImage(item, row.Left + used + 2, row.Top);
            TRect box{row.Left + used + (used > 0 ? 2 : 0), row.Top, row.Right, row.Bottom};
            drawCaption(item, box, DT_LEFT | DT_SINGLELINE | DT_VCENTER, false);
        }
    }
    // Drawn after the items, so the bars cover cells that reach under them.
    TRect bar = ScrollBarRect(), across = HorizontalScrollBarRect();
    if (!bar.IsEmpty()) DrawScrollBar(c, at(bar), VerticalRange(), Enabled());
    if (!across.IsEmpty()) DrawScrollBar(c, at(across), HorizontalRange(), Enabled(), sbHorizontal);
    // With both bars shown, neither covers the square where they meet.
    if (!bar.IsEmpty() && !across.IsEmpty()) DrawScrollCorner(c, at(TRect{bar.Left, across.Top, bar.Right, across.Bottom}));
    // The border last: nothing drawn inside may cover it.
    TRect border = client;
    DrawSunkenEdge(c, border);
    // Runs last so that the windowless children it draws appear above the items and bars.
    TWinControl::WMPaint(message);
}

} // namespace vcl
