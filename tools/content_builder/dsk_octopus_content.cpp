// The narrator's sample lines, written through the octopus voiceline manager's "Save All", and a
// spoken-length tone for each line's sound.
#include "game/screens/run_screens/octopus_voiceline_class.h"
#include "game/screens/run_screens/octopus_voiceline_manager.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {
// What the narrator says: each line's text id is its name.
constexpr SampleString kLineTexts[] = {
    {"octo_run_victory", "The crypt is quiet at last. Well fought."},
    {"octo_run_defeat_first", "Everyone falls the first time. Get up, and go down again."},
    {"octo_unlock", "Something new waits for you in the dark."},
};
}  // namespace

// Turns the table above into string lines under the given heading, so a line added there needs no
// change here.
std::string DskOctopusTexts() { return SampleTextLines("# The narrator's lines.\n", kLineTexts); }

// Each sample becomes one object in the manager and one tone file at that object's own sound path.
// The manager saves its list only after the loop, so a tone that fails returns false before
// SaveAll runs.
bool SaveDskOctopusVoicelines(const std::string& dskFolder, std::string& error) {
  StrongRef<DskOctopusVoicelineManager> manager(new DskOctopusVoicelineManager("Octopus voicelines"));
  struct Sample {
    const char* name;
    uint8_t category;
    uint8_t occurrence;
  };
  // The names are the text ids of kLineTexts, so renaming a line means changing both tables.
  const Sample samples[] = {
      {"octo_run_victory", DskOctopusVoicelineClass::RUN_VICTORY, DskOctopusVoicelineClass::ANY_TIME},
      {"octo_run_defeat_first", DskOctopusVoicelineClass::RUN_DEFEAT, DskOctopusVoicelineClass::FIRST_TIME},
      {"octo_unlock", DskOctopusVoicelineClass::ANY_UNLOCK, DskOctopusVoicelineClass::ANY_TIME},
  };
  float pitch = 160;
  for (const Sample& sample : samples) {
    auto* line = new DskOctopusVoicelineClass(sample.name);
    line->category = sample.category;
    line->occurrence = sample.occurrence;
    manager->InsertObject(line);
    std::vector<uint8_t> voice;
    if (!BuildTone({1.2f, pitch, pitch * 0.8f, 0.35f, 3}, voice, error) ||
        !WriteNamedFile(dskFolder, line->GetSoundPath(), voice, error))
      return false;
    // The lines get 160, 180 and 200, with 128, 144 and 160 as the value after it, so no two tones
    // are alike.
    pitch += 20;
  }
  // SaveAll gives back only a bool, so the message is set here, while the helpers in the loop are
  // handed error themselves.
  if (!manager->SaveAll()) {
    error = "cannot save the octopus voicelines";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
