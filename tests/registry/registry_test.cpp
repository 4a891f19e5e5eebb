// Every class that the code registers at start-up must be in the registry of a binary that links
// every library: a registration dropped by the linker fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"

namespace {

const std::vector<std::string> kRegisteredInSource = {
#include "registered_classes.inc"
};

TEST(Registry, EveryClassRegisteredInTheSourceIsInTheRegistry) {
  ASSERT_FALSE(kRegisteredInSource.empty());
  std::vector<std::string> linked = Vyr::Class::RegisteredClassNames();
  for (const std::string& name : kRegisteredInSource)
    EXPECT_TRUE(std::find(linked.begin(), linked.end(), name) != linked.end()) << name;
}

// Classes renamed to mend a misspelling, or to give one thing one name, keep their former names:
// stored files and content built before the rename name them so.
TEST(Registry, FormerNamesOfRenamedClassesFindTheClass) {
  const std::pair<const char*, const char*> renamed[] = {
      {"DskActionFXAvalange", "DskActionFXAvalanche"},
      {"DskAvalangeObj", "DskAvalancheObj"},
      {"DskSurpressCardAddInfluence", "DskSuppressCardAddInfluence"},
      {"DskPlaySpecificCardMultipleAndSurpressCardAddInfluence",
       "DskPlaySpecificCardMultipleAndSuppressCardAddInfluence"},
      {"DskChangeInfleunceCountOnMonstersThresholdKillInfluence",
       "DskChangeInfluenceCountOnMonstersThresholdKillInfluence"},
      {"DskBlockAndDrawOnNonSummondKillInfluence", "DskBlockAndDrawOnNonSummonedKillInfluence"},
      {"EmwLighningObj", "EmwLightningObj"},
      {"EmwAppearEalasticBounceMover", "EmwAppearElasticBounceMover"},
      {"EmwControllMover", "EmwControlMover"},
      {"HierHierachyWidget", "HierHierarchyWidget"},
      {"DskSwistObj", "DskSwooshObj"},
      {"DskActionFXSwist", "DskActionFXSwoosh"},
  };
  const std::vector<std::string> linked = Vyr::Class::RegisteredClassNames();
  for (const auto& [former, current] : renamed) {
    Vyr::Class* cls = Vyr::Class::FindClass(current);
    ASSERT_NE(cls, nullptr) << current;
    EXPECT_EQ(Vyr::Class::FindClass(former), cls) << former;
    EXPECT_EQ(std::find(linked.begin(), linked.end(), former), linked.end()) << former << " is still registered";
  }
}

// Object trees read from files may build only the classes of content records and saved state; a
// class joins this list only when making it reaches nothing outside the object (no file, device,
// singleton or global list).
TEST(Registry, FilesMayBuildOnlyTheClassesOfContentAndSaves) {
  const std::set<std::string> expected = {
      "FontAlias",         "FreeTypeFont",      "GUIButton",          "GUICheckbox",     "GUIDrawerSetterWidget",
      "GUIFrame",          "GUIInnerFrame",     "GUIInputbox",        "GUIKeySelectBox", "GUIListbox",
      "GUIProgressbar",    "GUIRectWidget",     "GUIScrollbar",       "GUISeparator",    "GUISlider",
      "GUISpriteWidget",   "GUITextWidget",     "GUITransformWidget", "GUIWidget",       "OrvGUIParamObject",
      "OrvProfile",        "SimpleGroupObject", "TTFFreeTypeFont",
      // The dungeon GUI's list box with its parts, and the break and portal widgets.
      "EmwGUIListBox", "EmwGUIListBoxSection", "EmwGUIListBoxButton", "EmwGUIListBoxSprite", "EmwBreakWidget",
      "EmwPortalWidget",
      // The records of the town file: camera frames, billboard frames and the billboards. Houses and the
      // cathedral become the town's only when the file is linked.
      "EmwTownCameraFrame", "EmwTownBillboardFrame", "EmwTownBillboard", "EmwTownCharacterBillboard",
      "EmwTownBarmaidBillboard", "EmwTownGypsyBillboard", "EmwTownHealerBillboard", "EmwTownCathedralBillboard",
      "DskTownCharBillboard",
      // The backdrop, clouds, trees, particles and the Sage: their textures, effects and instances are
      // taken when the town file is linked.
      "EmwTownTreeBillboard", "EmwTownParticleBillboard", "EmwTownCloudsBillboard", "EmwTownSkyBillboard",
      "EmwTownMoonBillboard", "EmwTownMountainsBillboard", "EmwTownHeroBillboard", "EmwTownSageBillboard",
      "EmwTownPortalBillboard",
      // The paper sheet of frame and widget files: it takes the drawer and two textures of fixed names.
      "DskPaperWidget",
      // The party banner's endless modifier area: an empty widget until the banner gives it a hero.
      "DskEndlessModifierLobbyWidget",
      // The card list window's settings, read from its settings files.
      "DskCardsFrameSettings",
      // The game's content records and the particle effects.
      "DskCardClass", "DskCardGroup", "DskCardIconClass", "DskCardUpgradeConfig", "ParticleEffect",
      // Effect elements, affectors and movers, each built only into its group's kind.
      "RectEmitter", "MaskedRectEmitter", "RadialEmitter", "EffectInstElement", "AffForce", "AffSpeedControl",
      "AffFloorBounce", "EmAutoMover",
      "PartPartEmitter", "AffPerlinNoise", "AffPointGravity", "AffTurns", "EffectAttachedSprite", "ParAttachedSprite",
      "PolygonShapeEmitter",
      "DskInfluenceClass", "DskArtifactClass", "DskCharacterClass", "DskCharacterLook", "DskCompanionCardConfig",
      "DskCompanionArtifactConfig", "DskCompanionFloorConfig", "DskCompanionClass", "DskVoicelineClass",
      "DskEmoticonClass", "DskMonsterClass", "DskMonsterBalanceData", "DskMonsterBalanceFloorData",
      "DskSpriteInfoObject",
      // The dungeon drawer's parameter widgets, which restyle the widget they sit in.
      "EmwGUIButtonParam", "EmwGUIFrameParam", "EmwGUIInnerFrameParam", "EmwGUISeparatorParam", "EmwGUISpriteParam",
      "EmwGUIWidgetParam", "EmwGUITextWidgetParam",
      // Card blocks.
      "DskGroupCardBlock", "DskLogicCardBlock", "DskExecuteParentCardBlock",
      "DskHPLossCardBlock", "DskCombineCardBlock", "DskCardSelectCardBlock", "DskHandNeighbourSelectCardBlock",
      "DskTargetSelectCardBlock", "DskTargetSortCardBlock", "DskGetTargetsInProximitySelectCardBlock",
      "DskHoldTargetCardBlock", "DskRemoveTargetCardBlock", "DskSetOriginCardBlock", "DskGetSubsectorIdCardBlock",
      "DskHighlightTargetsCardBlock", "DskPlantBombCardBlock", "DskBombDetonatorCardBlock", "DskHasBombCardBlock",
      "DskCountBombsCardBlock", "DskAddSelectedBombCardBlock", "DskSimpleFXCardBlock", "DskLightningCardBlock",
      "DskProjectileCardBlock",
      "DskCardCountCardBlock", "DskCheckCardTypeCardBlock", "DskCanBePlayedCardBlock", "DskCantPlayCardBlock",
      "DskModifyCardCardBlock", "DskDelayCardBlock", "DskTurnEndCardBlock", "DskRandomCardBlock",
      "DskGlobalParamCardBlock", "DskDamageCardBlock", "DskParamCardBlock", "DskReadStatsCardBlock",
      "DskDrawCardBlock", "DskCardAddCardBlock", "DskCardMoveCardBlock", "DskShuffleCardBlock",
      "DskInfluencePushCardBlock", "DskCountInfluenceCardBlock",
      "DskModifyInfluenceCardBlock", "DskAttackCardBlock", "DskKillCardBlock", "DskApplyMonsterEffectCardBlock",
      "DskRemoveInfluenceCardBlock", "DskActivateInfluenceCardBlock", "DskInfluenceMoveCardBlock",
      "DskMoveMonsterCardBlock", "DskSummonMonstersCardBlock",
      // Action effects.
      "DskActionFXParticle", "DskActionFXGroup", "DskActionFXMover", "DskActionFXShockwave", "DskActionFXSwoosh",
      "DskActionFXVolumeLight", "DskActionFXSound", "DskActionFXEmwSound", "DskActionFXDecal", "DskActionFXGroundShake",
      // Action effects: lights, thrown missiles and the influence-tracking effect.
      "DskActionFXLight", "DskActionFXProjectile", "DskActionFXHierEffectTrackingInfluence",
      // Action effects that drop something heavy.
      "DskActionFXMeteor", "DskActionFXAvalanche",
      // Run content: artifact behaviours, locations, torments and endless modifiers.
      "DskForceStartingCardBehaviour", "DskLocationAction", "DskLocationClass", "DskTormentClass",
      "DskTormentInstance", "DskEndlessModifierClass", "DskEndlessModifierInstance", "DskPushInfluenceTormentModifier",
      "DskModifyMonstersModifier", "DskModifyMonstersEndlessModifier", "DskImmuneMonstersTormentModifier",
      "DskExhaustCardsOnBattleStartTormentModifier", "DskLimitBlockTormentModifier", "DskInflationTormentModifier",
      "DskLocationLimitTormentModifier", "DskCanUseOneLocationTormentModifier", "DskOutOfStockTormentModifier",
      "DskRestockTormentModifier", "DskMultipleBossesTormentModifier",
      "DskThumbLancetBehaviour", "DskChangeCardRewardChoiceBehaviour", "DskExtraGemsRewardBehaviour",
      "DskAddCardsBehaviour", "DskChangeCharParamBehaviour", "DskGiveStatusTormentModifier",
      "DskChangeParamTormentModifier",
      // Artifact behaviours of the battle start and their battle-deck operations.
      "DskInfluencePushBehaviour", "DskTinkerBehaviour", "DskModifyBattleDeckBehaviour",
      "DskBattleDeckAddCardOperation", "DskBattleDeckRemoveCardOperation", "DskBattleDeckReplaceCardOperation",
      "DskBattleDeckReplaceBattleDeckOperation",
      // Reward behaviours, and the starting-deck behaviour with its operations.
      "DskCantSkipRewardBehaviour", "DskChangeCharParamOnSkippingRewardBehaviour",
      "DskChangeCharParamOnChoosingRewardBehaviour", "DskModifyStartingDeckBehaviour",
      "DskStartingDeckAddCardOperation", "DskStartingDeckRemoveCardOperation", "DskStartingDeckReplaceCardOperation",
      "DskStartingDeckReplaceStartingDeckOperation",
      // Location and price behaviours.
      "DskAlterUsableLocationOptionCountBehaviour", "DskLocationPriceFixedChangeBehaviour",
      "DskLocationPriceClampBehaviour", "DskCanOfBeansBehaviour",
      // Tutorials and the narrator's lines.
      "DskTutorialClass", "DskOctopusVoicelineClass",
      // Saved heroes.
      "DskCharacterInstanceSingle", "DskCharacterInstanceMultiLocal", "DskCharacterInstanceMultiRemote",
      "DskCharacterInstanceCompanion",
      // Monster behaviour: actions, composites, operands and immunity features.
      "DskMonsterSpecialAction", "DskMonsterActionStun", "DskMonsterActionEscape", "DskMonsterActionMove",
      "DskMonsterActionOnce", "DskMonsterActionSequence", "DskMonsterActionGroup", "DskMonsterActionRandom",
      "DskMonsterActionConditional", "DskLogicOperand", "DskDummyOperand", "DskDistanceOperand", "DskTurnOperand",
      "DskTormentOperand", "DskIntentOperand", "DskMonsterHPPercentOperand", "DskMonsterBlockOperand",
      "DskMonsterStrengthOperand", "DskMonsterBossOperand", "DskHeroHPOperand", "DskHeroHPPercOperand",
      "DskHeroBlockOperand", "DskHeroManaOperand", "DskMonsterFeatureImmuneToStun", "DskMonsterFeatureImmuneToFreeze",
      "DskMonsterActionBlock", "DskMonsterFeatureOnBattleStart_PushAction", "DskMonsterFeaturePushAction",
      "DskMonsterFeatureOnDamage", "DskMonsterFeatureOnDamage_PerformAction", "DskMonsterFeatureOnDamage_ReturnDamage",
      "DskMonsterFeatureBuffOnHit", "DskMonsterAttackAction", "DskMonsterActionBuff",
      "DskMonsterActionSummon", "DskMonsterActionDevour", "DskMonsterActionInfluence",
      "DskMonsterFeatureLimitIncomingDamage", "DskMonsterFeatureAlterDungeonTileType",
      "DskMonsterFeatureOnDeath_GiveCard", "DskMonsterFeatureOnDeath_Influence", "DskMonsterFeatureOnDeath_Explode",
      "DskMonsterFeatureOnDeath_WebKillingCard", "DskMonsterFeatureOnDeath_GrowOther", "DskMonsterFeatureOnDeath_Bond",
      "DskMonsterFeatureOnDeath_Summon",
      // Tilesets, their elements and the hierarchies they name.
      "EmwPrefab",
      "EmwConnector",
      "EmwTileTemplate",
      "EmwTileFunction",
      "EmwPrefabInstElement",
      "EmwPrefabPainterElement",
      "EmwTileset",
      "HierHierarchy",
      // The records of a hierarchy file.
      "HierBodyType",
      "HierState",
      "HierBodyPart",
      "HierBodyPartRefPoint",
      "HierDirection",
      "HierElementSprite",
      "HierElementRefPoint",
      "HierPolygon",
      "HierPolyGroup",
      // Emitter body parts and their particle elements.
      "HierBodyPartPointEmitter",
      "HierBodyPartMPPEmitter",
      "HierElementParticleEffect",
      "HierElementPEffectMP",
      // The hierarchy preview widget of frame files.
      "HierHierarchyWidget",
      "DskObjPropElement",
      "DskFirstPlanSpriteElement",
      "EmwSpriteElement",
      "EmwGeomElement",
      "EmwRefPointElement",
      "EmwGroupElement",
      "EmwElementRandomizer",
      "EmwVersionsElement",
      "EmwElementClipper",
      "EmwHierPropElement",
      "EmwPartFxElement",
      "EmwSpritePropElement",
      "EmwSoundElement",
      "EmwDropColliderElement",
      // Animation objects, their layers and components, each built only into its group's kind.
      "AnimObj",
      "Animation",
      "AnimObjLayer",
      "SpriteComponent",
      "ParticleComponent",
      "SoundComponent",
      // Rule sets, their tile providers and populators.
      "EmwRandomRuleSet",
      "EmwRandomTile",
      "EmwRandomTileGroup",
      "EmwAdvancedPopulator",
      "EmwRefPointPopulator",
      "ParamObjectInt",
      "ParamObjectFloat",
      "ParamObjectBool",
      "ParamObjectString",
      "ParamObject2DPointFloat",
      "ParamObjectColor",
      "ParamObjectU8",
      "ParamObjectCardType",
      "ParamObjectMonsterAttackType",
      "ParamObjectCardChannel",
      "ParamObjectConeWidth",
      "ParamObjectConeLength",
      "ParamObjectRadiusType",
      "ParamObjectInfluenceTurn",
      // The fanned card hand of frames and the input components written with it.
      "CardHand", "CardSetMouseInput", "CardHandMouseInput", "CardHandGamepadInput",
      // The card grid with its gamepad input, and the tooltip controller card sets may carry in their
      // frames.
      "CardGrid", "CardGridGamepadInput", "CardSetTooltipController",
      // The torment grid of the info bar's layout.
      "DskTormentGrid",
      // The artifact grid of the companion reward offer's layout.
      "DskArtifactGrid",
      // The run summary's unlock panels and their bar fills.
      "DskUnlockSequenceWidget", "DskUnlockBarFill",
      // Hero creation's outfit list and its items (made, an item loads its own fixed item file through
      // the packages), and the starting artifacts' bar.
      "DskOutfitList", "DskOutfitListItem", "DskArtifactBar",
      // The contextual tutorial popups.
      "DskContextualTutorialFrame",
      // The tab row of frame files and its tabs: the row takes the shared GUI texture and two fonts.
      "DskGUITabs", "DskGUITabsTab",
      // The influence bar of the bottom bar's battle addon files.
      "DskInfluenceBar",
      // The hero portrait of the screens' layouts.
      "DskCharacterWidget",
      // The hero list of the character select screens' save-slot frame.
      "DskCharacterSelectListWidget",
      // The stacking list of the torment selection window's frame.
      "OrvWidgetList",
      // The chooser grid of the endless modifier cards and the game's frame inside the endless screens.
      "OrvWidgetGrid", "DskGUIFrame",
      // The launcher's video widget: reading it stores its paths; only Play opens them, through the
      // packages and the sound manager.
      "OrvVideoWidget",
      // The launcher's list box, the scrollable widgets and the layout widgets of frame files.
      "OrvWidgetListbox", "DskScrollableWidgetGrid", "DskScrollableWidgetList", "DskScrollableWidgetCardGrid",
      "DskScalableWidget", "DskHorizontalLayout",
      // The achievement and avatar windows' tab row, avatar button, avatar item and avatar list.
      "OrvAchieveListTabMgr", "OrvAvatarButton", "AvatarWidget", "OrvAvatarList",
      // The main menu's logo: made, it loads its own fixed logo file and glow through the packages.
      "DskMainMenuLogoWidget",
      // The launcher logo's reveal paths: a gate and its points, plain numbers.
      "OrvLogoGate", "OrvGPoint",
  };
  std::set<std::string> buildable;
  for (const std::string& name : Vyr::Class::RegisteredClassNames())
    if (Vyr::Class::FindClass(name)->IsBuildableFromStreams()) buildable.insert(name);
  EXPECT_EQ(buildable, expected);
}

// The end-of-run summary registers with the main menu logo's property step: one base at the start
// of the object, and the "Controls" and "Effects" groups.
TEST(Registry, TheRunSummaryScreenSharesTheLogoWidgetsGroups) {
  using Group = std::tuple<std::string, Vyr::VyrGroup, std::string>;
  const std::vector<Group> expected = {{"Controls", 0, "GUIWidget"}, {"Effects", 1, "EffectInstObj"}};
  const std::pair<const char*, const char*> classes[] = {{"DskRunSummaryGUI", "AppObject"},
                                                         {"DskMainMenuLogoWidget", "GUIWidget"}};
  for (const auto& [name, base] : classes) {
    SCOPED_TRACE(name);
    auto* cls = dynamic_cast<Vyr::CppClass*>(Vyr::Class::FindClass(name));
    ASSERT_NE(cls, nullptr);
    std::vector<Group> groups;
    for (Vyr::GroupProperty* group : cls->GroupProperties())
      groups.emplace_back(group->GetName(), group->GetGroupIndex(), group->GetMemberClass()->GetName());
    EXPECT_EQ(groups, expected);
    ASSERT_EQ(cls->Bases().size(), 1u);
    EXPECT_EQ(cls->Bases()[0].base->GetName(), base);
    EXPECT_EQ(cls->Bases()[0].offset, 0);
  }
}

}  // namespace
