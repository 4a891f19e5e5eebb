/*
 * Gives behaviour blocks their default numbering and child handling. A monster class passes two
 * running counters through AssignIds, and each block takes its id and first counter index from
 * them. The base block uses no counters and holds no children; the virtual methods let other
 * blocks change that.
 */
#include "game/rules/content/monster_block_base.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"

using namespace DskMonsterBlockBaseShared;

void DskMonsterBlockBase::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskMonsterBlockBase;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>("Id", kReadOnly, [](B& b) { return b.GetId(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "First sequence counter index", kReadOnly, [](B& b) { return b.GetFirstSequenceCounterIndex(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Total sequence counters", kReadOnly, [](B& b) { return b.GetTotalSequenceCounters(); }));
}

VYR_CLASS(DskMonsterBlockBase, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)

DskMonsterBlockBase::DskMonsterBlockBase(std::string name) : Object(std::move(name)) {}

DskMonsterBlockBase::~DskMonsterBlockBase() = default;

void DskMonsterBlockBase::RenumberOwningClass() {
  // The search yields null for a block that is not yet below a monster class, and then nothing is
  // renumbered.
  if (auto* owner = Vyr::Cast<DskMonsterClass>(FindParent(nullptr, DskMonsterClass::StaticClass(), true)))
    owner->AssignBlockIds();
}

Vyr::VyrGroup DskMonsterBlockBase::InsertObject(Vyr::Object*, Vyr::VyrGroup, uint32_t, Vyr::Object*) {
  // The arguments are ignored and nothing is stored; the call only triggers the renumbering.
  RenumberOwningClass();
  return Vyr::VYR_GROUP_NONE;
}

int DskMonsterBlockBase::RemoveObject(Vyr::Object*, Vyr::VyrGroup, uint32_t) {
  RenumberOwningClass();
  return 0;
}

int32_t DskMonsterBlockBase::GetTotalSequenceCounters() { return 0; }

int32_t DskMonsterBlockBase::AssignIds(int32_t& idCounter, int32_t& indexCounter) {
  // The index is stored before it advances, so it marks the start of this block's range. With
  // counters at id 3 and index 5 and a total of 2, the block gets 3 and 5, and the next one starts
  // at 4 and 7.
  SetNumbers(idCounter++, indexCounter);
  int32_t total = GetTotalSequenceCounters();
  indexCounter += total;
  return total;
}

DskMonsterBlockBase* DskMonsterBlockBase::FindById(int32_t) { return nullptr; }
