/*
 * Tells the engine about this game before its scenes are used. registerAll() names the layers,
 * orders and registers the component classes, adds an asset kind, loads the web addresses and
 * registers the scenes, in that order. actionNames() and offerScriptCommands() are separate entry
 * points that registerAll() does not call.
 */
#include "game/tools/PlayerTeleport.h"
#include "game/GameSetup.h"

#include "engine/Engine.h"
#include "engine/EngineClasses.h"
#include "engine/core/Layers.h"
#include "engine/input/LocomotionProvider.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/BigMutantCheackBox.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyWeaponAttack1.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/AlertStateBehaviour.h"
#include "game/enemies/ai/AttackStateBehaviour.h"
#include "game/enemies/ai/AudioScriptable.h"
#include "game/enemies/ai/HitReactionBehaviour.h"
#include "game/enemies/ai/NormalStateBehaviour.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/ai/VigilAIDistanceCulling.h"
#include "game/enemies/ai/VigilAIEnemyManager.h"
#include "game/enemies/ai/VigilAIRagdollData.h"
#include "game/enemies/ai/VigilAISpareState.h"
#include "game/framework/BackGround.h"
#include "game/enemies/spawning/RoomSet.h"
#include "game/enemies/spawning/SPAWN.h"
#include "game/enemies/spawning/SpawnCube.h"
#include "game/enemies/spawning/SpawnFallMonster.h"
#include "game/enemies/spawning/SpawnMgr.h"
#include "game/enemies/spawning/SpawnNumberMgr.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/GameManager.h"
#include "game/framework/ItemManager.h"
#include "game/framework/Medicine.h"
#include "game/framework/Melee.h"
#include "game/framework/MonoController.h"
#include "game/framework/SoundManager.h"
#include "game/framework/UseItem.h"
#include "game/player/CheackForwor.h"
#include "game/player/CheackPlayTall.h"
#include "game/player/CheckTallBox.h"
#include "game/player/PlayerPiontData.h"
#include "game/player/PlayerStatus.h"
#include "game/player/StepContorl.h"
#include "game/player/bodyInit.h"
#include "game/player/handBone.h"
#include "game/player/InputT2.h"
#include "game/player/LHandLocation.h"
#include "game/player/Ammo.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/ClipSupply.h"
#include "game/player/weapons/Cure.h"
#include "game/player/weapons/GetGun.h"
#include "game/player/weapons/Gun.h"
#include "game/player/weapons/ReloadAmmo.h"
#include "game/player/weapons/UnlockWeaponPror.h"
#include "game/player/weapons/WeaponLock.h"
#include "game/player/weapons/WeaponProperty.h"
#include "game/player/weapons/FlameStar.h"
#include "game/player/weapons/HitAudio.h"
#include "game/player/weapons/MissileMove.h"
#include "game/player/weapons/SurfaceLightning.h"
#include "game/player/weapons/Taster.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/Arrow.h"
#include "game/ui/DisableCamerProcessing.h"
#include "game/ui/MapPanel.h"
#include "game/ui/MiniMapPanel.h"
#include "game/ui/MiniMapPos.h"
#include "game/ui/PlayerUIBack.h"
#include "game/ui/WeaponClipUI.h"
#include "game/ui/WeaponGet.h"
#include "game/level/CheackPlayerEntryDocRoom.h"
#include "game/level/Dark.h"
#include "game/level/DocDoor.h"
#include "game/level/DocRoom.h"
#include "game/level/CylinderGlassDown.h"
#include "game/level/Doctor.h"
#include "game/level/DoorContro.h"
#include "game/level/Enter.h"
#include "game/level/LIFT.h"
#include "game/level/Locker.h"
#include "game/level/Main.h"
#include "game/level/PassWorld.h"
#include "game/level/VideoCaptions.h"
#include "game/level/SetGlobalVolume.h"
#include "game/player/weapons/PistolState.h"
#include "game/player/weapons/ReLoadAmmunExit.h"
#include "game/ui/FunctionPanelUI.h"
#include "game/ui/HELPpanelUI.h"
#include "game/ui/SecretPanelUI.h"
#include "game/ui/TapwellControlsCanvasPanel.h"
#include "game/ui/language/HELPLanguageUI.h"
#include "game/ui/language/CheackMolde.h"
#include "game/ui/language/EasyPanelTips.h"
#include "game/ui/language/GameOverLanguagePanel.h"
#include "game/ui/language/HPUIPanel.h"
#include "game/ui/language/HelpPanel.h"
#include "game/ui/language/LogoPanel.h"
#include "game/ui/language/MapChangeLanguage.h"
#include "game/ui/language/MapUIChange.h"
#include "game/ui/language/NotPointPanel.h"
#include "game/ui/language/PassPanel.h"
#include "game/ui/language/PropChangeLanguage.h"
#include "game/ui/language/QualityLanguagePanel.h"
#include "game/ui/language/ReseartPanel.h"
#include "game/ui/language/ResetPanel.h"
#include "game/ui/language/SecretPanel.h"
#include "game/ui/language/SettingPanelLanguage.h"
#include "game/ui/language/SettingPanelLanguageUI.h"
#include "game/ui/language/StafferNamePanel.h"
#include "game/ui/language/UnLockerPanel.h"
#include "game/ui/language/SecretPanelLangueUI.h"
#include "game/ui/CheakPropUI.h"
#include "game/ui/ExpUI.h"
#include "game/ui/GetEXP.h"
#include "game/ui/GetPoint.h"
#include "game/ui/MedicineGet.h"
#include "game/ui/MedicineUI.h"
#include "game/ui/S_UINumberGet.h"
#include "game/ui/UIEventBase.h"
#include "game/ui/UINumberGet.h"
#include "game/ui/UiFunc.h"
#include "game/ui/UnLockerTipsPanel.h"
#include "game/ui/WeaponNumCheack.h"
#include "game/ui/WeaponUI.h"
#include "game/ui/language/HintInfoPanel.h"
#include "game/level/Staffer.h"
#include "game/level/Trigger.h"
#include "engine/data/Data.h"
#include "game/level/GameScenes.h"
#include "game/level/MainScene.h"

