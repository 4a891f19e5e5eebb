/*
 * Runs the single-player hero and the companions it gathers. Inserting a companion class makes a
 * companion join: InsertObject creates the instance, levels it, puts it in PARTY, announces it and
 * then has AssignCompanionSectorColor pick its colour. SyncCompanionBosses works on the finished
 * party, with one DskRunMapBossSync per companion. Events and restarts use the same shared helpers
 * as the local co-op hero.
 */
#include "game/rules/run/character_instance_single.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/run_map_boss_sync.h"

using namespace DskCharacterVariantsShared;

VYR_CLASS(DskCharacterInstanceSingle, DskCharacterInstanceBase)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterInstanceSingle)

void DskCharacterInstanceSingle::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskCharacterInstanceSingle;
  AddBaseGroups(cls, true, "Companions", true);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, uint8_t>(
      "Companion Map Changes", 0, [](S& s) { return s.companionMapChanges; },
      [](S& s, const uint8_t& v) { s.companionMapChanges = v; }));
}

DskCharacterInstanceSingle::DskCharacterInstanceSingle(std::string name) : DskCharacterInstanceBase(std::move(name)) {
  InitGroups();
}

DskCharacterInstanceSingle::~DskCharacterInstanceSingle() { RemoveAllGroups(true); }

void DskCharacterInstanceSingle::InitGroups() {
  SetGroupCount(8);
  InstallBaseGroups();
  companions_.flags = kSaved;
  pastCompanions_.flags = kSaved;
  SetGroup(PARTY, &companions_);
  SetGroup(PAST_COMPANIONS, &pastCompanions_);
  InstallTormentGroups(kSaved, kSaved);
}

Vyr::VyrGroup DskCharacterInstanceSingle::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                                       Vyr::Object* extra) {
  // `inserted` holds a reference for the whole call. For a companion class it is switched to the
  // new companion, so the class itself enters no group and the requested group gives way to PARTY.
  Vyr::StrongRef<Vyr::Object> inserted(object);
  if (auto* companionClass = Vyr::Cast<DskCompanionClass>(object)) {
    Vyr::StrongRef<DskCharacterInstanceCompanion> companion =
        companionClass->CreateInstanceForCharacter(this, Vyr::SharedRandomEngine());
    if (!companion) return Vyr::VYR_GROUP_NONE;
    // Levelling comes before insertion, so parents that hear of the new companion find it already
    // levelled.
    companion->LevelUpTo(GetCharParam(CP_FLOOR));
    inserted = companion.Get();
    group = PARTY;
    flags |= 1;
  }
  Vyr::VyrGroup result = DskCharacterInstanceBase::InsertObject(inserted.Get(), group, flags, extra);
  // Checking the result and not the request also covers a ready-made companion inserted into the
  // party; a refused insertion brings neither event nor colour.
  if (result == PARTY)
    if (auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(inserted.Get())) {
      Vyr::Event added(&DskCharacterCompanionAdded, 0, companion);
      SendEventToParents(&added);
      AssignCompanionSectorColor(companion);
    }
  return result;
}

void DskCharacterInstanceSingle::AssignCompanionSectorColor(DskCharacterInstanceBase* companion) {
  if (!companion) return;
  // The hero's colour and those of the other companions count as taken; the companion's own is
  // left out, so it does not block itself.
  std::vector<uint32_t> used = {GetSectorColor()};
  for (DskCharacterInstanceBase* other : companions_.Members())
    if (other != companion) used.push_back(other->GetSectorColor());
  uint32_t color = DskSectorColorHelper::GetSectorColor(used, companion->GetSectorColor());
  // SetSectorColor tells the companion's parents when the colour changes.
  companion->SetSectorColor(color);
}

int DskCharacterInstanceSingle::ProcessEvent(Vyr::VyrEvent* event) { return OwnHeroProcessEvent(*this, event); }

bool DskCharacterInstanceSingle::ReInit() {
  if (!DskCharacterInstanceBase::ReInit()) return false;
  OwnHeroReInit(*this);
  companionMapChanges = 5;
  return true;
}

void DskCharacterInstanceSingle::SaveContinuingRun() {
  DskLoaderSaver::SaveCharacter(this, gameVariant == GAME_VARIANT_STANDARD ? 3 : 11, GetSaveId());
}

void DskCharacterInstanceSingle::SaveFinishedRun() {
  // An earlierEndless hero goes to 8 whatever `kind` says; a variant that is neither standard nor
  // endless ends in 2.
  int kind = gameVariant == GAME_VARIANT_STANDARD ? 4 : gameVariant == GAME_VARIANT_ENDLESS ? 12 : 2;
  DskLoaderSaver::SaveCharacter(this, earlierEndless ? 8 : kind, GetSaveId());
}

void DskCharacterInstanceSingle::SyncCompanionBosses() {
  const std::vector<Vyr::Object*> party = GetCompanions();
  // With companions A, B and C there are three syncs; the one for B gets A and C as teammates and
  // is applied before the one for C is built.
  for (Vyr::Object* member : party) {
    auto* companion = Vyr::Cast<DskCharacterInstanceBase>(member);
    if (!companion) continue;
    DskRunMapBossSync sync(companion, this);
    for (Vyr::Object* other : party)
      if (other != member) sync.AddTeammate(Vyr::Cast<DskCharacterInstanceBase>(other));
    sync.Apply();
  }
}

std::vector<Vyr::Object*> DskCharacterInstanceSingle::GetCompanions() {
  return std::vector<Vyr::Object*>(companions_.Members().begin(), companions_.Members().end());
}
