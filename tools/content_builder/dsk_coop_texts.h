#pragma once
// The English texts of co-op's notices: the box shown back in the main menu after the connection was lost.
#include <string>

namespace Vyr::Content {

std::string DskCoopTexts();

}  // namespace Vyr::Content
