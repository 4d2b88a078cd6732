// TStringGrid: a TDrawGrid with a text per cell (Cells), edited in place.
// The texts follow the grid's size (cells that fall outside are dropped).
#pragma once

#include "platform/stdctrls/DrawGrid.h"

namespace vcl {

class TStringGrid : public TDrawGrid {
    VCL_CLASS(TStringGrid, TDrawGrid)

public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    // EInvalidGridOperation "Grid index out of range" outside the grid.
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);
    // Empties every cell.
    void Clear();

protected:
    // The cell's text (with DefaultDrawing), then OnDrawCell.
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    std::string GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const std::string& value) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;

private:
    std::vector<std::string> FCells; // row by row
};

} // namespace vcl
