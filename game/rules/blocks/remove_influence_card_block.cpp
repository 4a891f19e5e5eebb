/*
 * Picks influences linked to one figure and either marks them for removal or lowers their stack
 * counter by one. Prepare and Execute both resolve the receivers, take the id of the first and
 * hand it to SelectInfluences, which filters the groups through Accepts and cuts the result to the
 * required count. Prepare activates the picked influences and can refuse the play, while Execute
 * changes only those run on this machine. The selection is made anew in both passes, so Execute
 * works on the influences as they are then.
 */
#include "game/rules/blocks/remove_influence_card_block.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/influence_edit_blocks.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"

using namespace DskBlockSupport;
using namespace DskInfluenceEditBlocksShared;

VYR_CLASS(DskRemoveInfluenceCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskRemoveInfluenceCardBlock)

void DskRemoveInfluenceCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using R = DskRemoveInfluenceCardBlock;
  Vyr::AddMemberField(cls, "Remove all", &R::removeAll);
  Vyr::AddMemberField(cls, "Count", &R::count);
  Vyr::AddMemberField(cls, "Count multiplier", &R::countMultiplier);
  Vyr::AddMemberField(cls, "Receivers", &R::receivers);
  Vyr::AddMemberField(cls, "Influence name", &R::influenceName);
  Vyr::AddMemberField(cls, "Influence tag", &R::influenceTag);
  Vyr::AddMemberField(cls, "Order", &R::order);
  Vyr::AddMemberField(cls, "Check can be played", &R::checkCanBePlayed);
  Vyr::AddMemberField(cls, "Remove stack", &R::removeStack);
}

DskRemoveInfluenceCardBlock::DskRemoveInfluenceCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskRemoveInfluenceCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  // The read order below is the stream layout, so a new field goes at the end behind a higher
  // kVersion.
  uint8_t version = 0;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeBool(s, removeAll) || !DskRecord::SerializeByte(s, count) ||
      !DskRecord::SerializeFloat(s, countMultiplier) || !DskRecord::SerializeByte(s, receivers) ||
      !s->SerializeString(influenceName) || !s->SerializeString(influenceTag) || !DskRecord::SerializeByte(s, order) ||
      !DskRecord::SerializeBool(s, checkCanBePlayed))
    return false;
  // Records before version 2 end here, so removeStack keeps the value it already had, false by
  // default.
  return version < 2 || DskRecord::SerializeBool(s, removeStack);
}

int32_t DskRemoveInfluenceCardBlock::GetRequiredCount(const DskCardContext& context) const {
  // SelectInfluences casts this to size_t, where -1 would turn into a huge count and pick
  // everything; the clamp prevents that.
  return std::max(ScaledChannel(context.params, count, countMultiplier), 0);
}

bool DskRemoveInfluenceCardBlock::Accepts(DskDungeon* arena, DskInfluenceInstanceBase* influence,
                                          uint32_t receiverId) const {
  if (influence->GetLinkedCharacterId() != receiverId) return false;
  // Name and tag both have to match when both are set; with kAnyName the tag alone decides.
  if (!influenceName.empty() && influenceName != kAnyName && influence->GetInfluenceClassName() != influenceName) return false;
  if (!influenceTag.empty() && !HasTag(influence, influenceTag)) return false;
  if (!IsLive(arena, influence)) return false;
  // An emptied stack has nothing left to take unless whole influences go.
  return removeStack || !influence->IsStackable() || influence->GetCounter() > 0;
}

std::vector<DskInfluenceInstanceBase*> DskRemoveInfluenceCardBlock::SelectInfluences(const DskCardContext& context,
                                                                                     uint32_t receiverId) const {
  std::vector<DskInfluenceInstanceBase*> selected;
  DskInfluenceController* influences = InfluencesOf(context);
  if (!influences) return selected;
  for (DskInfluenceGroup* group : influences->Groups().Members()) {
    const std::vector<DskInfluenceInstanceBase*> members = group->Influences();
    for (DskInfluenceInstanceBase* influence : members)
      if (Accepts(context.dungeon, influence, receiverId)) selected.push_back(influence);
  }
  if (removeAll) return selected;
  const size_t needed = static_cast<size_t>(GetRequiredCount(context));
  // Must come before the cuts: resize would otherwise pad the list with null pointers, and the
  // erase range would end before begin.
  if (needed >= selected.size()) return selected;
  // With five accepted influences and 2 needed, ORDER_FIRST keeps the first two, while ORDER_LAST
  // erases three and keeps the last two.
  if (order == ORDER_FIRST)
    selected.resize(needed);
  else if (order == ORDER_LAST)
    selected.erase(selected.begin(), selected.end() - static_cast<std::ptrdiff_t>(needed));
  return selected;
}

bool DskRemoveInfluenceCardBlock::Prepare(DskCardContext context, uint32_t) {
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  if (found.size() > 1) Vyr::Log(Vyr::LOG_ERROR, "DskRemoveInfluenceCardBlock::Prepare -> Should have single target");
  const uint32_t id = FirstReceiverId(found);
  // Without a receiver id there is nothing to select, and the play is not refused even with
  // checkCanBePlayed set.
  if (id == 0) return true;
  const std::vector<DskInfluenceInstanceBase*> selected = SelectInfluences(context, id);
  // This runs before the count check, so a selection too small to allow the play is activated as
  // well.
  for (DskInfluenceInstanceBase* influence : selected) influence->SetActive(true);
  // The count is in influences, not stacks: 3 needed and one influence with three stacks gives 1
  // against 3, a refusal.
  if (checkCanBePlayed && !removeAll)
    return static_cast<int64_t>(selected.size()) == GetRequiredCount(context);
  return true;
}

void DskRemoveInfluenceCardBlock::Execute(DskCardContext context, EffectOrigin) {
  const std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  // An empty list is logged here too, unlike in Prepare; with several receivers the first one is
  // still used.
  if (found.size() != 1) Vyr::Log(Vyr::LOG_ERROR, "DskRemoveInfluenceCardBlock::Execute -> Should have single target");
  const uint32_t id = FirstReceiverId(found);
  if (id == 0) return;
  // The loop walks the returned vector rather than the groups, so the changes below don't disturb
  // the iteration.
  for (DskInfluenceInstanceBase* influence : SelectInfluences(context, id)) {
    // The owner's machine removes the influences it runs.
    if (!influence->IsExecutedLocally()) continue;
    // A counter of 3 becomes 2. One that reaches 0 is not marked for removal here, but Accepts no
    // longer takes it in this mode.
    if (!removeStack && influence->IsStackable())
      influence->SetCounter(std::max(influence->GetCounter() - 1, 0));
    else
      influence->MarkForRemoval();
  }
}

bool DskRemoveInfluenceCardBlock::Validate() {
  bool verdict = true;
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  // kAnyName is no real influence, so it skips the lookup; for other names a missing manager
  // counts as a failure.
  if (influenceName != kAnyName && (!manager || !manager->FindByName(influenceName.c_str()))) {
    Vyr::Log(Vyr::LOG_ERROR, "DskRemoveInfluenceCardBlock (%s) -> No influence: %s", GetName().c_str(),
             influenceName.c_str());
    verdict = false;
  }
  if (receivers != RECEIVERS_SELF && receivers != RECEIVERS_TARGETS) {
    Vyr::Log(Vyr::LOG_ERROR, "DskRemoveInfluenceCardBlock (%s) -> Receivers can only be Self or Targets",
             GetName().c_str());
    verdict = false;
  }
  return verdict;
}
