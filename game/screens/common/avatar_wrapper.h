#pragma once
// Lets a launcher avatar travel like a content object; its name is the avatar id in decimal.
#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "launcher/achievements/avatar_manager.h"

class DskAvatarWrapper : public Vyr::Object {
  VYR_DECLARE_CLASS(DskAvatarWrapper)
 public:
  explicit DskAvatarWrapper(const OrvAvatarInfo& avatar);
  const OrvAvatarInfo& GetAvatar() const { return avatar_; }

 private:
  OrvAvatarInfo avatar_;
};
