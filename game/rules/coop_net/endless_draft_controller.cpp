/*
 * Runs the endless draft for a hero from the offered cards to the torments active in battle.
 * OpenSelection shows the cards and the answers put the hero's provisional pick into its modifier
 * list; SelectRandomModifier then settles one pick for the party, marks it picked up and applies
 * the torments. Permanent modifiers take a separate path, following the hero's floor changes.
 * Instances are compared by pointer in several places, so the same object has to travel from the
 * pick through the modifier list to the showcase. The screens are reached only through notices,
 * and their answers count under the tickets opened here.
 */
#include "game/rules/coop_net/endless_draft_controller.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/storage/log.h"
#include "engine/storage/random_engine.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/char_param_event.h"

using namespace DskEndlessDraftShared;

namespace {
// The other players' heroes of a co-op hero; a single-player hero's party are its companions, who draft nothing.
std::vector<DskCharacterInstanceBase*> TeammatesOf(DskCharacterInstanceBase* hero) {
  std::vector<DskCharacterInstanceBase*> result;
  if (!Vyr::Cast<DskCharacterInstanceMulti>(hero)) return result;
  for (Vyr::Object* teammate : hero->GetTeammates())
    if (auto* base = Vyr::Cast<DskCharacterInstanceBase>(teammate)) result.push_back(base);
  return result;
}

// A hero outside co-op gets the empty peer id, so the entries of SelectRandomModifier still have a
// key to sort by.
Vyr::VariantId PeerIdOf(DskCharacterInstanceBase* hero) {
  const auto* multi = Vyr::Cast<DskCharacterInstanceMulti>(hero);
  return multi ? multi->GetPlayerId() : Vyr::NoPeerId();
}

// Keeps the hero's order, which AllPartyModifiersMatch compares position by position.
std::vector<DskEndlessModifierInstance*> WithoutSkips(DskCharacterInstanceBase* hero) {
  std::vector<DskEndlessModifierInstance*> result = EndlessModifiersOf(hero);
  std::erase_if(result, [](DskEndlessModifierInstance* modifier) { return modifier->IsSkip(); });
  return result;
}
}  // namespace

VYR_CLASS(DskEndlessDraftController, DskLobbyController)

DskEndlessDraftController::DskEndlessDraftController(std::string name) : DskLobbyController(std::move(name)) {}

DskEndlessDraftController::~DskEndlessDraftController() = default;

// Nothing runs per frame: events, answers and direct calls drive the draft.
int DskEndlessDraftController::Update(Vyr::VyrTime) { return 1; }

void DskEndlessDraftController::OnLobbyMessage(const Vyr::MultiplayerMessage&) {}

void DskEndlessDraftController::SetHero(DskCharacterInstanceBase* hero) { hero_ = hero; }

// Null without a lobby connection. Callers differ in what they do then: OpenSelection and
// SelectRandomModifier fall back to the hero, SyncModifiersFromOwner does nothing.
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
    // Picks that arrive while no selection is open are dropped here; OpenSelection shows them when
    // it starts.
    if (selection_.IsOpen() && teammate) {
      const std::vector<DskEndlessModifierInstance*> picks = EndlessModifiersOf(teammate);
      // New picks go to the end of the list, so the last one is the latest. An empty list sends
      // null, which clears what was shown for the teammate.
      GetDskRulesNotices().EndlessRemoteChoice(
          {selection_.Ticket(), teammate, picks.empty() ? nullptr : picks.back()});
    }
  } else if (event->kind == &DskCharacterRunEventPushed) {
    auto* pushed = static_cast<DskCharacterRunEventPushedEvent*>(event);
    auto* param = Vyr::Cast<DskCharParamEvent>(pushed->runEvent);
    // Teammates push floor events too; only those of the hero set here may change its permanent
    // modifiers.
    if (hero_ && e->sender == hero_.Get() && param && param->param == CP_FLOOR) UpdatePermanentModifiers(hero_.Get());
  }
  return 1;
}

