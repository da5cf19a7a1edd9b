#include "frontend/RowLayout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ashfront {

void RowLayout::Reflect(TypeBuilder<RowLayout>& type) {
    type.Field("cellSize", &RowLayout::cellSize)
        .Field("spacing", &RowLayout::spacing)
        .Field("padding", &RowLayout::padding)
        .Field("columns", &RowLayout::columns, [](int columns) { return columns >= 1 ? "" : "expected at least one column"; });
}

void RowLayout::Arrange() {
    const GameObject& container = gameObject();
    const auto perRow = static_cast<std::size_t>(std::max(columns, 1));
    for (std::size_t i = 0; i < container.childCount(); ++i) {
        auto* rect = container.child(i).GetComponent<RectTransform>();
        if (!rect) continue;
        const float column = static_cast<float>(i % perRow);
        const float row = static_cast<float>(i / perRow);
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {padding.x + column * (cellSize.x + spacing.x), -(padding.y + row * (cellSize.y + spacing.y))};
        rect->sizeDelta = cellSize;
    }
    arranged_ = container.childCount();
}

}  // namespace ashfront
