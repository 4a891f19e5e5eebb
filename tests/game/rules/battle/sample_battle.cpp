/*
 * Mounts the built sample content and plays whole battles on it frame by frame, with an idle,
 * scripted or random player. Content comes first, since the heroes and battles look up their
 * classes in the managers it creates. A Battle then seeds the random engines, records the log and
 * drives the controller: each Advance runs one frame and lets the player act. Summary turns the
 * final state and the recorded lines into a Result, and FirstDifference compares the logs of two
 * runs.
 */
#include "tests/game/rules/battle/sample_battle.h"

#include <algorithm>
#include <filesystem>
#include <thread>
#include <tuple>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "engine/app/app_loader_layer.h"
#include "engine/app/script_interface.h"
#include "engine/app/script_manager.h"
#include "engine/audio/audio.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_icon_manager.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/run/endless.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/torment_manager.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "launcher/core/profile.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/core/game_script_interface.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/run/run_events.h"
#include "game/rules/run/add_card_event.h"
#include "tests/game/rules/battle/card_play.h"
#include "tests/game/screens/core/script_interface_setup.h"
#include "tests/support/built_content.h"
#include "tools/content_builder/dsk_content.h"

namespace SampleBattle {

namespace {
// "00:00:00.0 -": the time of day and the frame digit before the level tag.
constexpr size_t kTimePrefix = 12;

}  // namespace

// Returns false with error set at the first step that fails. The working directory becomes the
// content folder and stays so after the call.
bool Content::Load(const std::string& folder, std::string& error) {
  if (!VyrTest::CopyBuiltContent(VyrTest::BuiltContent::GAME, folder, error)) return false;
  std::filesystem::current_path(folder);
  Vyr::Root* root = Vyr::Root::Get();
  // The packages mount from left to right, and the first failure stops the rest.
  if (!root->LoadPackage("lang_en", false, false) || !root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true) ||
      !root->LoadPackage("dsk", false, true)) {
    error = "cannot mount the sample packages";
    return false;
  }
  root->LoadStrings(Vyr::Content::kDskStrings);
  ScriptTest::RegisterGameScriptInterface();
  // The game has from the start its save manager, with a player's profile whose folder lies beside
  // the content, and its game object, which takes the events the battles post to the game.
  Vyr::SaveManager2* saves = Vyr::SaveManager2::Get();
  saves->SetSaveOnDelete(false);
  saves->SetSavePath((std::filesystem::path(folder) / "saves").string());
  Vyr::StrongRef<OrvProfile> profile(new OrvProfile("Player"));
  saves->InsertObject(profile.Get(), Vyr::SaveManager2::PROFILES);
  saves->SetCurProfile(profile.Get());
  // A profile played before: both of its slots have their files folder.
  for (const char* slot : {"Player0", "Player1"})
    std::filesystem::create_directories(std::filesystem::path(folder) / "saves" / slot / Vyr::SaveManager2::kFilesFolderName);
  // The game object is the first entry, and Clear releases from the back, so it outlives the
  // managers added after it.
  managers_.emplace_back(new DuskvaneGame("Duskvane"));
  auto* sprites = new DskSpriteInfoManager("Sprites Info");
  managers_.emplace_back(sprites);
  sprites->Load();
  auto* icons = new DskCardIconManager("Card Icons");
  auto* cards = new DskCardManager("Cards");
  auto* influences = new DskInfluenceManager("Influences");
  auto* characters = new DskCharacterManager("Characters");
  auto* looks = new DskCharacterLookManager("Outfits");
  auto* artifacts = new DskArtifactManager("Artifacts");
  auto* companions = new DskCompanionManager("Companions");
  auto* monsters = new DskMonsterManager("Monsters");
  auto* effects = new DskCommonEffectsManager("Common Effects");
  for (Vyr::Object* manager : std::initializer_list<Vyr::Object*>{icons, cards, influences, characters, looks,
                                                                  artifacts, companions, monsters, effects})
    managers_.emplace_back(manager);
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  DskResourceList resources;
  // A manager may have several rows: the monsters load their classes and their balance data from
  // different folders into different groups. The cards aren't in the table because they queue
  // their own tasks below.
  const std::tuple<Vyr::Object*, std::string, Vyr::VyrGroup> folders[] = {
      {icons, DskCardIconManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {influences, DskInfluenceManager::kFolder, DskInfluenceManager::INFLUENCES},
      {characters, DskCharacterManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {looks, DskCharacterLookManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {artifacts, DskArtifactManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {companions, DskCompanionManager::kFolder, Vyr::VYR_GROUP_DEFAULT},
      {monsters, DskMonsterManager::kFolder, DskMonsterManager::MONSTERS},
      {monsters, DskMonsterManager::BalanceFolder(), DskMonsterManager::BALANCE},
      {effects, DskCommonEffectsManager::kFolder, DskCommonEffectsManager::EFFECTS}};
  for (const auto& [manager, path, group] : folders)
    DskManagerHelper::QueueLoadTasks(manager, layer.Get(), path, group, &resources);
  cards->QueueLoadTasks(layer.Get(), &resources);
  layer->Start();
  layer->Join();
  // Join only tells that the layer has stopped. Comparing the counts is what turns an incomplete
  // load into an error instead of a battle on partial content.
  if (layer->GetDoneCount() != layer->GetTaskCount()) {
    error = "not every content task finished";
    return false;
  }
  return true;
}

// Kept apart from Load, so a test that needs no locations, torments or endless data can leave them
// out. When called after Load, its managers stand later in the list and Clear releases them first.
bool Content::LoadRunContent(std::string& error) {
  auto* locations = new DskLocationManager("Locations");
  auto* torments = new DskTormentManager("Torments");
  auto* endless = new DskEndlessManager("Endless");
  for (Vyr::Object* manager : std::initializer_list<Vyr::Object*>{locations, torments, endless})
    managers_.emplace_back(manager);
  Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("run content loader"));
  DskResourceList resources;
  // The same folders and groups as the game's loader.
  const std::tuple<Vyr::Object*, std::string, Vyr::VyrGroup> folders[] = {
      {locations, "locations", 0}, {torments, "torments", 0}, {torments, "special_torments", 1}, {endless, "endless", 0}};
  for (const auto& [manager, path, group] : folders)
    DskManagerHelper::QueueLoadTasks(manager, layer.Get(), path, group, &resources);
  layer->Start();
  layer->Join();
  if (layer->GetDoneCount() != layer->GetTaskCount()) {
    error = "not every run content task finished";
    return false;
  }
  return true;
}

// Popping from the back fixes the order of release as the reverse of creation; the vector's own
// clear() promises no order.
void Content::Clear() {
  while (!managers_.empty()) managers_.pop_back();
}

void LogRecorder::Write(const char* line) {
  // The time of day leads the line: from the level tag on, two runs of one battle log alike.
  const std::string text(line);
  // Lines can arrive from several threads at once, hence the lock. Those of the owner thread are
  // kept apart, because worker lines may interleave differently from run to run. "00:00:00.0 - W.
  // text" is stored as " W. text", with its leading space; a line of 12 characters or fewer is
  // stored whole.
  std::lock_guard<std::mutex> lock(mutex_);
  (std::this_thread::get_id() == owner_ ? lines_ : workerLines_)
      .push_back(text.size() > kTimePrefix ? text.substr(kTimePrefix) : text);
}

// Returns a copy made under the lock, so the caller can read it while other threads go on logging.
std::vector<std::string> LogRecorder::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<std::string> LogRecorder::WorkerLines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return workerLines_;
}

// Returns an empty string when the two logs agree. The index in the message counts the lines kept
// by the filter, from 0, so it can be lower than the position in the raw log.
std::string FirstDifference(const std::vector<std::string>& allA, const std::vector<std::string>& allB) {
  auto battleLines = [](const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
      // rfind with position 0 matches just at the start of the line. A line is dropped when it has
      // the " W. " tag and one of the two texts: " W. Resource <x" goes, while the same text under
      // another tag stays.
      if (line.rfind(" W. ", 0) != 0 ||
          (line.find("Could not open file") == std::string::npos && line.find("Resource <") == std::string::npos))
        kept.push_back(line);
      // The check follows the push, so the line that enters the end state is still compared and
      // what comes after it is not.
      if (line.find(" to DskEndBattleState") != std::string::npos) break;
    }
    return kept;
  };
  const std::vector<std::string> a = battleLines(allA), b = battleLines(allB);
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "(none)", right = i < b.size() ? b[i] : "(none)";
    if (left != right) return "line " + std::to_string(i) + ": '" + left + "' / '" + right + "'";
  }
  return {};
}

