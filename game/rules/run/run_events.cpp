#include "game/rules/run/run_events.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/root.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/class_unlock_record.h"
#include "game/rules/content/content_record.h"
#include "game/rules/edges/achievement_event.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/edges/game_edges.h"

VYR_IMPLEMENT_CLASS(DskAddCardEvent, "DskAddCardEvent", nullptr, &DskNewRunEvent<DskAddCardEvent>, nullptr, nullptr,
                    VYR_BASE(DskAddCardEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskRemoveCardEvent, "DskRemoveCardEvent", nullptr, &DskNewRunEvent<DskRemoveCardEvent>, nullptr,
                    nullptr, VYR_BASE(DskRemoveCardEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskCardParamEvent, "DskCardParamEvent", nullptr, &DskNewRunEvent<DskCardParamEvent>, nullptr,
                    nullptr, VYR_BASE(DskCardParamEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskAddArtifactEvent, "DskAddArtifactEvent", nullptr, &DskNewRunEvent<DskAddArtifactEvent>, nullptr,
                    nullptr, VYR_BASE(DskAddArtifactEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskRemoveArtifactEvent, "DskRemoveArtifactEvent", nullptr, &DskNewRunEvent<DskRemoveArtifactEvent>,
                    nullptr, nullptr, VYR_BASE(DskRemoveArtifactEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskCharParamEvent, "DskCharParamEvent", nullptr, &DskNewRunEvent<DskCharParamEvent>, nullptr,
                    nullptr, VYR_BASE(DskCharParamEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskEnterLocationEvent, "DskEnterLocationEvent", nullptr, &DskNewRunEvent<DskEnterLocationEvent>,
                    nullptr, nullptr, VYR_BASE(DskEnterLocationEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskAdventureSelectionEvent, "DskAdventureSelectionEvent", nullptr,
                    &DskNewRunEvent<DskAdventureSelectionEvent>, nullptr, nullptr,
                    VYR_BASE(DskAdventureSelectionEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskCloseRunEvent, "DskCloseRunEvent", nullptr, &DskNewRunEvent<DskCloseRunEvent>, nullptr, nullptr,
                    VYR_BASE(DskCloseRunEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskScoreRunEvent, "DskScoreRunEvent", nullptr, &DskNewRunEvent<DskScoreRunEvent>, nullptr, nullptr,
                    VYR_BASE(DskScoreRunEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskMarkerRunEvent, "DskMarkerRunEvent", nullptr, &DskNewRunEvent<DskMarkerRunEvent>, nullptr,
                    nullptr, VYR_BASE(DskMarkerRunEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskStayedInPartyEvent, "DskStayedInPartyEvent", nullptr, &DskNewRunEvent<DskStayedInPartyEvent>,
                    nullptr, nullptr, VYR_BASE(DskStayedInPartyEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskBattleFinishedEvent, "DskBattleFinishedEvent", nullptr, &DskNewRunEvent<DskBattleFinishedEvent>,
                    nullptr, nullptr, VYR_BASE(DskBattleFinishedEvent, DskRunEvent))
VYR_IMPLEMENT_CLASS(DskMultiplayerLocationActionEvent, "DskMultiplayerLocationActionEvent", nullptr,
                    &DskNewRunEvent<DskMultiplayerLocationActionEvent>, nullptr, nullptr,
                    VYR_BASE(DskMultiplayerLocationActionEvent, DskRunEvent))

namespace {

int Post(Vyr::VyrEvent* event) {
  IDskGame* game = DskGameEdges::Game();
  return game ? game->ProcessEvent(event) : 1;
}

bool Bool(Vyr::ObjectSerializator* s, bool& value) { return DskRecord::SerializeBool(s, value); }
bool Byte(Vyr::ObjectSerializator* s, uint8_t& value) { return s->SerializeBytes(&value, 1); }
bool U16(Vyr::ObjectSerializator* s, uint16_t& value) { return s->Serialize16(&value, 1); }
bool U32(Vyr::ObjectSerializator* s, uint32_t& value) { return s->Serialize32(&value, 1); }
bool I32(Vyr::ObjectSerializator* s, int32_t& value) { return DskRecord::SerializeI32(s, value); }


std::string Name(const Vyr::Object* object) { return object ? object->GetName() : std::string(); }

// The artifact's forced-starting-card behaviours, in class order.
std::vector<DskForceStartingCardBehaviour*> ForcedCardBehaviours(DskArtifactClass* cls) {
  std::vector<DskForceStartingCardBehaviour*> result;
  if (cls)
    for (DskArtifactBehaviour* behaviour : cls->Behaviours().Members())
      if (auto* forced = Vyr::Cast<DskForceStartingCardBehaviour>(behaviour)) result.push_back(forced);
  return result;
}

}  // namespace

// ---- cards ----

std::string DskAddCardEvent::ToString(DskCharacterInstanceBase*) {
  if (!cardClass) return "Error: nullptr card class";
  return "ADD_CARD (" + std::to_string(instanceId) + ", " + cardClass->GetName() + (startingCard ? ", starting" : "") +
         ")";
}

bool DskAddCardEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  if (!DskRunEvent::Serialize(s, version) || !U16(s, instanceId)) return false;
  std::string name = Name(cardClass.Get());
  if (!s->IsLoading() && !cardClass) {
    return Vyr::Fail("DskAddCardEvent::Serialize -> Serializing event with nullptr card class");
  }
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    DskCardManager* manager = DskCardManager::Instance();
    cardClass = manager ? manager->FindCardClass(name.c_str()) : nullptr;
    if (!cardClass) {
      Vyr::Log(Vyr::LOG_WARNING, "DskAddCardEvent::Serialize -> Deserialized card class (%s) does not exist",
               name.c_str());
      return false;
    }
  }
  if (version >= 1 && !Bool(s, startingCard)) return false;
  if (version >= 2 && !Bool(s, artifactBound)) return false;
  return true;
}

void DskAddCardEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (!hero || !cardClass) return;
  Vyr::StrongRef<DskCardInstance> card(new DskCardInstance(cardClass->GetName()));
  card->Init(cardClass.Get(), instanceId, true);
  hero->InsertObject(card.Get(), DskCharacterInstanceBase::CARDS, 1);
  if (!replay && !startingCard) {
    card->Params().marked = artifactBound;
    DskAchievementEvents::DeckEvent deck(hero);
    Post(&deck);
  }
}

namespace {
const char* RemoveReasonName(uint8_t reason) {
  static const char* const kNames[] = {"Remove", "Upgrade", "Other", "CompanionLevelUp", "StartingDeckModification"};
  return reason < 5 ? kNames[reason] : "Unknown";
}
}  // namespace

std::string DskRemoveCardEvent::ToString(DskCharacterInstanceBase*) {
  return "REMOVE_CARD (" + std::to_string(instanceId) + ", " + RemoveReasonName(reason) + ")";
}

bool DskRemoveCardEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && U16(s, instanceId) && Byte(s, reason);
}

void DskRemoveCardEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (!hero) return;
  if (DskCardInstance* card = hero->FindCard(instanceId)) {
    removedCardName = card->GetName();
    hero->RemoveObject(card, DskCharacterInstanceBase::CARDS, 0);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskRemoveCardEvent::ExecuteLogic -> Trying to remove non-existent card (id: %d)",
             int(instanceId));
  }
  if (!replay && reason == REMOVE) {
    DskAchievementEvents::DeckEvent deck(hero);
    Post(&deck);
  }
}

namespace {
const char* CardParamName(uint8_t param) {
  static const char* const kNames[] = {"Damage",         "Block",           "Card Draw",       "Cost",       "Magic Number 1",
                                       "Magic Number 2", "Cached Number 1", "Cached Number 2", "Instance Id"};
  return param <= DskCardParamEvent::kMaxParam ? kNames[param] : "Unknown";
}
}  // namespace

std::string DskCardParamEvent::ToString(DskCharacterInstanceBase* hero) {
  DskCardInstance* card = hero ? hero->FindCard(instanceId) : nullptr;
  return "CARD_PARAM (" + std::to_string(instanceId) + ", " + (card ? card->GetName() : "[Instance not found!]") +
         ", " + CardParamName(param) + ", " + std::to_string(change) + ")";
}

bool DskCardParamEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  uint16_t raw = static_cast<uint16_t>(change);
  if (!DskRunEvent::Serialize(s, version) || !U16(s, instanceId) || !U16(s, raw) || !Byte(s, param)) return false;
  change = static_cast<int16_t>(raw);
  // A card has nine values; an index past them is refused rather than written outside them.
  if (s->IsLoading() && param > kMaxParam) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCardParamEvent::Serialize -> Card parameter index %d is out of range",
             int(param));
    return false;
  }
  return true;
}

void DskCardParamEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool) {
  if (!hero || param > kMaxParam) return;
  DskCardInstance* card = hero->FindCard(instanceId);
  if (!card) {
    return Vyr::Fail<void>("DskCardParamEvent::ExecuteLogic -> Trying to change param of non-existent card (id: %d)",
                           int(instanceId));
  }
  int16_t& value = card->Params().values[param];
  int16_t sum = static_cast<int16_t>(value + change);
  value = (param == 3 && sum <= 0) ? int16_t(0) : sum;
}

// ---- artifacts ----

std::string DskAddArtifactEvent::ToString(DskCharacterInstanceBase*) {
  std::string text = "ARTIFACT (" + (artifactClass ? artifactClass->GetName() : std::string("[Nullptr artifact class!]")) +
                     ", Add";
  if (!source.empty()) text += ", " + source;
  return text + ")";
}

bool DskAddArtifactEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  if (!DskRunEvent::Serialize(s, version)) return false;
  if (!s->IsLoading() && !artifactClass) {
    return Vyr::Fail("DskAddArtifactEvent::Serialize -> Serializing event with nullptr artifact class");
  }
  std::string name = Name(artifactClass.Get());
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    artifactClass = DskArtifactManager::FindArtifactClass(name);
    if (!artifactClass) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskAddArtifactEvent::Serialize -> Deserialized artifact class (%s) does not exist", name.c_str());
      return false;
    }
  }
  return U16(s, instanceId) && s->SerializeString(source);
}

void DskAddArtifactEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (!hero) return;
  if (!artifactClass) {
    return Vyr::Fail<void>("DskAddArtifactEvent::ExecuteLogic -> Trying to execute action of non-existent artifact");
  }
  Vyr::StrongRef<DskArtifactInstance> artifact(
      new DskArtifactInstance(artifactClass.Get(), static_cast<int16_t>(instanceId)));
  hero->InsertObject(artifact.Get(), DskCharacterInstanceBase::ARTIFACTS, 1);
  artifact->SetParameter(source);
  if (!replay) {
    std::vector<Vyr::StrongRef<DskArtifactBehaviour>> behaviours;
    for (DskArtifactBehaviour* behaviour : artifactClass->Behaviours().Members()) behaviours.emplace_back(behaviour);
    for (auto& behaviour : behaviours)
      if (auto* pickup = Vyr::Cast<DskArtifactOnPickupBehaviour>(behaviour.Get())) pickup->OnPickup(hero);
  }
  for ([[maybe_unused]] DskForceStartingCardBehaviour* forced : ForcedCardBehaviours(artifactClass.Get())) {
    int16_t cardId = DskForceStartingCardBehaviour::GetCardId(*artifact);
    if (DskCardInstance* card = hero->FindCard(static_cast<uint16_t>(cardId))) card->Params().marked = true;
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskAddArtifactEvent::ExecuteLogic (%s) -> card %d not found",
               artifact->GetName().c_str(), int(cardId));
  }
}

