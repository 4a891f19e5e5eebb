/*
 * Copies one stat of the first receiver into a card channel, where later blocks can use it as a
 * number. Execute finds the receivers, GetStatValue reads the stat according to the kind of
 * figure, and an empty result leaves the channel as it was. Prepare runs the same path, so the
 * value is there during preparation and is read afresh on execution.
 */
#include "game/rules/blocks/read_stats_card_block.h"

#include <utility>
#include <vector>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;
using namespace DskStatBlocksShared;

VYR_CLASS(DskReadStatsCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskReadStatsCardBlock)

void DskReadStatsCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using R = DskReadStatsCardBlock;
  Vyr::AddMemberField(cls, "Receivers", &R::receivers);
  Vyr::AddMemberField(cls, "Stat", &R::stat);
  Vyr::AddMemberField(cls, "Channel", &R::channel);
}

DskReadStatsCardBlock::DskReadStatsCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

// The channel comes before the stat in the stream, unlike in the property list.
bool DskReadStatsCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers) &&
         DskRecord::SerializeByte(s, channel) && DskRecord::SerializeByte(s, stat);
}

// An empty result means the stat can't be read from this figure, which is not the same as a stat
// of 0.
std::optional<int16_t> DskReadStatsCardBlock::GetStatValue(DskMultiplayerObj* figure) const {
  if (auto* hero = Vyr::Cast<DskCharacterObj>(figure)) {
    DskCharacterDungeonComponent* values = hero->GetBattleComponent();
    switch (stat) {
      case STAT_BLOCK: return values ? std::optional<int16_t>(values->block) : std::nullopt;
      case STAT_HP: return values ? std::optional<int16_t>(values->hitPoints) : std::nullopt;
      case STAT_MAX_HP: return values ? std::optional<int16_t>(values->maxHitPoints) : std::nullopt;
      case STAT_MANA: return values ? std::optional<int16_t>(values->mana) : std::nullopt;
      case STAT_STRENGTH:
        Vyr::Log(Vyr::LOG_ERROR, "DskReadStatsCardBlock::GetStatValue -> Strength is not supported for character");
        return std::nullopt;
      // Adds up the hero's predicted amounts, so 12 and 8 give 20 and an empty list gives 0. This
      // needs no battle component. The sum is 64 bits wide and is cut to 16 only at the end.
      case STAT_INCOMING_DAMAGE: {
        int64_t sum = 0;
        for (int32_t amount : hero->predicted) sum += amount;
        return DskSaturate<int16_t>(double(sum));
      }
      case STAT_READ_GEMSTONES:
        // Comes from the run, so it also works without a battle component. A count above 32767 is
        // read as 32767.
        if (IDskBattleCharacter* run = RunOf(hero))
          if (const std::optional<int32_t> gemstones = run->GetRunGemstones())
            return DskSaturate<int16_t>(double(*gemstones));
        return std::nullopt;
      default: return std::nullopt;
    }
  }
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    switch (stat) {
      // Monster stats are saturated to the channel's 16 bits: 40000 hit points read as 32767.
      case STAT_BLOCK: return DskSaturate<int16_t>(double(monster->block));
      case STAT_HP: return DskSaturate<int16_t>(double(monster->hitPoints));
      case STAT_MAX_HP: return DskSaturate<int16_t>(double(monster->maxHitPoints));
      case STAT_STRENGTH: return DskSaturate<int16_t>(double(monster->strength));
      case STAT_MANA:
        Vyr::Log(Vyr::LOG_ERROR, "DskReadStatsCardBlock::GetStatValue -> Mana is not supported for monster");
        return std::nullopt;
      case STAT_INCOMING_DAMAGE:
        Vyr::Log(Vyr::LOG_ERROR, "DskReadStatsCardBlock::GetStatValue -> Incoming damage is not supported for monster");
        return std::nullopt;
      case STAT_READ_GEMSTONES:
        Vyr::Log(Vyr::LOG_ERROR, "DskReadStatsCardBlock::GetStatValue -> Gemstones is not supported for monster");
        return std::nullopt;
      // `stat` is a raw byte from the stream; unknown numbers read as nothing, without a log
      // entry.
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

bool DskReadStatsCardBlock::Prepare(DskCardContext context, uint32_t) {
  // Nothing is remembered between the two calls: if the stat changes after preparation, Execute
  // overwrites the channel with the newer value.
  Execute(std::move(context), std::nullopt);
  return true;
}

void DskReadStatsCardBlock::Execute(DskCardContext context, EffectOrigin) {
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  // Without receivers the channel keeps what it held; no 0 is written.
  if (found.empty()) return;
  if (found.size() >= 2)
    Vyr::Log(Vyr::LOG_WARNING, "DskReadStatsCardBlock::Execute -> more then one target, only first one will be used");
  // The first receiver decides alone. If its stat can't be read, the next one isn't tried.
  const std::optional<int16_t> read = GetStatValue(found.front());
  if (read && context.params) context.params->WriteChannel(channel, *read);
}
