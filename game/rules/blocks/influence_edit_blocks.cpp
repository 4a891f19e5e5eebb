/*
 * Helpers for blocks that work on existing influences: one goes from a card context to the hero's
 * group, the others test single influences taken from such a group.
 */
#include "game/rules/blocks/influence_edit_blocks.h"

#include <string>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

using namespace DskBlockSupport;

namespace DskInfluenceEditBlocksShared {

// Also null when the context yields no influence controller. The owner is tested first, so
// GetGroup is never called with a null one.
DskInfluenceGroup* CharacterGroup(const DskCardContext& context) {
  DskInfluenceController* influences = InfluencesOf(context);
  Vyr::Object* owner = context.character ? context.character->GetCharacterInstance() : nullptr;
  return influences && owner ? influences->GetGroup(owner) : nullptr;
}

// The influence must not be null; it is used without a test.
bool IsLive(DskDungeon* arena, DskInfluenceInstanceBase* influence) {
  return !influence->ShouldBeRemoved(arena) && !influence->IsMarkedForRemoval();
}

// An influence without a class has no tags and gives false.
bool HasTag(DskInfluenceInstanceBase* influence, const std::string& tag) {
  DskInfluenceClass* cls = influence->GetInfluenceClass();
  return cls && cls->HasTag(tag.c_str());
}

}  // namespace DskInfluenceEditBlocksShared