std::string DskRemoveArtifactEvent::ToString(DskCharacterInstanceBase*) {
  const char* kindName = kind == LOSE ? "Lose" : kind == USE ? "Use" : "Unknown";
  return "ARTIFACT (" + std::to_string(instanceId) + ", " + kindName + ")";
}

bool DskRemoveArtifactEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && U16(s, instanceId) && Byte(s, kind);
}

void DskRemoveArtifactEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (!hero) return;
  DskArtifactInstance* artifact = hero->FindArtifact(instanceId);
  if (!artifact) {
    return Vyr::Fail<void>("DskRemoveArtifactEvent::ExecuteLogic -> Trying to remove non-existent artifact instance");
  }
  if (kind == LOSE) artifact->SetState(DskArtifactInstance::STATE_LOST);
  else if (kind == USE) artifact->SetState(DskArtifactInstance::STATE_USED);
  if (replay) return;
  for ([[maybe_unused]] DskForceStartingCardBehaviour* forced : ForcedCardBehaviours(artifact->GetArtifactClass())) {
    int16_t cardId = DskForceStartingCardBehaviour::GetCardId(*artifact);
    if (DskCardInstance* card = hero->FindCard(static_cast<uint16_t>(cardId))) card->Params().marked = false;
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskRemoveArtifactEvent::ExecuteLogic (%s) -> card %d not found",
               artifact->GetName().c_str(), int(cardId));
  }
}

