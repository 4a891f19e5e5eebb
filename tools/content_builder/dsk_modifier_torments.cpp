// The sample torments of the battle-start, location and extra-boss modifiers: one torment per
// modifier class.
#include "game/rules/run/location_action.h"
#include "game/rules/torments/can_use_one_location_torment_modifier.h"
#include "game/rules/torments/exhaust_cards_on_battle_start_torment_modifier.h"
#include "game/rules/torments/inflation_torment_modifier.h"
#include "game/rules/torments/limit_block_torment_modifier.h"
#include "game/rules/torments/location_limit_torment_modifier.h"
#include "game/rules/torments/multiple_bosses_torment_modifier.h"
#include "game/rules/torments/out_of_stock_torment_modifier.h"
#include "game/rules/torments/restock_torment_modifier.h"
#include "tools/content_builder/dsk_torment_content.h"

namespace Vyr::Content {

// Each block creates a torment through AddSampleTorment, which returns the class so that its
// parameter can be set and its modifier inserted under MODIFIERS. The \1 in a description marks
// the place of the parameter; torments without one state their numbers in the text itself.
void AddDskModifierTorments(DskTormentSample& sample) {
  DskTormentClass* exhaust = AddSampleTorment(sample, "torment_exhaust_cards", "Ashes of the Past",
                                              "Each battle starts with \\1 cards of your draw pile exhausted, "
                                              "the rarest first.",
                                              2);
  // The range and default belong to the torment and not to the modifier, which gets no number of
  // its own here. The default of 2 has to stay within 1 to 5.
  exhaust->hasParam = true;
  exhaust->paramMin = 1;
  exhaust->paramMax = 5;
  exhaust->paramDefault = 2;
  exhaust->InsertObject(new DskExhaustCardsOnBattleStartTormentModifier("exhaust"), DskTormentClass::MODIFIERS, 1);

  DskTormentClass* block = AddSampleTorment(sample, "torment_limit_block", "Cracked Shield",
                                            "You cannot have more than \\1 block.", 2);
  // The parameter is an upper limit, so this scale runs the other way: 5 is the harshest setting
  // and 30 the mildest.
  block->hasParam = true;
  block->paramMin = 5;
  block->paramMax = 30;
  block->paramDefault = 15;
  block->InsertObject(new DskLimitBlockTormentModifier("limit"), DskTormentClass::MODIFIERS, 1);

  auto* inflation = new DskInflationTormentModifier("inflation");
  // This torment has no parameter, so the 10 is written out in the description as well; change
  // both together.
  inflation->costChange = 10;
  AddSampleTorment(sample, "torment_inflation", "Greedy Keepers",
                   "Every location action costs 10 gemstones more for each time you used it.", 1)
      ->InsertObject(inflation, DskTormentClass::MODIFIERS, 1);

  // The record names its actions, which are named after their action type: the camp's exercise
  // (and that of any other location offering it) once the locations are loaded.
  auto* limit = new DskLocationLimitTormentModifier("limit");
  // The action goes into the modifier's own ACTIONS group, while the modifier itself goes into the
  // torment's MODIFIERS further down. The object serves as a record of the name to match, and
  // carries no further settings here.
  limit->InsertObject(new DskLocationAction("exercise"), DskLocationLimitTormentModifier::ACTIONS, 1);
  DskTormentClass* limited = AddSampleTorment(sample, "torment_location_limit", "Restless",
                                              "You may exercise only \\1 times in a run.", 2);
  limited->hasParam = true;
  // Zero is a valid setting: it rules out exercising for the whole run.
  limited->paramMin = 0;
  limited->paramMax = 3;
  limited->paramDefault = 2;
  limited->InsertObject(limit, DskTormentClass::MODIFIERS, 1);

  // Nothing else needs setting on this torment, so the modifier is inserted straight into the
  // returned class.
  AddSampleTorment(sample, "torment_one_location", "Narrow Road",
                   "Once you use a location, the others close.", 2)
      ->InsertObject(new DskCanUseOneLocationTormentModifier("one"), DskTormentClass::MODIFIERS, 1);

  auto* stock = new DskOutOfStockTormentModifier("stock");
  // The mode has to agree with the description, which promises the unavailable actions at every
  // location and not for the run as a whole.
  stock->mode = DskOutOfStockTormentModifier::MODE_PER_LOCATION;
  DskTormentClass* outOfStock = AddSampleTorment(sample, "torment_out_of_stock", "Empty Shelves",
                                                 "Unavailable actions at every location: \\1.", 1);
  outOfStock->hasParam = true;
  outOfStock->paramMin = 1;
  outOfStock->paramMax = 2;
  outOfStock->paramDefault = 1;
  outOfStock->InsertObject(stock, DskTormentClass::MODIFIERS, 1);

  AddSampleTorment(sample, "torment_restock", "Slow Restock",
                   "An action you used is out of stock the next time it is offered.", 1)
      ->InsertObject(new DskRestockTormentModifier("restock"), DskTormentClass::MODIFIERS, 1);

  auto* bosses = new DskMultipleBossesTormentModifier();
  // Matches the "one more boss" of the description, which is fixed text because the torment has no
  // parameter.
  bosses->multiplier = 1;
  AddSampleTorment(sample, "torment_multiple_bosses", "Crowded Thrones",
                   "Past the twelfth floor, every twelve floors bring one more boss to each boss battle.", 3)
      ->InsertObject(bosses, DskTormentClass::MODIFIERS, 1);
}

}  // namespace Vyr::Content