namespace {

// Ties layer numbers to names. The numbers have gaps, and a layer not listed, such as 3 or 6, gets
// no name here. Changing a number or a name must be matched wherever the other code looks up that
// layer.
void nameLayers() {
    engine::Layers::setName(2, "Ignore Raycast");
    engine::Layers::setName(5, "UI");
    engine::Layers::setName(8, "Player");
    engine::Layers::setName(9, "Level");
    engine::Layers::setName(10, "Enemy");
    engine::Layers::setName(11, "POST");
    engine::Layers::setName(12, "Cover");
    engine::Layers::setName(13, "LinkPoint");
    engine::Layers::setName(14, "Weapon");
}

// The classes whose callbacks must run before the others', lowest first. The inventory manager
// must be created (and so erase a fresh install's store) before the game manager writes the
// difficulty default; the player controller must have started before anything copies it.
void setExecutionOrder() {
    // Priorities are keyed by a string, so the compiler won't notice when a class is renamed;
    // change the string here along with it. The steps of ten leave room to put a class in between,
    // for example at -15 to run after ItemManager and before GameManager.
    engine::ClassRegistry& registry = engine::ClassRegistry::instance();
    registry.setPriority("InputT2", -30);
    registry.setPriority("ItemManager", -20);
    registry.setPriority("GameManager", -10);
}

void registerClasses() {
    // The engine's own classes go in first, followed by the game's.
    engine::registerEngineClasses();
    // Each call is made for its effect, and its result is dropped. A class is given as a type, so
    // its header has to be included above. When adding a component class to the game, add both the
    // include and a line here; this function does not discover classes by itself.
    engine::classOf<Ammo>();
    engine::classOf<AudioManager>();
    engine::classOf<BackGround>();
    engine::classOf<BigMutantCheackBox>();
    engine::classOf<ChangeLanugue>();
    engine::classOf<CheackEnemyNumber>();
    engine::classOf<CheackForwor>();
    engine::classOf<CheackPlayTall>();
    engine::classOf<CheackPlayerEntryDocRoom>();
    engine::classOf<CheakPropUI>();
    engine::classOf<CheckTallBox>();
    engine::classOf<Dark>();
    engine::classOf<DoorContro>();
    engine::classOf<DocDoor>();
    engine::classOf<DocRoom>();
    engine::classOf<CylinderGlassDown>();
    engine::classOf<Doctor>();
    engine::classOf<Enemy>();
    engine::classOf<EnemyWeaponAttack1>();
    engine::classOf<Enter>();
    engine::classOf<ExpUI>();
    engine::classOf<FlameStar>();
    engine::classOf<FunctionPanelUI>();
    engine::classOf<GameManager>();
    engine::classOf<GetEXP>();
    engine::classOf<GetPoint>();
    engine::classOf<HintInfoPanel>();
    engine::classOf<HELPLanguageUI>();
    engine::classOf<HELPpanelUI>();
    engine::classOf<HitAudio>();
    engine::classOf<HPController>();
    engine::classOf<InputT2>();
    // Item has no header of its own name in the list above and arrives through one of the others,
    // so take care when removing an include that looks unneeded.
    engine::classOf<Item>();
    engine::classOf<LHandLocation>();
    engine::classOf<LIFT>();
    engine::classOf<Locker>();
    engine::classOf<ItemManager>();
    engine::classOf<Main>();
    engine::classOf<MainScene>();
    engine::classOf<MapPanel>();
    engine::classOf<Medicine>();
    engine::classOf<MedicineGet>();
    engine::classOf<MedicineUI>();
    engine::classOf<Melee>();
    engine::classOf<MissileMove>();
    engine::classOf<MonoController>();
    // Several of the AI classes live in the VigilAISpace namespace and must be qualified here, as
    // this code has no using declaration for them.
    engine::classOf<VigilAISpace::AlertStateBehaviour>();
    engine::classOf<VigilAISpace::AttackStateBehaviour>();
    engine::classOf<PassWorld>();
    engine::classOf<VigilAISpace::HitReactionBehaviour>();
    engine::classOf<VigilAISpace::NormalStateBehaviour>();
    engine::classOf<PistolState>();
    engine::classOf<PlayerUIBack>();
    engine::classOf<ReLoadAmmunExit>();
    engine::classOf<S_UINumberGet>();
    engine::classOf<CheackMolde>();
    engine::classOf<EasyPanelTips>();
    engine::classOf<GameOverLanguagePanel>();
    engine::classOf<HPUIPanel>();
    engine::classOf<HelpPanel>();
    engine::classOf<LogoPanel>();
    engine::classOf<MapChangeLanguage>();
    engine::classOf<MapUIChange>();
    engine::classOf<NotPointPanel>();
    engine::classOf<PassPanel>();
    engine::classOf<PropChangeLanguage>();
    engine::classOf<QualityLanguagePanel>();
    engine::classOf<ReseartPanel>();
    engine::classOf<ResetPanel>();
    // SecretPanel, SecretPanelLangueUI and SecretPanelUI are three different types, each needing
    // its line; the same goes for SettingPanelLanguage and SettingPanelLanguageUI. Compare whole
    // names before taking one for a duplicate.
    engine::classOf<SecretPanel>();
    engine::classOf<SettingPanelLanguage>();
    engine::classOf<SettingPanelLanguageUI>();
    engine::classOf<StafferNamePanel>();
    engine::classOf<UnLockerPanel>();
    engine::classOf<SecretPanelLangueUI>();
    engine::classOf<SecretPanelUI>();
    engine::classOf<SetGlobalVolume>();
    engine::classOf<SoundManager>();
    engine::classOf<SurfaceLightning>();
    engine::classOf<TapwellControlsCanvasPanel>();
    engine::classOf<Taster>();
    engine::classOf<Staffer>();
    engine::classOf<Trigger>();
    engine::classOf<UIEventBase>();
    engine::classOf<UiFunc>();
    // Not the same class as S_UINumberGet, which is registered further up.
    engine::classOf<UINumberGet>();
    engine::classOf<UnLockerTipsPanel>();
    engine::classOf<UseItem>();
    engine::classOf<VideoCaptions>();
    // Written without the namespace, unlike the related classes on the next lines.
    engine::classOf<VigilAI>();
    engine::classOf<VigilAISpace::VigilAIDistanceCulling>();
    engine::classOf<VigilAISpace::VigilAIEnemyManager>();
    engine::classOf<VigilAISpace::VigilAIRagdollData>();
    engine::classOf<VigilAISpace::VigilAISpareState>();
    engine::classOf<WeaponClipUI>();
    engine::classOf<Weapon>();
    engine::classOf<WeaponAttack>();
    engine::classOf<WeaponGet>();
    engine::classOf<WeaponNumCheack>();
    engine::classOf<WeaponUI>();
    engine::classOf<SpawnNumberMgr>();
    engine::classOf<SpawnMgr>();
    engine::classOf<SpawnFallMonster>();
    engine::classOf<SpawnCube>();
    engine::classOf<SPAWN>();
    engine::classOf<RoomSet>();
    engine::classOf<StepContorl>();
    engine::classOf<PlayerStatus>();
    engine::classOf<PlayerPiontData>();
    engine::classOf<handBone>();
    engine::classOf<bodyInit>();
    engine::classOf<MiniMapPos>();
    engine::classOf<MiniMapPanel>();
    engine::classOf<DisableCamerProcessing>();
    engine::classOf<Arrow>();
    engine::classOf<ClipSupply>();
    engine::classOf<Cure>();
    engine::classOf<GetGun>();
    engine::classOf<Gun>();
    // ReloadAmmo and ReLoadAmmunExit, registered earlier, are separate classes whose names also
    // differ in the case of one letter.
    engine::classOf<ReloadAmmo>();
    engine::classOf<UnlockWeaponPror>();
    engine::classOf<WeaponLock>();
    engine::classOf<WeaponProperty>();
}

// The addresses the game may open, by setting name; nothing else is ever opened.
void loadWebAddresses() {
    // The record is optional. When it is absent, the device's address table is left as it was and
    // no error is raised here.
    const std::optional<nlohmann::json> settings = engine::records().load("webAddresses");
    // Assigns a table built from the whole record, so addresses are not merged one by one with
    // those set before.
    if (settings) engine::device().webAddresses() = engine::WebAddressTable::fromSettings(*settings);
}

}  // namespace

