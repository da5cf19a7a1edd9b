/*
 * Drives one soldier that spots the player, chases, attacks from cover or while strafing, and
 * falls when killed. Update lets Think decide and move, then Report compares the feet before and
 * after to tell the animator what came of it. Within Think, Perceive runs before the state's own
 * method, which reads its results: seesPlayer_, lastKnown_ and sinceSeen_. cooldown_ is shared as
 * well: EnterAttack raises it as a reaction delay and Shoot as the pause between shots. Changes of
 * position go through geometry_.MoveUpright, which takes the body's radius and height.
 */
#include "kits/enemy/EnemyAI.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "kits/enemy/EnemyDamage.h"
#include "platform/kits/EnemyKit.h"
#include "platform/kits/ShooterKit.h"
#include "platform/objects/GameObject.h"
#include "platform/services/AppShell.h"
#include "platform/services/FrameDriver.h"
#include "platform/services/Host.h"

namespace ashfront {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kArrived = 0.3f;       // metres from a spot that count as being there
constexpr float kSeekTimeout = 4.0f;   // seconds to reach cover before giving it up
constexpr float kChaseGiveUp = 1.25f;  // times the attack range at which an attack turns to a chase
// Bounds how many shots a long frame can make up for; Think drops the rest of the time owed.
constexpr int kMostShotsPerFrame = 2;
constexpr float kRunning = 1.0f;         // metres a second at which the player counts as on the move
constexpr float kSpottingRange = 15.0f;  // metres over which the time to spot the player doubles
constexpr float kStill = 0.3f;           // metres a second below which it counts as standing
constexpr float kRunningGait = 2.5f;     // metres a second asked of a move from which it runs, not walks

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// How far a box reaches from its centre along a ground direction of unit length.
float Reach(const Aabb& box, Vector3 direction) {
    const Vector3 half = box.Size() * 0.5f;
    // With half sizes 2 and 1 this gives 2 along x, 1 along z and about 2.12 on the diagonal, so a
    // point farther out than this lies clear of the box.
    return half.x * std::fabs(direction.x) + half.z * std::fabs(direction.z);
}

std::string Fraction(const float& value) { return value >= 0.0f && value <= 1.0f ? "" : "must be within 0..1"; }
std::string Positive(const float& value) { return value > 0.0f ? "" : "must be more than 0"; }

}  // namespace

void EnemyAI::Start() {
    geometry_.Collect(host().objects());
    // A soldier placed overlapping a box steps out of it, or it could neither see nor be seen.
    Transform& transform = gameObject().transform();
    transform.SetPosition(geometry_.MoveUpright(transform.position(), Vector3::Zero(), radius_, height_));
    damage_ = Ref<EnemyDamage>(gameObject().GetComponent<EnemyDamage>());
    animator_ = Ref<Animator>(gameObject().GetComponent<Animator>());
    // The player is looked up here once; if none is found, Think keeps the soldier idle.
    if (GameObject* player = ShooterKit::FindPlayer(host().objects())) {
        playerObject_ = Ref<GameObject>(player);
        player_ = Ref<PlayerBody>(ShooterKit::Body(*player));
    }
    // Starts from the present count, so that hurts from before Start do not set off a hit
    // reaction.
    if (const EnemyDamage* damage = damage_.get()) hurtSeen_ = damage->timesHurt();
    // Spread the squad's looks over the frames.
    constexpr int kSpread = 5;
    // With an interval of 0.2 seconds, sibling 7 falls in group 2 and first looks after 0.08
    // seconds.
    perceptionLeft_ = perceptionInterval_ * static_cast<float>(gameObject().siblingIndex() % kSpread) / kSpread;
    lastKnown_ = Feet();
    // Without this the first measured player speed would be a leap from wherever the field
    // started.
    if (playerObject_) playerLastPlace_ = playerObject_->transform().position();
}

void EnemyAI::Update() {
    const Vector3 before = Feet();
    // Walk and WalkTo set this again when they move, so a frame without a move reports no speed
    // asked.
    askedSpeed_ = 0.0f;
    Think();
    Report(host().frames().deltaTime(), before);
}

