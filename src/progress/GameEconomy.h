#pragma once

#include <cstdint>
#include <string_view>

#include "platform/objects/Behaviour.h"
#include "platform/objects/SingleInstance.h"
#include "platform/reflection/TypeBuilder.h"
#include "progress/BalancesChanged.h"
#include "progress/StaticKey.h"

namespace ashfront {

// The one place that changes the player's balances. It keeps nothing in memory: every
// operation reads the stored balance, computes and writes it back at once. Sums saturate at
// the 32-bit limits, so no payment or purchase can flip a balance's sign. Each write is told to
// balancesChanged(), which the menu's screens watch to repaint what they show.
class GameEconomy : public Behaviour, public SingleInstance<GameEconomy> {
public:
    static constexpr std::int32_t kStarCap = 105;

    void Awake() override { ClaimLongLivedInstance(*this); }

    void AddCash(int c) { Add(StaticKey::Cash, c); }
    void SubtractCash(int c) { Subtract(StaticKey::Cash, c); }
    bool CheckRequiredCash(int c) const { return Has(StaticKey::Cash, c); }
    void AddMedal(int m) { Add(StaticKey::Medal, m); }
    void SubtractMedal(int m) { Subtract(StaticKey::Medal, m); }
    bool CheckRequiredMedal(int m) const { return Has(StaticKey::Medal, m); }
    // Only when the new total stays within the cap; otherwise nothing changes.
    void AddStar(int s);
    void SubtractStar(int s) { Subtract(StaticKey::Star, s); }
    bool CheckRequiredStar(int s) const { return Has(StaticKey::Star, s); }
    void AddGrenade(int g) { Add(StaticKey::Grenade, g); }
    void SubtractGrenade(int g) { Subtract(StaticKey::Grenade, g); }
    bool CheckRequiredGrenade(int g) const { return Has(StaticKey::Grenade, g); }
    void AddArmor(int a) { Add(StaticKey::Armor, a); }
    void SubtractArmor(int a) { Subtract(StaticKey::Armor, a); }
    bool CheckRequiredArmor(int a) const { return Has(StaticKey::Armor, a); }
    void AddHealthPack(int h) { Add(StaticKey::HealthPack, h); }
    void SubtractHealthPack(int h) { Subtract(StaticKey::HealthPack, h); }
    bool CheckRequiredHealthPack(int h) const { return Has(StaticKey::HealthPack, h); }

    BalancesChanged& balancesChanged() { return balancesChanged_; }

    static void Reflect(TypeBuilder<GameEconomy>&) {}

private:
    std::int32_t Balance(std::string_view key) const;
    void Add(std::string_view key, std::int32_t amount);
    void Subtract(std::string_view key, std::int32_t amount);
    bool Has(std::string_view key, std::int32_t amount) const { return Balance(key) >= amount; }

    BalancesChanged balancesChanged_;
};

}  // namespace ashfront