// A choice leaves the ticket open, because the close notice still has to name it. The ticket ends
// when the screens answer that the selection is gone.
void DskEndlessDraftController::OnSelectionAnswer(const DskEndlessSelectionAnswer& answer) {
  if (answer.kind == DskEndlessSelectionAnswer::CLOSED) {
    selection_.Close();
    return;
  }
  OnModifierChosen(answer.chosen);
}

void DskEndlessDraftController::OnSkipAnswer(const DskEndlessSkipAnswer& answer) {
  skipConfirmation_.Close();
  // Moved out before the answer is looked at, so a cancelled skip leaves nothing pending, while
  // the local reference keeps a confirmed one alive to the end. After a cancel the selection stays
  // open for another choice.
  Vyr::StrongRef<DskEndlessModifierInstance> skip = std::move(pendingSkip_);
  if (!answer.confirmed || !skip) return;
  SetFloorModifier(skip.Get());
  if (selection_.IsOpen()) GetDskRulesNotices().EndlessSelectionClose({selection_.Ticket(), skip.Get()});
}

// A floor already decided is not drafted again. Otherwise floor 6 is a draft floor by being even,
// and floor 7 only if an exclusive class has a minimumFloor of 7.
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
    // Held until the confirmation is answered; neither the hero nor the selection changes before
    // that.
    pendingSkip_ = instance;
    GetDskRulesNotices().EndlessSkipConfirmation({skipConfirmation_.Open(
        [this](const DskEndlessSkipAnswer& answer) { OnSkipAnswer(answer); })});
    return;
  }
  // Keeps the pick alive through the close notice until the hero's list has it.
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
  // The floor is the hero's own, but the seed and the modifiers that filter the classes are those
  // of the seed hero.
  DskEndlessModifierSelector selector(seedHero, hero->GetMapFloorIndex());
  selector.offerSkip = true;
  DskEndlessSelectionNotice notice;
  notice.candidates = selector.Select();
  // Opened before the notice goes out, so an answer given while the notice is handled finds its
  // question.
  notice.ticket = selection_.Open([this](const DskEndlessSelectionAnswer& answer) { OnSelectionAnswer(answer); });
  const DskNoticeTicket ticket = notice.ticket;
  GetDskRulesNotices().EndlessSelection(notice);
  std::vector<Vyr::Object*> party;
  // Teammates who picked before this selection opened sent their state too early for ProcessEvent
  // to pass it on, so their picks are shown now.
  hero->EnumObjects(DskCharacterInstanceBase::PARTY, party);
  for (Vyr::Object* member : party) {
    auto* teammate = Vyr::Cast<DskCharacterInstanceMultiRemote>(member);
    // A member that is not a remote hero casts to null, which yields an empty list, and so is
    // passed over before it is used.
    const std::vector<DskEndlessModifierInstance*> picks = EndlessModifiersOf(teammate);
    if (!picks.empty()) GetDskRulesNotices().EndlessRemoteChoice({ticket, teammate, picks.back()});
  }
  return ticket;
}

// Relies on the picks SelectRandomModifier left behind and on the modifier it settled, so it
// belongs after that call.
void DskEndlessDraftController::OpenShowcase() {
  DskEndlessModifierInstance* mine = hero_ ? hero_->FindEndlessModifierForCurrentFloor() : nullptr;
  // With no picks all_of is true without calling the lambda, so front is never reached on an empty
  // list; the showcase then has the hero's modifier or no card.
  const bool alike = std::all_of(partyPicks_.begin(), partyPicks_.end(),
                                 [this](const auto& pick) { return pick->Matches(*partyPicks_.front()); });
  DskEndlessShowcaseNotice notice;
  if (alike) {
    if (mine) notice.entries.push_back({mine, true});
  } else {
    // The settled card is found by pointer, which works because SelectRandomModifier gives the
    // hero the very instance it drew, even a teammate's.
    for (const auto& pick : partyPicks_) notice.entries.push_back({pick.Get(), pick.Get() == mine});
  }
  GetDskRulesNotices().EndlessShowcase(notice);
}

