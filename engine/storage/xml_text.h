#pragma once
// XML documents as text, for writers that commit or export what a document holds.
#include <string>

class TiXmlDocument;

namespace Vyr {

// The document as TinyXML saves it to a file: four-space indents, one node a line.
std::string PrintXml(const TiXmlDocument& document);

}  // namespace Vyr
