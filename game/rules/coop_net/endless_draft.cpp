#include "game/rules/coop_net/endless_draft.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/log.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_events.h"

namespace {

std::vector<DskEndlessModifierInstance*> EndlessModifiersOf(DskCharacterInstanceBase* hero) {
  std::vector<DskEndlessModifierInstance*> result;
  if (!hero) return result;
  std::vector<Vyr::Object*> members;
  hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, members);
  for (Vyr::Object* member : members)
    if (auto* modifier = Vyr::Cast<DskEndlessModifierInstance>(member)) result.push_back(modifier);
  return result;
}

std::vector<DskEndlessModifierClass*> ManagerClasses() {
  std::vector<DskEndlessModifierClass*> result;
  if (DskEndlessManager* manager = DskEndlessManager::Instance())
    for (DskEndlessModifierClass* cls : manager->Modifiers().Members()) result.push_back(cls);
  return result;
}

// The other players' heroes of a co-op hero; a single-player hero's party are its companions, who draft nothing.
std::vector<DskCharacterInstanceBase*> TeammatesOf(DskCharacterInstanceBase* hero) {
  std::vector<DskCharacterInstanceBase*> result;
  if (!Vyr::Cast<DskCharacterInstanceMulti>(hero)) return result;
  for (Vyr::Object* teammate : hero->GetTeammates())
    if (auto* base = Vyr::Cast<DskCharacterInstanceBase>(teammate)) result.push_back(base);
  return result;
}

Vyr::VariantId PeerIdOf(DskCharacterInstanceBase* hero) {
  const auto* multi = Vyr::Cast<DskCharacterInstanceMulti>(hero);
  return multi ? multi->GetPlayerId() : Vyr::NoPeerId();
}

std::vector<DskEndlessModifierInstance*> WithoutSkips(DskCharacterInstanceBase* hero) {
  std::vector<DskEndlessModifierInstance*> result = EndlessModifiersOf(hero);
  std::erase_if(result, [](DskEndlessModifierInstance* modifier) { return modifier->IsSkip(); });
  return result;
}

// The line through (f0, a) and (f1, b) at the floor, in single precision. Anchors on one floor define no line: the
// first anchor's value holds.
float Interpolate(int32_t f0, int32_t a, int32_t f1, int32_t b, int32_t floor) {
  if (f0 == f1) return static_cast<float>(a);
  const float slope = static_cast<float>(int64_t(b) - a) / static_cast<float>(int64_t(f1) - f0);
  return (static_cast<float>(a) - slope * static_cast<float>(f0)) + slope * static_cast<float>(floor);
}

// Rounded half away from zero, held to 32 bits first: extreme anchors give values no int32 holds.
int32_t RoundHeld(float value) {
  if (std::isnan(value)) return 0;
  value = std::clamp(value, -2147483648.0f, 2147483520.0f);
  return static_cast<int32_t>(std::lround(value));
}

int32_t Roll(const DskEndlessModifierClass& cls, int32_t floor, float v, int32_t DskEndlessModifierClass::Anchor::*low,
             int32_t DskEndlessModifierClass::Anchor::*high) {
  const DskEndlessModifierClass::Anchor& a0 = cls.anchors[0];
  const DskEndlessModifierClass::Anchor& a1 = cls.anchors[1];
  const float min = Interpolate(a0.floor, a0.*low, a1.floor, a1.*low, floor);
  const float max = Interpolate(a0.floor, a0.*high, a1.floor, a1.*high, floor);
  return RoundHeld((max - min) * v + min);
}

}  // namespace

// ---- the selector ----

DskEndlessModifierSelector::DskEndlessModifierSelector(DskCharacterInstanceBase* seedHero, int32_t floor)
    : seedHero_(seedHero), floor_(floor) {
  const uint32_t runSeed = seedHero ? seedHero->GetMapSeed() : 0;
  engine_.seed(runSeed + static_cast<uint32_t>(floor));
}

DskEndlessModifierSelector::~DskEndlessModifierSelector() = default;

