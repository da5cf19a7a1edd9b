#include "render/GunModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/kits/Weapon.h"

namespace ashfront {
namespace {

// A weapon that is only its figures.
class Figures final : public Weapon {
public:
    Figures(int magazine, float damage, float range, float zoom)
        : magazine_(magazine), damage_(damage), range_(range), zoom_(zoom) {}

    bool haveWeapon() const override { return true; }
    void SetHaveWeapon(bool) override {}
    int ammo() const override { return 0; }
    void SetAmmo(int) override {}
    // Equal to magazineSize, so the magazine counts as full.
    int bulletsInMagazine() const override { return magazine_; }
    void SetBulletsInMagazine(int) override {}
    int magazineSize() const override { return magazine_; }
    float damage() const override { return damage_; }
    // The same for each case, as is the reload time, so neither can account for a difference
    // between two guns.
    float fireInterval() const override { return 0.2f; }
    float range() const override { return range_; }
    float zoomFieldOfView() const override { return zoom_; }
    void SetZoomFieldOfView(float) override {}
    float reloadTime() const override { return 2.0f; }

private:
    int magazine_;
    float damage_, range_, zoom_;
};

// How far the gun reaches behind its frame's origin: a stock reaches back to the shoulder.
float RearmostPoint(const GunModel& gun) {
    // Larger z is further back. A part centred at 0.2 and 0.3 long ends at 0.35; a gun without
    // parts gives -1.
    float rear = -1.0f;
    for (std::size_t i = 0; i < gun.partCount(); ++i) rear = std::max(rear, gun.part(i).centre.z + gun.part(i).size.z * 0.5f);
    return rear;
}

TEST(GunModelTest, HandgunsAreHeldInTheHandAndLongGunsShouldered) {
    struct Case {
        const char* name;
        Figures figures;
        bool handgun;
    };
    // No single figure splits the two kinds at a threshold: the shotgun's 8 rounds lie between the
    // revolver's 6 and the pistol's 12.
    const Case cases[] = {
        {"pistol", {12, 28, 45, 50}, true},        {"revolver", {6, 55, 55, 45}, true},
        {"machine pistol", {20, 14, 30, 55}, true}, {"carbine", {30, 26, 75, 40}, false},
        {"shotgun", {8, 70, 22, 55}, false},        {"sniper rifle", {5, 140, 200, 15}, false},
    };
    GunModel pistol;
    // The first row must stay a handgun, as the long guns are measured against it.
    pistol.Build(cases[0].figures, false);
    for (const Case& c : cases) {
        GunModel gun;
        gun.Build(c.figures, false);
        if (c.handgun) {
            EXPECT_LT(RearmostPoint(gun), 0.1f) << c.name << " has a stock";
            EXPECT_GT(gun.hold().z, -0.6f) << c.name << " is held as far out as a rifle";
        } else {
            EXPECT_GT(RearmostPoint(gun), 0.3f) << c.name << " has no stock";
            // Ahead is negative z, so the smaller value is held further out.
            EXPECT_LT(gun.hold().z, pistol.hold().z) << c.name;
            EXPECT_LT(pistol.hold().y, gun.hold().y) << "a pistol sits lower in the frame than the " << c.name;
        }
    }
}

}  // namespace
}  // namespace ashfront
