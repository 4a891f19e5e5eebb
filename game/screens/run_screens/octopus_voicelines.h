#pragma once
// The narrator's spoken lines at the end of a run and during unlocks: which line to speak for an
// event, favouring those heard less often, and the playing of the chosen ones.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/core/ref_obj.h"
#include "game/screens/run_screens/octopus_voiceline_class.h"

class DskCharacterClass;

// Chooses the narrator's lines for an event, favouring those heard less often, and plays them.
namespace DskOctopusVoicelineSystem {

struct Candidate {
  DskOctopusVoicelineClass* voiceline = nullptr;
  // One until ComputeWeights makes it a running sum.
  uint32_t weight = 1;
};

// The manager's lines, in load order, for the class, torment level, category and occurrence (1 the
// first time, 2 later). The any-unlock category and the four unlock categories match each other.
std::vector<Candidate> CollectCandidates(const std::string& className, int32_t torment, uint8_t category,
                                         uint8_t occurrence);
// Weights the lines played least the highest (from the game's played list) and makes them running
// sums; returns the total.
uint32_t ComputeWeights(std::vector<Candidate>& candidates);
// One weighted draw from the shared generator; null when there is nothing to draw.
DskOctopusVoicelineClass* GetRandomVoicelines(const std::vector<Candidate>& candidates, uint32_t total);
// `count` draws; after each the lines not drawn become a little more likely.
std::vector<DskOctopusVoicelineClass*> DrawVoicelines(std::vector<Candidate> candidates, uint32_t total,
                                                      uint32_t count);
std::vector<DskOctopusVoicelineClass*> GetVoicelineForUnlock(const DskCharacterClass* heroClass, int32_t torment,
                                                             uint8_t category, bool firstTime, uint32_t count);
// The line for a finished run of the class at the torment level, won or lost, the first time or a later
// one; null without a class (logged) or without a matching line.
DskOctopusVoicelineClass* GetVoicelineForRunFinish(const DskCharacterClass* heroClass, int32_t torment, bool defeated,
                                                   bool firstTime);

// What the caller keeps of the line being spoken.
struct Player {
  Vyr::StrongRef<DskOctopusVoicelineClass> current;
  Vyr::StrongRef<Vyr::Sound> sound;
  int32_t instance = -1;
};
using Queue = std::deque<Vyr::StrongRef<DskOctopusVoicelineClass>>;

// Stops the line still playing, if any.
void Stop(Player& player);
// Stops the line still playing, then speaks the queue's front with its balloon and records it as
// played. A line without a sound is neither shown nor heard but still leaves the queue as played.
void PlayNext(Queue& queue, Player& player);
// The narrator's balloon on the run summary screen, replacing an earlier one; nothing without the screen.
void ShowBalloon(const std::string& text, float duration);

}  // namespace DskOctopusVoicelineSystem
