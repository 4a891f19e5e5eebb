/*
 * Runs the screen between a won battle and the next location. Open computes the rewards and shows
 * them in a summary frame; events from that frame come back through ProcessEvent to TakeReward,
 * which grants simple rewards at once and opens a choice window for cards and companions. The
 * chosen item returns as another event, is recorded on the hero, and a new summary is built. The
 * rows, windows and events all refer to a reward by its index in rewards_, so that list must keep
 * its order while the screen is open. LeaveRewards ends the step with a fade that calls
 * TransitionToLocation.
 */
#include "game/screens/run_screens/reward_gui.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "game/screens/common/gui_navigator.h"
#include "game/screens/common/gui_screen_transition.h"
#include "engine/gui/gui_button.h"
#include "game/screens/run_screens/battle_ended_frame.h"
#include "game/screens/run_screens/companion_reward_widget.h"
#include "game/screens/run_screens/reward_layout.h"
#include "game/screens/town/town.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "game/rules/run/run_hooks.h"
#include "game/screens/battle_gui/rewards/battle_rewards.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/screens/run_screens/reward_choice_window.h"
#include "game/rules/run/run_events.h"
#include "game/screens/run_screens/run_screens_edges.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"

// ProcessEvent compares the addresses of these objects, so the value 0 carries no meaning and each
// kind needs an object of its own.
const char DskGUIEventRewardsDone = 0;
const char DskGUIEventRewardChosen = 0;

namespace {

constexpr uint8_t kTopRarity = 2;
constexpr size_t kPoolReserve = 64;
constexpr size_t kCompanionOffers = 3;
// A hero alone, or with one companion or teammate, gets two bumps from a boss; larger parties one each.
constexpr uint8_t kSmallPartyBossBumps = 2;
constexpr size_t kSmallParty = 2;
constexpr uint32_t kCompanionSeedFactor = 666;

}  // namespace

void DskRewardGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", DskRewardGUI::CONTROLS, Vyr::GUIWidget::StaticClass()));
}

namespace {

// Drops all entries equal to the card, as the pool is a plain vector that can hold duplicates;
// erasing one entry could let the same card be offered twice.
void RemoveEveryCopy(std::vector<DskCardClass*>& pool, const DskCardClass* card) {
  pool.erase(std::remove(pool.begin(), pool.end(), card), pool.end());
}

// The companion classes a hero of that torment score may be offered, in the manager's order.
std::vector<DskCompanionClass*> CompanionCandidates(int32_t score) {
  std::vector<DskCompanionClass*> candidates;
  DskCompanionManager* companions = DskCompanionManager::Instance();
  if (!companions) return candidates;
  DuskvaneGame* game = DuskvaneGame::Instance();
  // Progress is summed over all hero classes, not just the current one. Without a game it counts
  // as 0, so only companions with no unlock threshold pass.
  const uint64_t unlocked = game ? SumMapCounts(game->GetDuskvaneData().classProgress) : 0;
  for (DskCompanionClass* companion : companions->Companions().Members()) {
    if (!companion || !DskCharacterManager::FindByName(companion->className)) continue;
    if (companion->GetUnlockExp() != 0 && unlocked < companion->GetUnlockExp()) continue;
    if (!companion->ValidateCharacters() || !companion->ValidateFloorConfigs() || !DskValidateObjectName(*companion))
      continue;
    // Both limits are inclusive: a range of 3 to 8 accepts scores 3 and 8.
    if (score < companion->tormentRange.x || score > companion->tormentRange.y) continue;
    candidates.push_back(companion);
  }
  return candidates;
}

}  // namespace

VYR_CLASS(DskRewardGUI, Vyr::AppObject)

DskRewardGUI::DskRewardGUI(std::string name) : Vyr::AppObject(std::move(name)) {
  controls_.flags = Vyr::IDynGroup::FLAG_UPDATE | Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(CONTROLS, &controls_);
}

DskRewardGUI::DskRewardGUI(int32_t mode, DskGameVariant variant) : DskRewardGUI(kInstanceName) {
  mode_ = mode;
  variant_ = variant;
}