// ---- hero parameters ----

std::string DskCharParamEvent::ToString(DskCharacterInstanceBase*) {
  return std::string("CHAR_PARAM (") + DskCharParamName(param) + ", " + std::to_string(change) +
         (starting ? ", starting" : "") + ")";
}

bool DskCharParamEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  if (!DskRunEvent::Serialize(s, version) || !Byte(s, param)) return false;
  if (s->IsLoading() && version < 4) {
    uint16_t raw = 0;
    if (!U16(s, raw)) return false;
    change = static_cast<int16_t>(raw);
  } else if (!I32(s, change)) {
    return false;
  }
  if (!Bool(s, shown)) return false;
  if (version >= 1 && !Bool(s, starting)) return false;
  // Five parameters; an index past them is refused rather than written outside them.
  if (s->IsLoading() && param > kMaxParam) {
    Vyr::Log(Vyr::LOG_WARNING, "DskCharParamEvent::Serialize -> Hero parameter index %d is out of range",
             int(param));
    return false;
  }
  return true;
}

void DskCharParamEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool) {
  if (!hero || param > kMaxParam) return;
  int32_t value = static_cast<int32_t>(uint32_t(hero->GetCharParam(param)) + uint32_t(change));
  hero->SetCharParam(param, value);
  if (param == CP_FLOOR && hero->gameVariant == GAME_VARIANT_ENDLESS && value >= 9 &&
      !Vyr::Cast<DskCharacterInstanceMultiRemote>(hero)) {
    int32_t count = static_cast<int32_t>(std::min<int64_t>(int64_t(value) + 4, INT32_MAX));
    hero->GetRunMap().ExtendTo(hero, count);
    hero->GetAdventureMap(0).ExtendLegacyTo(hero, count);
    hero->GetAdventureMap(1).ExtendLegacyTo(hero, count);
  }
}

// ---- places ----

std::string DskEnterLocationEvent::ToString(DskCharacterInstanceBase*) {
  static const char* const kPlaces[] = {"Lobby", "Dungeon", "Prize Select", "Location Screen", "Matchmaking",
                                        "Character Change"};
  if (place > CHARACTER_CHANGE) return "ENTER_LOCATION (unknown)";
  return std::string("ENTER_LOCATION (") + kPlaces[place] + ")";
}

bool DskEnterLocationEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && Byte(s, place);
}

void DskEnterLocationEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (replay || !hero) return;
  if (place == LOBBY) {
    if (IDskRunAnalytics* analytics = GetDskGameEdges().RunAnalytics.Get())
      analytics->ChangeCharacter(hero->GetCharacterClass(), hero->SumTormentPoints(), hero->creationNumber);
  } else if (place == DUNGEON) {
    if (IDskRunAnalytics* analytics = GetDskGameEdges().RunAnalytics.Get()) analytics->BattleStart(hero);
  }
}

std::string DskAdventureSelectionEvent::ToString(DskCharacterInstanceBase*) {
  if (!locationClass) return "ADVENTURE (unknown)";
  return "ADVENTURE (" + locationClass->GetName() + ", " + chosenAction + ")";
}

bool DskAdventureSelectionEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  if (!DskRunEvent::Serialize(s, version)) return false;
  if (!s->IsLoading() && !locationClass) {
    return Vyr::Fail("DskAdventureSelectionEvent::Serialize -> Serializing event with nullptr location class");
  }
  std::string name = Name(locationClass.Get());
  if (!s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    locationClass = DskLocationManager::FindByName(name);
    if (!locationClass) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskAdventureSelectionEvent::Serialize -> Deserialized location class (%s) does not exist",
               name.c_str());
      return false;
    }
  }
  return s->SerializeString(chosenAction);
}

void DskAdventureSelectionEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}

// ---- the run ----

std::string DskCloseRunEvent::ToString(DskCharacterInstanceBase*) {
  static const char* const kOutcomes[] = {"Win", "Death", "Retire"};
  return std::string("RUN_CLOSE (") + (outcome <= RETIRE ? kOutcomes[outcome] : "Unknown") + ")";
}

bool DskCloseRunEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && Byte(s, outcome);
}

void DskCloseRunEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool replay) {
  if (replay || !hero) return;
  bool single = Vyr::Cast<DskCharacterInstanceSingle>(hero) != nullptr;
  bool local = Vyr::Cast<DskCharacterInstanceMultiLocal>(hero) != nullptr;
  if (!single && !local) return;
  IDskGame* game = DskGameEdges::Game();
  if (!game) {
    return Vyr::Fail<void>("DskCloseRunEvent::ExecuteLogic -> No game object");
  }
  DskCharacterClass* cls = hero->GetCharacterClass();
  DskClassUnlockRecord& progress = game->GetClassProgress(cls ? cls->GetName() : std::string());
  uint32_t score = static_cast<uint32_t>(hero->GetCharParam(CP_XP));
  if (single) progress.companionScore += score;
  progress.experience += score;
  if (outcome == WIN) progress.winCount += 1;
  game->SetPendingSave(true);
  if (IDskRunLeaderboards* boards = game->GetRunLeaderboards())
    boards->UploadRunTotals(hero, int32_t(progress.experience), int32_t(progress.winCount));
  IDskRunAnalytics* analytics = GetDskGameEdges().RunAnalytics.Get();
  if (!analytics) return;
  analytics->RunEnd(hero, outcome);
  float playTime = hero->battleTime + hero->locationTime;
  analytics->Time("runData:runtime:playtime", playTime);
  analytics->Time("runData:runtime:waittime", hero->lobbyTime);
  analytics->Time("runData:runtime:totaltime", playTime + hero->lobbyTime);
}

DskScoreRunEvent::DskScoreRunEvent(uint32_t type) : scoreType(type), points(DskScoreTypePoints(type)) {}

std::string DskScoreRunEvent::ToString(DskCharacterInstanceBase*) {
  return std::string("SCORE (") + DskScoreTypeName(scoreType) + ", " + std::to_string(points) + ")";
}

bool DskScoreRunEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && U32(s, scoreType) && I32(s, points);
}

void DskScoreRunEvent::ExecuteLogic(DskCharacterInstanceBase* hero, bool) {
  if (!hero) return;
  hero->AddToScore(points);
  if (DskGameEdges::Game()) {
    DskAchievementEvents::CharacterParamChanged changed(hero, CP_XP, hero->GetCharParam(CP_XP));
    Post(&changed);
  }
}