float DskEndlessModifierSelector::UnitDraw() { return static_cast<float>(engine_.Next()) * 0x1p-32f; }

std::optional<int32_t> DskEndlessModifierSelector::RollDuration(const DskEndlessModifierClass& cls, int32_t floor,
                                                                float v) {
  if (!cls.hasDuration) return std::nullopt;
  using A = DskEndlessModifierClass::Anchor;
  return std::max(1, Roll(cls, floor, v, &A::durationMin, &A::durationMax));
}

int32_t DskEndlessModifierSelector::RollParameter(const DskEndlessModifierClass& cls, int32_t floor, float v) {
  using A = DskEndlessModifierClass::Anchor;
  const int32_t parameter = Roll(cls, floor, v, &A::paramMin, &A::paramMax);
  return cls.hasParamCap ? std::min(parameter, cls.paramCap) : parameter;
}

std::vector<DskEndlessModifierClass*> DskEndlessModifierSelector::GetCandidateClasses() const {
  std::vector<DskEndlessModifierInstance*> taken = EndlessModifiersOf(seedHero_.Get());
  std::erase_if(taken, [](DskEndlessModifierInstance* t) { return !t->GetModifierClass() || !t->pickedUp; });
  std::vector<DskEndlessModifierClass*> candidates, exclusive;
  for (DskEndlessModifierClass* cls : ManagerClasses()) {
    if (!cls->GetTormentClass() || cls->isPermanent || cls->minimumFloor > floor_) continue;
    if (cls->extraMinimumFloor && *cls->extraMinimumFloor > floor_) continue;
    const bool active = std::any_of(taken.begin(), taken.end(), [&](DskEndlessModifierInstance* t) {
      return t->GetModifierClass() == cls && !t->IsSkip() && t->CoversFloor(floor_);
    });
    if (active) continue;
    (cls->isExclusive ? exclusive : candidates).push_back(cls);
  }
  if (!exclusive.empty()) {
    if (exclusive.size() > 1)
      Vyr::Log(Vyr::LOG_ERROR,
               "DskEndlessModifierSelector -> More than one exclusive modifier found for floor% d", floor_);
    if (exclusive.front()->minimumFloor == floor_) candidates = {exclusive.front()};
  }
  return candidates;
}

void DskEndlessModifierSelector::AddClassInstances(DskEndlessModifierClass* cls, float u, DskEndlessModifierList& out) {
  DskTormentClass* torment = cls ? cls->GetTormentClass() : nullptr;
  if (!torment) return;
  auto tormentId = [this] { return static_cast<int16_t>(seedHero_ ? seedHero_->GenerateTormentInstanceId() : 1); };
  const std::optional<int32_t> duration = RollDuration(*cls, floor_, u);
  if (!torment->hasParam) {
    out.emplace_back(new DskEndlessModifierInstance(cls, floor_, tormentId(), duration));
    return;
  }
  const int32_t parameter = RollParameter(*cls, floor_, u);
  out.emplace_back(new DskEndlessModifierInstance(cls, floor_, tormentId(), duration, parameter));
  if (u > 0.25f && u < 0.75f) return;
  // Near either end of the range the other end is offered too, when it makes a difference.
  const float mirrored = 1.0f - u;
  const std::optional<int32_t> otherDuration = RollDuration(*cls, floor_, mirrored);
  const int32_t otherParameter = RollParameter(*cls, floor_, mirrored);
  if (otherParameter != parameter && (!cls->hasDuration || otherDuration != duration))
    out.emplace_back(new DskEndlessModifierInstance(cls, floor_, tormentId(), otherDuration, otherParameter));
}

DskEndlessModifierList DskEndlessModifierSelector::Select() {
  DskEndlessModifierList result;
  // One draw per class whatever it adds: every machine of the party stays on the same draws.
  for (DskEndlessModifierClass* cls : GetCandidateClasses()) AddClassInstances(cls, UnitDraw(), result);
  if (result.size() >= 4) {
    Vyr::Shuffle(engine_, result.begin(), result.end());
    result.resize(3);
  }
  if (offerSkip) result.emplace_back(new DskEndlessModifierInstance(nullptr, floor_, 0));
  return result;
}

