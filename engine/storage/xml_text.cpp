#include "engine/storage/xml_text.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

namespace Vyr {

// Printed as the document saves itself, so a text written here reads the same as one saved to a
// file (a byte order mark the document was loaded with included).
std::string PrintXml(const TiXmlDocument& document) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  if (!stream) return std::string();
  document.SaveFile(stream);
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

}  // namespace Vyr
