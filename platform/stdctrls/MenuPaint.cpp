/*
 * Turns the visible sub-items of a menu item into a box of rows and draws that box. LayoutMenuBox
 * measures the texts and stores the bounds of each row relative to the box. PaintMenuBox shifts
 * those bounds by the origin, and ItemAt and BoundsOf read the same ones, so drawing and hit
 * testing agree. The entries are plain pointers to the items, so a box must not be used after one
 * of its items is freed.
 */
#include "platform/stdctrls/MenuPaint.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/stdctrls/ImageList.h"
#include "platform/stdctrls/MenuItem.h"
#include "platform/stdctrls/StdPaint.h"
#include "platform/stdctrls/TextMeasure.h"

namespace vcl {

namespace {

constexpr int kFrame = 3;      // the raised edge and a pixel of face
constexpr int kMarkColumn = 20; // check marks and images
constexpr int kArrowColumn = 16;
constexpr int kSeparator = 9;

std::string KeyName(Word key) {
    // The key codes of letters and digits equal their ASCII characters, so the code itself is the
    // name.
    if ((key >= VK_A && key <= VK_Z) || (key >= VK_0 && key <= VK_9)) return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
    switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: return "";
    }
}

// An index outside the list counts as no image, so the row falls back to its check or radio mark.
bool HasImage(const TMenuItem* item, const TImageList* images) {
    return images != nullptr && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count();
}

} // namespace

std::string ShortCutToText(TShortCut shortCut) {
    if (shortCut == scNone) return "";
    Word key = 0;
    TShiftState shift;
    ShortCutToKey(shortCut, key, shift);
    std::string name = KeyName(key);
    // A key without a name gives no text at all, not even its modifiers, so the layout reserves no
    // room for it.
    if (name.empty()) return "";
    std::string text;
    if (shift.Contains(ssShift)) text += "Shift+";
    if (shift.Contains(ssCtrl)) text += "Ctrl+";
    if (shift.Contains(ssAlt)) text += "Alt+";
    return text + name;
}

// Disabled items are returned like enabled ones; only separators are filtered out.
TMenuItem* TMenuBox::ItemAt(TPoint pos) const {
    for (const TMenuEntry& e : Entries)
        if (e.Bounds.Contains(pos.X, pos.Y)) return e.Item->IsLine() ? nullptr : e.Item;
    return nullptr;
}

TRect TMenuBox::BoundsOf(const TMenuItem* item) const {
    for (const TMenuEntry& e : Entries)
        if (e.Item == item) return e.Bounds;
    return {};
}

TMenuBox LayoutMenuBox(const TMenuItem& parent, const TFont& font, const TImageList* images) {
    TMenuBox box;
    int textHeight = vcl::TextHeight(font);
    // A row fits the taller of text and image plus 4 pixels: text of 13 gives 17, and with images
    // 16 high it becomes 20.
    int rowHeight = std::max(textHeight + 4, images != nullptr ? images->Height() + 4 : 0);
    int captionWidth = 0, shortCutWidth = 0;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible() || item->IsLine()) continue;
        // The hotkey marker is stripped before measuring, since it takes no room of its own when
        // drawn.
        captionWidth = std::max(captionWidth, vcl::TextWidth(font, StripHotkey(item->Caption())));
        std::string sc = ShortCutToText(item->ShortCut());
        if (!sc.empty()) shortCutWidth = std::max(shortCutWidth, vcl::TextWidth(font, sc));
    }
    // The 16 is the gap between caption and short cut, added only when some item has a short cut.
    // Captions up to 60 wide and short cuts up to 40 give 3 + 20 + 60 + 56 + 16 + 3 = 158; without
    // short cuts it is 102.
    int width = kFrame + kMarkColumn + captionWidth + (shortCutWidth > 0 ? 16 + shortCutWidth : 0) + kArrowColumn + kFrame;
    int y = kFrame;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible()) continue;
        int h = item->IsLine() ? kSeparator : rowHeight;
        // Rows are stacked without gaps. With rows of 17, an item, a separator and an item take y
        // 3 to 20, 20 to 29 and 29 to 46, and the box is 49 high.
        box.Entries.push_back(TMenuEntry{item, TRect{kFrame, y, width - kFrame, y + h}});
        y += h;
    }
    box.Size = {width, y + kFrame};
    return box;
}