std::string DskMarkerRunEvent::ToString(DskCharacterInstanceBase*) { return "MARKER (" + text + ")"; }

bool DskMarkerRunEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && s->SerializeString(text);
}

void DskMarkerRunEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}

// ---- the party ----

std::string DskStayedInPartyEvent::ToString(DskCharacterInstanceBase*) {
  std::string text = "STAYED_IN_PARTY (";
  for (size_t i = 0; i < players.size(); ++i) {
    if (i) text += ", ";
    text += Vyr::PeerIdToString(players[i]);
  }
  return text + ")";
}

bool DskStayedInPartyEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  uint32_t count = static_cast<uint32_t>(players.size());
  if (!DskRunEvent::Serialize(s, version) || !U32(s, count)) return false;
  if (s->IsLoading()) {
    // Every stored id takes at least 8 bytes.
    if (!Vyr::CountFits(s, count, 8)) return false;
    players.assign(count, Vyr::NoPeerId());
  }
  for (Vyr::VariantId& player : players)
    if (!Vyr::SerializePeerId(s, player, version, kPeerIdThreshold)) return false;
  return true;
}

void DskStayedInPartyEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}

std::string DskBattleFinishedEvent::ToString(DskCharacterInstanceBase*) {
  std::string text = "BATTLE_FINISHED (floor: " + std::to_string(floor);
  if (!teammates.empty()) {
    text += ", teammates:";
    for (size_t i = 0; i < teammates.size(); ++i) {
      if (i) text += ", ";
      const Teammate& t = teammates[i];
      text += "[" + Name(t.characterClass.Get()) + ", " + Name(t.locationClass.Get()) + ", " +
              Name(t.monsterClass.Get()) + "]";
    }
  }
  return text + ")";
}

bool DskBattleFinishedEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  uint32_t count = static_cast<uint32_t>(teammates.size());
  if (!DskRunEvent::Serialize(s, version) || !U16(s, floor) || !U32(s, count)) return false;
  if (s->IsLoading()) {
    // Every teammate takes at least its three name lengths.
    if (!Vyr::CountFits(s, count, 12)) return false;
    teammates.assign(count, Teammate());
  }
  for (Teammate& t : teammates) {
    std::string character = Name(t.characterClass.Get());
    std::string location = Name(t.locationClass.Get());
    std::string monster = Name(t.monsterClass.Get());
    if (!s->SerializeString(character) || !s->SerializeString(location) || !s->SerializeString(monster)) return false;
    if (s->IsLoading()) {
      t.characterClass = DskCharacterManager::FindByName(character);
      t.locationClass = DskLocationManager::FindByName(location);
      DskMonsterManager* monsters = DskMonsterManager::Instance();
      t.monsterClass = monsters ? monsters->FindByName(monster.c_str()) : nullptr;
    }
  }
  return true;
}

void DskBattleFinishedEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}

std::string DskMultiplayerLocationActionEvent::ToString(DskCharacterInstanceBase*) {
  return "MULTIPLAYER_ACTION (floor=" + std::to_string(floor) + ", action=" + action +
         ", from=" + Vyr::PeerIdToString(from) + ", loc_owner=" + Vyr::PeerIdToString(locationOwner) + ")";
}

bool DskMultiplayerLocationActionEvent::Serialize(Vyr::ObjectSerializator* s, uint8_t version) {
  return DskRunEvent::Serialize(s, version) && U16(s, floor) &&
         Vyr::SerializePeerId(s, from, version, DskStayedInPartyEvent::kPeerIdThreshold) &&
         Vyr::SerializePeerId(s, locationOwner, version, DskStayedInPartyEvent::kPeerIdThreshold) &&
         s->SerializeString(action);
}

void DskMultiplayerLocationActionEvent::ExecuteLogic(DskCharacterInstanceBase*, bool) {}
