#pragma once

#include <memory>
#include <string_view>

#include "platform/services/Picture.h"

namespace ashfront::MoreGameKeys {

// The promotion layer's fixed values. The two addresses are only the defaults of a run's
// PromoSettings, which is what the promotion objects read.
class DefaultValues {
public:
    static constexpr std::string_view serverUrl = "https://promo.velmarin.com/GamesData/Velmarin/";
    static constexpr std::string_view androidFile = "Velmarin-android-ads.txt";
    static constexpr std::string_view iosFile = "Velmarin-ios-ads.txt";
    // The publisher's own feature graphics from assets/art (tools/artgen paints them at these
    // sizes), shown full screen until a promoted game's graphic has been downloaded, or when
    // the downloaded file is no picture.
    static inline const Picture fg_l{
        std::make_shared<const Picture::Data>(Picture::Data{"ui/promotion_landscape.png", 1024, 500, {}})};
    static inline const Picture fg_p{
        std::make_shared<const Picture::Data>(Picture::Data{"ui/promotion_portrait.png", 500, 1024, {}})};
    static constexpr std::string_view fg_url = "https://play.google.com/store/apps/developer?id=Velmarin";
    // The publisher's tile from assets/art (tools/artgen paints it at this size) stands in for a
    // promoted game's icon until its own has been downloaded.
    static inline const Picture moreGamesTile{
        std::make_shared<const Picture::Data>(Picture::Data{"ui/more_games.png", 128, 128, {}})};
    static inline const Picture icon_1 = moreGamesTile;
    static inline const Picture icon_2 = moreGamesTile;
    static inline const Picture icon_3 = moreGamesTile;
    static constexpr std::string_view icon_1_url = {};
    static constexpr std::string_view icon_2_url = {};
    static constexpr std::string_view icon_3_url = fg_url;
};

}  // namespace ashfront::MoreGameKeys
