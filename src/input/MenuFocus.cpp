#include "input/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"

namespace ashfront {

const ReachableButtons::Reachable* MenuFocus::Selected(const UiSystem& ui) const {
    const GameObject* selected = ui.selectedObject();
    for (const auto& candidate : reachable_)
        if (&candidate.button->gameObject() == selected) return &candidate;
    return nullptr;
}

void MenuFocus::Move(const World& world, UiSystem& ui, Direction direction) {
    ReachableButtons::Collect(world, ui, reachable_);
    if (reachable_.empty()) return;
    const ReachableButtons::Reachable* from = Selected(ui);
    const ReachableButtons::Reachable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& candidate : reachable_) {
        if (&candidate == from) continue;
        const Vector2 at = candidate.rect.centre();
        float score = at.x + at.y;  // with nothing selected: the top-left one
        if (from) {
            const Vector2 origin = from->rect.centre();
            const float dx = at.x - origin.x, dy = at.y - origin.y;
            const bool vertical = direction == Direction::Up || direction == Direction::Down;
            const float ahead = direction == Direction::Up     ? -dy
                                : direction == Direction::Down ? dy
                                : direction == Direction::Left ? -dx
                                                               : dx;
            if (ahead <= 1.0f) continue;
            // A button in line with this one (their spans across the way overlap) wins over a
            // nearer one off to the side; among those in line, the nearer and the more centred.
            const float across = std::abs(vertical ? dx : dy);
            const float halfSpans = vertical ? (from->rect.w + candidate.rect.w) * 0.5f : (from->rect.h + candidate.rect.h) * 0.5f;
            const float gap = std::max(0.0f, across - halfSpans);
            score = ahead + 2.5f * gap + 0.25f * across;
        }
        if (score < bestScore) {
            bestScore = score;
            best = &candidate;
        }
    }
    if (best) ui.SetSelectedObject(&best->button->gameObject());
}

bool MenuFocus::Activate(const World& world, UiSystem& ui) {
    ReachableButtons::Collect(world, ui, reachable_);
    const ReachableButtons::Reachable* selected = Selected(ui);
    if (!selected) {
        // Nothing to press yet: the first press shows where the focus starts, as an arrow would.
        Move(world, ui, Direction::Down);
        return false;
    }
    ui.Press(*selected->button);
    return true;
}

}  // namespace ashfront
