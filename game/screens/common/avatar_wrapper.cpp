/*
 * Registers the wrapper class and names each object after its avatar: id 12 gives "12".
 */
#include "game/screens/common/avatar_wrapper.h"

#include <string>

VYR_IMPLEMENT_CLASS(DskAvatarWrapper, "DskAvatarWrapper", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskAvatarWrapper, Vyr::Object))

DskAvatarWrapper::DskAvatarWrapper(const OrvAvatarInfo& avatar)
    : Object(std::to_string(avatar.id)), avatar_(avatar) {}
