// The sample bolt card and the battle's common effects: the bolt flies a fire-bolt missile at the
// aimed foe and its on-hit damage lands with it; each common effect is a short coloured light on the
// figure it is spawned for.
#include "game/rules/blocks/damage_card_block.h"
#include "game/rules/blocks/projectile_card_block.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/monsters/action_fx_light.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

void AddBoltCardBlocks(DskCardManager* cards) {
  DskCardClass* card = cards->FindCardClass(kBoltCard);
  if (!card) return;
  auto* bolt = new DskProjectileCardBlock("Bolt");
  bolt->missileKind = kBoltMissileKind;
  bolt->receivers = RECEIVERS_TARGETS;
  bolt->speedMin = 550.0f;
  bolt->speedMax = 650.0f;
  bolt->bendMin = 0.15f;
  bolt->bendMax = 0.3f;
  auto* damage = new DskDamageCardBlock("Damage on hit");
  damage->receivers = RECEIVERS_TARGETS;
  damage->channelA = 0;
  damage->range = {0, 32767};
  bolt->InsertObject(damage, DskProjectileCardBlock::BLOCKS_ON_HIT, 1);
  card->InsertObject(bolt, DskCardClass::ON_PLAY, 1);
}

namespace {

struct CommonEffect {
  const char* name;
  uint32_t colour;
};
// Every name the battle code spawns a common effect by, with the colour of its light.
constexpr CommonEffect kCommonEffects[] = {
    {"draw", 0xFFA0C8FFu},           {"discard", 0xFF8080A0u},         {"add_mana", 0xFF40A0FFu},
    {"player_heal", 0xFF60FF80u},    {"monster_heal", 0xFF60FF80u},   {"monster_grow", 0xFFFF8040u},
    {"stun", 0xFFFFE060u},           {"freeze", 0xFF80E0FFu},         {"mark", 0xFFFF4040u},
    {"add_bad_influence", 0xFFA040FFu}, {"add_shaky_hands", 0xFFC0A060u}, {"add_tired", 0xFF707090u},
    {"positive_influence", 0xFFFFE0A0u}, {"add_screws", 0xFFC0C0C0u}, {"add_cores", 0xFFFF60C0u},
    {"add_card", 0xFFFFFFC0u},       {"add_status", 0xFFB080FFu},
};

}  // namespace

const std::vector<std::string>& CommonEffectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const CommonEffect& effect : kCommonEffects) out.emplace_back(effect.name);
    return out;
  }();
  return names;
}

bool SaveDskCommonEffects(std::string& error) {
  StrongRef<DskCommonEffectsManager> manager(new DskCommonEffectsManager("Common Effects"));
  for (const CommonEffect& effect : kCommonEffects) {
    auto* light = new DskActionFXLight(effect.name);
    light->size = 1.5f;
    light->fadeInDuration = 0.1f;
    light->duration = 0.3f;
    light->fadeOutDuration = 0.4f;
    light->colour = Color(effect.colour);
    manager->InsertObject(light, DskCommonEffectsManager::EFFECTS, 1);
  }
  if (!manager->SaveAll()) {
    error = "cannot save the common effects";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