// The base holds a pointer to controls_, a member of this object, so the groups are detached here
// while that member still exists.
DskRewardGUI::~DskRewardGUI() { RemoveAllGroups(true); }

DskBattleEndedFrame* DskRewardGUI::GetSummaryFrame() const { return summaryFrame_.GetAs<DskBattleEndedFrame>(); }

// Opens the screen before inserting it, so the rewards and the summary are in place by the time
// the app can update or draw it. Without an app the screen is still returned, just not inserted.
Vyr::StrongRef<DskRewardGUI> DskRewardGUI::Show(int32_t mode, DskGameVariant variant, DskCharacterInstanceBase* hero) {
  Vyr::StrongRef<DskRewardGUI> screen(new DskRewardGUI(mode, variant));
  screen->Open(hero);
  if (OrvApp* app = OrvApp::Instance()) app->InsertObject(screen.Get());
  return screen;
}

void DskRewardGUI::Open(DskCharacterInstanceBase* character) {
  if (!character) {
    return Vyr::Fail<void>("DskRewardGUI::Open -> no character");
  }
  character->PushRunEvent(new DskEnterLocationEvent(kLocationKind));
  character_ = character;
  // A seed stored before the screen opened makes a hero that comes back get the same cards.
  seed_ = character->locationState.pending == 1 ? static_cast<uint32_t>(character->locationState.seed)
                                                 : Vyr::SharedRandomEngine().Next();
  // Must come after character_ is set and before the summary is built: ShowRewardsSummary reads
  // rewards_ for its rows, and both of them to decide whether skipping is allowed.
  rewards_ = DskBattleRewards::Compute(character);
  ShowRewardsSummary();
  elapsedTime_ = 0;
  isOpen_ = 1;
}

int DskRewardGUI::Update(Vyr::VyrTime elapsed) {
  // Holds the screen through the call, in case something updated below removes it from the app and
  // drops the last other reference.
  Vyr::StrongRef<DskRewardGUI> held(this);
  if (isOpen_) elapsedTime_ += static_cast<float>(elapsed);
  return Vyr::AppObject::Update(elapsed);
}

int DskRewardGUI::Render(Vyr::VyrTime elapsed) {
  DskGUIHelpers::RenderWidgetsNewestOnTop(this, elapsed);
  return 1;
}

// Returns 0 for the reward events handled here and 1 for null or unrelated events. The resolution
// event is different: it returns how many controls it was passed to.
int DskRewardGUI::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskRewardGUI> held(this);
  auto* e = static_cast<Vyr::Event*>(event);
  if (event->kind == &DskGUIEventRewardsDone) {
    LeaveRewards();
    return 0;
  }
  if (event->kind == &DskGUIEventRewardChosen) {
    TakeReward(e->param, Vyr::Cast<DskBattleEndedFrame>(e->sender));
    return 0;
  }
  if (event->kind == &DskGUIEventCardChosen || event->kind == &DskGUIEventArtifactChosen ||
      event->kind == &DskGUIEventCompanionChosen) {
    // A Record method does nothing if the payload has the wrong type, the index is out of range or
    // the reward is already taken. The summary comes back in either case, so the player is never
    // left without a list.
    if (event->kind == &DskGUIEventCardChosen) RecordCard(e->param, e->sender);
    if (event->kind == &DskGUIEventArtifactChosen) RecordArtifact(e->param, e->sender);
    if (event->kind == &DskGUIEventCompanionChosen) RecordCompanion(e->param, e->sender);
    ShowRewardsSummary();
    return 0;
  }
  if (event->kind == &OrvResolutionChangedEvent) {
    int reached = 0;
    // Iterates over a copy, as a control may change the group while it handles the event.
    for (Vyr::GUIWidget* control : std::vector<Vyr::GUIWidget*>(controls_.Members().begin(), controls_.Members().end()))
      if (control) {
        control->ProcessEvent(event);
        ++reached;
      }
    return reached;
  }
  if (event->kind == &OrvEventUISettingsChanged) {
    if (DskBattleEndedFrame* frame = GetSummaryFrame()) frame->ProcessEvent(event);
    return 1;
  }
  return 1;
}

