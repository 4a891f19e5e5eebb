#include "game/rules/run/character_variants.h"

#include "engine/core/property.h"
#include "engine/online/multiplayer.h"
#include "engine/storage/root.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/run/run_map_boss_sync.h"
#include "platform/steam/steam_api.h"
#include "game/rules/edges/game_edges.h"

namespace {

constexpr uint32_t kHeld = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
constexpr uint32_t kSaved = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;

void AddBaseGroups(Vyr::CppClass* cls, bool withParty, const char* partyName, bool withPast) {
  using H = DskCharacterInstanceBase;
  cls->AddGroupProperty(new Vyr::GroupProperty("Torments", H::TORMENTS, DskTormentInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Battle Torments", H::BATTLE_TORMENTS, DskTormentInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Cards", H::CARDS, DskCardInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Artifacts", H::ARTIFACTS, DskArtifactInstance::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Character Components", H::COMPONENTS, Vyr::Object::StaticClass()));
  if (withParty) cls->AddGroupProperty(new Vyr::GroupProperty(partyName, H::PARTY, H::StaticClass()));
  if (withPast) cls->AddGroupProperty(new Vyr::GroupProperty("Past Companions", H::PAST_COMPANIONS, H::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Endless Modifiers", H::ENDLESS_MODIFIERS, DskEndlessModifierInstance::StaticClass()));
}

}  // namespace

void DskCharacterInstanceSingle::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskCharacterInstanceSingle;
  AddBaseGroups(cls, true, "Companions", true);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, uint8_t>(
      "Companion Map Changes", 0, [](S& s) { return s.companionMapChanges; },
      [](S& s, const uint8_t& v) { s.companionMapChanges = v; }));
}

void DskCharacterInstanceMultiLocal::RegisterProperties(Vyr::CppClass* cls) {
  AddBaseGroups(cls, true, "Teammates", false);
}

void DskCharacterInstanceMultiRemote::RegisterProperties(Vyr::CppClass* cls) { AddBaseGroups(cls, false, "", false); }

namespace {

// A single-player or local co-op hero's event handling.
int OwnHeroProcessEvent(DskCharacterInstanceBase& hero, Vyr::VyrEvent* event) {
  if (event->kind == &DskCharacterBeforeSave) {
    hero.lastSaveTime = static_cast<int32_t>(std::time(nullptr));
    return 1;
  }
  return hero.ForwardEventToParents(event, {});
}

// The start of a run of a single-player or local co-op hero.
bool OwnHeroReInit(DskCharacterInstanceBase& hero) {
  hero.GetRunMap().Generate(&hero);
  hero.GetAdventureMap(0).GenerateLegacy(&hero);
  hero.GetAdventureMap(1).GenerateLegacy(&hero);
  DskCharacterClass* cls = hero.GetCharacterClass();
  DskAddStartingCards(cls ? cls->GetName() : std::string(), &hero);
  hero.AddStartingArtifacts();
  return true;
}

}  // namespace

VYR_CLASS(DskCharacterInstanceSingle, DskCharacterInstanceBase)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterInstanceSingle)
VYR_CLASS(DskCharacterInstanceMulti, DskCharacterInstanceBase)
VYR_CLASS(DskCharacterInstanceMultiLocal, DskCharacterInstanceMulti)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterInstanceMultiLocal)
VYR_CLASS(DskCharacterInstanceMultiRemote, DskCharacterInstanceMulti)
VYR_BUILDABLE_FROM_STREAMS(DskCharacterInstanceMultiRemote)

bool DskIsLocalHero(const Vyr::Object* object) {
  auto* hero = const_cast<Vyr::Object*>(object);
  return Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceMultiLocal>(hero);
}

// ---- single player ----

const char DskCharacterCompanionAdded = 0;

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
  Vyr::StrongRef<Vyr::Object> inserted(object);
  if (auto* companionClass = Vyr::Cast<DskCompanionClass>(object)) {
    Vyr::StrongRef<DskCharacterInstanceCompanion> companion =
        companionClass->CreateInstanceForCharacter(this, Vyr::SharedRandomEngine());
    if (!companion) return Vyr::VYR_GROUP_NONE;
    companion->LevelUpTo(GetCharParam(CP_FLOOR));
    inserted = companion.Get();
    group = PARTY;
    flags |= 1;
  }
  Vyr::VyrGroup result = DskCharacterInstanceBase::InsertObject(inserted.Get(), group, flags, extra);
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
  int kind = gameVariant == GAME_VARIANT_STANDARD ? 4 : gameVariant == GAME_VARIANT_ENDLESS ? 12 : 2;
  DskLoaderSaver::SaveCharacter(this, earlierEndless ? 8 : kind, GetSaveId());
}

