/*
 * Leaves the work to the base update, run after BeginUpdate; use and cancel just write a trace
 * line.
 */
#include "game/screens/battle_gui/battle/hover_card_targetting.h"

#include "engine/core/log_sink.h"

VYR_CLASS(DskHoverCardTargetting, DskCardTargetting)

int DskHoverCardTargetting::Update(Vyr::VyrTime dt) {
  BeginUpdate();
  return DskCardTargetting::Update(dt);
}

void DskHoverCardTargetting::OnUse() { Vyr::Log(Vyr::LOG_TRACE, "USED"); }

void DskHoverCardTargetting::OnCancel() { Vyr::Log(Vyr::LOG_TRACE, "CANCELED"); }