// Builds a new frame from the current rewards_ and makes it the one GetSummaryFrame finds. It is
// used on opening and after a choice window; a reward granted directly only needs RefreshSummary
// on the existing frame.
void DskRewardGUI::ShowRewardsSummary() {
  Vyr::StrongRef<DskBattleEndedFrame> frame(new DskBattleEndedFrame(kSummaryName));
  frame->SetRewards(rewards_);
  frame->SetSkipEnabled(CanSkipRewards());
  InsertObject(frame.Get(), CONTROLS);
  summaryFrame_ = frame.Get();
}

void DskRewardGUI::RefreshSummary(DskBattleEndedFrame* frame) {
  if (!frame) return;
  frame->SetRewards(rewards_);
  // Recomputed along with the rows, because taking a reward can change whether the rest may be
  // skipped.
  frame->SetSkipEnabled(CanSkipRewards());
}

void DskRewardGUI::NotifyRewardSelected(const DskRewardOption& reward) {
  if (character_) DskRunHooks::OnRewardSelected(character_.Get(), reward);
}

// Handles a press on a summary row in one of two ways. Gemstones and a fixed artifact are granted
// here and the same frame is refreshed. Cards and companions replace the frame with a choice
// window that carries the index, and the reward stays open until RecordCard or RecordCompanion
// gets the answer.
void DskRewardGUI::TakeReward(int32_t index, DskBattleEndedFrame* frame) {
  if (!ValidIndex(index) || !character_) return;
  // A reference into rewards_, so nothing called below may add or remove elements of that vector
  // while it is in use.
  DskRewardOption& reward = rewards_[static_cast<size_t>(index)];
  // A reward is taken once; a row pressed twice in one frame asks only once.
  if (reward.taken) return;
  switch (reward.kind) {
    case RewardGemstones:
      character_->PushRunEvent(new DskCharParamEvent(CP_GEMSTONES, reward.amount, true, false));
      DskBattleRewards::Take(character_.Get(), reward);
      RefreshSummary(frame);
      return;
    case RewardArtifact:
      character_->PushRunEvent(new DskAddArtifactEvent(Vyr::Cast<DskArtifactClass>(reward.content.Get()), "",
                                                       character_->GenerateArtifactInstanceId()));
      DskBattleRewards::Take(character_.Get(), reward);
      RefreshSummary(frame);
      return;
    case RewardCardChoice:
    case RewardCompanionChoice:
      break;
    default:
      // Nothing takes such a reward: the list stays up with the row open rather than leaving the
      // screen without a summary.
      RefreshSummary(frame);
      return;
  }
  // Only the two choice kinds get this far, so the summary is swapped out only when a window is
  // about to take its place.
  if (frame) frame->SwapBack(false);
  if (reward.kind == RewardCardChoice) {
    Vyr::StrongRef<DskRewardLayout> window(new DskRewardLayout(kChoiceWindowName));
    window->ShowCardChoices(index, BuildCardChoices(reward));
    window->SetMessage("rewards_spec_msg_card");
    InsertObject(window.Get(), CONTROLS);
    return;
  }
  if (reward.kind == RewardCompanionChoice) ShowCompanionChoices(index);
}

void DskRewardGUI::RecordCard(int32_t index, Vyr::Object* payload) {
  auto* card = Vyr::Cast<DskCardClass>(payload);
  if (!card || !ValidIndex(index) || !character_) return;
  DskRewardOption& reward = rewards_[static_cast<size_t>(index)];
  if (reward.taken) return;
  character_->PushRunEvent(new DskAddCardEvent(card, character_->GenerateCardInstanceId(), false));
  // The choice is stored in the reward first, so that Take receives a reward whose content is
  // already filled in.
  reward.content = card;
  DskBattleRewards::Take(character_.Get(), reward);
  // The party, or the player alone, hears which card joined the deck.
  if (DskGameCommonGUI* gui = DskGameCommonGUI::Instance()) gui->SendCardAddedMessage(card);
}