// ---- the controller ----

VYR_CLASS(DskEndlessDraftController, DskLobbyController)

DskEndlessDraftController::DskEndlessDraftController(std::string name) : DskLobbyController(std::move(name)) {}

DskEndlessDraftController::~DskEndlessDraftController() = default;

int DskEndlessDraftController::Update(Vyr::VyrTime) { return 1; }

void DskEndlessDraftController::OnLobbyMessage(const Vyr::MultiplayerMessage&) {}

void DskEndlessDraftController::SetHero(DskCharacterInstanceBase* hero) { hero_ = hero; }

DskCharacterInstanceBase* DskEndlessDraftController::GetOwner() const {
  DskLobbyConnection* connection = GetLobbyConnection();
  return connection ? connection->GetLobbyOwner() : nullptr;
}

int DskEndlessDraftController::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &DskCharacterEndlessModifiersDecoded) {
    // A teammate's latest pick, as its state arrived.
    auto* teammate = Vyr::Cast<DskCharacterInstanceBase>(e->sender);
    if (selection_.IsOpen() && teammate) {
      const std::vector<DskEndlessModifierInstance*> picks = EndlessModifiersOf(teammate);
      GetDskRulesNotices().EndlessRemoteChoice(
          {selection_.Ticket(), teammate, picks.empty() ? nullptr : picks.back()});
    }
  } else if (event->kind == &DskCharacterRunEventPushed) {
    auto* pushed = static_cast<DskCharacterRunEventPushedEvent*>(event);
    auto* param = Vyr::Cast<DskCharParamEvent>(pushed->runEvent);
    if (hero_ && e->sender == hero_.Get() && param && param->param == CP_FLOOR) UpdatePermanentModifiers(hero_.Get());
  }
  return 1;
}

void DskEndlessDraftController::OnSelectionAnswer(const DskEndlessSelectionAnswer& answer) {
  if (answer.kind == DskEndlessSelectionAnswer::CLOSED) {
    selection_.Close();
    return;
  }
  OnModifierChosen(answer.chosen);
}

void DskEndlessDraftController::OnSkipAnswer(const DskEndlessSkipAnswer& answer) {
  skipConfirmation_.Close();
  Vyr::StrongRef<DskEndlessModifierInstance> skip = std::move(pendingSkip_);
  if (!answer.confirmed || !skip) return;
  SetFloorModifier(skip.Get());
  if (selection_.IsOpen()) GetDskRulesNotices().EndlessSelectionClose({selection_.Ticket(), skip.Get()});
}

bool DskEndlessDraftController::IsDraftFloor(DskCharacterInstanceBase* hero) {
  if (!hero || hero->FindEndlessModifierForCurrentFloor()) return false;
  const int32_t floor = hero->GetMapFloorIndex();
  if (floor % 2 == 0) return true;
  const std::vector<DskEndlessModifierClass*> classes = ManagerClasses();
  return std::any_of(classes.begin(), classes.end(),
                     [floor](DskEndlessModifierClass* cls) { return cls->isExclusive && cls->minimumFloor == floor; });
}

void DskEndlessDraftController::OnModifierChosen(DskEndlessModifierInstance* instance) {
  if (!instance) return;
  if (instance->IsSkip()) {
    pendingSkip_ = instance;
    GetDskRulesNotices().EndlessSkipConfirmation({skipConfirmation_.Open(
        [this](const DskEndlessSkipAnswer& answer) { OnSkipAnswer(answer); })});
    return;
  }
  Vyr::StrongRef<DskEndlessModifierInstance> held(instance);
  if (selection_.IsOpen()) GetDskRulesNotices().EndlessSelectionClose({selection_.Ticket(), instance});
  SetFloorModifier(instance);
}

