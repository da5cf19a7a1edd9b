/*
 * Holds a text and the settings it is drawn with, and gives the names of its alignments for
 * reflection. The text is private and changes through SetText, while font, size and alignment are
 * open fields.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/Graphic.h"

namespace ashfront {

// A line or block of text.
class Label : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    // Graphic starts out taking taps; a label turns that off, so one laid over a button does not
    // claim the button's taps.
    Label() { raycastTarget = false; }

    // This refers to the label's own buffer, which SetText overwrites; copy it to keep an old
    // text.
    const std::string& text() const { return text_; }
    // Reuses the label's own buffer, so a text that fits allocates nothing.
    void SetText(std::string_view text) { text_.assign(text); }

    int fontSize = 24;
    Alignment alignment = Alignment::MiddleCenter;
    bool bestFit = false;
    std::string font = "Arial.ttf";

    static void Reflect(TypeBuilder<Label>& type);

private:
    std::string text_;
};

template <>
struct EnumNames<Label::Alignment> {
    using A = Label::Alignment;
    // Each of the nine alignments is paired with its name here, so a new enumerator needs a pair
    // of its own.
    static constexpr std::array names{
        std::pair{A::UpperLeft, std::string_view("UpperLeft")},     std::pair{A::UpperCenter, std::string_view("UpperCenter")},
        std::pair{A::UpperRight, std::string_view("UpperRight")},   std::pair{A::MiddleLeft, std::string_view("MiddleLeft")},
        std::pair{A::MiddleCenter, std::string_view("MiddleCenter")}, std::pair{A::MiddleRight, std::string_view("MiddleRight")},
        std::pair{A::LowerLeft, std::string_view("LowerLeft")},     std::pair{A::LowerCenter, std::string_view("LowerCenter")},
        std::pair{A::LowerRight, std::string_view("LowerRight")}};
};

}  // namespace ashfront
