/*
 * Turns a receiver code into the list of figures an effect applies to. Self and targets are
 * answered from the context alone; the other codes read the dungeon's character and monster maps,
 * so without a dungeon they give an empty list. Entries can be null, so a caller has to check each
 * pointer before using it.
 */
#include <algorithm>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_block_base.h"

namespace {
void AppendMap(const std::map<uint32_t, Vyr::WeakRef>& map, std::vector<DskMultiplayerObj*>& out) {
  for (const auto& [id, figure] : map) out.push_back(figure.GetAs<DskMultiplayerObj>());
}
}  // namespace

std::vector<DskMultiplayerObj*> DskCardBlockBase::GetReceivers(const DskCardContext& context, uint8_t receivers) {
  std::vector<DskMultiplayerObj*> out;
  if (receivers == RECEIVERS_SELF) {
    // Pushed unchecked: a context without a character gives a list holding one null, not an empty
    // list.
    out.push_back(context.character);
    return out;
  }
  if (receivers == RECEIVERS_TARGETS) return context.targets;
  const DskDungeon* arena = context.dungeon;
  if (!arena) return out;
  switch (receivers) {
    case RECEIVERS_EVERYONE:
      AppendMap(arena->CharacterMap(), out);
      AppendMap(arena->MonsterMap(), out);
      break;
    case RECEIVERS_CHARACTERS:
      AppendMap(arena->CharacterMap(), out);
      break;
    case RECEIVERS_OTHER_CHARACTERS:
      for (const auto& [id, figure] : arena->CharacterMap()) {
        auto* character = figure.GetAs<DskMultiplayerObj>();
        // A gone figure is not the context's character: its null entry stays, as in the other lists.
        if (!character || character != context.character) out.push_back(character);
      }
      break;
    case RECEIVERS_MONSTERS:
      AppendMap(arena->MonsterMap(), out);
      break;
    case RECEIVERS_UNTARGETED_MONSTERS:
      for (const auto& [id, figure] : arena->MonsterMap()) {
        auto* monster = figure.GetAs<DskMultiplayerObj>();
        // With A as the only target and A, B and a gone figure in the map, the result holds B and
        // one null.
        if (!monster || std::find(context.targets.begin(), context.targets.end(), monster) == context.targets.end())
          out.push_back(monster);
      }
      break;
    // An unknown code falls through to the empty list.
    default:
      break;
  }
  return out;
}