DskNoticeTicket DskEndlessDraftController::OpenSelection(DskCharacterInstanceBase* hero) {
  if (!hero) return 0;
  // Co-op heroes draft from the owner's seed, so the party sees the same cards.
  DskCharacterInstanceBase* seedHero = hero;
  if (Vyr::Cast<DskCharacterInstanceMulti>(hero))
    if (DskCharacterInstanceBase* owner = GetOwner()) seedHero = owner;
  DskEndlessModifierSelector selector(seedHero, hero->GetMapFloorIndex());
  selector.offerSkip = true;
  DskEndlessSelectionNotice notice;
  notice.candidates = selector.Select();
  notice.ticket = selection_.Open([this](const DskEndlessSelectionAnswer& answer) { OnSelectionAnswer(answer); });
  const DskNoticeTicket ticket = notice.ticket;
  GetDskRulesNotices().EndlessSelection(notice);
  std::vector<Vyr::Object*> party;
  hero->EnumObjects(DskCharacterInstanceBase::PARTY, party);
  for (Vyr::Object* member : party) {
    auto* teammate = Vyr::Cast<DskCharacterInstanceMultiRemote>(member);
    const std::vector<DskEndlessModifierInstance*> picks = EndlessModifiersOf(teammate);
    if (!picks.empty()) GetDskRulesNotices().EndlessRemoteChoice({ticket, teammate, picks.back()});
  }
  return ticket;
}

void DskEndlessDraftController::OpenShowcase() {
  DskEndlessModifierInstance* mine = hero_ ? hero_->FindEndlessModifierForCurrentFloor() : nullptr;
  const bool alike = std::all_of(partyPicks_.begin(), partyPicks_.end(),
                                 [this](const auto& pick) { return pick->Matches(*partyPicks_.front()); });
  DskEndlessShowcaseNotice notice;
  if (alike) {
    if (mine) notice.entries.push_back({mine, true});
  } else {
    for (const auto& pick : partyPicks_) notice.entries.push_back({pick.Get(), pick.Get() == mine});
  }
  GetDskRulesNotices().EndlessShowcase(notice);
}

void DskEndlessDraftController::CloseShowcase() { GetDskRulesNotices().EndlessShowcaseClosed({}); }

