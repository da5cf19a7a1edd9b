#pragma once

#include "platform/reflection/TypeBuilder.h"
#include "platform/services/Picture.h"
#include "platform/ui/Graphic.h"

namespace ashfront {

class Image : public Graphic {
public:
    enum class Kind { Simple, Filled };

    Picture picture;
    Kind kind = Kind::Simple;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1, whatever it is given.
    void SetFillAmount(float amount);
    // Resizes the object's rectangle, in both layouts, to the picture's own pixel size.
    void SetNativeSize();

    static void Reflect(TypeBuilder<Image>& type);

private:
    float fillAmount_ = 1.0f;
};

template <>
struct EnumNames<Image::Kind> {
    static constexpr std::array names{std::pair{Image::Kind::Simple, std::string_view("Simple")},
                                      std::pair{Image::Kind::Filled, std::string_view("Filled")}};
};

}  // namespace ashfront
