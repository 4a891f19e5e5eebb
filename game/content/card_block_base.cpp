/*
 * Gives card blocks their default behaviour and the numbering that identifies them within a card.
 * AssignIds and FindById walk the child groups in the same order, so a search meets blocks in the
 * order they were numbered.
 */
#include "game/content/card_block_base.h"

#include <vector>

#include "engine/core/property.h"
#include "engine/core/dyn_group.h"
#include "game/content/content_record.h"

namespace {
// Id is read-only because AssignIds hands it out from the position in the tree.
void RegisterBlockProperties(Vyr::CppClass* cls) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<DskCardBlockBase, int32_t>(
      "Id", Vyr::ValueProperty::FLAG_READ_ONLY, [](DskCardBlockBase& b) { return b.GetId(); }));
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskCardBlockBase, "DskCardBlockBase", nullptr, nullptr, nullptr, &RegisterBlockProperties,
                    VYR_BASE(DskCardBlockBase, Vyr::Object), VYR_BASE(DskCardBlockBase, IDskResourceClass),
                    VYR_BASE(DskCardBlockBase, Vyr::IDuplicatable))

DskCardBlockBase::DskCardBlockBase(std::string name) : DynGroupHelper(std::move(name)) {}

DskCardBlockBase::~DskCardBlockBase() { RemoveAllGroups(true); }

// A block that doesn't override Prepare never refuses a play.
bool DskCardBlockBase::Prepare(DskCardContext, uint32_t) { return true; }

void DskCardBlockBase::Execute(DskCardContext, EffectOrigin) {}

bool DskCardBlockBase::Validate() { return true; }

bool DskCardBlockBase::Serialize(Vyr::ObjectSerializator* serializator) {
  Vyr::HandOverMembersBackToFront(*this, serializator);
  return true;
}

// A parent is numbered before its children. With the counter at 0, a root whose first child has
// one child of its own and whose second has none gets 0, then 1, 2 and 3, and the counter ends at
// 4.
void DskCardBlockBase::AssignIds(int32_t& counter) {
  id_ = counter++;
  for (Vyr::VyrGroup index = 0; index < static_cast<Vyr::VyrGroup>(GetGroupCount()); ++index) {
    std::vector<Vyr::Object*> members;
    EnumObjects(index, members);
    for (Vyr::Object* member : members)
      if (auto* block = Vyr::Cast<DskCardBlockBase>(member)) block->AssignIds(counter);
  }
}

DskCardBlockBase* DskCardBlockBase::FindById(int32_t id) {
  // Before AssignIds has run, each id is 0, so a search for 0 returns the block it starts from.
  if (id_ == id) return this;
  for (Vyr::VyrGroup index = 0; index < static_cast<Vyr::VyrGroup>(GetGroupCount()); ++index) {
    std::vector<Vyr::Object*> members;
    EnumObjects(index, members);
    for (Vyr::Object* member : members)
      if (auto* block = Vyr::Cast<DskCardBlockBase>(member))
        if (DskCardBlockBase* found = block->FindById(id)) return found;
  }
  return nullptr;
}