void EnemyAI::Report(float seconds, Vector3 before) {
    Animator* animator = animator_.get();
    if (!animator) return;
    animator->SetInteger("State", static_cast<std::int32_t>(state_));
    // A move that got nowhere (into a wall) is standing still, not walking on the spot.
    const bool moved = seconds > 0.0f && Vector3::Distance(Flat(before), Flat(Feet())) > kStill * seconds;
    const bool alive = state_ != State::Dead;
    // Walk or run follows the speed asked for, not the ground covered, so a runner slowed by a
    // wall still runs.
    animator->SetInteger("Gait", !alive || !moved ? 0 : askedSpeed_ >= kRunningGait ? 2 : 1);
    // phase_ keeps its old value after cover is given up, hence the test of coverFound_ beside it.
    const bool hidden = alive && state_ == State::Attack && tactic_ == Tactic::Cover && coverFound_ && phase_ == CoverPhase::Hidden;
    animator->SetInteger("Crouch", hidden ? 1 : 0);
    animator->SetInteger("Fall", fall_);
}

const char* EnemyAI::HitTrigger() const {
    if (!playerObject_) return "HitFront";
    // In the soldier's own space, comparing z with the size of x splits the ground into four
    // quarters along the diagonals. A player at x 3, z -1 gives HitRight; a tie goes to front or
    // back.
    const Vector3 from = gameObject().transform().InverseTransformPoint(playerObject_->transform().position());
    if (from.z >= std::fabs(from.x)) return "HitFront";
    if (-from.z >= std::fabs(from.x)) return "HitBack";
    return from.x > 0.0f ? "HitRight" : "HitLeft";
}

std::int32_t EnemyAI::FallNow() const {
    const EnemyDamage* damage = damage_.get();
    // A last hit on the head decides the fall whatever side the player is on.
    if (damage && damage->lastHitBody() == EnemyKit::kHeadPart) return 3;
    if (!playerObject_) return 2;
    const Vector3 from = gameObject().transform().InverseTransformPoint(playerObject_->transform().position());
    // A shot from in front throws it onto its back; one from behind, onto its face.
    return from.z >= 0.0f ? 2 : 1;
}

void EnemyAI::Think() {
    const EnemyDamage* damage = damage_.get();
    if (damage && damage->dead()) {
        // It falls once, the way the killing shot threw it, and lies so.
        if (state_ != State::Dead) fall_ = FallNow();
        state_ = State::Dead;
        return;
    }
    // Death is handled above this, so a soldier with its AI switched off still falls.
    if (!aiEnabled_) return;
    const float seconds = host().frames().deltaTime();
    // A stopped clock would make the player's speed below a division by zero.
    if (seconds <= 0.0f) return;
    const PlayerBody* player = player_.get();
    if (!player || player->dead() || !playerObject_) {
        seesPlayer_ = false;
        state_ = State::Idle;
        return;
    }

    const Vector3 playerPlace = playerObject_->transform().position();
    playerSpeed_ = Vector3::Distance(Flat(playerPlace), Flat(playerLastPlace_)) / seconds;
    playerLastPlace_ = playerPlace;

    // This may go below zero, and the shortfall carries into Shoot to keep the rhythm. With 0.02
    // left and a frame of 0.05 it is -0.03, and a 0.1 interval then leaves 0.07.
    cooldown_ -= seconds;
    Perceive(seconds);
    // Comparing counts gives one hit reaction a frame, however many hurts came in it. Coming after
    // Perceive, it overrides a look that missed the player, and coming before the switch, it
    // starts the chase in this same frame.
    if (damage && damage->timesHurt() != hurtSeen_) {
        // Whoever is shooting at it gives themselves away.
        hurtSeen_ = damage->timesHurt();
        if (Animator* animator = animator_.get()) animator->SetTrigger(HitTrigger());
        lastKnown_ = playerObject_->transform().position();
        sinceSeen_ = 0.0f;
        if (state_ == State::Idle) state_ = State::Chase;
    }

    switch (state_) {
        case State::Idle:
            if (seesPlayer_) {
                if (Vector3::Distance(Flat(Feet()), Flat(lastKnown_)) <= attackRange_)
                    EnterAttack();
                else
                    state_ = State::Chase;
            }
            break;
        case State::Chase:
            Chase(seconds);
            break;
        case State::Attack:
            Attack(seconds);
            break;
        case State::Dead:
            break;
    }
    // Time owed but not fired is dropped, or a soldier long out of sight of the player would save
    // up shots.
    cooldown_ = std::max(cooldown_, 0.0f);
}

