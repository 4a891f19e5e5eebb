/*
 * Builds sample torments and endless modifiers in memory, then saves them through their managers
 * or lists their texts. BuildDskTormentSample creates both managers and hands the sample to one
 * family function after another, while AddSampleTorment registers one torment and queues its name
 * and description texts. DskTormentTexts and SaveDskTormentContent each build a sample of their
 * own, so text ids and saved torments match because both come from the same families.
 */
#include "tools/content_builder/dsk_torment_content.h"

#include "game/rules/run/endless_manager.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "tools/content_builder/dsk_overlay_bars_content.h"

namespace Vyr::Content {

namespace {

// One line per family of sample torments; a family may name torments made by one before it.
using Family = void (*)(DskTormentSample&);
const std::vector<Family>& Families() {
  // The endless family stays last: its modifiers look up torments by name that earlier families
  // have made.
  static const std::vector<Family> families = {
      &AddDskModifierTorments,
      &AddDskPickupTorments,
      &AddDskMonsterTorments,
      &AddDskEndlessTorments,
  };
  return families;
}

}  // namespace

DskTormentClass* AddSampleTorment(DskTormentSample& sample, const std::string& name, const std::string& title,
                                  const std::string& description, uint16_t points) {
  auto* torment = new DskTormentClass(name);
  torment->utfPrefix = name;
  torment->tormentPoints = points;
  // The interface atlas holds a few torment badges; the sample torments take them in turn.
  torment->spriteId = kSampleTormentSprites[sample.torments->Regular().Size() % std::size(kSampleTormentSprites)];
  sample.torments->InsertObject(torment, DskTormentManager::REGULAR, 1);
  sample.texts.emplace_back(name + "_name", title);
  sample.texts.emplace_back(name + "_desc", description);
  return torment;
}

DskTormentSample BuildDskTormentSample() {
  DskTormentSample sample;
  sample.torments = StrongRef<DskTormentManager>(new DskTormentManager("Torments"));
  sample.endless = StrongRef<DskEndlessManager>(new DskEndlessManager("Endless"));
  for (Family family : Families()) family(sample);
  return sample;
}

std::string DskTormentTexts() {
  std::string text = "# The sample torments and endless modifiers.\n";
  for (const auto& [id, english] : BuildDskTormentSample().texts) text += id + " = \"" + english + "\"\n";
  return text;
}

bool SaveDskTormentContent(std::string& error) {
  DskTormentSample sample = BuildDskTormentSample();
  // The torments go first; if the endless modifiers then fail, the torments are already written.
  if (!sample.torments->SaveAll()) {
    error = "cannot save the torments into dsk";
    return false;
  }
  if (!sample.endless->SaveAll()) {
    error = "cannot save the endless modifiers into dsk";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
