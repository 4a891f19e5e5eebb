/*
 * Runs child blocks with the effect origin replaced by the position of the receiver. Only Execute
 * resolves receivers and changes the origin; Prepare and CollectResources pass straight through to
 * the children.
 */
#include "game/rules/blocks/set_origin_card_block.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log_sink.h"
#include "game/rules/blocks/block_support.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/content_record.h"

using namespace DskBlockSupport;

VYR_CLASS(DskSetOriginCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskSetOriginCardBlock)

void DskSetOriginCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  AddBlockGroup(cls, "Blocks", DskSetOriginCardBlock::BLOCKS);
  Vyr::AddMemberField(cls, "Receivers", &DskSetOriginCardBlock::receivers);
}

DskSetOriginCardBlock::DskSetOriginCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  InstallGroups(*this, blocks_);
}

// The child group is a member of this class, so it is emptied before the base destructor runs.
DskSetOriginCardBlock::~DskSetOriginCardBlock() { RemoveAllGroups(true); }

bool DskSetOriginCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  return DskCardBlockBase::Serialize(s) && SerializeVersionOne(s) && DskRecord::SerializeByte(s, receivers);
}

bool DskSetOriginCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  return PrepareAll(blocks_[BLOCKS], context, prepareFlags);
}

void DskSetOriginCardBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  std::vector<DskMultiplayerObj*> found = GetReceivers(context, receivers);
  // Null entries are dropped first, so they don't count towards the single receiver and front()
  // below can be dereferenced.
  found.erase(std::remove(found.begin(), found.end(), nullptr), found.end());
  // With none or several receivers the incoming origin stays and the children still run; only a
  // warning is logged.
  if (found.size() == 1)
    effectOrigin = found.front()->GetPos();
  else
    Vyr::Log(Vyr::LOG_WARNING, "DskSetOriginCardBlock::Execute -> %d targets, expected 1 to change origin",
             static_cast<int>(found.size()));
  ExecuteAll(blocks_[BLOCKS], context, effectOrigin);
}

void DskSetOriginCardBlock::CollectResources(DskResourceList& list) { CollectAll(blocks_[BLOCKS], list); }
