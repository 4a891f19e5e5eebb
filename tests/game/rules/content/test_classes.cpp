/*
 * Implements the classes the content tests use to watch calls from outside. TestBlock writes each
 * Prepare and Execute into one shared journal and then changes what it was given, so a test can
 * tell data shared between blocks from data copied for each. TestContent and TestManager are the
 * plain counterpart: records with a texture name, held in two groups. The group numbers in
 * RegisterProperties match those the constructors pass to SetGroup and have to change together.
 */
#include "tests/game/rules/content/test_classes.h"

#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"

namespace ContentTest {

// The static is built on the first call and lives until the program ends, so entries stay from one
// test to the next unless the journal is cleared.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void TestBlock::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Blocks", 0, DskCardBlockBase::StaticClass()));
}

void TestManager::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Items", 0, TestContent::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Others", 1, TestContent::StaticClass()));
}

VYR_CLASS(TestBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(TestBlock)
VYR_CLASS(TestContent, Vyr::Object, IDskResourceClass)
VYR_BUILDABLE_FROM_STREAMS(TestContent)
VYR_CLASS(TestManager, Vyr::Object)

TestBlock::TestBlock(std::string name) : DskCardBlockBase(std::move(name)) {
  children_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(0, &children_);
}

// The group is a member and is destroyed right after this body, before the base class. Emptying it
// here means the base destructor finds no group that is already gone.
TestBlock::~TestBlock() { RemoveAllGroups(true); }

bool TestBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  DskCardParams* p = context.params;
  // Written before the changes below, so the entry shows what the block received. Without params
  // p0 reads -1.
  Journal().push_back("prepare " + GetName() + " flags=" + std::to_string(prepareFlags) +
                      " p0=" + std::to_string(p ? p->values[0] : -1) + " targets=" +
                      std::to_string(context.targets.size()));
  if (p) {
    // The params are reached through a pointer, so this raise outlives the call: with channel 0 at
    // 5, this block logs p0=5 and the next one given the same params logs p0=15. The sum is an int
    // and is cast back to the channel's 16 bits.
    p->values[0] = static_cast<int16_t>(p->values[0] + 10);
    p->memo[GetId()].push_back(GetId());
    p->predictedDamage[GetId()] += 1;
    p->SetCachedValue(GetId(), p->values[0]);
  }
  context.targets.push_back(nullptr);
  return answer;
}

void TestBlock::Execute(DskCardContext context, EffectOrigin effectOrigin) {
  // The origin's x is cut to a whole number: 2.9 is written as 2.
  Journal().push_back("execute " + GetName() + " targets=" + std::to_string(context.targets.size()) +
                      " origin=" + (effectOrigin ? std::to_string(static_cast<int>(effectOrigin->x)) : "none"));
  context.targets.push_back(nullptr);
  effectOrigin.reset();
}

void TestBlock::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, 0, list);
  AddResourceEntry(Vyr::Texture::StaticClass(), texture, list);
}

bool TestBlock::Serialize(Vyr::ObjectSerializator* s) {
  // Only writing can be made to fail; a load ignores failSave.
  if (!s->IsLoading() && failSave) return false;
  if (!DskCardBlockBase::Serialize(s)) return false;
  uint8_t version = 0;
  // The chain fixes the order in the stream, version, answer, texture, and stops at the first
  // failure. Both directions run through it, so they cannot drift apart.
  return DskRecord::SerializeVersion(s, 1, version) && version == 1 && DskRecord::SerializeBool(s, answer) &&
         s->SerializeString(texture);
}

TestContent::TestContent(std::string name) : Object(std::move(name)) {}

bool TestContent::Serialize(Vyr::ObjectSerializator* s) {
  if (!s->IsLoading() && failSave) return false;
  // Noted before anything is read, so the loading thread is known even when the record turns out
  // bad.
  if (s->IsLoading()) loadedOn = std::this_thread::get_id();
  uint8_t version = 0;
  return DskRecord::SerializeVersion(s, 1, version) && version == 1 && s->SerializeString(texture);
}

void TestContent::CollectResources(DskResourceList& list) {
  AddResourceEntry(Vyr::Texture::StaticClass(), texture, list);
}

TestManager::TestManager(std::string name) : DynGroupHelper(std::move(name)) {
  items_.flags = others_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(2);
  SetGroup(0, &items_);
  SetGroup(1, &others_);
}

TestManager::~TestManager() { RemoveAllGroups(true); }

std::vector<std::string> TestManager::Names(Vyr::VyrGroup group) {
  std::vector<Vyr::Object*> members;
  EnumObjects(group, members);
  std::vector<std::string> names;
  for (Vyr::Object* member : members) names.push_back(member->GetName());
  return names;
}

}  // namespace ContentTest
