#pragma once
// The endless draft's windows: the screens take the draft's notices (game/rules/coop_net/endless_draft.h),
// build its selection screen, the showcase of the party's picks and the skip box, keep them by the
// notices' tickets and give the players' answers back.
#include "engine/core/ref_obj.h"
#include "game/rules/edges/rules_notices.h"

class DskCharacterInstanceBase;
class DskEndlessDraftController;
class DskEndlessModifierSelectGUI;
class DskEndlessModifierShowcaseGUI;
class DskMessageBox;

namespace DskEndlessDraftScreens {

// Takes the draft's notices; safe to call again.
void Subscribe();

// The draft's selection screen for the hero's floor, built on the draft's notice; the caller inserts
// it. Null when the draft asked for none.
Vyr::StrongRef<DskEndlessModifierSelectGUI> OpenSelection(DskEndlessDraftController& draft,
                                                          DskCharacterInstanceBase* hero);

// The selection screen of the ticket while it is alive.
DskEndlessModifierSelectGUI* SelectionOf(DskNoticeTicket ticket);
// The skip box of the ticket while it is alive.
DskMessageBox* SkipBoxOf(DskNoticeTicket ticket);
// The showcase shown, while it is alive.
DskEndlessModifierShowcaseGUI* Showcase();

}  // namespace DskEndlessDraftScreens