void DskCharacterInstanceSingle::SyncCompanionBosses() {
  const std::vector<Vyr::Object*> party = GetCompanions();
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

// ---- co-op ----

DskCharacterInstanceMulti::DskCharacterInstanceMulti(std::string name) : DskCharacterInstanceBase(std::move(name)) {}
DskCharacterInstanceMulti::~DskCharacterInstanceMulti() = default;

DskCharacterInstanceMultiLocal::DskCharacterInstanceMultiLocal(std::string name)
    : DskCharacterInstanceMulti(std::move(name)) {
  InitGroups();
  IDskGame* game = DskGameEdges::Game();
  Vyr::Multiplayer* multiplayer = game ? game->GetMultiplayer() : nullptr;
  if (!multiplayer) return;
  // No user signed in: the hero stays nobody's until one is.
  const Vyr::VariantId self = multiplayer->GetLocalPeerId();
  if (!Vyr::PeerIdIsValid(self)) return;
  playerId_ = self;
  SetNativePlatformId(Vyr::PeerIdToString(playerId_));
  Steam::ISteamFriends* friends = Steam::SteamFriends();
  if (!friends || playerId_.GetKind() != Vyr::VariantId::KIND_NUMBER) return;
  const char* persona = friends->GetFriendPersonaName(Steam::CSteamID(playerId_.GetNumber()));
  SetUsername(persona ? persona : "");
}

DskCharacterInstanceMultiLocal::~DskCharacterInstanceMultiLocal() { RemoveAllGroups(true); }

void DskCharacterInstanceMultiLocal::InitGroups() {
  SetGroupCount(7);
  InstallBaseGroups();
  teammates_.flags = kHeld;
  SetGroup(PARTY, &teammates_);
  InstallTormentGroups(kSaved, kSaved);
}

int DskCharacterInstanceMultiLocal::ProcessEvent(Vyr::VyrEvent* event) { return OwnHeroProcessEvent(*this, event); }

bool DskCharacterInstanceMultiLocal::ReInit() {
  if (!DskCharacterInstanceBase::ReInit()) return false;
  return OwnHeroReInit(*this);
}

void DskCharacterInstanceMultiLocal::SaveContinuingRun() {
  DskLoaderSaver::SaveCharacter(this, gameVariant == GAME_VARIANT_STANDARD ? 1 : 9, GetSaveId());
}

void DskCharacterInstanceMultiLocal::SaveFinishedRun() {
  DskLoaderSaver::SaveCharacter(this, earlierEndless ? 6 : gameVariant == GAME_VARIANT_ENDLESS ? 10 : 2, GetSaveId());
}

void DskCharacterInstanceMultiLocal::AfterLoad() {
  DskCharacterInstanceMulti::AfterLoad();
  if (gameVariant != GAME_VARIANT_ENDLESS) return;
  std::vector<Vyr::StrongRef<DskEndlessModifierInstance>> modifiers(endlessModifiers_.Members().begin(),
                                                                    endlessModifiers_.Members().end());
  for (auto& modifier : modifiers)
    if (modifier->GetFloorBegin() >= GetCharParam(CP_FLOOR)) RemoveObject(modifier.Get(), ENDLESS_MODIFIERS, 0);
}

std::vector<Vyr::Object*> DskCharacterInstanceMultiLocal::GetTeammates() {
  return {teammates_.Members().begin(), teammates_.Members().end()};
}

DskCharacterInstanceMultiRemote::DskCharacterInstanceMultiRemote(std::string name)
    : DskCharacterInstanceMulti(std::move(name)) {
  InitGroups();
}

DskCharacterInstanceMultiRemote::~DskCharacterInstanceMultiRemote() { RemoveAllGroups(true); }

void DskCharacterInstanceMultiRemote::InitGroups() {
  SetGroupCount(6);
  InstallBaseGroups();
  InstallTormentGroups(kHeld, kHeld);
}

DskCharacterInstanceMultiRemote* DskCharacterInstanceMultiRemote::CreateForPlayer(const Vyr::VariantId& playerId) {
  auto* hero = new DskCharacterInstanceMultiRemote("Unknown");
  hero->playerId_ = playerId;
  Vyr::StrongRef<DskCharacterLobbyComponent> component(new DskCharacterLobbyComponent("Lobby Component"));
  hero->InsertObject(component.Get(), COMPONENTS, 0);
  return hero;
}

int DskCharacterInstanceMultiRemote::ProcessEvent(Vyr::VyrEvent* event) {
  return ForwardEventToParents(event, {DskCharacterInstanceBase::StaticClass()});
}

void DskCharacterInstanceMultiRemote::SaveContinuingRun() {
  Vyr::Log(Vyr::LOG_WARNING, "DskCharacterInstanceMultiRemote -> SaveAlive called, ignoring");
}

void DskCharacterInstanceMultiRemote::SaveFinishedRun() {
  Vyr::Log(Vyr::LOG_WARNING, "DskCharacterInstanceMultiRemote -> SaveDead called, ignoring");
}
