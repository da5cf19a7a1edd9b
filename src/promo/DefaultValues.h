#pragma once

#include <string_view>

#include "platform/Picture.h"

namespace ashfront::MoreGameKeys {

// The promotion layer's fixed values. The two addresses are only the defaults of a run's
// PromoSettings, which is what the promotion objects read.
class DefaultValues {
public:
    static constexpr std::string_view serverUrl = "https://promo.velmarin.com/GamesData/Velmarin/";
    static constexpr std::string_view androidFile = "Velmarin-android-ads.txt";
    static constexpr std::string_view iosFile = "Velmarin-ios-ads.txt";
    // No built-in artwork: an empty slot shows no picture.
    static inline const Picture fg_l{};
    static inline const Picture fg_p{};
    static constexpr std::string_view fg_url = "https://play.google.com/store/apps/developer?id=Velmarin";
    static inline const Picture icon_1{};
    static inline const Picture icon_2{};
    static inline const Picture icon_3{};
    static constexpr std::string_view icon_1_url = {};
    static constexpr std::string_view icon_2_url = {};
    static constexpr std::string_view icon_3_url = fg_url;
};

}  // namespace ashfront::MoreGameKeys
