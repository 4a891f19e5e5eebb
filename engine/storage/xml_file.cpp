#include "engine/storage/xml_file.h"

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"

namespace Vyr {

namespace {

// The longest step the parser takes over one character is four bytes.
constexpr size_t kEndPadding = 8;

// "\r\n" and a lone "\r" become "\n", up to the first zero byte, where the parser stops anyway.
std::string NormalizedLineEnds(const std::string& raw) {
  std::string text;
  text.reserve(raw.size() + kEndPadding);
  for (size_t i = 0; i < raw.size() && raw[i] != '\0'; ++i) {
    if (raw[i] == '\r') {
      text += '\n';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else {
      text += raw[i];
    }
  }
  return text;
}

}  // namespace

bool LoadXmlFile(TiXmlDocument& document, const std::string& path, TiXmlEncoding encoding) {
  document.Clear();
  document.ClearError();  // an error is otherwise kept over a later one
  document.SetValue(path);
  StrongRef<DiskFile> file(new DiskFile(path, "rb"));
  std::string raw;
  if (!file->IsOpen() || !ReadWholeFile(file.Get(), raw, kMaxTextFileBytes)) {
    document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return false;
  }
  std::string text = NormalizedLineEnds(raw);
  text.append(kEndPadding, '\0');
  document.Parse(text.c_str(), nullptr, encoding);
  return !document.Error();
}

}  // namespace Vyr
