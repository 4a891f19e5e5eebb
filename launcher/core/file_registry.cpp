/*
 * Keeps settings in an XML tree in memory and writes the tree out after each change. The value
 * methods join section and key into one path, walk it from the root element, and read or write the
 * attribute of the element they reach. Reads never touch the disk after loading; a successful
 * change calls Save(), which prints the whole document to the current path. Load() always leaves a
 * document with a root, which the path walk relies on.
 */
#include "launcher/core/file_registry.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

#include "engine/storage/disk_utils.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"
#include "engine/storage/xml_text.h"
#include "engine/storage/xml_file.h"

namespace {

constexpr const char* kRootName = "Orvenhall";
constexpr const char* kValueAttribute = "val";

// Names that the XML reader accepts back as element names. A key that broke this would make the
// whole file unreadable at the next start, and every setting would be lost with it.
bool IsStorableName(const std::string& name) {
  // This has to come first, because the code below reads name[0].
  if (name.empty()) return false;
  // Bytes from 0x80 up count as letters, so UTF-8 names pass without being decoded.
  auto letter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; };
  auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
  unsigned char first = static_cast<unsigned char>(name[0]);
  // The first character is held to a stricter rule: "_a1" passes, while "1a" and "-a" are refused.
  if (!letter(first) && first != '_') return false;
  for (unsigned char c : name)
    if (!letter(c) && !digit(c) && c != '_' && c != '-' && c != '.' && c != ':') return false;
  return true;
}

// Splits off the path's first component.
std::pair<std::string, std::string> SplitFirst(const std::string& path) {
  size_t slash = path.find('\\');
  // "a\b\c" gives "a" and "b\c". Both "a" and "a\" give an empty second part, so callers look for
  // the backslash themselves to tell whether more follows.
  if (slash == std::string::npos) return {path, std::string()};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

// Keeps the TinyXML document out of the header. The path is where Save() writes, which WriteTo()
// can change after loading.
struct FileRegistry::Impl {
  std::string path;
  std::string rootName = kRootName;
  std::unique_ptr<TiXmlDocument> document;

  // The XML declaration is not an element, so the first child element is the root.
  TiXmlElement* Root() const { return document ? document->FirstChildElement() : nullptr; }
};

FileRegistry::FileRegistry(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  Load();
}

FileRegistry::~FileRegistry() = default;

// Accepts the file only if it parses and its root has the expected name; otherwise the tree is
// reduced to a declaration and an empty root. That replacement stays in memory until something
// calls Save().
bool FileRegistry::Load() {
  impl_->document = std::make_unique<TiXmlDocument>();
  TiXmlDocument& document = *impl_->document;
  bool parsed = false;
  // A folder opens as a stream too, and the XML reader would then size its buffer from garbage.
  if (DiskUtils::IsRegularFile(impl_->path)) {
    parsed = Vyr::LoadXmlFile(document, impl_->path, TIXML_ENCODING_UNKNOWN);
  }
  TiXmlElement* root = document.FirstChildElement();
  if (parsed && root && impl_->rootName == root->Value()) return true;

  // Anything partly parsed or foreign must go before the new root is linked, or Root() would still
  // return the old first element.
  document.Clear();
  Vyr::Log(Vyr::LOG_WARNING, "Loading registry: creating");
  document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
  document.LinkEndChild(new TiXmlElement(impl_->rootName.c_str()));
  return false;
}

std::string FileRegistry::Print() const {
  if (!impl_->document) return std::string();
  return Vyr::PrintXml(*impl_->document);
}

// A failed save leaves the tree as it is, so the change stays readable in memory and goes out with
// the next save that succeeds.
bool FileRegistry::Save() {
  if (!impl_->document) return false;
  std::string folder = DiskUtils::GetParentPath(impl_->path);
  // Only the busy result stops the save here; with any other, the commit below decides whether the
  // file can be written. A path without a folder part skips this step.
  bool ok = folder.empty() || DiskUtils::MakeDirectories(folder) != DISK_UTILS_ERROR_BUSY;
  if (ok) {
    const std::string text = Print();
    ok = Vyr::CommitWholeFile(impl_->path, text.data(), text.size());
  }
  if (!ok) Vyr::Log(Vyr::LOG_ERROR, "FileRegistry::Save() failed");
  return ok;
}

// Only the target changes: the tree is kept, and nothing is read or written until the next save.
void FileRegistry::WriteTo(const std::string& path) { impl_->path = path; }

// "Video" and "\Width\" give "Video\Width". If either part is empty the other stands alone,
// without a separator; two empty parts give an empty path, which the element lookups refuse.
// Backslashes inside a part are kept.
std::string FileRegistry::JoinKeyPath(const std::string& first, const std::string& second) {
  std::string result(Vyr::TrimBackslashes(first));
  std::string_view rest = second;
  while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
  if (!rest.empty()) {
    if (!result.empty()) result += '\\';
    result += rest;
    while (!result.empty() && result.back() == '\\') result.pop_back();
  }
  return result;
}

// Goes down one component per turn. For "Video\Width" the first turn reaches Video and leaves
// "Width", and the second finds no backslash and returns its element. A missing component gives
// null, as does an empty path, so the root itself is never returned.
TiXmlElement* FileRegistry::FindElement(const std::string& path) {
  TiXmlElement* element = impl_->Root();
  if (path.empty() || !element) return nullptr;
  std::string rest = path;
  while (element) {
    auto [name, tail] = SplitFirst(rest);
    element = element->FirstChildElement(name.c_str());
    if (rest.find('\\') == std::string::npos) return element;
    rest = tail;
  }
  return nullptr;
}

TiXmlElement* FileRegistry::FindOrCreateElement(const std::string& path) {
  TiXmlElement* element = impl_->Root();
  if (path.empty() || !element) return nullptr;
  std::string rest = path;
  for (;;) {
    auto [name, tail] = SplitFirst(rest);
    TiXmlElement* child = element->FirstChildElement(name.c_str());
    if (!child) {
      // Only names about to be created are checked; elements that already exist are followed as
      // they are.
      if (!IsStorableName(name)) return nullptr;
      // LinkEndChild hands the new element to the tree, which deletes it later. It returns a
      // general node, hence the cast.
      child = static_cast<TiXmlElement*>(element->LinkEndChild(new TiXmlElement(name.c_str())));
    }
    element = child;
    if (rest.find('\\') == std::string::npos) return element;
    rest = tail;
  }
}

std::string FileRegistry::GetValue(const std::string& key, const std::string& section,
                                   const std::string& defaultValue) {
  TiXmlElement* element = FindElement(JoinKeyPath(section, key));
  const char* value = element ? element->Attribute(kValueAttribute) : nullptr;
  // The default covers both a missing element and an element without the attribute; a stored empty
  // string is returned as it is.
  return value ? std::string(value) : defaultValue;
}

std::vector<std::string> FileRegistry::GetValues(const std::vector<std::string>& keys, const std::string& section,
                                                 const std::string& defaultValue) {
  std::vector<std::string> values;
  values.reserve(keys.size());
  for (const std::string& key : keys) values.push_back(GetValue(key, section, defaultValue));
  return values;
}

bool FileRegistry::SetValue(const std::string& key, const std::string& value, const std::string& section) {
  std::string path = JoinKeyPath(section, key);
  if (path.empty()) return false;
  TiXmlElement* element = FindElement(path);
  if (!element) element = FindOrCreateElement(path);
  if (!element) return false;
  const char* stored = element->Attribute(kValueAttribute);
  // An unchanged value counts as success without writing the file. A new element has no attribute
  // yet, so even an empty value gets stored and saved.
  if (stored && value == stored) return true;
  element->SetAttribute(kValueAttribute, value);
  return Save();
}

// Each key goes through SetValue() and so is saved separately; a failure does not stop the rest. A
// key without a matching value counts as failed.
int FileRegistry::SetValues(const std::vector<std::string>& keys, const std::vector<std::string>& values,
                            const std::string& section) {
  int failed = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i >= values.size() || !SetValue(keys[i], values[i], section)) ++failed;
  }
  return failed;
}