Vyr::StrongRef<DskCharacterInstanceSingle> MakeHero(int32_t floor) {
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  SetUpSampleHero(hero.Get(), floor);
  return hero;
}

// Needs the character manager's content. The look and monster managers may be absent: the hero
// then gets no outfit here, and the paths get a null monster class.
void SetUpSampleHero(DskCharacterInstanceBase* hero, int32_t floor) {
  // The class must be set before ReInit, which deals the starting deck from it.
  hero->SetCharacterClass(DskCharacterManager::FindByName(Vyr::Content::kSampleHeroClass));
  // The run's start gives the class's starting deck: strikes, shutters and one flare.
  hero->ReInit();
  // The hero wears its class's first outfit, as a new hero chosen with its defaults does.
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance()) {
    const std::vector<DskCharacterLook*> outfits = looks->GetLooksOfClass(Vyr::Content::kSampleHeroClass);
    if (!outfits.empty()) hero->SetLook(outfits.front());
  }
  // A fixed value instead of the clock keeps two heroes alike. AddCompanion copies it to the
  // companions.
  hero->creationTime = 1000;
  hero->lastSaveTime = 0;
  // One path per floor: the sample rat's, on the sample tileset (no monster without the monster content).
  DskMonsterManager* monsters = DskMonsterManager::Instance();
  std::vector<DskRunMapFloor> floors(12);
  for (DskRunMapFloor& record : floors) {
    record.tileset = Vyr::Content::kSampleTileset;
    DskRunMapPath path;
    path.monsterClass = monsters ? monsters->FindByName(Vyr::Content::kSampleMonsterRat) : nullptr;
    record.paths.push_back(path);
    record.hasSelection = true;
  }
  hero->GetRunMap().endlessSplitFloor = 0;
  hero->GetRunMap().endlessOffset = 0;
  hero->GetRunMap().TakeFloors(floors);
  hero->SetCharParam(CP_FLOOR, floor);
}

