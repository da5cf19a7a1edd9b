#pragma once

#include <string>
#include <string_view>

namespace ashfront::MoreGameKeys {

// The names of the promotion cache: its keys in the preference store and its files in the data
// folder. They are separate from the saved-progress keys.
class PrefabsValues {
public:
    static constexpr std::string_view AdvertismentVersion = "AdvertismentVersion";
    static constexpr std::string_view FG_Ad_Url = "FG_Ad_Url";
    static constexpr std::string_view GameAdAppUrl_1 = "GameAdAppUrl_1";
    static constexpr std::string_view GameAdAppUrl_2 = "GameAdAppUrl_2";
    static constexpr std::string_view GameAdAppUrl_3 = "GameAdAppUrl_3";
    static constexpr std::string_view icon_1_jpg = "icon_1.jpg";
    static constexpr std::string_view icon_2_jpg = "icon_2.jpg";
    static constexpr std::string_view icon_3_jpg = "icon_3.jpg";
    static constexpr std::string_view fg_l_1_jpg = "fg_l_1.jpg";
    static constexpr std::string_view fg_l_2_jpg = "fg_l_2.jpg";
    static constexpr std::string_view fg_l_3_jpg = "fg_l_3.jpg";
    static constexpr std::string_view fg_p_1_jpg = "fg_p_1.jpg";
    static constexpr std::string_view fg_p_2_jpg = "fg_p_2.jpg";
    static constexpr std::string_view fg_p_3_jpg = "fg_p_3.jpg";

    // The link key of a slot: "GameAdAppUrl_" and the slot number.
    static std::string GameAdAppUrl(int slot) { return "GameAdAppUrl_" + std::to_string(slot); }
    // The artwork version under which a cache file was refused as over the decoder's caps:
    // "RefusedPicture_" and the file's name.
    static std::string RefusedPicture(std::string_view file) { return "RefusedPicture_" + std::string(file); }
};

}  // namespace ashfront::MoreGameKeys
