#pragma once
// The English texts of a friend's invitation: the question, the lookup and the other backend's notice.
#include <string>

namespace Vyr::Content {

std::string DskInviteTexts();

}  // namespace Vyr::Content