// An unknown class name returns false and leaves the hero unchanged. The card is added through a
// run event and takes its instance id from the hero. The card manager must already exist.
bool AddDeckCard(DskCharacterInstanceBase* hero, const std::string& cardClass) {
  DskCardClass* cls = DskCardManager::Instance()->FindCardClass(cardClass.c_str());
  if (!cls) return false;
  Vyr::StrongRef<DskRunEvent> add(new DskAddCardEvent(cls, hero->GenerateCardInstanceId(), true));
  hero->PushRunEvent(add.Get());
  return true;
}

// Call it after the hero's creation time and run map are set, because both are copied from the
// hero here. The loop covers every companion, so a later call gives the earlier ones the hero's
// values again.
void AddCompanion(DskCharacterInstanceSingle* hero) {
  hero->InsertObject(DskCompanionManager::Instance()->FindByName(Vyr::Content::kSampleCompanion),
                     DskCharacterInstanceBase::PARTY, 1);
  // A new run map is drawn from the time of day; the hero's keeps the companion's battles alike.
  for (Vyr::Object* companion : hero->GetCompanions()) {
    auto* run = Vyr::Cast<DskCharacterInstanceBase>(companion);
    run->creationTime = hero->creationTime;
    run->GetRunMap().TakeFloors(hero->GetRunMap().Floors());
  }
}

// The order matters: the recorder is attached first so that it catches the lines of Init, and the
// shared engine is seeded before Init can draw from it. The player's choices use an engine of
// their own, with a seed altered by the xor, so picking a move takes no numbers from the shared
// sequence.
Battle::Battle(DskCharacterInstanceSingle* hero, uint32_t seed, bool withScreen)
    : hero_(hero), recorder_(new LogRecorder()), playerRandom_(seed ^ 0x5eed5eedu) {
  Vyr::Root::Get()->InsertObject(recorder_.Get(), Vyr::Root::LOG_OUTPUTS);
  Vyr::SharedRandomEngine().seed(seed);
  if (withScreen) screen_ = new DskBattleGUI("Battle GUI");
  controller_ = new DskBattleControllerSingle("Battle Controller");
  controller_->Init(hero, screen_.Get());
}

