#pragma once
// A timed slide that hands one set of app objects over to another: the transition base.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"

namespace Vyr {

// Replaces one set of objects ("From") by another ("To") over a duration; "To" slides in from the
// left while "From" slides out to the right. When the time is up the children move to their
// targets and the transition removes itself.
class Transition : public AppObject {
  VYR_DECLARE_CLASS(Transition)
 public:
  enum Groups : VyrGroup { FROM = 0, TO = 1 };

  Transition(float duration, std::string name);
  ~Transition() override;

  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;
  virtual float GetElapsed() { return elapsed_; }

  AppObjectList& From() { return from_; }
  AppObjectList& To() { return to_; }

  float duration;
  // Receives the "To" children; found among the parents when first needed.
  Object* target = nullptr;
  VyrGroup targetGroup = VYR_GROUP_DEFAULT;
  // Receives the "From" children; without it they are dropped.
  Object* sourceTarget = nullptr;
  VyrGroup sourceGroup = VYR_GROUP_DEFAULT;
  uint32_t insertionFlags = 1;

 protected:
  // Hands the children over and removes the transition from its target.
  void Finish();
  // Blocks input (with auto-unblock) for the children's update and lifts it afterwards.
  struct InputBlock {
    InputBlock();
    ~InputBlock();
  };

  float elapsed_ = 0;

 private:
  AppObjectList from_{IDynGroup::FLAG_UPDATE | IDynGroup::FLAG_HOLDS_REFERENCES};
  AppObjectList to_{IDynGroup::FLAG_UPDATE | IDynGroup::FLAG_HOLDS_REFERENCES};
};

namespace TransitionShared {

float Clamp01(float t);

}  // namespace TransitionShared

}  // namespace Vyr
