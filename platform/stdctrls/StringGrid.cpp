#include "platform/stdctrls/StringGrid.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

namespace {

// Cell positions in size_t: ColCount * RowCount can pass INT_MAX long
// before the counts themselves do.
std::size_t CellIndex(int col, int row, int colCount) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount) + static_cast<std::size_t>(col);
}

std::size_t CellCount(int colCount, int rowCount) { return CellIndex(0, rowCount, colCount); }

} // namespace

const TClassInfo& TStringGrid::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TStringGrid>("TStringGrid").Build();
    return info;
}

TStringGrid::TStringGrid(TComponent* owner)
    : TDrawGrid(owner), FCells(CellCount(ColCount(), RowCount())) {}

TStringGrid::~TStringGrid() = default;

const std::string& TStringGrid::Cells(int col, int row) const {
    CheckCell(col, row);
    return FCells[CellIndex(col, row, ColCount())];
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    CheckCell(col, row);
    std::string& cell = FCells[CellIndex(col, row, ColCount())];
    if (cell == text) return;
    cell = text;
    UpdateEditor(col, row);
    Invalidate();
}

void TStringGrid::Clear() {
    for (std::string& cell : FCells) cell.clear();
    Invalidate();
}

std::string TStringGrid::GetEditText(int col, int row) {
    // A copy, so the handler changes the text given to the editor and not the stored cell.
    std::string text = Cells(col, row);
    if (OnGetEditText) OnGetEditText(this, col, row, text);
    return text;
}

void TStringGrid::SetEditText(int col, int row, const std::string& value) {
    SetCells(col, row, value);
    TDrawGrid::SetEditText(col, row, value);
}

void TStringGrid::SizeChanged(int oldColCount, int oldRowCount) {
    std::vector<std::string> cells(CellCount(ColCount(), RowCount()));
    for (int row = 0; row < std::min(oldRowCount, RowCount()); ++row)
        for (int col = 0; col < std::min(oldColCount, ColCount()); ++col)
            cells[CellIndex(col, row, ColCount())] =
                std::move(FCells[CellIndex(col, row, oldColCount)]);
    FCells = std::move(cells);
}

} // namespace vcl