// The controller is taken off the arena's observers while it is still alive. It goes before the
// screen it was given in Init, and the recorder is detached last so that it still catches lines
// logged during the teardown.
Battle::~Battle() {
  if (DskDungeon* arena = controller_->GetArena()) arena->RemoveObserver(controller_.Get());
  controller_.Reset();
  screen_.Reset();
  Vyr::Root::Get()->RemoveObject(recorder_.Get(), Vyr::Root::LOG_OUTPUTS);
}

DskDungeon* Battle::Arena() const { return controller_->GetArena(); }

// The local strong references keep each object alive through its own update, even if that update
// makes its owner let go of it. The arena is read after the controller's update, so one that
// appears in this frame is updated in it too.
void Battle::Frame(float seconds) {
  Vyr::StrongRef<DskBattleControllerSingle> held(controller_);
  controller_->Update(seconds);
  if (Vyr::StrongRef<DskDungeon> arena = controller_->GetArena()) arena->Update(seconds);
  if (Vyr::StrongRef<DskBattleGUI> screen = screen_) screen->Update(seconds);
}

// True when the player may act: the turn state is active, its end hasn't been requested yet, and
// the arena has finished what it was busy with. Without the endRequested test, a player could act
// again between the request and the change of state.
bool Battle::IsHeroTurn() const {
  auto* turn = Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller_->GetState());
  DskDungeon* arena = controller_->GetArena();
  return turn && !turn->endRequested && arena && !arena->IsBusy();
}

// Sorting by position gives the list a repeatable order, which both front() and a random index
// rely on. Without an arena the list is empty.
std::vector<DskMonsterObj*> Battle::LivingMonsters() const {
  std::vector<DskMonsterObj*> monsters, living;
  if (DskDungeon* arena = controller_->GetArena()) DskMonsterObj::CollectOn(*arena, monsters);
  DskMonsterObj::SortByPosition(monsters);
  for (DskMonsterObj* monster : monsters)
    if (!monster->IsDead()) living.push_back(monster);
  return living;
}

DskCardContext Battle::Aim(DskCardInstance* card, DskCharacterDungeonComponent* piles, DskMonsterObj* target) const {
  return AimCard(controller_.Get(), card, piles, target);
}

bool Battle::PlayCard(DskCardInstance* card, DskCharacterDungeonComponent* piles, DskMonsterObj* target) {
  // The qualified name reaches the free function; a plain PlayCard would find this member and hide
  // it.
  return SampleBattle::PlayCard(controller_.Get(), card, piles, target);
}

void Battle::EndTurn() { SampleBattle::EndTurn(controller_.Get()); }

// The living monsters are collected anew for each card, since the card before may have killed the
// front one. The result of PlayCard is ignored, so a card that can't be played is passed over.
void Battle::PlayEveryCard(DskCharacterDungeonComponent* piles) {
  for (DskCardInstance* card : piles->Pile(PILE_HAND)) {
    const std::vector<DskMonsterObj*> monsters = LivingMonsters();
    if (monsters.empty()) break;
    PlayCard(card, piles, monsters.front());
  }
}

// Makes one move per call: it gathers the playable cards of all the characters that have piles,
// then plays one of them or ends the turn.
void Battle::PlayRandomMove() {
  struct Move {
    Vyr::StrongRef<DskCardInstance> card;
    Vyr::StrongRef<DskCharacterDungeonComponent> piles;
    DskMonsterObj* target;
  };
  const std::vector<DskMonsterObj*> monsters = LivingMonsters();
  std::vector<Move> moves;
  std::vector<Vyr::Object*> heroes;
  controller_->GetCharacters(heroes);
  for (Vyr::Object* hero : heroes) {
    auto* battle = Vyr::Cast<IDskBattleCharacter>(hero);
    DskCharacterDungeonComponent* piles = battle ? battle->GetDungeonComponent() : nullptr;
    if (!piles) continue;
    for (DskCardInstance* card : piles->Pile(PILE_HAND)) {
      // A target is drawn for each card before its playability is known, so the numbers used
      // depend on the hand and not on which cards turn out playable. With no living monster the
      // target is null and nothing is drawn.
      DskMonsterObj* target =
          monsters.empty() ? nullptr : monsters[Vyr::UniformBelow(playerRandom_, uint32_t(monsters.size()))];
      // Zero from CheckPlayable means that nothing prevents the play.
      if (Aim(card, piles, target).CheckPlayable() == 0) moves.push_back({card, piles, target});
    }
  }
  // Now and then the turn ends with cards still playable, as a player may end it.
  if (moves.empty() || Vyr::UniformBelow(playerRandom_, 8) == 0) {
    // With no moves the draw is skipped and the turn ends at once. Otherwise one outcome in eight,
    // the value 0, ends it early.
    EndTurn();
    return;
  }
  const Move& move = moves[Vyr::UniformBelow(playerRandom_, uint32_t(moves.size()))];
  PlayCard(move.card.Get(), move.piles.Get(), move.target);
}