void DskEndlessDraftController::CloseShowcase() { GetDskRulesNotices().EndlessShowcaseClosed({}); }

// Replaces the hero's pick for the floor, so changing one's mind does not pile up modifiers. The
// pick is not marked picked up here; that waits for SelectRandomModifier. Choosing the same
// instance again changes nothing and raises no flag.
void DskEndlessDraftController::SetFloorModifier(DskEndlessModifierInstance* instance) {
  if (!hero_ || !instance) return;
  // A strong reference, because the removal below may release the list's own.
  Vyr::StrongRef<DskEndlessModifierInstance> current(hero_->FindEndlessModifierForCurrentFloor());
  if (current.Get() == instance) return;
  if (current) hero_->RemoveObject(current.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  hero_->InsertObject(instance, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  hero_->endlessModifiersPending = true;
}

void DskEndlessDraftController::UpdatePermanentModifiers(DskCharacterInstanceBase* hero) {
  if (!hero) return;
  const int32_t floor = hero->GetMapFloorIndex();
  // Starts as all permanent modifiers of the hero; each class due on the floor strikes one off,
  // and whatever is left at the end is removed. With A, A and B held and only A due, the first A
  // stays and the second A and B go.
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
    // Begins on the hero's present floor, not on the class's minimumFloor, with no duration and
    // the torment's default parameter.
    Vyr::StrongRef<DskEndlessModifierInstance> granted(
        new DskEndlessModifierInstance(cls, floor, static_cast<int16_t>(hero->GenerateTormentInstanceId()),
                                       std::nullopt, cls->GetTormentClass()->paramDefault));
    // No draft will settle a permanent modifier, so it is picked up at once; otherwise
    // ApplyEndlessModifiers would pass it over unless forced.
    granted->PickUp(hero);
    hero->InsertObject(granted.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    hero->endlessModifiersPending = true;
  }
  for (auto& stale : held) {
    hero->RemoveObject(stale.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    hero->endlessModifiersPending = true;
  }
}

// Rebuilds the target's battle torments from the modifiers of the controller's hero, which need
// not be the target. With force, picks not settled yet count too.
void DskEndlessDraftController::ApplyEndlessModifiers(DskCharacterInstanceBase* target, bool force) {
  // Without a hero there is nothing to apply, and the target keeps the torments it has.
  if (!target || !hero_) return;
  std::vector<Vyr::Object*> members;
  target->EnumObjects(DskCharacterInstanceBase::BATTLE_TORMENTS, members);
  // Strong references carry the old torments past the clearing below: some are put back, and the
  // others are still needed to take their linked artifacts away.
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
    // A torment that was there before keeps its artifacts untouched. With A and B before and B and
    // C now, C gains its artifacts, A loses its own, and the flag is raised for those two alone.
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

// Settles the floor for the party without a message: each machine gathers the same picks, sorts
// them alike and draws with the same seed. That holds only if the teammates' picks have arrived,
// so call it after they are in.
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
  // Missing picks are logged and the choice goes on among those found.
  if (entries.size() != teammates.size() + 1)
    Vyr::Log(Vyr::LOG_ERROR,
             "DskEndlessDraftController::SelectRandomModifier -> Cannot fetch modifiers for all teammates");
  // A modifier picked by anyone beats skipping.
  if (std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.instance->IsSkip(); }))
    std::erase_if(entries, [](const Entry& e) { return e.instance->IsSkip(); });
  // Each machine lists its own hero first, so the order differs until it is sorted by peer id;
  // without this the same draw would name different picks.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.peer < b.peer; });
  partyPicks_.clear();
  for (const Entry& entry : entries) partyPicks_.push_back(entry.instance);

  Vyr::Log(Vyr::LOG_INFO, "Selecting modifier for floor %d", floor);
  for (const Entry& entry : entries)
    Vyr::Log(Vyr::LOG_INFO, "%s - %s (%d)", Vyr::PeerIdToString(entry.peer).c_str(),
             entry.instance->GetName().c_str(), entry.instance->GetDuration().value_or(-1));
  // The same sum that seeds the draft itself, wrapping in the same way.
  const uint32_t seed = owner->GetMapSeed() + static_cast<uint32_t>(floor);
  Vyr::Log(Vyr::LOG_INFO, "Random seed: %d", static_cast<int32_t>(seed));
  Vyr::RandomEngine engine(seed);
  // With nobody's pick there is nothing to choose; the floor is still applied.
  Vyr::StrongRef<DskEndlessModifierInstance> chosen;
  if (!entries.empty()) {
    // With three entries a draw of 7 gives index 1, the pick of the second lowest peer id.
    chosen = entries[engine.Next() % entries.size()].instance;
    Vyr::Log(Vyr::LOG_INFO, "Selected: %s (%d)", chosen->GetName().c_str(), chosen->GetDuration().value_or(-1));
  }

  Vyr::StrongRef<DskEndlessModifierInstance> current(hero->FindEndlessModifierForCurrentFloor());
  // If the hero's own pick was drawn, the list stays as it is; otherwise the drawn instance takes
  // its place.
  if (current.Get() != chosen.Get()) {
    if (current) hero->RemoveObject(current.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    if (chosen) hero->InsertObject(chosen.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    hero->endlessModifiersPending = true;
  }
  // Looked up again because the swap above may have changed it. An instance already picked up is
  // not picked up twice.
  if (DskEndlessModifierInstance* settled = hero->FindEndlessModifierForCurrentFloor(); settled && !settled->pickedUp) {
    settled->PickUp(hero);
    hero->endlessModifiersPending = true;
  }
  // Comes last, so the pick just settled counts without force.
  ApplyEndlessModifiers(hero, false);
}

// Makes the hero's modifiers mirror the owner's settled ones, in the owner's order, reusing the
// hero's own instances where they match. Skips stay on the hero throughout, and the owner itself
// is left alone as the model.
void DskEndlessDraftController::SyncModifiersFromOwner(DskCharacterInstanceBase* hero) {
  DskCharacterInstanceBase* owner = GetOwner();
  if (!hero || !owner || owner == hero) return;
  // Keeps the instances alive while they are off the hero, so that they can be put back.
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
      // If the owner carries two alike and the hero had one, the first takes the hero's instance
      // back and the second becomes a copy.
      return r->Matches(*settled) && std::find(restored.begin(), restored.end(), r.Get()) == restored.end();
    });
    if (same != removed.end()) {
      restored.push_back(same->Get());
      hero->InsertObject(same->Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    } else if (!settled->IsSkip()) {
      // The copy takes its torment id from the hero, not from the owner's instance; the rest, with
      // the two flags below, is the owner's state.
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
  // The last one taken off is the latest, the only one that can be an open pick. It returns only
  // if nothing like it is there now and it was not picked up; a settled modifier the owner lacks
  // stays off.
  DskEndlessModifierInstance* last = removed.back().Get();
  const std::vector<DskEndlessModifierInstance*> now = EndlessModifiersOf(hero);
  const bool matched = std::any_of(now.begin(), now.end(), [last](auto* m) { return m->Matches(*last); });
  if (!matched && !last->pickedUp) hero->InsertObject(last, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
}

// Compares by position, so the same modifiers in another order do not match. Skips are ignored,
// and a hero without teammates always matches.
bool DskEndlessDraftController::AllPartyModifiersMatch(DskCharacterInstanceBase* hero) {
  const std::vector<DskEndlessModifierInstance*> mine = WithoutSkips(hero);
  for (DskCharacterInstanceBase* teammate : TeammatesOf(hero)) {
    const std::vector<DskEndlessModifierInstance*> theirs = WithoutSkips(teammate);
    // Must come before the loop, which indexes both lists by the length of one.
    if (theirs.size() != mine.size()) return false;
    for (size_t i = 0; i < mine.size(); ++i)
      if (!theirs[i]->Matches(*mine[i])) return false;
  }
  return true;
}
