#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "host/sound/AudioClipLibrary.h"

namespace ashfront {
namespace {

// The channel count in the Vorbis identification header, which opens the file's first page.
int VorbisChannels(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 27 + 255 + 16> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const std::size_t packet = 27 + std::size_t{head[26]};
    if (std::string(head.begin() + 1 + static_cast<long>(packet), head.begin() + 7 + static_cast<long>(packet)) != "vorbis") return 0;
    return head[packet + 11];
}

// The game's music is heard for minutes at a time: a track that repeats within a minute, or
// that is mono, is heard as a loop.
TEST(MusicAssetsTest, EveryTrackIsStereoVorbisOfAMinuteAtLeast) {
    const std::filesystem::path music = ASHFRONT_SOURCE_ASSETS "/audio/music";
    for (const char* track : {"menu.ogg", "story1.ogg", "story2.ogg", "story3.ogg", "results.ogg"}) {
        SCOPED_TRACE(track);
        EXPECT_GE(AudioClipLibrary::ReadDuration(music / track), 60.0f);
        EXPECT_EQ(VorbisChannels(music / track), 2);
        EXPECT_LT(std::filesystem::file_size(music / track), 400u * 1024u) << "the download stays small";
    }
    for (const char* sting : {"level-complete.ogg", "level-failed.ogg"}) {
        SCOPED_TRACE(sting);
        EXPECT_EQ(VorbisChannels(music / sting), 2);
        EXPECT_LT(AudioClipLibrary::ReadDuration(music / sting), 5.0f) << "a sting is short";
    }
}

}  // namespace
}  // namespace ashfront