void DskEndlessDraftController::SetFloorModifier(DskEndlessModifierInstance* instance) {
  if (!hero_ || !instance) return;
  Vyr::StrongRef<DskEndlessModifierInstance> current(hero_->FindEndlessModifierForCurrentFloor());
  if (current.Get() == instance) return;
  if (current) hero_->RemoveObject(current.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  hero_->InsertObject(instance, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  hero_->endlessModifiersPending = true;
}

void DskEndlessDraftController::UpdatePermanentModifiers(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  const int32_t floor = hero->GetMapFloorIndex();
  std::vector<Vyr::StrongRef<DskEndlessModifierInstance>> held;
  for (DskEndlessModifierInstance* modifier : EndlessModifiersOf(hero))
    if (modifier->GetModifierClass() && modifier->GetModifierClass()->isPermanent) held.emplace_back(modifier);
  for (DskEndlessModifierClass* cls : ManagerClasses()) {
    if (!cls->GetTormentClass() || !cls->isPermanent || cls->minimumFloor > floor) continue;
    auto it = std::find_if(held.begin(), held.end(), [cls](const Vyr::StrongRef<DskEndlessModifierInstance>& h) {
      return h->GetModifierClass() == cls;
    });
    if (it != held.end()) {
      held.erase(it);
      continue;
    }
    Vyr::StrongRef<DskEndlessModifierInstance> granted(
        new DskEndlessModifierInstance(cls, floor, static_cast<int16_t>(hero->GenerateTormentInstanceId()),
                                       std::nullopt, cls->GetTormentClass()->paramDefault));
    granted->PickUp(hero);
    hero->InsertObject(granted.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    hero->endlessModifiersPending = true;
  }
  for (auto& stale : held) {
    hero->RemoveObject(stale.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    hero->endlessModifiersPending = true;
  }
}

void DskEndlessDraftController::ApplyEndlessModifiers(DskCharacterInstanceBase* target, bool force) {
  // Without a hero there is nothing to apply, and the target keeps the torments it has.
  if (!target || !hero_) return;
  std::vector<Vyr::Object*> members;
  target->EnumObjects(DskCharacterInstanceBase::BATTLE_TORMENTS, members);
  std::vector<Vyr::StrongRef<DskTormentInstance>> old;
  for (Vyr::Object* member : members)
    if (auto* torment = Vyr::Cast<DskTormentInstance>(member)) old.emplace_back(torment);
  const int32_t floor = target->GetMapFloorIndex();
  target->ClearBattleTorments();
  for (DskEndlessModifierInstance* modifier : EndlessModifiersOf(hero_.Get())) {
    if (!modifier->pickedUp && !force) continue;
    DskTormentInstance* torment = modifier->GetActiveTorment(target, floor);
    if (!torment) continue;
    target->InsertObject(torment, DskCharacterInstanceBase::BATTLE_TORMENTS, 1);
    auto it = std::find_if(old.begin(), old.end(),
                           [torment](const Vyr::StrongRef<DskTormentInstance>& t) { return t.Get() == torment; });
    if (it != old.end()) {
      old.erase(it);
    } else {
      torment->AddLinkedArtifacts(target);
      target->battleTormentsPending = true;
    }
  }
  for (auto& ended : old) {
    ended->RemoveLinkedArtifacts(target);
    target->battleTormentsPending = true;
  }
}

void DskEndlessDraftController::SelectRandomModifier(DskCharacterInstanceBase* hero) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskEndlessDraftController::SelectRandomModifier");
  if (!hero) return;
  // Without a known owner the hero stands for it: its seed is the one every machine falls back to alike.
  DskCharacterInstanceBase* owner = GetOwner();
  if (!owner) owner = hero;
  const int32_t floor = hero->GetMapFloorIndex();
  struct Entry {
    Vyr::VariantId peer;
    Vyr::StrongRef<DskEndlessModifierInstance> instance;
  };
  std::vector<Entry> entries;
  if (DskEndlessModifierInstance* own = hero->FindEndlessModifierForFloor(floor))
    entries.push_back({PeerIdOf(hero), Vyr::StrongRef<DskEndlessModifierInstance>(own)});
  else
    Vyr::Log(Vyr::LOG_ERROR,
             "DskEndlessDraftController::SelectRandomModifier -> Cannot fetch modifiers for owner %s",
             owner->GetName().c_str());
  const std::vector<DskCharacterInstanceBase*> teammates = TeammatesOf(hero);
  for (DskCharacterInstanceBase* teammate : teammates) {
    if (DskEndlessModifierInstance* pick = teammate->FindEndlessModifierForFloor(floor))
      entries.push_back({PeerIdOf(teammate), Vyr::StrongRef<DskEndlessModifierInstance>(pick)});
    else
      Vyr::Log(Vyr::LOG_ERROR,
               "DskEndlessDraftController::SelectRandomModifier -> Cannot fetch modifiers for teammate %s",
               teammate->GetName().c_str());
  }
  if (entries.size() != teammates.size() + 1)
    Vyr::Log(Vyr::LOG_ERROR,
             "DskEndlessDraftController::SelectRandomModifier -> Cannot fetch modifiers for all teammates");
  // A modifier picked by anyone beats skipping.
  if (std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.instance->IsSkip(); }))
    std::erase_if(entries, [](const Entry& e) { return e.instance->IsSkip(); });
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.peer < b.peer; });
  partyPicks_.clear();
  for (const Entry& entry : entries) partyPicks_.push_back(entry.instance);

  Vyr::Log(Vyr::LOG_INFO, "Selecting modifier for floor %d", floor);
  for (const Entry& entry : entries)
    Vyr::Log(Vyr::LOG_INFO, "%s - %s (%d)", Vyr::PeerIdToString(entry.peer).c_str(),
             entry.instance->GetName().c_str(), entry.instance->GetDuration().value_or(-1));
  const uint32_t seed = owner->GetMapSeed() + static_cast<uint32_t>(floor);
  Vyr::Log(Vyr::LOG_INFO, "Random seed: %d", static_cast<int32_t>(seed));
  Vyr::RandomEngine engine(seed);
  // With nobody's pick there is nothing to choose; the floor is still applied.
  Vyr::StrongRef<DskEndlessModifierInstance> chosen;
  if (!entries.empty()) {
    chosen = entries[engine.Next() % entries.size()].instance;
    Vyr::Log(Vyr::LOG_INFO, "Selected: %s (%d)", chosen->GetName().c_str(), chosen->GetDuration().value_or(-1));
  }

  Vyr::StrongRef<DskEndlessModifierInstance> current(hero->FindEndlessModifierForCurrentFloor());
  if (current.Get() != chosen.Get()) {
    if (current) hero->RemoveObject(current.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    if (chosen) hero->InsertObject(chosen.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    hero->endlessModifiersPending = true;
  }
  if (DskEndlessModifierInstance* settled = hero->FindEndlessModifierForCurrentFloor(); settled && !settled->pickedUp) {
    settled->PickUp(hero);
    hero->endlessModifiersPending = true;
  }
  ApplyEndlessModifiers(hero, false);
}

void DskEndlessDraftController::SyncModifiersFromOwner(DskCharacterInstanceBase* hero) {
  DskCharacterInstanceBase* owner = GetOwner();
  if (!hero || !owner || owner == hero) return;
  std::vector<Vyr::StrongRef<DskEndlessModifierInstance>> removed;
  for (DskEndlessModifierInstance* modifier : WithoutSkips(hero)) {
    removed.emplace_back(modifier);
    hero->RemoveObject(modifier, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  }
  std::vector<DskEndlessModifierInstance*> restored;
  for (DskEndlessModifierInstance* settled : EndlessModifiersOf(owner)) {
    if (!settled->pickedUp) continue;
    // An instance goes back once, even when the owner carries two alike.
    auto same = std::find_if(removed.begin(), removed.end(), [&](const auto& r) {
      return r->Matches(*settled) && std::find(restored.begin(), restored.end(), r.Get()) == restored.end();
    });
    if (same != removed.end()) {
      restored.push_back(same->Get());
      hero->InsertObject(same->Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    } else if (!settled->IsSkip()) {
      Vyr::StrongRef<DskEndlessModifierInstance> copy(new DskEndlessModifierInstance(
          settled->GetModifierClass(), settled->GetFloorBegin(),
          static_cast<int16_t>(hero->GenerateTormentInstanceId()), settled->GetDuration(), settled->GetParameter()));
      copy->pickedUp = settled->pickedUp;
      copy->announced = settled->announced;
      hero->InsertObject(copy.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
      hero->endlessModifiersPending = true;
    }
  }
  // The hero's own pick, not settled yet, survives the mirror.
  if (removed.empty()) return;
  DskEndlessModifierInstance* last = removed.back().Get();
  const std::vector<DskEndlessModifierInstance*> now = EndlessModifiersOf(hero);
  const bool matched = std::any_of(now.begin(), now.end(), [last](auto* m) { return m->Matches(*last); });
  if (!matched && !last->pickedUp) hero->InsertObject(last, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
}

bool DskEndlessDraftController::AllPartyModifiersMatch(DskCharacterInstanceBase* hero) {
  const std::vector<DskEndlessModifierInstance*> mine = WithoutSkips(hero);
  for (DskCharacterInstanceBase* teammate : TeammatesOf(hero)) {
    const std::vector<DskEndlessModifierInstance*> theirs = WithoutSkips(teammate);
    if (theirs.size() != mine.size()) return false;
    for (size_t i = 0; i < mine.size(); ++i)
      if (!theirs[i]->Matches(*mine[i])) return false;
  }
  return true;
}
