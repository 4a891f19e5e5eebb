#pragma once
// XML documents read from disk. The system XML parser steps past the end of its text when the text
// ends inside a multi-byte character, so it is only handed text prepared here: read whole within the
// text bound, line ends made "\n" as the parser's own file reader makes them, and followed by zero
// bytes enough that such a step still lands on the end.
#include <tinyxml.h>

#include <string>

namespace Vyr {

// Replaces `document` with the file at `path`. False when the file cannot be read or parsed; the
// document then holds the error (ErrorDesc).
bool LoadXmlFile(TiXmlDocument& document, const std::string& path, TiXmlEncoding encoding);

}  // namespace Vyr
