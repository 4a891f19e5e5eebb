/*
 * Turns events posted by the game into calls on the analytics service. PostAnalyticsEvent hands an
 * event to the game, AsAnalyticsEvent recognises it again by its tag, and the event's Send writes
 * design, progression, error or dimension data. Ids are paths joined by colons, and the builders
 * in DuskvaneAnalytics are shared, so that floor names, mode names and brackets read the same in
 * the configuration and in the events. Battle and run events do nothing without their hero. Error
 * events also carry log lines: a crash takes them from the log file, the others from the recent
 * log output.
 */
#include "game/screens/services/duskvane_analytics_event.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <set>
#include <vector>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/root.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/run/location_action.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/monster_class.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/torment_instance.h"

// The address of this constant marks the event kind; its value carries no meaning.
const char DuskvaneAnalyticsEventTag = 0;

void PostAnalyticsEvent(DuskvaneAnalyticsPostedEvent& event) {
  // Without a game to receive it, the event is dropped silently.
  if (IDskScreensGame* game = DskScreenEdges::Game()) game->ProcessEvent(static_cast<Vyr::Event*>(&event));
}

// The casts are unchecked, so the tag comparison is all that makes them valid: an event of another
// type must not use this tag.
DuskvaneAnalyticsEvent* AsAnalyticsEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &DuskvaneAnalyticsEventTag) return nullptr;
  // Only DuskvaneAnalyticsPostedEvent carries the tag.
  return static_cast<DuskvaneAnalyticsPostedEvent*>(static_cast<Vyr::Event*>(event));
}

