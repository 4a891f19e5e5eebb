// What the sample cards and monster attacks show on the board beside their numbers: the strikes
// slash their foe with a swing's ribbon and a blow's sound, the hero springing into the first; the
// honed strike calls a meteor down and leaves blood on the floor; the shutters ward the hero with
// glints; the ember bolt's fire crackles to its foe along the healing urn's red arc; the wick flare
// sets its foe ablaze, drops a boulder with its shock ring and shakes the board. The rat's bite and
// the barrow lord's cleave slash too, the cleave shaking the board, and the rat king's spitting
// intent bubbles on its icon.
#include "dungeon/scene/dungeon_base.h"
#include "game/rules/blocks/lightning_card_block.h"
#include "game/rules/blocks/simple_fx_card_block.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/monsters/monster_attack_action.h"
#include "game/rules/presentation/action_fx_avalanche.h"
#include "game/rules/presentation/action_fx_decal.h"
#include "game/rules/presentation/action_fx_ground_shake.h"
#include "game/rules/presentation/action_fx_meteor.h"
#include "game/rules/presentation/action_fx_mover.h"
#include "game/rules/presentation/action_fx_particle.h"
#include "game/rules/presentation/action_fx_shockwave.h"
#include "game/rules/presentation/action_fx_sound.h"
#include "game/rules/presentation/action_fx_swoosh.h"
#include "tools/content_builder/dsk_card_fx_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"

