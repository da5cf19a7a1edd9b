/*
 * Fills a type registry with the game's components, each under a text name equal to its class
 * name. Most are listed here directly, while the shooter and enemy kits add their own to the same
 * registry. The assembly calls this before it builds the host, which takes the filled registry.
 */
#include "app/GameTypes.h"

#include "content/GameData.h"
#include "frontend/GameInventory.h"
#include "frontend/GameQuests.h"
#include "frontend/GameStoryAndLevel.h"
#include "frontend/RowLayout.h"
#include "frontend/StorySelector.h"
#include "kits/enemy/EnemyKitTypes.h"
#include "kits/shooter/ShooterKitTypes.h"
#include "level/CrosshairSpread.h"
#include "level/DamageIndicator.h"
#include "level/EnemyRadar.h"
#include "level/FirstLevelPrompts.h"
#include "level/GameController.h"
#include "level/HitAnalyser.h"
#include "level/HitControler.h"
#include "level/ResultsCountUp.h"
#include "level/ZombieAI.h"
#include "model/ModelRenderer.h"
#include "platform/kits/Animator.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/WholeScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "progress/CreatePlayerPrefab.h"
#include "progress/GameEconomy.h"
#include "progress/GamePlayTime.h"
#include "progress/GameScore.h"
#include "promo/AdsManager.h"
#include "promo/MoreGames.h"
#include "shell/AudioClipFiles.h"
#include "shell/Loading.h"
#include "shell/Menu.h"
#include "shell/MoveUp.h"
#include "shell/RotateThis.h"
#include "shell/Rotation.h"
#include "shell/Splash.h"
#include "shell/UpdateUI.h"

namespace ashfront {

// Code that calls AddComponent with a class does not depend on this list: the steady-frame
// benchmark builds its busy scene over an empty registry. What needs an entry is a lookup by name,
// so a new component that is to be found by its name has to be added here.
void RegisterGameTypes(TypeRegistry& types) {
    // The UI toolkit.
    types.Register<RectTransform>("RectTransform");
    types.Register<PortraitRect>("PortraitRect");
    types.Register<WholeScreen>("WholeScreen");
    types.Register<Canvas>("Canvas");
    types.Register<Image>("Image");
    types.Register<Label>("Label");
    types.Register<Button>("Button");
    types.Register<Slider>("Slider");
    // Animator and ModelRenderer come from outside the UI folder, though they stand in this group.
    types.Register<Animator>("Animator");
    types.Register<ModelRenderer>("ModelRenderer");

    // Saved progress and economy.
    types.Register<CreatePlayerPrefab>("CreatePlayerPrefab");
    types.Register<GameEconomy>("GameEconomy");
    types.Register<GamePlayTime>("GamePlayTime");
    types.Register<GameScore>("GameScore");

    // The content catalogue.
    types.Register<GameData>("GameData");

    // Level play.
    types.Register<HitAnalyser>("HitAnalyser");
    types.Register<ResultsCountUp>("ResultsCountUp");
    // The text repeats the class's spelling, letter for letter. Changing one name alone would
    // leave data that uses the old text without a match.
    types.Register<HitControler>("HitControler");
    // The autoplay run looks for this component on the level hooks object, and a first level
    // without it ends that run with exit code 1.
    types.Register<GameController>("GameController");
    types.Register<ZombieAI>("ZombieAI");
    types.Register<EnemyRadar>("EnemyRadar");
    types.Register<FirstLevelPrompts>("FirstLevelPrompts");
    types.Register<DamageIndicator>("DamageIndicator");
    types.Register<CrosshairSpread>("CrosshairSpread");

    // Campaign front end.
    types.Register<GameStoryAndLevel>("GameStoryAndLevel");
    types.Register<GameInventory>("GameInventory");
    types.Register<GameQuests>("GameQuests");
    types.Register<StorySelector>("StorySelector");
    types.Register<RowLayout>("RowLayout");

    // Menu shell, scenes, settings and audio.
    types.Register<AudioClipFiles>("AudioClipFiles");
    // The first scene is also called "Splash", but that name goes to the host's Start as a scene,
    // while this one names a component type. Renaming either does not rename the other.
    types.Register<Splash>("Splash");
    types.Register<Loading>("Loading");
    types.Register<Menu>("Menu");
    types.Register<UpdateUI>("UpdateUI");
    types.Register<MoveUp>("MoveUp");
    types.Register<Rotation>("Rotation");
    types.Register<RotateThis>("RotateThis");

    // The gameplay kits.
    RegisterShooterKitTypes(types);
    RegisterEnemyKitTypes(types);

    // Advertising and cross-promotion.
    types.Register<AdsManager>("AdsManager");
    types.Register<MoreGames>("MoreGames");
}

}  // namespace ashfront