void PaintMenuBox(TCanvas& c, const TMenuBox& box, TPoint origin, const TMenuItem* hot, const TFont& font,
                  const TImageList* images) {
    TRect outer = TRect::FromBounds(origin.X, origin.Y, box.Size.cx, box.Size.cy);
    c.Font()->Assign(&font);
    c.Frame3D(outer, cl3DLight, cl3DDkShadow);
    c.Frame3D(outer, clBtnHighlight, clBtnShadow);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clMenu);
    c.FillRect(outer);
    for (const TMenuEntry& e : box.Entries) {
        TRect r = e.Bounds.Offset(origin.X, origin.Y);
        TMenuItem* item = e.Item;
        if (item->IsLine()) {
            // Two one-pixel lines, dark above light, give the etched look. In a separator 9 high
            // they lie 3 and 4 pixels below its top.
            int y = r.Top + r.Height() / 2 - 1;
            c.Brush()->SetColor(clBtnShadow);
            c.FillRect(TRect{r.Left + 1, y, r.Right - 1, y + 1});
            c.Brush()->SetColor(clBtnHighlight);
            c.FillRect(TRect{r.Left + 1, y + 1, r.Right - 1, y + 2});
            continue;
        }
        bool enabled = item->Enabled();
        bool lit = item == hot;
        if (lit) {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(clHighlight);
            c.FillRect(r);
        }
        TColor text = lit ? clHighlightText : clMenuText;
        TRect mark{r.Left, r.Top, r.Left + kMarkColumn, r.Bottom};
        if (HasImage(item, images)) {
            const render::TPixmap& image = images->Image(item->ImageIndex());
            int x = mark.Left + (mark.Width() - image.Width()) / 2, y = mark.Top + (mark.Height() - image.Height()) / 2;
            // The image takes the place of the check mark, so a checked item shows a sunken frame
            // one pixel outside the image instead.
            if (item->Checked()) {
                TRect frame = TRect::FromBounds(x - 1, y - 1, image.Width() + 2, image.Height() + 2);
                DrawThinSunken(c, frame);
            }
            DrawListImage(c, image, x, y, enabled, images->Masked());
        } else if (item->Checked()) {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(enabled ? text : clGrayText);
            // Centres a 7 by 7 mark: in the column of 20 it starts 6 pixels in. The radio dot is 6
            // by 6 and uses the same start.
            int x = mark.Left + (mark.Width() - 7) / 2, y = mark.Top + (mark.Height() - 7) / 2;
            if (item->RadioItem()) {
                static const char* dot[] = {"..XX..", ".XXXX.", "XXXXXX", "XXXXXX", ".XXXX.", "..XX.."};
                for (int row = 0; row < 6; ++row)
                    for (int col = 0; col < 6; ++col)
                        if (dot[row][col] == 'X') c.FillRect(TRect::FromBounds(x + col, y + row, 1, 1));
            } else {
                static const char* tick[] = {"......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X...."};
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 7; ++col)
                        if (tick[row][col] == 'X') c.FillRect(TRect::FromBounds(x + col, y + row, 1, 1));
            }
        }
        TFontStyles style = font.Style();
        if (item->Default()) style.Include(fsBold);
        c.Font()->SetStyle(style);
        TRect caption{mark.Right, r.Top, r.Right - kArrowColumn, r.Bottom};
        std::string sc = ShortCutToText(item->ShortCut());
        // Disabled items are engraved, except the highlighted one (grey on the highlight).
        bool engrave = !enabled && !lit;
        // Grey applies to every disabled row, lit or not; engrave only decides whether the text is
        // also drawn as disabled.
        TColor color = enabled ? text : clGrayText;
        DrawControlText(c, item->Caption(), caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE, !engrave, color);
        if (!sc.empty())
            DrawControlText(c, sc, caption, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, !engrave, color);
        if (item->Count() > 0) {
            TRect arrow{r.Right - kArrowColumn, r.Top, r.Right, r.Bottom};
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(enabled ? text : clGrayText);
            int rows = 4, x = arrow.Left + (arrow.Width() - rows) / 2, y = arrow.Top + (arrow.Height() - 7) / 2;
            // Draws one column per step, each shorter by a pixel at both ends: heights 7, 5, 3 and
            // 1 form a triangle pointing right.
            for (int i = 0; i < rows; ++i) c.FillRect(TRect{x + i, y + i, x + i + 1, y + 7 - i});
        }
        // Takes off the bold of a default item, so the canvas font is back to the given style
        // after the last row too.
        c.Font()->SetStyle(font.Style());
    }
}

} // namespace vcl