void EnemyAI::Perceive(float seconds) {
    sinceSeen_ += seconds;
    perceptionLeft_ -= seconds;
    if (perceptionLeft_ > 0.0f) return;
    // Adding the interval to the overrun keeps the looks on pace: -0.03 with an interval of 0.2
    // gives 0.17. After a very long frame it stops at zero, so the next frame looks again. Between
    // looks seesPlayer_ keeps its last answer.
    perceptionLeft_ = std::max(perceptionLeft_ + perceptionInterval_, 0.0f);

    const Vector3 eye = Eye();
    // Sight, aim and shots go to the body's object, while walking and the attack range use
    // playerObject_'s position.
    const Vector3 target = player_->gameObject().transform().position();
    const Vector3 toTarget = target - eye;
    const float distance = toTarget.Length();
    bool inView = distance <= sightRange_;
    // The view angle limits an idle soldier alone; once roused it sees all round. The tiny
    // distance is left out because it has no direction.
    if (inView && state_ == State::Idle && distance > 1e-3f) {
        const float cosine = Flat(gameObject().transform().forward()).Normalized().Dot(Flat(toTarget).Normalized());
        // viewAngle_ is the full width, so 120 means 60 degrees to either side. The clamp keeps a
        // cosine rounded just past 1 from making acos return NaN.
        inView = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kRadToDeg <= viewAngle_ * 0.5f;
    }
    seesPlayer_ = inView && !geometry_.Blocked(eye, target);
    if (seesPlayer_) {
        lastKnown_ = playerObject_->transform().position();
        sinceSeen_ = 0.0f;
    }
}

void EnemyAI::EnterAttack() {
    state_ = State::Attack;
    // Nobody fires the instant they see someone: the farther off, the longer it takes to make
    // the player out, and no two soldiers take the same time.
    const float distance = Vector3::Distance(Flat(Feet()), Flat(lastKnown_));
    const float spread = static_cast<float>(host().shell().RandomRange(80, 141)) / 100.0f;
    // A reactionTime_ of 0.5 at 15 metres gives 1 second before the spread. Taking the larger
    // value keeps a pause already running, so leaving and re-entering the attack cannot hurry the
    // next shot.
    cooldown_ = std::max(cooldown_, reactionTime_ * (1.0f + distance / kSpottingRange) * spread);
    coverFound_ = false;
}

void EnemyAI::Chase(float seconds) {
    const float distance = Vector3::Distance(Flat(Feet()), Flat(playerObject_->transform().position()));
    if (seesPlayer_ && distance <= attackRange_) {
        EnterAttack();
        return;
    }
    // It heads for the last known place, not the player's real one, so it does not follow what it
    // cannot see.
    TurnTowards(lastKnown_, seconds);
    if (tactic_ == Tactic::Hold) return;
    const float left = WalkTo(lastKnown_, runSpeed_, seconds);
    // The chase ends when it has reached that place, sees nobody there and has gone without sight
    // for longer than loseSightTime_.
    if (!seesPlayer_ && left <= kArrived && sinceSeen_ > loseSightTime_) state_ = State::Idle;
}

void EnemyAI::Attack(float seconds) {
    const Vector3 playerFeet = playerObject_->transform().position();
    const Vector3 towards = Flat(playerFeet - Feet());
    const float distance = towards.Length();
    // Leaving takes more distance than entering, which stops it flipping at the edge: with a range
    // of 20 it attacks from 20 and chases again beyond 25.
    if ((!seesPlayer_ && sinceSeen_ > loseSightTime_) || distance > attackRange_ * kChaseGiveUp) {
        state_ = State::Chase;
        return;
    }
    const bool facing = TurnTowards(player_->gameObject().transform().position(), seconds);
    // FindCover runs only while no cover is chosen; when it fails, the soldier strafes this frame
    // and searches again on the next.
    if (tactic_ == Tactic::Cover && (coverFound_ || FindCover()))
        TakeCover(seconds);
    else if (tactic_ != Tactic::Hold)
        Strafe(distance > 1e-4f ? towards / distance : Vector3::Forward(), distance, seconds);
    // Shooting comes after the move, so the eye is at the new place, and it does not depend on the
    // cover phase.
    if (facing && seesPlayer_) Shoot(distance);
}

void EnemyAI::Strafe(Vector3 towardsPlayer, float distance, float seconds) {
    // This is the direction to the player turned a quarter on the ground; strafeDirection_ picks
    // the side. Adding or taking away towardsPlayer makes it a diagonal, and normalizing below
    // keeps the speed the same.
    Vector3 direction = Vector3{-towardsPlayer.z, 0.0f, towardsPlayer.x} * strafeDirection_;
    if (distance < keepDistance_)
        direction -= towardsPlayer;
    else if (distance > attackRange_ * 0.8f)
        direction += towardsPlayer;
    const float moved = Walk(direction.Normalized(), strafeSpeed_, seconds);
    strafeLeft_ -= seconds;
    // A wall in the way turns it round as surely as the end of a run does.
    if (strafeLeft_ <= 0.0f || moved < strafeSpeed_ * seconds * 0.5f) {
        strafeDirection_ = -strafeDirection_;
        // The time is renewed after a wall too, so the new leg gets its full length of about 1 to
        // 2.5 seconds.
        strafeLeft_ = static_cast<float>(host().shell().RandomRange(10, 26)) / 10.0f;
    }
}