namespace Vyr::Content {

namespace {

// The lightning preset index of the healing urn's bolt.
constexpr uint8_t kUrnHealPreset = 1;

// The mover type code of a short hop.
constexpr uint8_t kJumpMover = 7;

DskActionFXBase* Slash(const char* name, int32_t look, uint32_t sprite) {
  auto* slash = new DskActionFXSwoosh(name);
  slash->look = look;
  slash->ribbonSprite = sprite;
  slash->ribbonColour = 0xC0FFFFFFu;
  slash->tintColour = 0xFFFFF0D0u;
  slash->headWidth = 1.4f;
  slash->tailWidth = 0.6f;
  return slash;
}

DskActionFXBase* Sound(const char* name, const char* path) {
  auto* sound = new DskActionFXSound(name);
  sound->path = path;
  return sound;
}

DskActionFXBase* Hop(const char* name) {
  auto* hop = new DskActionFXMover(name);
  hop->SetMoverType(kJumpMover);
  for (ParamObject* param : hop->Params().Members())
    if (auto* value = Vyr::Cast<ParamObjectFloat>(param)) {
      if (param->GetName() == "Height") value->value = 24.0f;
      if (param->GetName() == "Duration") value->value = 0.35f;
    }
  return hop;
}

DskActionFXBase* Glints(const char* name, const char* path) {
  auto* glints = new DskActionFXParticle(name);
  glints->path = path;
  return glints;
}

DskActionFXBase* Decal(const char* name, int32_t preset) {
  auto* decal = new DskActionFXDecal(name);
  decal->preset = preset;
  decal->effectTime = 8.0f;
  return decal;
}

DskActionFXBase* Shake(const char* name, float seconds) {
  auto* shake = new DskActionFXGroundShake(name);
  shake->shakeTime = seconds;
  return shake;
}

DskActionFXBase* Shockwave(const char* name) {
  auto* wave = new DskActionFXShockwave(name);
  wave->element = 1;
  wave->size = 2;
  return wave;
}

DskActionFXBase* Meteor(const char* name) {
  auto* meteor = new DskActionFXMeteor(name);
  meteor->kind = 1;
  meteor->shockwaveOnImpact = false;
  return meteor;
}

DskActionFXBase* Boulder(const char* name) {
  auto* boulder = new DskActionFXAvalanche(name);
  // The delay is also the boulder's fall: without one it lands the moment it appears.
  boulder->delay = 0.4f;
  boulder->shockwaveSize = 2;
  boulder->darkenScene = false;
  return boulder;
}

struct CardEffects {
  const char* card;
  DskSimpleFXCardBlock::Groups group;
  DskActionFXBase* (*make)();
};

}  // namespace

void AddSampleCardEffects(DskCardManager* cards) {
  const CardEffects effects[] = {
      {"wayfarer_strike", DskSimpleFXCardBlock::ON_SOURCE, [] { return Hop("lunge"); }},
      {"wayfarer_strike", DskSimpleFXCardBlock::ON_TARGET, [] { return Slash("slash", 0, 11); }},
      {"wayfarer_strike", DskSimpleFXCardBlock::ON_TARGET,
       [] { return Sound("blow", "sound_emw\\dung_attack1.ogg"); }},
      {"wayfarer_strike_honed", DskSimpleFXCardBlock::ON_TARGET, [] { return Slash("slash", 7, 13); }},
      {"wayfarer_strike_honed", DskSimpleFXCardBlock::ON_TARGET,
       [] { return Sound("blow", "sound_emw\\hit_hard1.ogg"); }},
      {"wayfarer_strike_honed", DskSimpleFXCardBlock::ON_TARGET, [] { return Meteor("meteor"); }},
      {"wayfarer_strike_honed", DskSimpleFXCardBlock::ON_TARGET,
       [] { return Decal("blood", DECAL_BLOOD); }},
      {"wayfarer_shutter", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"wayfarer_shutter_barred", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"wayfarer_wick_flare", DskSimpleFXCardBlock::ON_TARGET, [] { return Glints("blaze", kWickFlareEffect); }},
      {"wayfarer_wick_flare", DskSimpleFXCardBlock::ON_TARGET, [] { return Boulder("boulder"); }},
      {"wayfarer_wick_flare", DskSimpleFXCardBlock::ON_TARGET, [] { return Shockwave("ring"); }},
      {"wayfarer_wick_flare", DskSimpleFXCardBlock::ON_SOURCE, [] { return Shake("tremor", 0.4f); }},
      {"wayfarer_spark_jab", DskSimpleFXCardBlock::ON_TARGET, [] { return Slash("slash", 0, 11); }},
      {"wayfarer_spark_jab", DskSimpleFXCardBlock::ON_TARGET,
       [] { return Sound("blow", "sound_emw\\dung_attack1.ogg"); }},
      {"wayfarer_hook_swing", DskSimpleFXCardBlock::ON_SOURCE, [] { return Hop("lunge"); }},
      {"wayfarer_hook_swing", DskSimpleFXCardBlock::ON_TARGET, [] { return Slash("slash", 7, 13); }},
      {"wayfarer_hook_swing", DskSimpleFXCardBlock::ON_TARGET,
       [] { return Sound("blow", "sound_emw\\hit_hard1.ogg"); }},
      // The cards at every foe ring out from the hero: they aim at none.
      {"wayfarer_sweeping_glow", DskSimpleFXCardBlock::ON_SOURCE, [] { return Shockwave("ring"); }},
      {"wayfarer_lantern_smash", DskSimpleFXCardBlock::ON_SOURCE, [] { return Hop("lunge"); }},
      {"wayfarer_lantern_smash", DskSimpleFXCardBlock::ON_TARGET, [] { return Slash("slash", 7, 13); }},
      {"wayfarer_lantern_smash", DskSimpleFXCardBlock::ON_TARGET,
       [] { return Sound("blow", "sound_emw\\hit_hard1.ogg"); }},
      {"wayfarer_lantern_smash", DskSimpleFXCardBlock::ON_SOURCE, [] { return Shake("tremor", 0.4f); }},
      {"wayfarer_guarded_swing", DskSimpleFXCardBlock::ON_TARGET, [] { return Slash("slash", 0, 11); }},
      {"wayfarer_guarded_swing", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"wayfarer_brace", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"wayfarer_sidestep", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"wayfarer_hush", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"common_ember_ward", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"wayfarer_bastion", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"common_dawn_blaze", DskSimpleFXCardBlock::ON_SOURCE, [] { return Shockwave("ring"); }},
      {"common_dawn_blaze", DskSimpleFXCardBlock::ON_SOURCE, [] { return Shake("tremor", 0.4f); }},
      {"bellwarden_toll", DskSimpleFXCardBlock::ON_TARGET, [] { return Slash("slash", 0, 11); }},
      {"bellwarden_toll", DskSimpleFXCardBlock::ON_TARGET,
       [] { return Sound("blow", "sound_emw\\dung_attack1.ogg"); }},
      {"bellwarden_muffle", DskSimpleFXCardBlock::ON_SOURCE,
       [] { return Glints("ward", "effects\\card_shutter_fx.vyr"); }},
      {"bellwarden_peal", DskSimpleFXCardBlock::ON_SOURCE, [] { return Shockwave("ring"); }},
      {"bellwarden_knell", DskSimpleFXCardBlock::ON_TARGET, [] { return Slash("slash", 7, 13); }},
      {"bellwarden_knell", DskSimpleFXCardBlock::ON_TARGET,
       [] { return Sound("blow", "sound_emw\\hit_hard1.ogg"); }},
      {"bellwarden_knell", DskSimpleFXCardBlock::ON_SOURCE, [] { return Shake("tremor", 0.4f); }},
  };
  for (const CardEffects& entry : effects) {
    DskCardClass* card = cards->FindCardClass(entry.card);
    if (!card) continue;
    // One block per card, after the blocks that change numbers.
    DskSimpleFXCardBlock* block = nullptr;
    for (DskCardBlockBase* existing : card->Blocks(DskCardClass::ON_PLAY).Members())
      if ((block = Vyr::Cast<DskSimpleFXCardBlock>(existing))) break;
    if (!block) {
      block = new DskSimpleFXCardBlock("Board effects");
      card->InsertObject(block, DskCardClass::ON_PLAY, 1);
    }
    block->InsertObject(entry.make(), entry.group, 1);
  }
  // The ember bolt's fire crackles from the hero to its foe along a red arc of sparks.
  if (DskCardClass* card = cards->FindCardClass(kBoltCard)) {
    auto* arc = new DskLightningCardBlock("Urn arc");
    arc->receivers = RECEIVERS_TARGETS;
    arc->preset = kUrnHealPreset;
    arc->bendMin = 0.1f;
    arc->bendMax = 0.25f;
    card->InsertObject(arc, DskCardClass::ON_PLAY, 1);
  }
}

void AddSampleAttackEffects(DskMonsterAttackAction* attack) {
  const std::string name = attack->GetName();
  if (name == "bite") {
    attack->InsertObject(Slash("bite slash", 5, 21), DskMonsterAttackAction::EFFECTS_ON_TARGET, 1);
  } else if (name == "cleave") {
    attack->InsertObject(Slash("cleave slash", 9, 13), DskMonsterAttackAction::EFFECTS_ON_TARGET, 1);
    attack->InsertObject(Shake("cleave tremor", 0.3f), DskMonsterAttackAction::EFFECTS_ON_TARGET, 1);
  } else if (name == "spit") {
    attack->intentFx = "effects\\intent_spit_fx.vyr";
  }
}

}  // namespace Vyr::Content
