/*
 * Stores a list of influence classes with counter and filter settings, and turns them into
 * influence instances for a figure. The list is a registered object group, so properties, loading
 * and CreateInfluences all work on the same members. Streams carry the classes by name, and
 * loading looks each name up again. CreateInfluences applies the boss filter first and builds
 * instances only when it passes.
 */
#include "game/rules/artifacts/influence_push_behaviour.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/torments/torment_influences_battle_state.h"

using namespace DskBattleStartBehavioursShared;

namespace {
DskCharacterInstanceBase* HeroOf(DskCharacterObj* figure) {
  return figure ? Vyr::Cast<DskCharacterInstanceBase>(figure->GetCharacterInstance()) : nullptr;
}
}  // namespace

VYR_CLASS(DskInfluencePushBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskInfluencePushBehaviour)

void DskInfluencePushBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskInfluencePushBehaviour;
  cls->AddGroupProperty(new Vyr::GroupProperty("Influences", B::INFLUENCES, DskInfluenceClass::StaticClass()));
  Vyr::AddMemberField(cls, "Override default counter", &B::overrideDefaultCounter);
  Vyr::AddMemberField(cls, "Active filter", &B::activeFilter);
  Vyr::AddMemberField(cls, "Counter", &B::counter);
}

DskInfluencePushBehaviour::DskInfluencePushBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {
  // The classes belong to the influence manager; the record names them.
  influences_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // The group has to be registered under its index before LoadInfluences can list, insert or
  // remove objects through INFLUENCES.
  SetGroupCount(1);
  SetGroup(INFLUENCES, &influences_);
}

// The groups are detached in the destructor body, while the member influences_ they point to still
// exists.
DskInfluencePushBehaviour::~DskInfluencePushBehaviour() { RemoveAllGroups(true); }

bool DskInfluencePushBehaviour::Serialize(Vyr::ObjectSerializator* s) {
  if (!DskArtifactBehaviour::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // When saving, this is the number of names that follow; when loading, the stream overwrites it
  // and LoadInfluences reads that many.
  uint32_t count = static_cast<uint32_t>(influences_.Size());
  if (!DskRecord::SerializeBool(s, overrideDefaultCounter) || !DskRecord::SerializeByte(s, activeFilter) ||
      !DskRecord::SerializeI32(s, counter) || !DskRecord::SerializeU32(s, count))
    return false;
  if (s->IsLoading()) return LoadInfluences(s, count);
  for (DskInfluenceClass* cls : influences_.Members()) {
    std::string name = cls->GetName();
    if (!s->SerializeString(name)) return false;
  }
  return true;
}

bool DskInfluencePushBehaviour::LoadInfluences(Vyr::ObjectSerializator* s, uint32_t count) {
  // Each name takes at least its 4-byte length.
  Vyr::File* file = s->GetFile();
  // Runs before the old list is cleared, so an impossible count leaves it intact. A count of 1000
  // needs at least 4000 bytes, and the 64-bit product cannot wrap for large counts.
  if (file && int64_t(count) * 4 > DskRecord::BytesLeft(file)) return false;
  std::vector<Vyr::Object*> previous;
  // The members are copied out first because removing them changes the group being listed.
  EnumObjects(INFLUENCES, previous);
  for (Vyr::Object* cls : previous) RemoveObject(cls, Vyr::VYR_GROUP_MULTIPLE);
  uint32_t failed = 0;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!s->SerializeString(name)) return false;
    if (DskInfluenceClass* cls = FindInfluence(name)) {
      InsertObject(cls, INFLUENCES, 1);
      continue;
    }
    Vyr::Log(Vyr::LOG_ERROR, "DskInfluencePushBehaviour::LoadInfluences -> influence '%s' does not exist",
             name.c_str());
    // An unknown name is counted but does not end the loop, so the names after it are still read
    // and the stream stays in step.
    ++failed;
  }
  if (failed)
    Vyr::Log(Vyr::LOG_ERROR, "DskInfluencePushBehaviour::LoadInfluences -> %u of %u influences failed to load", failed,
             count);
  return true;
}

bool DskInfluencePushBehaviour::Validate() {
  // Loading can succeed with every name unknown, and this check then catches the empty list.
  if (influences_.Size() == 0) return Vyr::Fail("Object '%s': influence list is empty", GetName().c_str());
  return DskArtifactBehaviour::Validate();
}

DskInfluenceList DskInfluencePushBehaviour::CreateInfluences(DskCharacterObj* figure,
                                                             DskBattleControllerBase* controller) {
  // One hero fighting a boss is enough for the whole party here. Without a controller there are no
  // heroes to ask, so nothing is created. Filter values other than the two boss ones let the
  // influences through.
  if (activeFilter == ACTIVE_ANY_BOSS) {
    std::vector<Vyr::Object*> heroes;
    if (controller) controller->GetCharacters(heroes);
    bool anyBoss = false;
    for (Vyr::Object* hero : heroes)
      if (DskTormentInfluencesBattleState::FightsBoss(Vyr::Cast<DskCharacterInstanceBase>(hero))) {
        anyBoss = true;
        break;
      }
    if (!anyBoss) return {};
  } else if (activeFilter == ACTIVE_OWN_BOSS && !DskTormentInfluencesBattleState::FightsBoss(HeroOf(figure))) {
    return {};
  }
  DskInfluenceList list;
  // Working on a copy keeps the loop valid even if the group changes while instances are created.
  const std::vector<DskInfluenceClass*> classes(influences_.Members().begin(), influences_.Members().end());
  for (DskInfluenceClass* cls : classes) {
    // With the override on and a counter of 3, the instance is requested with 3; with it off, no
    // counter is passed on. A missing figure is given as id 0.
    Vyr::StrongRef<DskInfluenceInstanceBase> instance = DskInfluenceSupport::NewInfluence(
        cls, figure ? figure->id : 0, overrideDefaultCounter ? std::optional<int32_t>(counter) : std::nullopt);
    if (!instance) continue;
    list.push_back(instance);
  }
  return list;
}