namespace {

std::string Printed(const char* format, int32_t value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string Serial(DskCharacterInstanceBase& hero) {
  // Printed as unsigned, so that no minus sign can get into an id.
  return std::to_string(static_cast<uint32_t>(hero.creationNumber));
}

// Floor 3 gives "floorData:floor_3", the stem to which the battle events add their own ending.
std::string Floor(DskCharacterInstanceBase& hero) {
  return "floorData:" + DuskvaneAnalytics::FloorText(hero.GetCharParam(CP_FLOOR));
}

void Design(IGameAnalytics& service, std::string id, float value) {
  service.AddDesignEvent({std::move(id), value, true});
}

std::vector<Vyr::Object*> Members(DskCharacterInstanceBase& hero, Vyr::VyrGroup group) {
  std::vector<Vyr::Object*> members;
  hero.EnumObjects(group, members);
  return members;
}

// The id pattern cut as a fixed buffer of `size` bytes would cut it.
std::string Cut(std::string text, size_t size) {
  // One byte is set aside for the terminator such a buffer would need, so a size of 64 keeps 63
  // characters. The size must be at least 1, because size - 1 would wrap around at 0.
  if (text.size() > size - 1) text.resize(size - 1);
  return text;
}

}  // namespace

namespace DuskvaneAnalytics {

std::string FloorText(int32_t floor) { return Printed("floor_%d", floor); }

// The mode is the index into the names. A new mode needs its name at the end of the list and a
// higher bound both here and in the loop of BuildConfig.
std::string GameModeName(int32_t mode) {
  static const char* const kNames[] = {"singleplayer",        "multiplayer",
                                       "endless_singleplayer", "endless_multiplayer",
                                       "endless_singleplayer_v2", "endless_multiplayer_v2"};
  return mode >= 0 && mode < 6 ? kNames[mode] : "null";
}

// Names the bracket a value falls into; the thresholds must ascend. With 1, 5 and 20, the value 1
// gives "1", 3 gives "2, 5", 12 gives "6, 20" and 21 gives "20+". Values below the first threshold
// share its label.
std::string RangeLabel(int32_t value, int32_t t0, int32_t t1, int32_t t2) {
  const int32_t thresholds[] = {t0, t1, t2};
  for (int i = 0; i < 3; ++i) {
    if (value > thresholds[i]) continue;
    // Each bracket starts one above the previous threshold. The first one starts at its own
    // threshold, so its two ends are equal and a single number is printed.
    const int32_t low = i == 0 ? t0 : thresholds[i - 1] + 1;
    if (low == thresholds[i]) return std::to_string(low);
    return std::to_string(low) + ", " + std::to_string(thresholds[i]);
  }
  return std::to_string(t2) + "+";
}

// A hero with serial 3 and no torment points gives "g[2, 5]:t[0]".
std::string ExperienceBracket(int32_t heroSerial, int32_t tormentPoints) {
  return "g[" + RangeLabel(heroSerial, 1, 5, 20) + "]:t[" + RangeLabel(tormentPoints, 0, 5, 20) + "]";
}

IGameAnalytics::Config BuildConfig(const std::string& build) {
  IGameAnalytics::Config config;
  config.build = build;
  if (DskCharacterManager* characters = DskCharacterManager::Instance()) {
    std::vector<Vyr::Object*> classes;
    characters->Classes().EnumInto(classes);
    // These are the same class names that the change-character event later sets as the first
    // dimension.
    for (Vyr::Object* cls : classes) config.dimensions01.push_back(cls->GetName());
  }
  for (int32_t mode = 0; mode < 6; ++mode) config.dimensions02.push_back(GameModeName(mode));
  // One sample from each bracket yields all 16 labels: 0, 5, 20 and 21 points fall into "0", "1,
  // 5", "6, 20" and "20+". If the thresholds in ExperienceBracket change, these samples must
  // change with them.
  for (int32_t points : {0, 5, 20, 21})
    for (int32_t serial : {1, 5, 20, 21}) config.dimensions03.push_back(ExperienceBracket(serial, points));
  return config;
}

// The start and the end of a battle pass through here, so both carry the same three levels, for
// example "7", "floor_3" and "battle" for hero 7. The score counts only with hasScore, which the
// start leaves false.
void SendBattleProgress(IGameAnalytics& service, DskCharacterInstanceBase& hero,
                        IGameAnalytics::ProgressionStatus status, int32_t score, bool hasScore) {
  IGameAnalytics::ProgressionEvent event;
  event.status = status;
  event.progression01 = Serial(hero);
  event.progression02 = FloorText(hero.GetCharParam(CP_FLOOR));
  event.progression03 = "battle";
  event.score = score;
  event.hasScore = hasScore;
  service.AddProgressionEvent(std::move(event));
}

std::string LogFilePath() {
  std::vector<Vyr::Object*> outputs;
  Vyr::Root::Get()->EnumObjects(Vyr::Root::LOG_OUTPUTS, outputs);
  // The first file log among the root's outputs wins; an empty path means there is none.
  for (Vyr::Object* output : outputs)
    if (auto* file = Vyr::Cast<Vyr::FileLogOutput>(output)) return file->GetPath();
  return std::string();
}

void AttachLogFileTail(IGameAnalytics::ErrorEvent& event) {
  const std::string path = LogFilePath();
  // A log that can't be found or opened still leaves one line in the event, so the report itself
  // says why it has no log.
  if (path.empty()) {
    event.lines.push_back("---  logs unavailable (no log file)  ---");
    return;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    event.lines.push_back("---  logs unavailable (log file unreadable)  ---");
    return;
  }
  std::deque<std::string> window;
  char buffer[8192];
  // Pieces of a longer line come in turn, as a line buffer of that size reads them.
  while (std::fgets(buffer, sizeof buffer, file)) {
    std::string line(buffer);
    // The file is opened in binary mode, so a Windows line end arrives as two characters: the line
    // feed must go first to expose the carriage return before it. A last line without a line end
    // passes unchanged.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    if (window.size() >= 128) window.pop_front();
    window.push_back(std::move(line));
  }
  std::fclose(file);
  // The lines go out newest first, the reverse of their order in the file.
  for (auto it = window.rbegin(); it != window.rend(); ++it) event.lines.push_back(*it);
}

void AttachRecentLog(IGameAnalytics::ErrorEvent& event) {
  Vyr::SaveRecentLogOutput* recent = Vyr::SaveRecentLogOutput::Instance();
  // Without a recent log output the event goes out with no lines and, unlike the file version,
  // with no note about it.
  if (!recent) return;
  for (int32_t i = 0; i < recent->GetItemCount(); ++i) event.lines.push_back(recent->GetLine(i));
}

IGameAnalytics::ErrorEvent MakeDisconnectError(const std::string& detail) {
  IGameAnalytics::ErrorEvent event(IGameAnalytics::Info, "disconnect:" + detail);
  AttachRecentLog(event);
  return event;
}

}  // namespace DuskvaneAnalytics

void DuskvaneAnalyticsGameModeEvent::Send(IGameAnalytics& service) {
  service.SetCustomDimension02(DuskvaneAnalytics::GameModeName(mode));
}

void DuskvaneAnalyticsBattlePartyEvent::Send(IGameAnalytics& service) {
  if (hero) Design(service, Floor(*hero) + ":partySize", static_cast<float>(partySize));
}

// Origin 2 is remote and anything else local; decision 1 is stay and anything else retreat. With
// the prefix from MakeDisconnectError, 2 and 1 give "disconnect:standard:remote:stay".
std::string DuskvaneAnalyticsDisconnectEvent::SendStandard() const {
  return std::string("standard:") + (standard.origin == 2 ? "remote" : "local") + ":" +
         (standard.decision == 1 ? "stay" : "retreat");
}

std::string DuskvaneAnalyticsDisconnectEvent::SendLobbyReinit() const {
  return std::string("lobby_reinit") + (reinit.inDungeon ? ":in_dungeon" : "");
}

std::string DuskvaneAnalyticsDisconnectEvent::SendServiceLost() const {
  const char* service = lost.service == 1 ? "internet" : lost.service == 2 ? "steam_backend"
                      : lost.service == 3 ? "steam_sdr"
                                          : "unknown";
  return std::string("service_lost:") + service;
}

std::string DuskvaneAnalyticsDisconnectEvent::Detail() const {
  // Any alternative other than the first two is reported as a lost service.
  return alternative == STANDARD ? SendStandard() : alternative == LOBBY_REINIT ? SendLobbyReinit() : SendServiceLost();
}

void DuskvaneAnalyticsDisconnectEvent::Send(IGameAnalytics& service) {
  service.AddErrorEvent(DuskvaneAnalytics::MakeDisconnectError(Detail()));
}

void DuskvaneAnalyticsChangeCharacterEvent::Send(IGameAnalytics& service) {
  // A missing class sets an empty dimension rather than leaving the previous hero's class in
  // place.
  service.SetCustomDimension01(heroClass ? heroClass->GetName() : std::string());
  service.SetCustomDimension03(DuskvaneAnalytics::ExperienceBracket(heroSerial, tormentPoints));
}

void DuskvaneAnalyticsBattleStartEvent::Send(IGameAnalytics& service) {
  if (!hero) return;
  DuskvaneAnalytics::SendBattleProgress(service, *hero, IGameAnalytics::Start, 0, false);
  const std::string floor = Floor(*hero);
  const float maxHp = static_cast<float>(hero->GetCharParam(CP_MAX_HP));
  const float currentHp = static_cast<float>(hero->GetCharParam(CP_CURRENT_HP));
  Design(service, floor + ":starting_gems", static_cast<float>(hero->GetCharParam(CP_GEMSTONES)));
  Design(service, floor + ":starting_maxHP", maxHp);
  // Rounded down to a whole percentage: 37 of 80 hit points are 46.25 percent and are sent as 46.
  Design(service, floor + ":starting_HPperc", std::floor(currentHp * 100.0f / maxHp));
}

void DuskvaneAnalyticsBattleEndEvent::Send(IGameAnalytics& service) {
  if (!hero) return;
  // Progression knows only complete or fail here, so every result but a victory counts as a fail.
  // The floor_ended value below is stricter and is sent for a victory or a defeat only.
  DuskvaneAnalytics::SendBattleProgress(
      service, *hero, result == VICTORY ? IGameAnalytics::Complete : IGameAnalytics::Fail, turns, true);
  const std::string floor = Floor(*hero);
  if (result == VICTORY || result == DEFEAT) Design(service, floor + ":floor_ended", result == VICTORY ? 1.0f : 0.0f);
  Design(service, floor + ":turns", static_cast<float>(turns));
  Design(service, floor + ":cardsplayed", static_cast<float>(cardsPlayed));
  if (const DskRunMapPath* path = hero->GetRunMap().GetSelectedPath(hero->GetCharParam(CP_FLOOR)))
    if (path->monsterClass) {
      // Built without Design, which would attach a value: the monster's name in the id is the
      // whole information.
      IGameAnalytics::DesignEvent event;
      event.id = floor + ":mainmonster:" + path->monsterClass->GetName();
      service.AddDesignEvent(std::move(event));
    }
  if (flawless) Design(service, floor + ":flawlesswin", 1.0f);
}

void DuskvaneAnalyticsRunMapChoiceEvent::Send(IGameAnalytics& service) {
  if (!location || !monster) return;
  // Options both taken and passed over are sent under one id, as 1 and 0, so the mean of the
  // values is the rate at which something is chosen.
  Design(service, "locationData:" + location->GetName() + ":chosen", chosen ? 1.0f : 0.0f);
  Design(service, "monsterData:" + monster->GetName() + ":chosen", chosen ? 1.0f : 0.0f);
}

void DuskvaneAnalyticsErrorEvent::Send(IGameAnalytics& service) {
  IGameAnalytics::ErrorEvent event(severity, text + ":" + std::to_string(number));
  DuskvaneAnalytics::AttachRecentLog(event);
  service.AddErrorEvent(std::move(event));
}

void DuskvaneAnalyticsRunEndEvent::Send(IGameAnalytics& service) {
  // Results outside the range from WIN to RETIRE end here, before anything is sent.
  if (!hero || result < WIN || result > RETIRE) return;
  const std::string base = "runData:" + Serial(*hero);
  Design(service, base + ":win", result == WIN ? 1.0f : 0.0f);
  Design(service, base + ":retire", result == RETIRE ? 1.0f : 0.0f);
  if (result == WIN) {
    // Each class once, however many copies the hero holds.
    std::set<const void*> seen;
    for (Vyr::Object* member : Members(*hero, DskCharacterInstanceBase::CARDS)) {
      auto* card = Vyr::Cast<DskCardInstance>(member);
      DskCardClass* cls = card ? card->GetCardClass() : nullptr;
      if (cls && seen.insert(cls).second)
        Design(service, Cut("cardData:" + cls->GetName() + ":winning_cards", 64), 1.0f);
    }
    for (Vyr::Object* member : Members(*hero, DskCharacterInstanceBase::ARTIFACTS)) {
      auto* artifact = Vyr::Cast<DskArtifactInstance>(member);
      DskArtifactClass* cls = artifact ? artifact->GetArtifactClass() : nullptr;
      if (cls && seen.insert(cls).second)
        Design(service, Cut("artifactData:" + cls->GetName() + ":winning_artifacts", 64), 1.0f);
    }
  }
  // A retired run sends no torment data, so the value 0 further down stands for a loss and not for
  // giving up.
  if (result == RETIRE) return;
  // Torment data: every torment the hero carries, with the run's torment points and floor.
  int32_t points = 0;
  std::vector<DskTormentInstance*> torments;
  for (Vyr::VyrGroup group : {DskCharacterInstanceBase::TORMENTS, DskCharacterInstanceBase::BATTLE_TORMENTS})
    for (Vyr::Object* member : Members(*hero, group))
      if (auto* torment = Vyr::Cast<DskTormentInstance>(member); torment && torment->GetTormentClass())
        torments.push_back(torment);
  // Only the TORMENTS group adds to the points. Battle tormentors collected above get an event of
  // their own but do not raise the total.
  for (Vyr::Object* member : Members(*hero, DskCharacterInstanceBase::TORMENTS))
    if (auto* torment = Vyr::Cast<DskTormentInstance>(member); torment && torment->GetTormentClass())
      points += torment->GetTormentClass()->tormentPoints;
  // The pattern is cut first, then the class name is put in its place.
  const std::string pattern = Cut("tormentData:%s:" + std::to_string(points) + ":" +
                                      DuskvaneAnalytics::FloorText(hero->GetCharParam(CP_FLOOR)),
                                  64);
  // The placeholder is always found: it starts at position 12, right after "tormentData:", well
  // inside the 63 characters kept. With 7 points on floor 3 the pattern is
  // "tormentData:%s:7:floor_3".
  const size_t slot = pattern.find("%s");
  for (DskTormentInstance* torment : torments) {
    std::string id = pattern;
    // The class name goes in after the first cut, so a long name can't push the points and floor
    // out of the 63 characters; the finished id is then limited to 127.
    id.replace(slot, 2, torment->GetTormentClass()->GetName());
    Design(service, Cut(std::move(id), 128), result == WIN ? 1.0f : 0.0f);
  }
}

DuskvaneAnalyticsTimeEvent::DuskvaneAnalyticsTimeEvent(int32_t kind, int32_t floor, float value_) : value(value_) {
  const char* part = kind == BATTLE_TIME          ? ":battletime:"
                     : kind == ADVENTURE_TIME     ? ":adventuretime:"
                     : kind == END_TURN_WAIT_TIME ? ":end_turn_waittime:"
                                                  : nullptr;
  // An unknown kind leaves the id empty, which Send takes as the sign to send nothing.
  if (part) id = "floorData:" + DuskvaneAnalytics::FloorText(floor) + part;
}

void DuskvaneAnalyticsTimeEvent::Send(IGameAnalytics& service) {
  if (!id.empty()) Design(service, id, value);
}

void DuskvaneAnalyticsCrashEvent::Send(IGameAnalytics& service) {
  IGameAnalytics::ErrorEvent error(IGameAnalytics::Critical, "crash:" + version);
  DuskvaneAnalytics::AttachLogFileTail(error);
  service.AddErrorEvent(std::move(error));
}

void DuskvaneAnalyticsLocationActionEvent::Send(IGameAnalytics& service) {
  // Kinds other than taken and not taken are ignored, so they can't pass for a refusal with the
  // value 0.
  if (!action || (kind != TAKEN && kind != NOT_TAKEN)) return;
  Design(service, "optionData:" + action->GetName() + ":chosen", kind == TAKEN ? 1.0f : 0.0f);
}

void DuskvaneAnalyticsCardEvent::Send(IGameAnalytics& service) {
  if (!cardClass) return;
  const std::string stem = "cardData:" + cardClass->GetName();
  // Starting cards and cards added later share the id ending in ":chosen", with 1 for those taken
  // and 0 for those only offered. Removal has its own id and leaves that rate unchanged.
  switch (kind) {
    case STARTING:
    case ADDED: Design(service, stem + ":chosen", 1.0f); break;
    case STARTING_NOT_CHOSEN:
    case OFFERED: Design(service, stem + ":chosen", 0.0f); break;
    case REMOVED: Design(service, stem + ":removed", 1.0f); break;
    default: break;
  }
}

void DuskvaneAnalyticsTormentEvent::Send(IGameAnalytics& service) {
  if (!tormentClass) return;
  const std::string stem = "tormentData:" + tormentClass->GetName();
  switch (kind) {
    case CHOSEN: Design(service, stem + ":chosen", 1.0f); break;
    case SKIPPED: Design(service, stem + ":skipped", 0.0f); break;
    default: break;
  }
}

void DuskvaneAnalyticsArtifactEvent::Send(IGameAnalytics& service) {
  if (!artifactClass) return;
  const std::string stem = "artifactData:" + artifactClass->GetName();
  // Unlike cards, starting artifacts are counted under their own ":starting" id, so the choice at
  // the start of a run does not mix with the later ones under ":chosen".
  switch (kind) {
    case STARTING: Design(service, stem + ":starting", 1.0f); break;
    case STARTING_NOT_CHOSEN: Design(service, stem + ":starting", 0.0f); break;
    case CHOSEN: Design(service, stem + ":chosen", 1.0f); break;
    case OFFERED: Design(service, stem + ":chosen", 0.0f); break;
    default: break;
  }
}
