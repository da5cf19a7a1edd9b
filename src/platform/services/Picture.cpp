/*
 * Gives a picture's name, or one shared empty string without data.
 */
#include "platform/services/Picture.h"

namespace ashfront {

const std::string& Picture::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

}  // namespace ashfront
