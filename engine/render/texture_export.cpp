// Export and import of textures: the image as TGA, the sprite table as a sprite-table file or as
// an XML sprite list.
#include <tinyxml.h>

#include <cmath>

#include "engine/core/log_fail.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"
#include "engine/storage/xml_text.h"
#include "engine/storage/xml_file.h"

namespace Vyr {

// Gives ".png_ex" for a name ending in ".png", and ".tga_ex" for a name without a dot.
std::string Texture::SpriteTableExtension() const {
  const std::string& name = GetName();
  size_t dot = name.rfind('.');
  return (dot == std::string::npos ? std::string(".tga") : name.substr(dot)) + "_ex";
}

bool Texture::GetExportTypeInfo(int type, std::string& description, std::string& extension) {
  switch (type) {
    case EXPORT_TGA:
      description = "Save texture image as TGA";
      extension = ".tga";
      return true;
    case EXPORT_SPRITE_TABLE:
      description = "Export Texture ExInfo (Sprites)";
      extension = SpriteTableExtension();
      return true;
    case EXPORT_SPRITE_TEXT:
      description = "Export Sprites to Text File";
      extension = ".txt";
      return true;
    default:
      return false;
  }
}

bool Texture::GetImportTypeInfo(int type, std::string& description, std::string& extension) {
  switch (type) {
    case IMPORT_SPRITE_TABLE:
      description = "Import Texture ExInfo (Sprites)";
      extension = SpriteTableExtension();
      return true;
    case IMPORT_SPRITE_TEXT:
      description = "Import Sprites from Text File";
      extension = ".txt";
      return true;
    default:
      return false;
  }
}

bool Texture::Export(int type, const std::string& path) {
  StrongRef<File> file(new DiskFile(path, "wb"));
  if (!file->IsOpen()) return false;
  file->SetName(path);
  return SaveTexture(type, file.Get());
}

bool Texture::Import(int type, const std::string& path) {
  StrongRef<File> file(new DiskFile(path, "rb"));
  if (!file->IsOpen()) return false;
  // The XML import depends on this name: it loads its text through file->GetName() rather than by
  // reading the open file.
  file->SetName(path);
  return ImportFromFile(type, file.Get());
}

bool Texture::SaveTexture(int kind, File* file) {
  if (!file) return false;
  switch (kind) {
    case EXPORT_TGA:
      return SaveTextureToTGA(file);
    case EXPORT_SPRITE_TABLE:
      return SaveTextureExData(file);
    case EXPORT_SPRITE_TEXT:
      return SaveSpritesToText(file);
    default:
      return false;
  }
}

// Import kinds are numbered separately from export kinds: 1 is the sprite table in SaveTexture but
// the XML text here, so a kind must not be carried over from one to the other.
bool Texture::ImportFromFile(int kind, File* file) {
  if (!file) return false;
  switch (kind) {
    case IMPORT_SPRITE_TABLE:
      return LoadTextureExData(file);
    case IMPORT_SPRITE_TEXT:
      return LoadSpritesFromText(file);
    default:
      return false;
  }
}

bool Texture::SaveTextureToTGA(File* file) {
  if (!deviceTexture_) {
    Log(LOG_WARNING, "Texture::SaveTextureToTGA() -> The texture is not initialized!!!");
    return false;
  }
  RgbaImage image(width_, height_);
  image.Fill(0);
  // SaveTGA runs only once the copy has succeeded; the one message covers both steps.
  if (!DX8::CopyImageFromTexture(image, deviceTexture_, 0, 0, width_, height_) || !image.SaveTGA(file))
    return Vyr::Fail("SaveTextureToTGA failed on D3DXSaveTextureToFileInMemory");
  return true;
}

namespace {
// A missing attribute and one that is not a number both read as 0. That lets the loader reject a
// bad header with a single test below 1, while a sprite without a hot point simply gets 0, 0.
int IntAttribute(const TiXmlElement* e, const char* name) {
  int value = 0;
  return e->QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : 0;
}
}  // namespace

// Writes each sprite's position, size and hot point in pixels; the composite flag and part range
// are not in this format. LinkEndChild hands each node to the document, which deletes it, so
// nothing is freed by hand. The attribute names, "xOrgin" and "yOrgin" included, must match those
// LoadSpritesFromText asks for.
bool Texture::SaveSpritesToText(File* file) {
  TiXmlDocument doc;
  doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
  auto* root = new TiXmlElement("Texture");
  doc.LinkEndChild(root);
  root->SetAttribute("Ver", "1.0");
  root->SetAttribute("SpritesNum", static_cast<int>(sprites_.size()));
  root->SetAttribute("Width", static_cast<int>(width_));
  root->SetAttribute("Height", static_cast<int>(height_));
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const SpriteRecord& s = sprites_[i];
    auto* e = new TiXmlElement("Sprite");
    // LoadSpritesFromText does not read the ID; it adds sprites in the order of the elements.
    e->SetAttribute("ID", static_cast<int>(i));
    // Sprites sit on whole pixels: the position is rounded so float error cannot move it a pixel.
    e->SetAttribute("x", static_cast<int>(std::lround(w * s.left)));
    e->SetAttribute("y", static_cast<int>(std::lround(h * s.top)));
    e->SetAttribute("Width", static_cast<int>(s.width));
    e->SetAttribute("Height", static_cast<int>(s.height));
    e->SetAttribute("xOrgin", static_cast<int>(s.hotX));
    e->SetAttribute("yOrgin", static_cast<int>(s.hotY));
    root->LinkEndChild(e);
  }
  const std::string text = PrintXml(doc);
  const int size = static_cast<int>(text.size());
  // A short write counts as a failure.
  return file->Write(text.data(), size) == size;
}

bool Texture::LoadSpritesFromText(File* file) {
  TiXmlDocument doc;
  LoadXmlFile(doc, file->GetName(), TIXML_DEFAULT_ENCODING);
  TiXmlElement* root = doc.FirstChildElement("Texture");
  if (!root) {
    Log(LOG_WARNING, "Texture text file corrupted");
    return false;
  }
  int width = IntAttribute(root, "Width");
  int height = IntAttribute(root, "Height");
  int count = IntAttribute(root, "SpritesNum");
  // These tests come before sprites_.clear(), so a rejected file leaves the current table
  // untouched. The count must be at least 1 but does not limit how many sprites are read.
  if (width < 1 || height < 1 || count < 1) {
    Log(LOG_WARNING, "Failed parsing texture sprite text file->..");
    return false;
  }
  // A different size is only logged; the pixel values from the file are then used unscaled.
  if (static_cast<uint32_t>(width) != width_ || static_cast<uint32_t>(height) != height_)
    Log(LOG_INFO, "Texture::LoadSpritesFromText -> Texture of defferent size, sprites might not match...");
  sprites_.clear();
  // The reservation is a hint only; a count larger than the list reserves no more than it holds.
  size_t children = 0;
  for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) ++children;
  sprites_.reserve(std::min<size_t>(static_cast<size_t>(count), children));
  // Every child element is taken as a sprite, whatever its name. AddSpriteEx wants two corners
  // rather than a size, so x 64 with Width 32 is passed as 64 and 96.
  for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    int x = IntAttribute(e, "x"), y = IntAttribute(e, "y");
    int w = IntAttribute(e, "Width"), h = IntAttribute(e, "Height");
    AddSpriteEx(x, y, x + w, y + h, IntAttribute(e, "xOrgin"), IntAttribute(e, "yOrgin"));
  }
  return true;
}

}  // namespace Vyr
