/*
 * Lists a label's authored fields by name; being a member, Reflect can reach the private text_,
 * while color and raycastTarget come from Graphic.
 */
#include "platform/ui/Label.h"

namespace ashfront {

void Label::Reflect(TypeBuilder<Label>& type) {
    type.Field("text", &Label::text_)
        .Field("color", &Label::color)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::alignment)
        .Field("bestFit", &Label::bestFit)
        .Field("font", &Label::font)
        .Field("raycastTarget", &Label::raycastTarget);
}

}  // namespace ashfront
