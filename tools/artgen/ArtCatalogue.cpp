/*
 * Builds two lists of pictures, the game's art and the browser page's icons, each entry pairing a
 * file name and size with a closure that paints it. Nothing is painted while the lists are built:
 * whoever walks a list supplies the raster and calls the closure later. The closures therefore
 * hold copies of what they need, and make their painter afresh on the raster they are given.
 * Landscapes also take a seed hashed from the picture's name, so a renamed scene is seeded anew.
 * Small helpers wrap each kind of painter, and pictures that fit none of them are written out in
 * full.
 */
#include "ArtCatalogue.h"

#include <cstdint>
#include <string_view>
#include <tuple>

#include "AppIconPainter.h"
#include "EmblemPainter.h"
#include "HudPainter.h"
#include "IconPainter.h"
#include "LandscapePainter.h"
#include "UiPainter.h"
#include "WeaponPainter.h"

namespace ashfront::artgen {

namespace {

// Where a story is fought: its light and its weather.
struct Theatre {
    // Copied whole into each Landscape; a story card's frame also takes its accent colour from
    // here.
    Palette palette;
    bool snow = false;
};

// Each story has a light of its own: a grey harbour dawn, a refinery burning red, a cold north.
const Theatre kAshfall{{Rgba::Bytes(46, 52, 66), Rgba::Bytes(206, 136, 88), Rgba::Bytes(255, 190, 120),
                        Rgba::Bytes(104, 96, 100), Rgba::Bytes(36, 34, 38), Rgba::Bytes(255, 176, 84),
                        Rgba::Bytes(70, 84, 98)}};
const Theatre kCinderLine{{Rgba::Bytes(36, 18, 20), Rgba::Bytes(190, 70, 40), Rgba::Bytes(255, 130, 60),
                           Rgba::Bytes(92, 48, 42), Rgba::Bytes(26, 18, 18), Rgba::Bytes(255, 120, 40),
                           Rgba::Bytes(60, 40, 40)}};
// The only theatre that sets the snow flag; the other two keep the default of false.
const Theatre kIronTide{{Rgba::Bytes(28, 38, 56), Rgba::Bytes(150, 170, 192), Rgba::Bytes(220, 235, 255),
                         Rgba::Bytes(84, 96, 114), Rgba::Bytes(24, 28, 36), Rgba::Bytes(255, 80, 70),
                         Rgba::Bytes(58, 78, 98)},
                        true};

// Orange marks the main panels and buttons, steel the secondary button and the gun stand, red the
// health bar and green the progress bar.
constexpr Rgba kOrange = Rgba::Bytes(232, 132, 44);
constexpr Rgba kSteel = Rgba::Bytes(92, 100, 112);
constexpr Rgba kGreen = Rgba::Bytes(84, 176, 84);
constexpr Rgba kRed = Rgba::Bytes(214, 58, 52);

// The same name always gives the same shapes, so regenerating changes no file.
std::uint32_t SeedOf(std::string_view name) {
    // This is 32-bit FNV-1a: each byte is mixed in by exclusive or, then the product wraps modulo
    // 2^32. For "a", 2166136261 ^ 97 times 16777619 wraps to 3826002220. An empty name gives the
    // starting value.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // make the seed of a non-ASCII name depend on the platform.
    for (char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

ArtPiece Scene(std::string name, int width, int height, Landscape scene) {
    // The name is copied, not moved, because the fields are initialised from left to right: a move
    // into the first would leave SeedOf a moved-from string to hash. The seed is worked out here
    // and stored, so the closure needs no name.
    return {name, width, height, [scene, seed = SeedOf(name)](Raster& raster) { LandscapePainter(raster, seed).Paint(scene); }};
}

ArtPiece StoryCard(std::string name, Landscape scene, bool comingSoon) {
    // The name is copied for the same reason as in Scene. Painting order is stacking order: the
    // landscape first, then the tape if the story is not out yet, and the frame last, over both.
    return {name, 360, 200, [scene, comingSoon, seed = SeedOf(name)](Raster& raster) {
                LandscapePainter(raster, seed).Paint(scene);
                UiPainter ui(raster);
                if (comingSoon) ui.ComingSoonTape();
                ui.StoryCardFrame(scene.palette.accent);
            }};
}

ArtPiece Weapon(std::string name, Gun gun) {
    // Nothing reads the name after this, so it can be moved; the gun is captured by value, since
    // the parameter is gone by the time the picture is painted.
    return {std::move(name), 256, 128, [gun](Raster& raster) { WeaponPainter(raster).Paint(gun); }};
}

ArtPiece Icon(std::string name, std::function<void(IconPainter&)> paint) {
    // The drawing step is copied into the closure, while the painter lives only for one call. The
    // icon can thus be painted again, or on another raster, with no state carried over.
    return {std::move(name), 64, 64, [paint](Raster& raster) {
                IconPainter icons(raster);
                paint(icons);
            }};
}

ArtPiece Emblem(std::string name, int size, std::function<void(EmblemPainter&)> paint) {
    // One size serves for both sides because the painter lays its props out on a square grid.
    return {std::move(name), size, size, [paint](Raster& raster) {
                EmblemPainter emblem(raster);
                paint(emblem);
            }};
}

ArtPiece Hud(std::string name, int size, std::function<void(HudPainter&)> paint) {
    // Square only: HudPainter takes its scale from the width alone. A mark of another shape has to
    // be listed without this helper, as the damage arc is.
    return {std::move(name), size, size, [paint](Raster& raster) {
                HudPainter hud(raster);
                paint(hud);
            }};
}

ArtPiece Ui(std::string name, int width, int height, std::function<void(UiPainter&)> paint) {
    return {std::move(name), width, height, [paint](Raster& raster) {
                UiPainter ui(raster);
                paint(ui);
            }};
}

Landscape Level(const Theatre& theatre, Landmark landmark, float sunX, float sunY, int smoke) {
    // Only the palette and the snow come from the theatre, so levels of one story share their
    // light and weather but place their own landmark, sun and smoke. The values follow the order
    // of Landscape's fields.
    return {theatre.palette, landmark, sunX, sunY, smoke, theatre.snow};
}

}  // namespace

std::vector<ArtPiece> BuildArtCatalogue() {
    std::vector<ArtPiece> art;

    art.push_back(StoryCard("stories/ashfall.png", Level(kAshfall, Landmark::Lighthouse, 0.25f, 0.45f, 2), false));
    art.push_back(StoryCard("stories/cinder_line.png", Level(kCinderLine, Landmark::FlareStack, 0.2f, 0.55f, 3), false));
    // The one card with the coming-soon tape. Its levels are listed below all the same, so their
    // pictures are made too.
    art.push_back(StoryCard("stories/iron_tide.png", Level(kIronTide, Landmark::Citadel, 0.3f, 0.3f, 1), true));

    // The theatre is a reference to one of the constants above, which spares a palette copy in
    // each row. Scene captures the finished Landscape by value, so no closure points back into
    // this local table.
    const struct {
        const char* name;
        const Theatre& theatre;
        Landmark landmark;
        float sunX, sunY;
        int smoke;
    } levels[] = {
        {"grey_beach", kAshfall, Landmark::Beach, 0.2f, 0.58f, 1},
        {"fish_market", kAshfall, Landmark::Rooftops, 0.75f, 0.5f, 2},
        {"crane_yard", kAshfall, Landmark::Cranes, 0.4f, 0.45f, 2},
        {"warehouse_row", kAshfall, Landmark::Warehouses, 0.65f, 0.4f, 3},
        {"lighthouse_point", kAshfall, Landmark::Lighthouse, 0.3f, 0.35f, 2},
        {"scorched_trenches", kCinderLine, Landmark::Trenches, 0.7f, 0.6f, 3},
        {"pipeline_bridge", kCinderLine, Landmark::Pipeline, 0.5f, 0.5f, 2},
        {"refinery_gate", kCinderLine, Landmark::Gate, 0.8f, 0.55f, 2},
        {"cracking_towers", kCinderLine, Landmark::Towers, 0.35f, 0.45f, 3},
        {"flare_stack", kCinderLine, Landmark::FlareStack, 0.2f, 0.6f, 4},
        {"frozen_pier", kIronTide, Landmark::Pier, 0.8f, 0.3f, 1},
        {"rail_yard", kIronTide, Landmark::RailYard, 0.2f, 0.35f, 2},
        {"dam_road", kIronTide, Landmark::Dam, 0.5f, 0.25f, 1},
        {"signal_hill", kIronTide, Landmark::Masts, 0.75f, 0.4f, 1},
        {"citadel", kIronTide, Landmark::Citadel, 0.3f, 0.3f, 2},
    };
    // A row's name becomes its path: "dam_road" gives "levels/dam_road.png", and that whole path,
    // folder and ending included, is what gets hashed for the seed.
    for (const auto& level : levels)
        art.push_back(Scene(std::string("levels/") + level.name + ".png", 640, 360,
                            Level(level.theatre, level.landmark, level.sunX, level.sunY, level.smoke)));

    art.push_back(Weapon("weapons/carbine.png", {GunShape::Carbine, Rgba::Bytes(150, 126, 88)}));
    art.push_back(Weapon("weapons/pistol.png", {GunShape::Pistol, Rgba::Bytes(44, 46, 50)}));
    art.push_back(Weapon("weapons/smg.png", {GunShape::Smg, Rgba::Bytes(86, 94, 62)}));
    art.push_back(Weapon("weapons/shotgun.png", {GunShape::Shotgun, Rgba::Bytes(122, 78, 44)}));
    art.push_back(Weapon("weapons/revolver.png", {GunShape::Revolver, Rgba::Bytes(108, 62, 36), true}));
    art.push_back(Weapon("weapons/assault_rifle.png", {GunShape::AssaultRifle, Rgba::Bytes(52, 54, 58)}));
    art.push_back(Weapon("weapons/marksman_rifle.png", {GunShape::Marksman, Rgba::Bytes(92, 100, 66), true}));
    art.push_back(Weapon("weapons/sniper_rifle.png", {GunShape::Sniper, Rgba::Bytes(140, 118, 80), true}));
    art.push_back(Weapon("weapons/machine_gun.png", {GunShape::MachineGun, Rgba::Bytes(78, 84, 56)}));
    art.push_back(Weapon("weapons/machine_pistol.png", {GunShape::MachinePistol, Rgba::Bytes(60, 62, 68), true}));

    art.push_back(Icon("currency/cash.png", [](IconPainter& icon) { icon.Cash(); }));
    // The currency medal is blue and the reward medal below is red; the shape comes from the same
    // method.
    art.push_back(Icon("currency/medal.png", [](IconPainter& icon) { icon.Medal(Rgba::Bytes(40, 90, 170)); }));
    art.push_back(Icon("currency/star.png", [](IconPainter& icon) { icon.Star(); }));
    art.push_back(Icon("rewards/medal.png", [](IconPainter& icon) { icon.Medal(Rgba::Bytes(180, 40, 44)); }));
    art.push_back(Icon("rewards/grenade.png", [](IconPainter& icon) { icon.Grenade(); }));
    art.push_back(Icon("rewards/health.png", [](IconPainter& icon) { icon.Health(); }));
    art.push_back(Icon("ui/lock.png", [](IconPainter& icon) { icon.Lock(); }));
    art.push_back(Icon("ui/level_open.png", [](IconPainter& icon) { icon.Open(); }));
    art.push_back(Icon("ui/selected.png", [](IconPainter& icon) { icon.Selected(); }));
    art.push_back(Icon("ui/badge.png", [](IconPainter& icon) { icon.Badge(); }));

    art.push_back(Emblem("ui/unit_badge.png", 160, [](EmblemPainter& emblem) { emblem.UnitBadge(); }));
    art.push_back(Emblem("ui/compass.png", 112, [](EmblemPainter& emblem) { emblem.Compass(); }));

    art.push_back(Hud("ui/crosshair.png", 64, [](HudPainter& hud) { hud.Crosshair(); }));
    art.push_back(Hud("ui/crosshair_tick.png", 64, [](HudPainter& hud) { hud.CrosshairTick(); }));
    // Written out because the arc is four times as wide as it is high, and the Hud helper makes
    // squares only.
    art.push_back({"ui/damage_arc.png", 256, 64, [](Raster& raster) {
                       HudPainter hud(raster);
                       hud.DamageArc();
                   }});
    art.push_back(Hud("ui/hurt_edges.png", 256, [](HudPainter& hud) { hud.HurtEdges(); }));
    art.push_back(Hud("ui/hit_marker.png", 64, [](HudPainter& hud) { hud.HitMarker(); }));
    art.push_back(Hud("ui/enemy_marker.png", 64, [](HudPainter& hud) { hud.EnemyMarker(); }));
    art.push_back(Hud("ui/radar.png", 128, [](HudPainter& hud) { hud.Radar(); }));
    // Far larger than the other marks, which are at most 256 pixels wide.
    art.push_back(Hud("ui/scope.png", 1024, [](HudPainter& hud) { hud.Scope(); }));

    art.push_back(Ui("ui/panel.png", 512, 320, [](UiPainter& ui) { ui.Panel(kOrange); }));
    art.push_back(Ui("ui/button.png", 256, 80, [](UiPainter& ui) { ui.Button(kOrange); }));
    art.push_back(Ui("ui/button_secondary.png", 256, 80, [](UiPainter& ui) { ui.Button(kSteel); }));
    art.push_back(Ui("ui/button_round.png", 96, 96, [](UiPainter& ui) { ui.RoundButton(kOrange); }));
    art.push_back(Ui("ui/more_games.png", 128, 128, [](UiPainter& ui) { ui.MoreGamesTile(kOrange); }));
    // Each orientation is painted at its own size rather than cropped from the other, and as the
    // names differ, so do the seeds of their landscapes.
    for (const auto& [name, width, height] : {std::tuple{"ui/promotion_landscape.png", 1024, 500},
                                              std::tuple{"ui/promotion_portrait.png", 500, 1024}}) {
        // The closure takes its own std::string, so it depends on nothing of the loop once the
        // list is returned.
        art.push_back({name, width, height, [name = std::string(name)](Raster& raster) {
                           LandscapePainter(raster, SeedOf(name)).Paint(Level(kCinderLine, Landmark::FlareStack, 0.5f, 0.4f, 2));
                           UiPainter ui(raster);
                           // Dims the landscape before the feature is painted, so the feature
                           // itself keeps its full brightness.
                           ui.Dim(0.3f);
                           ui.PublisherFeature(kOrange);
                       }});
    }
    // The same panel as the menu's, in steel and at a smaller size.
    art.push_back(Ui("ui/gun_stand.png", 360, 160, [](UiPainter& ui) { ui.Panel(kSteel); }));
    art.push_back(Ui("ui/bar_back.png", 256, 24, [](UiPainter& ui) { ui.BarBack(); }));
    // The fills share the size of the bar's back, 256 x 24, so that they line up when laid over
    // it.
    art.push_back(Ui("ui/bar_fill.png", 256, 24, [](UiPainter& ui) { ui.BarFill(kOrange); }));
    art.push_back(Ui("ui/health_fill.png", 256, 24, [](UiPainter& ui) { ui.BarFill(kRed); }));
    art.push_back(Ui("ui/progress_fill.png", 256, 24, [](UiPainter& ui) { ui.BarFill(kGreen); }));
    // Not a Scene, since it must be dimmed after painting. The seed's name is written out a second
    // time: changing that string changes the seed, whatever the file is called.
    art.push_back({"ui/menu_background.png", 1280, 720, [](Raster& raster) {
                       LandscapePainter(raster, SeedOf("ui/menu_background.png"))
                           .Paint(Level(kAshfall, Landmark::Cranes, 0.7f, 0.42f, 3));
                       UiPainter(raster).Dim(0.4f);
                   }});
    return art;
}

std::vector<ArtPiece> BuildPageIconCatalogue() {
    std::vector<ArtPiece> icons;
    // The helper refers to the local list and is used only within this function; the closure it
    // stores captures just the shape, by value, and so may outlive the call.
    const auto add = [&icons](std::string name, int size, AppIconPainter::Shape shape) {
        icons.push_back({std::move(name), size, size, [shape](Raster& raster) { AppIconPainter(raster, shape).Paint(); }});
    };
    // Makes four files, a tile and a maskable icon at each size, such as "icon-192.png" and
    // "icon-maskable-192.png".
    for (int size : {192, 512}) {
        add("icon-" + std::to_string(size) + ".png", size, AppIconPainter::Shape::Tile);
        add("icon-maskable-" + std::to_string(size) + ".png", size, AppIconPainter::Shape::Maskable);
    }
    // iOS rounds the apple-touch icon's corners itself and shows any transparency as black.
    add("apple-touch-icon.png", 180, AppIconPainter::Shape::Maskable);
    // At 32 pixels one unit of the painter's 64 grid is half a pixel, so this is where fine detail
    // is lost first.
    add("favicon.png", 32, AppIconPainter::Shape::Tile);
    return icons;
}

}  // namespace ashfront::artgen
