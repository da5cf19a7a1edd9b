/*
 * Places the children of a container in a grid by their index, writing anchors, position and size
 * straight into each child's RectTransform. Arrange runs on enabling and again from Update when
 * the child count differs from the one it last recorded. With portrait columns set, it fills a
 * second grid into a PortraitRect on the same child.
 */
#include "frontend/RowLayout.h"

#include <algorithm>

#include "platform/objects/GameObject.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

void RowLayout::Reflect(TypeBuilder<RowLayout>& type) {
    type.Field("cellSize", &RowLayout::cellSize)
        .Field("spacing", &RowLayout::spacing)
        .Field("padding", &RowLayout::padding)
        .Field("columns", &RowLayout::columns, [](int columns) { return columns >= 1 ? "" : "expected at least one column"; })
        .Field("portraitColumns", &RowLayout::portraitColumns,
               [](int columns) { return columns >= 0 ? "" : "expected no portrait grid (0) or at least one column"; })
        .Field("portraitCellSize", &RowLayout::portraitCellSize);
}

Vector2 RowLayout::CellCorner(std::size_t i, Vector2 cell, int gridColumns) const {
    // At least one column, so the modulo and division below never see zero.
    const auto perRow = static_cast<std::size_t>(std::max(gridColumns, 1));
    const float column = static_cast<float>(i % perRow);
    const float row = static_cast<float>(i / perRow);
    // Y is negated because rows go down from a top-left anchor. With two columns, 400x80 cells,
    // spacing 10 and no padding, cell 5 is column 1, row 2, at (410, -180).
    return {padding.x + column * (cell.x + spacing.x), -(padding.y + row * (cell.y + spacing.y))};
}

void RowLayout::Arrange() {
    GameObject& container = gameObject();
    // Both sides must be positive; a size with only one set falls back to cellSize.
    const bool ownUprightCell = portraitCellSize.x > 0.0f && portraitCellSize.y > 0.0f;
    const Vector2 uprightCell = ownUprightCell ? portraitCellSize : cellSize;
    for (std::size_t i = 0; i < container.childCount(); ++i) {
        GameObject& row = container.child(i);
        auto* rect = row.GetComponent<RectTransform>();
        if (!rect) continue;
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = CellCorner(i, cellSize, columns);
        rect->sizeDelta = cellSize;
        if (portraitColumns < 1) continue;
        auto* upright = row.GetComponent<PortraitRect>();
        // Added once and found again on later runs, so arranging repeatedly does not pile up
        // components.
        if (!upright) upright = &row.AddComponent<PortraitRect>();
        upright->anchorMin = rect->anchorMin;
        upright->anchorMax = rect->anchorMax;
        upright->pivot = rect->pivot;
        upright->anchoredPosition = CellCorner(i, uprightCell, portraitColumns);
        upright->sizeDelta = uprightCell;
    }
    arranged_ = container.childCount();
}

}  // namespace ashfront
