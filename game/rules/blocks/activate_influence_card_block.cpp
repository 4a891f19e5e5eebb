/*
 * Picks influences from the hero's group by tag and triggers them when the card is played. Prepare
 * and Execute both go through SelectInfluences, so the preview marks the influences that playing
 * would activate, as long as the group doesn't change in between. Tag, direction, count and
 * highlight are card data, read from the stream and exposed as editable properties.
 */
#include "game/rules/blocks/activate_influence_card_block.h"

#include <algorithm>
#include <utility>

#include "game/rules/blocks/block_support.h"
#include "game/rules/blocks/influence_edit_blocks.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

using namespace DskBlockSupport;
using namespace DskInfluenceEditBlocksShared;

VYR_CLASS(DskActivateInfluenceCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskActivateInfluenceCardBlock)

void DskActivateInfluenceCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskActivateInfluenceCardBlock;
  Vyr::AddMemberField(cls, "Influence Tag", &A::influenceTag);
  Vyr::AddMemberField(cls, "Target Position", &A::targetPosition);
  Vyr::AddMemberField(cls, "Count", &A::count);
  Vyr::AddMemberField(cls, "Highlight", &A::highlight);
}

DskActivateInfluenceCardBlock::DskActivateInfluenceCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

// The order of the calls is the stream layout, so moving one breaks data already written. The
// chain stops at the first failure and returns false.
bool DskActivateInfluenceCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && s->SerializeString(influenceTag) &&
         DskRecord::SerializeByte(s, targetPosition) && DskRecord::SerializeI16(s, count) &&
         DskRecord::SerializeBool(s, highlight);
}

std::vector<DskInfluenceInstanceBase*> DskActivateInfluenceCardBlock::SelectInfluences(
    const DskCardContext& context) const {
  std::vector<DskInfluenceInstanceBase*> selected;
  DskInfluenceGroup* group = CharacterGroup(context);
  if (!group) return selected;
  for (DskInfluenceInstanceBase* influence : group->Influences()) {
    // Filtering comes before the count limit, so influences that are dead, lack the tag or can't
    // be activated don't use up a place.
    if (!IsLive(context.dungeon, influence) || !HasTag(influence, influenceTag)) continue;
    if (!Vyr::Cast<ICardActivable>(static_cast<Vyr::Object*>(influence))) continue;
    selected.push_back(influence);
  }
  // Reversed before the cut, so position 1 takes from the end: with A, B, C and count 1, position
  // 0 selects A and position 1 selects C.
  if (targetPosition == 1) std::reverse(selected.begin(), selected.end());
  // A negative count is raised to 0 before the cast; otherwise -1 would become a huge unsigned
  // limit and select everything.
  const size_t limit = static_cast<size_t>(std::max<int16_t>(count, 0));
  if (limit < selected.size()) selected.resize(limit);
  return selected;
}

bool DskActivateInfluenceCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  // Only marks influences in a preview. The block reports success even when nothing matches, so it
  // never makes the card unplayable.
  if (highlight && (prepareFlags & kPreview))
    for (DskInfluenceInstanceBase* influence : SelectInfluences(context)) influence->SetActive(true);
  return true;
}

void DskActivateInfluenceCardBlock::Execute(DskCardContext context, EffectOrigin) {
  // The whole selection is held by strong references before the first activation, because Activate
  // may change the group or release an influence still waiting its turn.
  std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> selected;
  for (DskInfluenceInstanceBase* influence : SelectInfluences(context)) selected.emplace_back(influence);
  for (auto& influence : selected)
    if (auto* activable = Vyr::Cast<ICardActivable>(static_cast<Vyr::Object*>(influence.Get())))
      activable->Activate(context);
}
