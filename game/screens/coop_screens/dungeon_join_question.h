#pragma once
// The question whether to let a newcomer in: who it is about and whether they left again.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"

class DskCharacterInstanceMulti;

class DskDungeonJoinQuestion : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskDungeonJoinQuestion)
 public:
  explicit DskDungeonJoinQuestion(std::string name);
  ~DskDungeonJoinQuestion() override;

  // Asks about this newcomer.
  virtual void SetJoiner(DskCharacterInstanceMulti* joiner) = 0;
  // The newcomer left: the question can no longer be accepted.
  virtual void MarkJoinerLeft() = 0;

  DskCharacterInstanceMulti* GetJoiner() const { return joiner_.Get(); }
  bool HasJoinerLeft() const { return joinerLeft_; }

 protected:
  Vyr::StrongRef<DskCharacterInstanceMulti> joiner_;
  bool joinerLeft_ = false;
};