// The random player makes one move on each frame that allows it, so its turn spans many frames.
// The other acting players do their whole turn in a single call.
void Battle::Act(Player player) {
  if (player == Player::Idle || !IsHeroTurn()) return;
  if (player == Player::Random) {
    PlayRandomMove();
    return;
  }
  // Several frames can pass in one round; this guard limits the scripted players to one turn in
  // each.
  if (actedRound_ == controller_->GetRound()) return;
  DskCharacterDungeonComponent* piles = hero_->GetDungeonComponent();
  if (!piles) return;
  // Set after the check for piles, so a round in which the hero has none yet is tried again on the
  // next frame.
  actedRound_ = controller_->GetRound();
  if (player == Player::PlayEveryCard) PlayEveryCard(piles);
  EndTurn();
}

void Battle::Advance(Player player) {
  // The arena is generated on its own thread: waiting for it keeps the frames of two runs alike.
  if (auto* starting = Vyr::Cast<DskInitializeBattleStateSingle>(controller_->GetState()))
    if (DskGenerateDungeonThread* thread = starting->GetThread()) thread->Join();
  // The time step is constant, so the battle doesn't depend on the speed of the machine. The
  // player acts after the update, and afterFrame sees the result of both.
  Frame(kFrame);
  ++frames_;
  Act(player);
  if (afterFrame) afterFrame();
  // The end saves the hero on the save thread: waiting for it keeps its notices in this battle's log.
  if (Vyr::Cast<DskEndBattleState>(controller_->GetState())) Vyr::SaveManager2::Get()->WaitForSaveThread();
}

// False means that the battle ended or the frames ran out before done() held. The end is checked
// before each frame and done() after it, so a condition met in the frame that ends the battle
// still returns true.
bool Battle::RunUntil(Player player, const std::function<bool()>& done, int32_t maxFrames) {
  for (int32_t i = 0; i < maxFrames; ++i) {
    if (Vyr::Cast<DskEndBattleState>(controller_->GetState())) return false;
    Advance(player);
    if (done()) return true;
  }
  return false;
}

// Here maxFrames limits the battle's total, while RunUntil counts the frames of its own call.
// After 100 frames, RunUntil with 50 may go on to 150, but Run with 120 adds at most 20.
Result Battle::Run(Player player, int32_t maxFrames) {
  while (frames_ < maxFrames && !Vyr::Cast<DskEndBattleState>(controller_->GetState())) Advance(player);
  return Summary();
}

// It changes nothing in the battle, so it can also be called midway. The end kind is then left at
// its default, and the end state names whichever state is current.
Result Battle::Summary() const {
  Result result;
  result.frames = frames_;
  DskBattleState* state = controller_->GetState();
  result.endState = state ? state->GetClassName() : "none";
  if (auto* end = Vyr::Cast<DskEndBattleState>(state)) result.endKind = end->kind;
  result.rounds = controller_->GetRound();
  result.heroHP = hero_->GetCharParam(CP_CURRENT_HP);
  for (const auto& event : hero_->GetEventLog()) result.runLog.push_back(event->ToString(hero_.Get()));
  result.log = recorder_->Lines();
  result.workerLog = recorder_->WorkerLines();
  static const std::string kEntered = "DskBattleControllerBase::SetState -> Transitioning from ";
  for (const std::string& line : result.log)
    if (size_t at = line.find(kEntered); at != std::string::npos) {
      // The search starts past the prefix, at the name of the old state. For "... Transitioning
      // from A to B", adding 4 skips " to " and leaves "B", so the list holds the states in the
      // order they were entered.
      const size_t to = line.find(" to ", at + kEntered.size());
      if (to != std::string::npos) result.states.push_back(line.substr(to + 4));
    }
  return result;
}

}  // namespace SampleBattle