void DskRewardGUI::RecordArtifact(int32_t index, Vyr::Object* payload) {
  auto* artifact = Vyr::Cast<DskArtifactClass>(payload);
  if (!artifact || !ValidIndex(index) || !character_) return;
  DskRewardOption& reward = rewards_[static_cast<size_t>(index)];
  if (reward.taken) return;
  character_->PushRunEvent(new DskAddArtifactEvent(artifact, "", character_->GenerateArtifactInstanceId()));
  reward.content = artifact;
  DskBattleRewards::Take(character_.Get(), reward);
}

// Unlike cards and artifacts, the companion joins by direct insertion into the hero's party group
// and not by a run event. The payload is a companion instance, but the reward keeps only its
// class.
void DskRewardGUI::RecordCompanion(int32_t index, Vyr::Object* payload) {
  auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(payload);
  if (!companion || !ValidIndex(index) || !character_) return;
  DskRewardOption& reward = rewards_[static_cast<size_t>(index)];
  if (reward.taken) return;
  character_->InsertObject(companion, DskCharacterInstanceBase::PARTY);
  reward.content = companion->GetCompanionClass();
  DskBattleRewards::Take(character_.Get(), reward);
}

bool DskRewardGUI::CanSkipRewards() { return DskBattleRewards::MaySkip(character_.Get(), rewards_); }

void DskRewardGUI::LeaveRewards() {
  if (leaving_ || !character_) return;
  // Set before anything else so that a second press during the fade neither calls Leave again nor
  // queues another transition.
  leaving_ = true;
  DskBattleRewards::Leave(character_.Get(), rewards_);
  if (DskBattleEndedFrame* frame = GetSummaryFrame()) frame->SetSkipEnabled(false);
  DskGUINavigator* navigator = DskGUINavigator::Instance();
  if (!navigator) {
    return Vyr::Fail<void>("DskRewardGUI::LeaveRewards -> no navigator");
  }
  Vyr::StrongRef<DskGUIScreenTransition> transition(new DskGUIScreenTransition(SCREEN_BATTLE_REWARD, SCREEN_LOCATION));
  transition->SetStandardFade();
  // The callback runs later, so it captures a strong reference that keeps the screen alive until
  // the switch.
  Vyr::StrongRef<DskRewardGUI> self(this);
  transition->onSwitch = [self] { self->TransitionToLocation(); };
  navigator->QueueTransition(transition.Get());
}

void DskRewardGUI::TransitionToLocation() {
  // The loop below removes this screen from the app too, and character_ and the other members are
  // still needed for OpenLocation afterwards.
  Vyr::StrongRef<DskRewardGUI> held(this);
  OrvApp* app = OrvApp::Instance();
  DskLobbyConnection* lobby = nullptr;
  if (app) {
    // Every screen of the step goes, this one too; the co-op connection's runner stays.
    std::vector<Vyr::Object*> members;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, members);
    // Strong references to all members, so that removing one screen cannot destroy another whose
    // raw pointer is still to be visited.
    std::vector<Vyr::StrongRef<Vyr::Object>> kept(members.begin(), members.end());
    for (Vyr::Object* member : members) {
      if (DskLobbyConnection* connection = GetDskRunScreensEdges().LobbyConnectionHeldBy(member)) {
        lobby = connection;
        continue;
      }
      // The town stays in the app and is brought back behind the screens once the others are gone.
      if (member == DskTown::Instance()) continue;
      app->RemoveObject(member, Vyr::App::ACTIVE_LAYERS);
    }
    DskTown::ShowBehindScreens(app);
  }
  GetDskRunScreensEdges().OpenLocation(elapsedTime_, character_.Get(), lobby, variant_);
}

// The hero comes first, followed by the party members. If the hero is not a local one, an error is
// logged and the list holds that character alone; it is empty before Open has set a character.
std::vector<DskCharacterInstanceBase*> DskRewardGUI::GetCharacters() {
  std::vector<DskCharacterInstanceBase*> characters;
  if (!character_) return characters;
  characters.push_back(character_.Get());
  if (DskIsLocalHero(character_.Get())) {
    std::vector<Vyr::Object*> party;
    character_->EnumObjects(DskCharacterInstanceBase::PARTY, party);
    for (Vyr::Object* member : party)
      if (auto* other = Vyr::Cast<DskCharacterInstanceBase>(member)) characters.push_back(other);
  } else {
    Vyr::Log(Vyr::LOG_ERROR, "DskRewardGUI::GetCharacters -> Unexpected character type");
  }
  return characters;
}