bool EnemyAI::FindCover() {
    const Vector3 feet = Feet();
    const Aabb* box = geometry_.NearestCover(feet, coverReach_, coverHeight_, coverBox_);
    if (!box) box = geometry_.NearestCover(feet, coverReach_, coverHeight_);
    if (!box) return false;
    const Vector3 playerFeet = playerObject_->transform().position();
    const Vector3 centre = Flat(box->Center()) + Vector3{0.0f, feet.y, 0.0f};
    // The line from the player through the box's centre leads to the far side. If the player
    // stands at that centre, the line from the soldier serves instead, and with neither there is
    // no cover.
    Vector3 away = Flat(centre - playerFeet).Normalized();
    if (away == Vector3::Zero()) away = Flat(centre - feet).Normalized();
    if (away == Vector3::Zero()) return false;
    // The extra kArrived keeps the body off the box even if it stops that far short. With a reach
    // of 1 and a radius of 0.4 the spot is 1.7 metres from the centre.
    const Vector3 hide = centre + away * (Reach(*box, away) + radius_ + kArrived);
    if (Vector3::Distance(Flat(hide), Flat(playerFeet)) < keepDistance_) return false;

    // Peek out past the edge on the side it is already on.
    Vector3 side{-away.z, 0.0f, away.x};
    if ((feet - centre).Dot(side) < 0.0f) side = -side;
    // The cover fields are written only once the spot has passed the tests above, so a refusal
    // leaves them as they were.
    coverBox_ = box;
    coverPoint_ = hide;
    peekPoint_ = hide + side * (Reach(*box, side) + radius_ + 0.4f);
    coverFound_ = true;
    phase_ = CoverPhase::Seek;
    phaseLeft_ = kSeekTimeout;
    return true;
}

void EnemyAI::TakeCover(float seconds) {
    phaseLeft_ -= seconds;
    switch (phase_) {
        case CoverPhase::Seek:
            // The walk is the first test, so it moves in each frame of the seek. Running out of
            // time also counts as hidden, wherever it has got to.
            if (WalkTo(coverPoint_, runSpeed_, seconds) <= kArrived || phaseLeft_ <= 0.0f) {
                phase_ = CoverPhase::Hidden;
                phaseLeft_ = coverTime_;
            }
            break;
        case CoverPhase::Hidden:
            if (phaseLeft_ <= 0.0f) {
                phase_ = CoverPhase::Exposed;
                phaseLeft_ = exposedTime_;
            }
            break;
        case CoverPhase::Exposed:
            WalkTo(peekPoint_, strafeSpeed_, seconds);
            // The player may have moved: the next hiding place is chosen afresh.
            if (phaseLeft_ <= 0.0f) coverFound_ = false;
            break;
    }
}

void EnemyAI::Shoot(float distance) {
    const Vector3 eye = Eye();
    const Vector3 target = player_->gameObject().transform().position();
    // With an interval of 0.05 and a cooldown of -0.06, the first shot leaves -0.01 and the second
    // 0.04, which ends the loop.
    for (int shots = 0; shots < kMostShotsPerFrame && cooldown_ <= 0.0f; ++shots) {
        cooldown_ += fireInterval_;
        if (SoundSource* sound = fireSound_.get()) sound->Play();
        if (Animator* animator = animator_.get()) animator->SetTrigger("Fire");
        // seesPlayer_ may be as old as the last look, so the line is tested again. A blocked shot
        // still sounds and uses its cooldown but cannot hurt.
        if (geometry_.Blocked(eye, target)) continue;
        const int roll = host().shell().RandomRange(0, 1000);
        // A chance of 0.35 hits on rolls below 350.
        if (static_cast<float>(roll) < HitChance(distance) * 1000.0f) player_->ApplyDamageFrom(shotDamage_, gameObject().transform().position());
    }
}

float EnemyAI::HitChance(float distance) const {
    // With accurateRange_ 10, sightRange_ 50 and farAccuracy_ 0.4, a player at 30 metres has a
    // falloff of 0.5 and a range factor of 0.7. The smallest divisor guards against the two ranges
    // being equal or reversed.
    const float falloff = std::clamp((distance - accurateRange_) / std::max(sightRange_ - accurateRange_, 1e-3f), 0.0f, 1.0f);
    const float range = 1.0f - falloff * (1.0f - farAccuracy_);
    return accuracy_ * range * (playerSpeed_ >= kRunning ? movingAccuracy_ : 1.0f);
}

