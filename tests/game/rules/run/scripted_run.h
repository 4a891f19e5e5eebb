#pragma once
// A whole run of the built program played by a scripted player: the program runs in a child process
// on the recording device and a stepped frame clock, and the player, a watcher in the child, acts
// as a player's clicks would: it presses the screens' buttons and makes the battle controller's
// card-play requests. It reports every step through the log; the end-to-end test and the run
// benchmark read the reports.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/launcher/app/program_run.h"

class DskBattleControllerBase;
class DskBattleControllerSingle;
class DskCardClass;
class DskCardRewardWidget;
class DskRewardLayout;
class DskCharacterInstanceBase;
class DskLocationActionType;
class DskLocationOptionButton;
class DskLocationClass;
class DskCardInstance;
class DskCharacterDungeonComponent;
class DskDuskvaneData;
class DskMonsterObj;

namespace ScriptedRun {

inline constexpr const char* kTag = "Run player: ";

// The seed of the whole standard run that the end-to-end test and the run benchmark play to victory
// with torments of every kind and the sample map's location kinds: on its way the hero uses an option
// at a location of every kind, and its artifacts act at pick-up, battle start, rewards and prices.
inline constexpr uint32_t kWholeRunSeed = 20261305;

enum class Plan {
  // Plays every card it can at the strongest monster (the leftmost of them) before it ends each turn.
  Win,
  // Only ends its turns.
  EndTurnsOnly,
};

struct Options {
  Plan plan = Plan::Win;
  // The hero's map seed and the seed of the shared generator at the hero's creation.
  uint32_t seed = 1;
  // Plays the endless mode (once it is unlocked in the user folder) instead of the standard one.
  bool endless = false;
  // The user folder is that of a player who won a run before (endless is open).
  bool wonBefore = false;
  // The run stops once the first battle's screen is up.
  bool stopAtFirstBattle = false;
  // The run stops on the party screen of the floor after this one, once a draft there is made (0: no
  // limit).
  int32_t lastFloor = 0;
  // A run that takes more frames from the hero's seed on (or to load the game) is stuck.
  int32_t mostFrames = 400000;
  // The child's alarm: many times what the run takes on a loaded machine (0: the program run's own).
  unsigned alarmSeconds = 0;
  // The user folder is that of a player who unlocked every torment and won at a torment level just
  // below the choice that follows. On hero creation the player opens the torment screen, chooses the
  // lowest-point torment of every kind (monster, pick-up, battle start, location, boss, and each
  // other modifier class), presses OK and reports "torments chosen: <names>, points <n>".
  bool torments = false;
  // The player takes a companion reward only while the party holds fewer companions; it plays the
  // companions' hands in battle as well as the hero's.
  int32_t mostCompanions = 1;
  // The player turns the options' fast monster turns on before the first battle.
  bool fastMonsterTurns = false;
  // The kind of each location (by its name). Once the hero is not hurt, the player heads for paths
  // whose location is of a kind it has not used an option at, and at the location screen it takes
  // first an option at a location of such a kind.
  std::map<std::string, std::string> locationKinds;
};

// The run's seed, as a player's run takes it when the hero's class is chosen: the calendar starts at the
// seed's second and the shared generator from the seed.
void SeedRun(uint32_t seed);

// The living monsters of the battle, leftmost first.
std::vector<DskMonsterObj*> LivingMonsters(DskBattleControllerSingle* controller);
// What the monsters' shown intents will hit the hero for on their turn.
int32_t Threat(DskBattleControllerSingle* controller, DskCharacterDungeonComponent* piles);
// Whether a location offers healing.
bool Heals(const DskLocationClass* location);
// What a card is worth to the hero: damage (more when it hits every foe), block and draws, for its cost.
double CardWorth(const DskCardClass* card);
// The enabled card offer of a choice window worth most by CardWorth; null when it offers no card.
DskCardRewardWidget* StrongestCardOffer(DskRewardLayout* window);
// What a location option is worth to the hero (healing by how much is missing, the best first); -1: one a
// player leaves.
int32_t OptionWorth(const DskLocationActionType* type, DskCharacterInstanceBase* hero);
// The action of a location option the hero can take now (shown available, usable, affordable, and
// for the tinker a card to make its trinket from); null for one it cannot.
DskLocationActionType* TakeableOption(DskLocationOptionButton* button, DskCharacterInstanceBase* hero);
// The hands the player plays from: each party member's whose figure still stands, in the battle's
// order, with `first` (the screen's own hero) before the others.
std::vector<DskCharacterDungeonComponent*> PartyHands(DskBattleControllerBase* controller,
                                                      DskCharacterDungeonComponent* first = nullptr);
// The card a player would play next from `piles`' hand (none of `stuck`), and its target; none: the
// turn is ended.
void ChooseCard(DskBattleControllerSingle* controller, DskCharacterDungeonComponent* piles,
                const std::set<const DskCardInstance*>& stuck, DskCardInstance*& card, DskMonsterObj*& target);

// Every file of the run's user folder (below `scratch`) with its bytes, by its path below the folder.
std::map<std::string, std::string> UserFiles(const std::filesystem::path& scratch);
// Whether the user folder holds a hero file in a dead slot, and one in a living slot.
struct HeroSlots {
  bool dead = false, living = false;
};
HeroSlots FindHeroSlots(const std::filesystem::path& scratch);
// The global progress the run left in "duskvane.dat" of the profile slot the game would load next;
// false when there is none or it does not read.
bool ReadProgress(const std::filesystem::path& scratch, DskDuskvaneData& data);

// The sample map's locations by their kind (rest, market, treasure, event, forge, shrine).
const std::map<std::string, std::string>& SampleLocationKinds();

// Runs the program found in `data` with a fresh or earlier user folder below `scratch`.
VyrTest::ProgramResult Run(const std::filesystem::path& data, const std::filesystem::path& scratch,
                           const Options& options);

// The player's reports of a run without the tag; those starting with `start`.
std::vector<std::string> Reports(const VyrTest::ProgramResult& result, const std::string& start);
// The last lines of a run's log, for a failure message.
std::string Tail(const VyrTest::ProgramResult& result, size_t count = 60);
// The lines the game logged from the hero's creation on, without the time of day and with the run's
// folder `scratch` named "<user folder>"; those of worker threads (whose order follows the machine)
// left out.
std::vector<std::string> GameLines(const VyrTest::ProgramResult& result, const std::filesystem::path& scratch);

}  // namespace ScriptedRun