// Returns a number of rarity bumps rather than a yes or no, summed over the characters whose
// selected path on the current floor had a boss. A local hero alone gives 2; a party of three, all
// on boss paths, gives 1 each, so 3. A character whose path or monster cannot be read is logged
// and skipped without affecting the others.
uint8_t DskRewardGUI::DefeatedBoss() {
  const std::vector<DskCharacterInstanceBase*> characters = GetCharacters();
  if (!character_) return 0;
  const int32_t floor = character_->GetCurrentFloor();
  uint8_t count = 0;
  for (DskCharacterInstanceBase* character : characters) {
    const DskRunMapPath* path = character->GetRunMap().GetSelectedPath(floor);
    if (!path) {
      Vyr::Log(Vyr::LOG_ERROR, "DskRewardGUI::DefeatedBoss -> error reading path");
      continue;
    }
    if (!path->monsterClass) {
      Vyr::Log(Vyr::LOG_ERROR, "DskRewardGUI::DefeatedBoss -> error reading monster");
      continue;
    }
    if (!path->monsterClass->boss) continue;
    const bool smallParty = DskIsLocalHero(character) && characters.size() <= kSmallParty;
    count = static_cast<uint8_t>(count + (smallParty ? kSmallPartyBossBumps : 1));
  }
  return count;
}

// Each bump tries to replace one offered card with a card one rarity higher. The pool and
// generator are copies, so only choices changes for the caller. With rarities 0, 1 and 2 offered,
// the first two positions are shuffled; if the second comes first, it is swapped for a card of
// rarity 2.
void DskRewardGUI::ModifyCardRarities(std::vector<DskCardClass*>& choices, uint8_t bumps,
                                      std::vector<DskCardClass*> pool, Vyr::RandomEngine generator) {
  for (uint8_t bump = 0; bump < bumps; ++bump) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < choices.size(); ++i)
      if (choices[i] && choices[i]->rarity != kTopRarity) candidates.push_back(i);
    // Nothing is left to raise, so the remaining bumps are dropped.
    if (candidates.empty()) return;
    Vyr::Shuffle(generator, candidates.begin(), candidates.end());
    for (size_t position : candidates) {
      const uint8_t rarity = choices[position]->rarity;
      uint8_t target = rarity;
      if (rarity == 0 || rarity == 1) {
        target = static_cast<uint8_t>(rarity + 1);
      } else {
        Vyr::Log(Vyr::LOG_WARNING, "DskRewardGUI::ModifyCardRarities -> Trying to bump rarity for %d card",
                 static_cast<int>(rarity));
      }
      std::vector<DskCardClass*> picked;
      // Gives the target rarity the only weight. If the pool has no such card, the next position
      // is tried; if none works, this bump has no effect and the loop goes on to the next.
      if (DskCardPool::PickWeightedCards(pool, {{target, 1.0f}}, 1, generator, picked) == 0 || picked.empty())
        continue;
      // The replaced card goes back to the pool and may come up again in a later bump.
      pool.push_back(choices[position]);
      choices[position] = picked.front();
      RemoveEveryCopy(pool, picked.front());
      break;
    }
  }
}

