#pragma once
// What an influence's execution is given (the phase, battle and character, and per step the frame
// time) and the timer that holds an execution's phase; the influence itself is
// DskInfluenceInstanceBase (influence_instance_base.h).
#include <cstdint>

class IDskRunningBattle;

// The phase, battle and character one execution of an influence is for. Its beginning, each of its
// steps (as a DskInfluenceStep), its co-op record and that record's replay are all given it.
struct DskInfluenceExecution {
  // The phase being executed (DskInfluenceInstanceBase::Phase).
  int32_t phase = 0;
  IDskRunningBattle* controller = nullptr;
  // The character the execution is for: the one the influence is linked to.
  uint32_t linkedCharacterId = 0;
};

// What one step of an influence's execution is given.
struct DskInfluenceStep : DskInfluenceExecution {
  // Battle seconds since the previous step.
  float frameTime = 0.0f;
};

// Seconds an execution still holds its phase for, run down by the steps' frame time.
class DskStepTimer {
 public:
  void Set(float seconds) { left_ = seconds; }
  // Takes one step's time off; true once none is left.
  bool CountDown(float frameTime) {
    left_ -= frameTime;
    return left_ <= 0.0f;
  }
  bool IsDone() const { return left_ <= 0.0f; }
  float Left() const { return left_; }

 private:
  float left_ = 0.0f;
};
