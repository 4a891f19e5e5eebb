/*
 * Picks narrator lines for a finished run or an unlock and plays them one after another. A request
 * filters the manager's lines with CollectCandidates, turns play counts into running sums with
 * ComputeWeights, then draws from those sums. PlayNext speaks the front of a queue the caller owns
 * and adds its name to the played list in the game data. ComputeWeights reads that same list, so
 * what was spoken lowers its own chance in later requests.
 */
#include "game/screens/run_screens/octopus_voicelines.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/screens/common/communication_voiceline_balloon.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/run_screens/octopus_voiceline_class.h"
#include "game/screens/run_screens/octopus_voiceline_manager.h"
#include "game/screens/run_screens/run_summary_gui.h"
#include "launcher/app/app.h"

// ---- choosing the narrator's lines

namespace DskOctopusVoicelineSystem {

namespace {

// Covers the specific unlock kinds, MECHANICAL_UNLOCK to COMPANION_UNLOCK. ANY_UNLOCK (2) is left
// out because CollectCandidates treats it as the wildcard for them.
bool IsUnlockCategory(uint8_t category) { return category >= 3 && category <= 6; }

}  // namespace

std::vector<Candidate> CollectCandidates(const std::string& className, int32_t torment, uint8_t category,
                                         uint8_t occurrence) {
  std::vector<Candidate> candidates;
  DskOctopusVoicelineManager* manager = DskOctopusVoicelineManager::Instance();
  if (!manager) return candidates;
  for (DskOctopusVoicelineClass* line : manager->Lines().Members()) {
    // An empty class name on a line fits any hero; otherwise the names must be equal.
    if (!line || (!line->className.empty() && line->className != className)) continue;
    // Both ends of the range count: a line for 5 to 10 is kept at torment 5 and at 10.
    if (torment < line->GetMinTorment() || torment > line->GetMaxTorment()) continue;
    if (line->occurrence != 0 && line->occurrence != occurrence) continue;
    const uint8_t c = line->category;
    // The wildcard works both ways, but two different specific unlocks do not match: a
    // COSMETIC_UNLOCK request takes cosmetic and ANY_UNLOCK lines, not COMPANION_UNLOCK ones. The
    // run categories match only themselves.
    const bool matches = c == category || (c == DskOctopusVoicelineClass::ANY_UNLOCK && IsUnlockCategory(category)) ||
                         (category == DskOctopusVoicelineClass::ANY_UNLOCK && IsUnlockCategory(c));
    if (matches) candidates.push_back({line, 1});
  }
  return candidates;
}

uint32_t ComputeWeights(std::vector<Candidate>& candidates) {
  std::map<std::string, uint32_t> played;
  if (DuskvaneGame* game = DuskvaneGame::Instance())
    for (const std::string& name : game->GetDuskvaneData().octopusVoicelines) ++played[name];
  uint32_t most = 1;
  // First pass: the weight temporarily holds one plus the times played, and the highest such value
  // is kept. The second pass needs that maximum, so the loops cannot be merged.
  for (Candidate& candidate : candidates) {
    auto found = played.find(candidate.voiceline->GetName());
    candidate.weight = 1 + (found == played.end() ? 0 : found->second);
    most = std::max(most, candidate.weight);
  }
  uint32_t total = 0;
  for (Candidate& candidate : candidates) {
    // Turns the count round so that the most played line still gets 1. With line A never played
    // and B played twice, the first pass gives 1 and 3, the shares are 3 and 1, and the running
    // sums are 3 and 4.
    total += most - candidate.weight + 1;
    candidate.weight = total;
  }
  return total;
}

// Expects running sums in ascending order with the last equal to total, as ComputeWeights leaves
// them. The first sum that reaches r wins, so with sums 3 and 4 an r of 4 takes the second line.
DskOctopusVoicelineClass* GetRandomVoicelines(const std::vector<Candidate>& candidates, uint32_t total) {
  if (candidates.empty() || total == 0) return nullptr;
  const uint32_t r = static_cast<uint32_t>(Vyr::SharedRandomEngine().Next() % (static_cast<uint64_t>(total) + 1));
  for (const Candidate& candidate : candidates)
    if (candidate.weight >= r) return candidate.voiceline;
  return Vyr::Fail("DskOctopusVoicelineSystem::GetRandomVoicelines -> logic error on drawing voicelines, "
                   "returning nullptr");
}

std::vector<DskOctopusVoicelineClass*> DrawVoicelines(std::vector<Candidate> candidates, uint32_t total,
                                                      uint32_t count) {
  // A single draw always gives a vector of one element, which is null when nothing matches,
  // whereas a larger count gives an empty vector in that case. Callers have to test the element as
  // well as the size.
  if (count == 1) return {GetRandomVoicelines(candidates, total)};
  if (candidates.empty() || total == 0) return {};
  // With one candidate there is nothing to choose, so it is repeated without using the shared
  // generator.
  if (candidates.size() == 1) return std::vector<DskOctopusVoicelineClass*>(count, candidates[0].voiceline);
  std::vector<DskOctopusVoicelineClass*> drawn;
  for (uint32_t n = 0; n < count; ++n) {
    // r lies between 1 and total, so a line's chance is its share of the total.
    const uint32_t r = static_cast<uint32_t>(Vyr::SharedRandomEngine().Next() % total) + 1;
    size_t chosen = candidates.size() - 1;
    for (size_t i = 0; i < candidates.size(); ++i)
      if (candidates[i].weight >= r) {
        chosen = i;
        break;
      }
    drawn.push_back(candidates[chosen].voiceline);
    // Every other line gains one: rebuild the running sums with the chosen one's own weight kept.
    uint32_t previous = 0, sum = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
      // Recovers the line's own share from two neighbouring old sums, so the old value must be
      // saved in previous before it is overwritten. With sums 3 and 4 and the first line drawn,
      // the shares 3 and 1 become 3 and 2, the sums 3 and 5.
      const uint32_t own = candidates[i].weight - previous;
      previous = candidates[i].weight;
      sum += own + (i == chosen ? 0 : 1);
      candidates[i].weight = sum;
    }
    // Keeps total equal to the last sum, which grew by one for each line not drawn.
    total += static_cast<uint32_t>(candidates.size() - 1);
  }
  return drawn;
}