float EnemyAI::Walk(Vector3 direction, float speed, float seconds) {
    Transform& transform = gameObject().transform();
    const Vector3 from = transform.position();
    const Vector3 to = geometry_.MoveUpright(from, direction * (speed * seconds), radius_, height_);
    transform.SetPosition(to);
    askedSpeed_ = speed;
    // Returns the ground covered, by which Strafe notices a wall; WalkTo returns the distance
    // still left instead.
    return Vector3::Distance(Flat(from), Flat(to));
}

float EnemyAI::WalkTo(Vector3 point, float speed, float seconds) {
    const Vector3 way = Flat(point - Feet());
    const float length = way.Length();
    if (length <= 1e-3f) return 0.0f;
    // Capped at the way left so it does not overshoot: with 0.05 metres to go, a step of 0.08
    // becomes 0.05.
    const float step = std::min(length, speed * seconds);
    Transform& transform = gameObject().transform();
    const Vector3 to = geometry_.MoveUpright(transform.position(), way * (step / length), radius_, height_);
    transform.SetPosition(to);
    askedSpeed_ = speed;
    return Vector3::Distance(Flat(to), Flat(point));
}

bool EnemyAI::TurnTowards(Vector3 point, float seconds) {
    Transform& transform = gameObject().transform();
    const Vector3 forward = Flat(transform.forward()).Normalized();
    const Vector3 wanted = Flat(point - transform.position()).Normalized();
    // A point straight above, below or at its own place gives no heading, so it counts as faced
    // and no turn is made.
    if (wanted == Vector3::Zero() || forward == Vector3::Zero()) return true;
    // The signed angle runs from -180 to 180 degrees, so the turn takes the shorter way round.
    const float error = std::atan2(forward.Cross(wanted).y, forward.Dot(wanted)) * kRadToDeg;
    const float most = turnSpeed_ * seconds;
    const float turn = std::clamp(error, -most, most);
    if (turn != 0.0f) transform.SetRotation(Quaternion::AngleAxis(turn, Vector3::Up()) * transform.rotation());
    // Judged by what is left after this frame's turn: 10 degrees off and turning 3.6 leaves 6.4,
    // not yet facing with a cone of 5.
    return std::fabs(error - turn) <= fireCone_;
}

Vector3 EnemyAI::Feet() const { return gameObject().transform().position(); }

Vector3 EnemyAI::Eye() const { return Feet() + Vector3::Up() * eyeHeight_; }

// The checks guard what the methods lean on: a positive fireInterval_ makes the cooldown grow with
// each shot, and accuracies within 0 to 1 keep HitChance in that range.
void EnemyAI::Reflect(TypeBuilder<EnemyAI>& type) {
    type.Field("sightRange", &EnemyAI::sightRange_)
        .Field("viewAngle", &EnemyAI::viewAngle_)
        .Field("attackRange", &EnemyAI::attackRange_)
        .Field("keepDistance", &EnemyAI::keepDistance_)
        .Field("eyeHeight", &EnemyAI::eyeHeight_)
        .Field("runSpeed", &EnemyAI::runSpeed_)
        .Field("strafeSpeed", &EnemyAI::strafeSpeed_)
        .Field("turnSpeed", &EnemyAI::turnSpeed_)
        .Field("fireCone", &EnemyAI::fireCone_)
        .Field("accuracy", &EnemyAI::accuracy_, Fraction)
        .Field("shotDamage", &EnemyAI::shotDamage_)
        .Field("fireInterval", &EnemyAI::fireInterval_, Positive)
        .Field("reactionTime", &EnemyAI::reactionTime_)
        .Field("accurateRange", &EnemyAI::accurateRange_)
        .Field("farAccuracy", &EnemyAI::farAccuracy_, Fraction)
        .Field("movingAccuracy", &EnemyAI::movingAccuracy_, Fraction)
        .Field("loseSightTime", &EnemyAI::loseSightTime_)
        .Field("perceptionInterval", &EnemyAI::perceptionInterval_, Positive)
        .Field("radius", &EnemyAI::radius_, Positive)
        .Field("height", &EnemyAI::height_)
        .Field("tactic", &EnemyAI::tactic_)
        .Field("coverReach", &EnemyAI::coverReach_)
        .Field("coverHeight", &EnemyAI::coverHeight_)
        .Field("coverTime", &EnemyAI::coverTime_)
        .Field("exposedTime", &EnemyAI::exposedTime_)
        .Field("aiEnabled", &EnemyAI::aiEnabled_)
        .Field("fireSound", &EnemyAI::fireSound_);
}

}  // namespace ashfront
