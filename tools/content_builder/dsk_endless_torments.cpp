#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_manager.h"
#include "tools/content_builder/dsk_torment_content.h"

namespace Vyr::Content {

namespace {

// An endless modifier applying the named sample torment; a torment the sample lacks leaves the
// modifier without one, and the draft never offers it.
DskEndlessModifierClass* AddEndlessModifier(DskTormentSample& sample, const std::string& name,
                                            const std::string& tormentName) {
  auto* modifier = new DskEndlessModifierClass(name);
  if (DskTormentClass* torment = sample.torments->FindTormentClass(tormentName, false))
    modifier->InsertObject(torment, 0, 0);
  sample.endless->InsertObject(modifier, 0, 1);
  return modifier;
}

}  // namespace

void AddDskEndlessTorments(DskTormentSample& sample) {
  // Granted on its own from the first endless floor on, for the rest of the run.
  DskEndlessModifierClass* exhaust = AddEndlessModifier(sample, kSampleEndlessExhaust, "torment_exhaust_cards");
  exhaust->isPermanent = true;
  exhaust->minimumFloor = 13;
  exhaust->hasDuration = false;

  // The only choice of its first floor; later drafted for two to four floors, stronger the deeper.
  DskEndlessModifierClass* limit = AddEndlessModifier(sample, kSampleEndlessLimitBlock, "torment_limit_block");
  limit->isExclusive = true;
  limit->minimumFloor = 14;
  limit->anchors[0] = {14, 2, 1, 3, 2};
  limit->anchors[1] = {30, 3, 3, 4, 6};
  limit->hasParamCap = true;
  limit->paramCap = 5;

  // What the ordinary draft floors offer besides skip: one or two actions of every location out of
  // stock for a floor or two, longer and more the deeper.
  DskEndlessModifierClass* stock = AddEndlessModifier(sample, kSampleEndlessOutOfStock, "torment_out_of_stock");
  stock->minimumFloor = 14;
  stock->anchors[0] = {14, 1, 1, 2, 1};
  stock->anchors[1] = {30, 2, 1, 3, 2};
  stock->hasParamCap = true;
  stock->paramCap = 2;
}

}  // namespace Vyr::Content
