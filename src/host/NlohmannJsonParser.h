#pragma once

#include "platform/services/JsonParser.h"

namespace ashfront {

// JsonParser on nlohmann's event reader, building the document straight into JsonValue.
class NlohmannJsonParser final : public JsonParser {
public:
    JsonValue Parse(std::string_view text) const override;
};

}  // namespace ashfront