// Builds the offer in three steps: the forced rarities, then weighted picks for the remaining
// places, then the rarity bumps. All of them draw from one generator, so changing their order
// changes which cards a seed produces.
std::vector<DskCardClass*> DskRewardGUI::BuildCardChoices(const DskRewardOption& reward) {
  std::vector<DskCardClass*> choices;
  if (!character_) return choices;
  const std::string className = character_->GetHeroClassName();
  DuskvaneGame* game = DuskvaneGame::Instance();
  const uint32_t experience = game ? game->GetClassProgress(className).experience : 0;
  std::vector<DskCardClass*> pool;
  pool.reserve(kPoolReserve);
  if (DskCardManager* cards = DskCardManager::Instance())
    cards->CollectCardPool(className.c_str(), 0, experience, pool);
  // Status cards are never offered as rewards, and null entries go here so that later steps need
  // not test for them.
  pool.erase(std::remove_if(pool.begin(), pool.end(),
                            [](DskCardClass* card) { return !card || card->type == DskCardClass::TYPE_STATUS; }),
             pool.end());
  // Restarts from the stored seed on each call, so opening the same reward again gives the same
  // cards as long as the pool and floor are unchanged.
  Vyr::RandomEngine generator(seed_);
  // A negative amount is raised to 0 first, since the cast would turn it into a huge reservation.
  choices.reserve(static_cast<size_t>(std::max(reward.amount, 0)));
  for (uint8_t rarity : reward.forcedRarities) {
    // If the pool has no card of a forced rarity nothing is added, and the place is filled by the
    // general draw below.
    if (DskCardPool::PickWeightedCards(pool, {{rarity, 1.0f}}, 1, generator, choices) > 0)
      RemoveEveryCopy(pool, choices.back());
  }
  const int32_t missing = reward.amount - static_cast<int32_t>(choices.size());
  if (missing > 0) {
    const DskRarityWeights weights = DskCardPool::GetRewardRarityWeights(character_->GetCurrentFloor());
    const int32_t picked =
        DskCardPool::PickWeightedCards(pool, weights, static_cast<uint32_t>(missing), generator, choices);
    // The new cards sit at the end of choices. With 3 cards of which 2 were just picked, j runs
    // over 1 and 2 and removes choices[2] and choices[1] from the pool, so a bump cannot bring in
    // a card already offered.
    for (int32_t j = 1; j <= picked; ++j) RemoveEveryCopy(pool, choices[choices.size() - static_cast<size_t>(j)]);
  }
  const auto bumps = static_cast<uint8_t>(DefeatedBoss() + reward.rarityBumps);
  ModifyCardRarities(choices, bumps, pool, generator);
  return choices;
}

void DskRewardGUI::ShowCompanionChoices(int32_t index) {
  if (!character_) return;
  std::vector<DskCompanionClass*> candidates = CompanionCandidates(character_->SumTormentPoints());
  const uint32_t floor = character_->GetCurrentFloor();
  // Seeded from the floor and the map seed instead of seed_, so the same floor of the same map
  // shuffles the same candidates alike. Floor 4 with map seed 10 gives 4 * 666 + 10 = 2674.
  Vyr::RandomEngine generator(floor * kCompanionSeedFactor + character_->GetMapSeed());
  Vyr::Shuffle(generator, candidates.begin(), candidates.end());
  if (candidates.size() > kCompanionOffers) {
    // Companions the hero already has go first, but never below three candidates.
    std::vector<Vyr::Object*> party;
    character_->EnumObjects(DskCharacterInstanceBase::PARTY, party);
    for (Vyr::Object* member : party) {
      // Checked before each removal: with four candidates, two of them already in the party, only
      // the first one found is dropped and the other stays on offer.
      if (candidates.size() <= kCompanionOffers) break;
      auto* companion = Vyr::Cast<DskCharacterInstanceCompanion>(member);
      if (!companion) continue;
      auto it = std::find(candidates.begin(), candidates.end(), companion->GetCompanionClass());
      if (it != candidates.end()) candidates.erase(it);
    }
  }
  if (candidates.size() > kCompanionOffers) candidates.resize(kCompanionOffers);

  Vyr::StrongRef<DskRewardLayout> window(new DskRewardLayout(kChoiceWindowName));
  window->SetTitle("rewards_spec_title_companion");
  window->SetOffer(index, DskRewardLayout::kCompanionBackId);
  auto* hero = Vyr::Cast<DskCharacterInstanceSingle>(character_.Get());
  std::vector<Vyr::GUIWidget*> made;
  // Goes backwards, so PlaceRow receives the last candidate first: A, B, C arrive as C, B, A.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    auto* widget = new DskCompanionRewardWidget(kCompanionWidgetName);
    widget->SetCompanion(*it, hero, generator);
    made.push_back(widget);
  }
  window->PlaceRow(made);
  InsertObject(window.Get(), CONTROLS);
}
