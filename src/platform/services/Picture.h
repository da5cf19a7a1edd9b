#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ashfront {

// A picture as the UI uses it: a name and a pixel size, with the RGBA pixels where they were
// decoded. Copies share the same data. An empty Picture is "no picture".
class Picture {
public:
    struct Data {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // empty until someone needs the pixels
    };

    Picture() = default;
    explicit Picture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    bool empty() const { return data_ == nullptr; }
    const std::string& name() const;
    int width() const { return data_ ? data_->width : 0; }
    int height() const { return data_ ? data_->height : 0; }
    const std::shared_ptr<const Data>& data() const { return data_; }

    bool operator==(const Picture& other) const { return data_ == other.data_; }

private:
    std::shared_ptr<const Data> data_;
};

}  // namespace ashfront
