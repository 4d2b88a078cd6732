#include "platform/stdctrls/StringGrid.h"

#include "platform/classes/ClassBuilder.h"

namespace vcl {

const TClassInfo& TStringGrid::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TStringGrid>("TStringGrid").Build();
    return info;
}

TStringGrid::TStringGrid(TComponent* owner)
    : TDrawGrid(owner), FCells(static_cast<std::size_t>(ColCount() * RowCount())) {}

TStringGrid::~TStringGrid() = default;

const std::string& TStringGrid::Cells(int col, int row) const {
    CheckCell(col, row);
    return FCells[static_cast<std::size_t>(row * ColCount() + col)];
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    CheckCell(col, row);
    std::string& cell = FCells[static_cast<std::size_t>(row * ColCount() + col)];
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
    std::string text = Cells(col, row);
    if (OnGetEditText) OnGetEditText(this, col, row, text);
    return text;
}

void TStringGrid::SetEditText(int col, int row, const std::string& value) {
    SetCells(col, row, value);
    TDrawGrid::SetEditText(col, row, value);
}

void TStringGrid::SizeChanged(int oldColCount, int oldRowCount) {
    std::vector<std::string> cells(static_cast<std::size_t>(ColCount() * RowCount()));
    for (int row = 0; row < std::min(oldRowCount, RowCount()); ++row)
        for (int col = 0; col < std::min(oldColCount, ColCount()); ++col)
            cells[static_cast<std::size_t>(row * ColCount() + col)] =
                std::move(FCells[static_cast<std::size_t>(row * oldColCount + col)]);
    FCells = std::move(cells);
}

} // namespace vcl
