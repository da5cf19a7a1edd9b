#pragma once

namespace ashfront {

// How often a player puts up with an interstitial, as advertising mediation services pace them:
// none in the first three minutes of a player's first session, then at most one in any 90
// seconds of play. Play is the real time the game ran with no advert on screen, which the
// advert service hands over frame by frame; game time would stand still at every pause.
class InterstitialPacing {
public:
    static constexpr double kFirstSessionGraceSeconds = 180.0;
    static constexpr double kSpacingSeconds = 90.0;

    // A first session is the one in which the player was asked for advert consent.
    explicit InterstitialPacing(bool firstSession)
        : nextAllowedAt_(firstSession ? kFirstSessionGraceSeconds : 0.0) {}

    void CountPlay(double seconds) { played_ += seconds; }
    bool Allows() const { return played_ >= nextAllowedAt_; }
    // Starts the spacing anew from this moment of play.
    void Shown() { nextAllowedAt_ = played_ + kSpacingSeconds; }

private:
    // Seconds, in double: hours of frames summed in float would drift by whole frames.
    double played_ = 0.0;
    double nextAllowedAt_;
};

}  // namespace ashfront
