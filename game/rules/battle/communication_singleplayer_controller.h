#pragma once
// The single-player controller of player communication, which turns the board's requests into pings
// at once; the requests, the pings and the board's component are the board's.
#include <string>

#include "engine/core/object.h"
#include "game/rules/board/board_communication.h"

class DskBattleControllerSingle;

class DskCommunicationSingleplayerController : public Vyr::Object {
  VYR_DECLARE_CLASS(DskCommunicationSingleplayerController)
 public:
  explicit DskCommunicationSingleplayerController(std::string name = "Unnamed object");
  void SetOwner(DskBattleControllerSingle* owner);
  // Turns a communication request into a ping on the owner's board; always handled (1).
  int ProcessEvent(Vyr::VyrEvent* event) override;

 private:
  Vyr::WeakRef owner_;
};