std::vector<DskOctopusVoicelineClass*> GetVoicelineForUnlock(const DskCharacterClass* heroClass, int32_t torment,
                                                             uint8_t category, bool firstTime, uint32_t count) {
  if (!heroClass) {
    Vyr::Log(Vyr::LOG_ERROR,
             "DskOctopusVoicelineSystem::GetVoicelineForUnlock -> nullptr class provided, "
             "returning empty vector");
    return {};
  }
  // Leaves before the draw, so a request for no lines does not advance the shared generator.
  if (count == 0) return {};
  std::vector<Candidate> candidates = CollectCandidates(heroClass->GetName(), torment, category, firstTime ? 1 : 2);
  const uint32_t total = ComputeWeights(candidates);
  return DrawVoicelines(std::move(candidates), total, count);
}

DskOctopusVoicelineClass* GetVoicelineForRunFinish(const DskCharacterClass* heroClass, int32_t torment, bool defeated,
                                                   bool firstTime) {
  if (!heroClass) {
    return Vyr::Fail(
        "DskOctopusVoicelineSystem::GetVoicelineForRunFinish -> nullptr class provided, returning nullptr");
  }
  std::vector<Candidate> candidates =
      CollectCandidates(heroClass->GetName(), torment,
                        defeated ? DskOctopusVoicelineClass::RUN_DEFEAT : DskOctopusVoicelineClass::RUN_VICTORY,
                        firstTime ? DskOctopusVoicelineClass::FIRST_TIME : DskOctopusVoicelineClass::LATER_TIMES);
  const uint32_t total = ComputeWeights(candidates);
  return GetRandomVoicelines(candidates, total);
}

void Stop(Player& player) {
  EmwSoundOutput* output = EmwSoundOutput::Get();
  if (player.sound && player.instance >= 0 && output->IsPlaying(player.sound.Get(), player.instance))
    output->Stop(player.sound.Get(), player.instance);
  // Marks that nothing is playing. The references to the line and its sound stay in the player
  // until PlayNext replaces them.
  player.instance = -1;
}

void PlayNext(Queue& queue, Player& player) {
  EmwSoundOutput* output = EmwSoundOutput::Get();
  Stop(player);
  if (queue.empty()) return;
  // A strong reference of its own, because the line is still needed for the played list after the
  // queue has dropped it.
  Vyr::StrongRef<DskOctopusVoicelineClass> line = queue.front();
  player.current = line;
  // LoadSound gives no reference, so the player's strong one keeps the sound alive for the later
  // IsPlaying and Stop calls.
  player.sound = line ? line->LoadSound() : nullptr;
  if (player.sound) {
    ShowBalloon(Vyr::Root::Get()->GetStringTable().GetString(line->utfPrefix),
                static_cast<float>(player.sound->GetLength()));
    player.instance = output->Play(player.sound.Get(), 1.0f, 0.0f, false, 1.0f, 2, 0.0f, false, false,
                                   Vyr::SP_MEDIUM);
  }
  queue.pop_front();
  // A null entry has been taken off the queue by now but has no name to record.
  if (!line) return;
  if (DuskvaneGame* game = DuskvaneGame::Instance()) {
    game->GetDuskvaneData().octopusVoicelines.push_back(line->GetName());
    game->SetPendingSave(true);
  }
}

void ShowBalloon(const std::string& text, float duration) {
  OrvApp* app = OrvApp::Instance();
  if (!app) return;
  auto* summary = Vyr::Cast<DskRunSummaryGUI>(app->FindObject(nullptr, DskRunSummaryGUI::StaticClass()));
  if (!summary) return;
  Vyr::GUIWidget& balloons = summary->GetBalloons();
  // Walks a copy of the list, since RemoveObject changes the group being searched.
  for (Vyr::GUIWidget* earlier : std::vector<Vyr::GUIWidget*>(balloons.Widgets().Members().begin(),
                                                               balloons.Widgets().Members().end()))
    if (Vyr::Cast<DskCommunicationVoicelineBalloon>(earlier)) balloons.RemoveObject(earlier);
  Vyr::StrongRef<DskCommunicationVoicelineBalloon> balloon(new DskCommunicationVoicelineBalloon("Message balloon"));
  balloon->SetText(text, duration);
  // Places the balloon so that its lower edge is at 150, but never higher than 5 from the top: a
  // height of 100 gives y 50, a height of 200 gives 5.
  balloon->SetPosition({500, std::max(150 - balloon->GetSize().y, 5.0f), 0});
  balloons.InsertObject(balloon.Get(), Vyr::GUIWidget::WIDGETS, 1);
}

}  // namespace DskOctopusVoicelineSystem