std::vector<std::string> GameSetup::actionNames() {
    // Both objects are made just to read the action names their classes start with, so those names
    // are written down in one place. They are locals, not the components of a scene, so names
    // changed on a scene's own instance don't show up here. Both classes must stay
    // default-constructible for this.
    const InputT2 player;
    const engine::LocomotionProvider locomotion;
    std::vector<std::string> names = player.actionNames();
    // The movement action and then the turning action follow the player's own. Nothing removes
    // duplicates, so a name that is also among the player's would appear twice.
    names.push_back(locomotion.moveAction);
    names.push_back(locomotion.turnAction);
    return names;
}

void GameSetup::registerAll() {
    nameLayers();
    // Runs ahead of registerClasses(), so the priorities are already in the registry when this
    // code registers the classes they name.
    setExecutionOrder();
    registerClasses();
    // Pairs a file extension with the function that loads such a file. The function is handed over
    // here, not called, and both come from AudioScriptable, so a change of extension is made in
    // that class.
    engine::addAssetKind(VigilAISpace::AudioScriptable::kExtension, VigilAISpace::AudioScriptable::fromFile);
    // Goes through the engine's records and device, which must therefore be usable by the time
    // registerAll() is called.
    loadWebAddresses();
    // Comes last, so that the layers, classes, asset kind and addresses are all in place before
    // the scenes are registered.
    GameScenes::registerAll();
}

// Kept apart from registerAll(), so a program that wants the teleport command in its scripts has
// to call this as well.
void GameSetup::offerScriptCommands() { PlayerTeleport::offerToScripts(); }