// Removes the element with everything below it: removing "Video" also drops "Video\Width". A key
// that does not exist returns false.
bool FileRegistry::RemoveValue(const std::string& key, const std::string& section) {
  TiXmlElement* element = FindElement(JoinKeyPath(section, key));
  if (!element) return false;
  // RemoveChild deletes the element, so the pointer must not be used afterwards.
  element->Parent()->RemoveChild(element);
  return Save();
}

int FileRegistry::RemoveValues(const std::vector<std::string>& keys, const std::string& section) {
  int failed = 0;
  for (const std::string& key : keys)
    if (!RemoveValue(key, section)) ++failed;
  return failed;
}

// Looks at direct children only. A child with an empty value is still listed, because the test is
// for the attribute's presence. An unknown or empty path gives an empty list.
std::vector<std::pair<std::string, std::string>> FileRegistry::ListValues(const std::string& key,
                                                                          const std::string& section) {
  std::vector<std::pair<std::string, std::string>> result;
  TiXmlElement* element = FindElement(JoinKeyPath(section, key));
  if (!element) return result;
  for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    if (const char* value = child->Attribute(kValueAttribute)) result.emplace_back(child->Value(), value);
  return result;
}

// Names may repeat if the file holds siblings of the same name; a lookup by path reaches only the
// first of them.
std::vector<std::string> FileRegistry::ListKeys(const std::string& key, const std::string& section) {
  std::vector<std::string> result;
  TiXmlElement* element = FindElement(JoinKeyPath(section, key));
  if (!element) return result;
  for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
    result.emplace_back(child->Value());
  return result;
}
