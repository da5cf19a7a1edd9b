#pragma once

#include <cstddef>

#include "platform/math/Vector2.h"
#include "platform/objects/Behaviour.h"
#include "platform/reflection/TypeBuilder.h"

namespace ashfront {

// Lays the rows of a list out in a grid from its top-left corner, row by row. The row lists of
// the menu clone one template per catalogue entry, and every clone keeps the template's own
// place; this puts each where its index belongs. It arranges again whenever the number of rows
// changes. With portraitColumns the rows also get a grid of that many columns for a screen
// held upright, of portraitCellSize cells where that is given, which the UI system uses there.
class RowLayout : public Behaviour {
public:
    Vector2 cellSize{400.0f, 80.0f};
    Vector2 spacing{10.0f, 10.0f};
    Vector2 padding;  // from the container's top-left corner
    int columns = 1;
    int portraitColumns = 0;  // none: the rows keep their landscape places upright too
    Vector2 portraitCellSize;  // none while zero: the landscape cell size

    void OnEnable() override { Arrange(); }
    void Update() override {
        if (gameObject().childCount() != arranged_) Arrange();
    }

    void Arrange();

    static void Reflect(TypeBuilder<RowLayout>& type);

private:
    // The top-left corner of cell i in a grid of cells of that size and that many columns.
    Vector2 CellCorner(std::size_t i, Vector2 cell, int gridColumns) const;

    std::size_t arranged_ = 0;
};

}  // namespace ashfront
