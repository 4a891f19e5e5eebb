/*
 * Builds and tears down a TrueType font: its FreeType face, the division of a cache texture into
 * equal cells, and the settings its glyphs are drawn with. Init drops the old state through Reset,
 * takes the file's bytes from VyrFreeType, opens the face, works out the cells and creates the
 * texture. Property setters and loading both end in Init, because a changed setting puts the
 * glyphs already cached out of date.
 */
#include "engine/text/ttf_free_type_font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/text/font_manager.h"

namespace Vyr {

namespace {
Object* FontManagerAccessor() { return FontManager::Get(); }
}  // namespace

VYR_IMPLEMENT_CLASS(TTFFreeTypeFont, "TTFFreeTypeFont", &NamedFactoryOf<TTFFreeTypeFont>,
                    &DefaultFactoryOf<TTFFreeTypeFont>, &FontManagerAccessor, &TTFFreeTypeFont::RegisterProperties,
                    VYR_BASE(TTFFreeTypeFont, Font), VYR_BASE(TTFFreeTypeFont, IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(TTFFreeTypeFont)

void TTFFreeTypeFont::RegisterProperties(CppClass* cls) {
  using F = TTFFreeTypeFont;
  cls->AddValueProperty(new GetSetMemberPropRef2<F>(
      "TTF Name", 0, [](F& f) { return f.GetFileName(); }, [](F& f, const std::string& v) { f.SetFileName(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, uint32_t>(
      "Font Size", 0, [](F& f) { return f.GetFontSize(); }, [](F& f, const uint32_t& v) { f.SetFontSize(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, Point2D<int32_t>>(
      "Cache Size", 0, [](F& f) { return f.GetCacheSize(); },
      [](F& f, const Point2D<int32_t>& v) { f.SetCacheSize(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, Color>(
      "Primary Color", 0, [](F& f) { return Color(f.Provider().primaryColor); },
      [](F& f, const Color& v) { f.SetPrimaryColor(v.argb); }));
  cls->AddValueProperty(new GetSetMemberProp<F, Color>(
      "Secondary Color", 0, [](F& f) { return Color(f.Provider().secondaryColor); },
      [](F& f, const Color& v) { f.SetSecondaryColor(v.argb); }));
  cls->AddValueProperty(new GetSetMemberProp<F, Color>(
      "Outline color", 0, [](F& f) { return Color(f.Provider().outlineColor); },
      [](F& f, const Color& v) { f.SetOutlineColor(v.argb); }));
  cls->AddValueProperty(new GetSetMemberProp<F, Color>(
      "Shadow color", 0, [](F& f) { return Color(f.Provider().shadowColor); },
      [](F& f, const Color& v) { f.SetShadowColor(v.argb); }));
  cls->AddValueProperty(new GetSetMemberProp<F, Point2D<int32_t>>(
      "Shadow offset", 0, [](F& f) { return Point2D<int32_t>(f.Provider().shadowX, f.Provider().shadowY); },
      [](F& f, const Point2D<int32_t>& v) { f.SetShadowOffset(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, float>(
      "Aliasing power", 0, [](F& f) { return f.Provider().aliasingPower; },
      [](F& f, const float& v) { f.SetAliasingPower(v); }));
  cls->AddValueProperty(new GetSetMemberProp<F, float>(
      "Outline", 0, [](F& f) { return f.Provider().outlineWidth; }, [](F& f, const float& v) { f.SetOutline(v); }));
  // Writing the file name, font size, shadow offset or outline goes back to an automatic cell, so
  // an explicit cell size has to be written after them; it is registered last here.
  cls->AddValueProperty(new GetSetMemberProp<F, Point2D<uint16_t>>(
      "Cell size", 0, [](F& f) { return f.GetCellSize(); },
      [](F& f, const Point2D<uint16_t>& v) { f.SetCellSize(v); }));
  cls->AddFunctionProperty(new FunctionProperty<F>("Init TTF defaults", [](F& f) { f.InitDefaults(); }));
}

TTFFreeTypeFont::TTFFreeTypeFont(std::string name) : GlyphRendererFontHelper(std::move(name)) {
  maxBearingYDown_ = 0;
}

TTFFreeTypeFont::~TTFFreeTypeFont() { Reset(false); }

// On a font that was never initialised each step finds nothing to do. The order matters: the face
// is closed before the shared bytes are released, since FreeType reads from them without a copy of
// its own.
void TTFFreeTypeFont::Reset(bool keepSharedData) {
  TTFFreeTypeFontGlyphProvider& p = provider_;
  p.ClearEntries();
  p.glyphImage = RgbaImage();
  p.cacheTexture = nullptr;
  p.columns = p.rows = 0;
  p.freeCells = 0;
  p.cellCount = 0;
  // The faces die with the library; a font outliving it has nothing left to free.
  if (p.face && VyrFreeType::Instance()) FT_Done_Face(p.face);
  p.face = nullptr;
  if (Texture* old = GetGlyphTexture()) {
    // Quads of this texture still waiting in the batch are drawn before it goes.
    auto& state = DX8::GraphicsState;
    if (state.queuedCount > 0 && old->GetDeviceTexture() && state.currentTexture == old->GetDeviceTexture())
      DX8::FlushBatch(false);
    SetGlyphTexturePointer(nullptr);
    old->Release();
  }
  // A non-empty fileName_ means the font holds one reference to that file's bytes; clearing it
  // keeps a second Reset from releasing twice. Instance() is used because Get() would create a new
  // library during shutdown.
  if (!fileName_.empty() && !keepSharedData) {
    if (VyrFreeType* freeType = VyrFreeType::Instance()) freeType->ReleaseSharedData(fileName_);
    fileName_.clear();
  }
}

bool TTFFreeTypeFont::Init(const std::string& name, uint32_t size, int32_t cacheWidth, int32_t cacheHeight,
                           uint16_t cellWidth, uint16_t cellHeight) {
  // The arguments are checked before Reset, so a refused call leaves the present face and texture
  // as they were.
  if (cacheWidth < 4 || cacheHeight < 4) return Vyr::Fail("TTFFreeTypeFont: Texture cache is too small");
  if (size == 0) return Vyr::Fail("TTFFreeTypeFont: Texture size cannot be 0");
  if (name.empty()) return Vyr::Fail("TTFFreeTypeFont: font file must be selected");
  // A cell with one zero side would leave the layout dividing by zero.
  if ((cellWidth == 0) != (cellHeight == 0)) return Vyr::Fail("TTFFreeTypeFont: Cell size cannot be 0");
  // For an unchanged file the font keeps its reference and GetSharedData adds none, so repeated
  // calls leave the count alone. The helpers also pass fileName_ itself as name, and Reset(false)
  // would clear the string still being read here.
  const bool sameFile = name == fileName_;
  Reset(sameFile);
  VyrFreeType* freeType = VyrFreeType::Get();
  size_t count = 0;
  const uint8_t* bytes = freeType->GetSharedData(name, &count, sameFile);
  if (!bytes || !freeType->GetLibrary()) return false;
  fileName_ = name;

  TTFFreeTypeFontGlyphProvider& p = provider_;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(freeType->GetLibrary(), bytes, static_cast<FT_Long>(count), 0, &face) != 0)
    return Vyr::Fail("Invalid font file... %s", name.c_str());
  // The cell size below comes from the bounding box of a scalable face. Until the face is stored
  // in the provider, Reset cannot see it, so each failing path closes it itself.
  if (!FT_IS_SCALABLE(face)) {
    Log(LOG_ERROR, "The font %s is not scalable", name.c_str());
    FT_Done_Face(face);
    return false;
  }
  // The size is in points at 96 dpi, passed as 26.6 fixed point: 16 becomes 1024, which is about
  // 16 * 96 / 72 = 21.3 pixels per em.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 96, 96);
  fontSize_ = size;

  int64_t cw = cellWidth, ch = cellHeight;
  if (cw == 0 && ch == 0) {
    const FT_Size_Metrics& metrics = face->size->metrics;
    // The box is in font units; FT_MulFix with the 16.16 scale gives 1/64 pixels, hence the
    // division, and the 1 covers the lost fraction. A box one em wide at 21.3 pixels per em gives
    // 21 + 1 = 22.
    cw = FT_MulFix(std::labs(face->bbox.xMax - face->bbox.xMin), metrics.x_scale) / 64 + 1;
    ch = FT_MulFix(std::labs(face->bbox.yMax - face->bbox.yMin), metrics.y_scale) / 64 + 1;
    // Room for the effects: four pixels for each started pixel of outline, plus the shadow's shift
    // in either direction. An outline of 0.5 with shadowX -2 adds 2 + 4 = 6 to the width.
    int64_t p4 = 4 * static_cast<int64_t>(std::ceil(p.outlineWidth));
    cw += std::abs(p.shadowX) + p4;
    ch += std::abs(p.shadowY) + p4;
  }
  int64_t columns = cw > 0 ? cacheWidth / cw : 0;
  int64_t rows = ch > 0 ? cacheHeight / ch : 0;
  if (columns <= 0 || rows <= 0 || cw > 0xFFFF || ch > 0xFFFF) {
    // Without a single cell no glyph could ever be placed.
    Log(LOG_ERROR, "TTFFreeTypeFont: Texture cache is smaller than one cell");
    FT_Done_Face(face);
    return false;
  }
  // The clamps keep columns and rows within int16_t, and the cap on their product keeps the
  // highest cell index at 32767. A 1024 by 1024 cache with 4 by 4 cells has 256 * 256 = 65536
  // places but uses 32768.
  columns = std::min<int64_t>(columns, 32767);
  rows = std::min<int64_t>(rows, 32767);
  p.face = face;
  p.cellWidth = static_cast<uint16_t>(cw);
  p.cellHeight = static_cast<uint16_t>(ch);
  p.columns = static_cast<int16_t>(columns);
  p.rows = static_cast<int16_t>(rows);
  p.cellCount = static_cast<int32_t>(std::min<int64_t>(columns * rows, kMaxCells));
  p.freeCells = static_cast<uint16_t>(p.cellCount);

  // The fill depends on the colours in the provider, so they must be set before Init runs.
  p.glyphImage = RgbaImage(p.cellWidth, p.cellHeight);
  p.glyphImage.Fill(p.GetBackgroundColor());

  auto* texture = new Texture(GetName());
  // This is the reference that Reset gives back with Release.
  texture->AddRef();
  SetGlyphTexturePointer(texture);
  p.cacheTexture = texture;
  if (texture->CreateEmpty(static_cast<uint32_t>(cacheWidth), static_cast<uint32_t>(cacheHeight)))
    DX8::FillRectTexture(texture->GetDeviceTexture(), cacheWidth, cacheHeight, 0x00FFFFFFu);
  cacheWidth_ = cacheWidth;
  cacheHeight_ = cacheHeight;
  return true;
}

// For settings that do not enter the automatic cell size, such as colours. A stored cell of 0 by
// 0, as before the first successful Init, makes Init choose an automatic one.
bool TTFFreeTypeFont::InitKeepingCell() {
  return Init(fileName_, fontSize_, cacheWidth_, cacheHeight_, provider_.cellWidth, provider_.cellHeight);
}

bool TTFFreeTypeFont::InitAutomaticCell() { return Init(fileName_, fontSize_, cacheWidth_, cacheHeight_, 0, 0); }

void TTFFreeTypeFont::InitDefaults() {
  // A failed Init can leave the face null, and the metrics below read it. At size 16 the space
  // becomes 8 and the line height 3 * 16 / 2 = 24.
  if (!InitAutomaticCell()) return;
  spaceSize_ = static_cast<int32_t>(fontSize_ / 2);
  fontHeight_ = (3 * fontSize_) / 2;
  maxBearingY_ = static_cast<int32_t>(static_cast<double>(provider_.face->size->metrics.descender) / 26.6);
}

void TTFFreeTypeFont::SetFileName(const std::string& name) { Init(name, fontSize_, cacheWidth_, cacheHeight_, 0, 0); }

void TTFFreeTypeFont::SetFontSize(uint32_t size) { Init(fileName_, size, cacheWidth_, cacheHeight_, 0, 0); }

void TTFFreeTypeFont::SetCacheSize(Point2D<int32_t> s) {
  Init(fileName_, fontSize_, s.x, s.y, provider_.cellWidth, provider_.cellHeight);
}

// The colour is stored before Init, so it is kept even while no file is chosen: Init then refuses,
// and the next successful one uses it.
void TTFFreeTypeFont::SetPrimaryColor(uint32_t colour) {
  provider_.primaryColor = colour;
  InitKeepingCell();
}

void TTFFreeTypeFont::SetSecondaryColor(uint32_t colour) {
  provider_.secondaryColor = colour;
  InitKeepingCell();
}

void TTFFreeTypeFont::SetOutlineColor(uint32_t colour) {
  provider_.outlineColor = colour;
  InitKeepingCell();
}

void TTFFreeTypeFont::SetShadowColor(uint32_t colour) {
  provider_.shadowColor = colour;
  InitKeepingCell();
}

void TTFFreeTypeFont::SetShadowOffset(Point2D<int32_t> offset) {
  provider_.shadowX = offset.x;
  provider_.shadowY = offset.y;
  InitAutomaticCell();
}

void TTFFreeTypeFont::SetAliasingPower(float power) {
  provider_.aliasingPower = power;
  InitKeepingCell();
}

void TTFFreeTypeFont::SetOutline(float width) {
  provider_.outlineWidth = width;
  InitAutomaticCell();
}

void TTFFreeTypeFont::SetCellSize(Point2D<uint16_t> cell) {
  Init(fileName_, fontSize_, cacheWidth_, cacheHeight_, cell.x, cell.y);
}

// Reads versions 1 to 3 and writes 3; the order of the calls is the record's layout. Values pass
// through locals holding the current settings, so a record that ends early leaves the provider
// unchanged, and the secondary and shadow colours that older versions lack keep their present
// values.
bool TTFFreeTypeFont::Serialize(ObjectSerializator* s) {
  const bool loading = s->IsLoading();
  uint8_t version = 3;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (loading && (version == 0 || version > 3)) return false;
  if (!Font::Serialize(s)) return false;
  TTFFreeTypeFontGlyphProvider& p = provider_;
  std::string name = fileName_;
  uint32_t size = fontSize_;
  uint32_t cache[2] = {static_cast<uint32_t>(cacheWidth_), static_cast<uint32_t>(cacheHeight_)};
  uint32_t primary = p.primaryColor, outline = p.outlineColor, secondary = p.secondaryColor, shadow = p.shadowColor;
  uint32_t offset[2] = {static_cast<uint32_t>(p.shadowX), static_cast<uint32_t>(p.shadowY)};
  uint32_t power = std::bit_cast<uint32_t>(p.aliasingPower);
  uint32_t width = std::bit_cast<uint32_t>(p.outlineWidth);
  uint16_t cell[2] = {p.cellWidth, p.cellHeight};
  if (!s->SerializeString(name) || !s->Serialize32(&size, 1) || !s->Serialize32(cache, 2) ||
      !s->Serialize32(&primary, 1) || !s->Serialize32(&outline, 1))
    return false;
  if (version >= 3 && (!s->Serialize32(&secondary, 1) || !s->Serialize32(&shadow, 1))) return false;
  if (!s->Serialize32(offset, 2) || !s->Serialize32(&power, 1)) return false;
  if (version >= 3) {
    if (!s->Serialize32(&width, 1)) return false;
  } else {
    // Reached only on loading, as writing uses version 3. Older records hold a yes/no outline,
    // read as width 1 or 0, and any positive aliasing power becomes 0.5.
    bool hasOutline = false;
    if (std::bit_cast<float>(power) > 0) power = std::bit_cast<uint32_t>(0.5f);
    if (!s->SerializeBools(&hasOutline, 1)) return false;
    width = std::bit_cast<uint32_t>(hasOutline ? 1.0f : 0.0f);
  }
  if (version >= 2 && !s->Serialize16(cell, 2)) return false;
  if (!loading) return true;

  p.primaryColor = primary;
  p.outlineColor = outline;
  p.secondaryColor = secondary;
  p.shadowColor = shadow;
  p.shadowX = static_cast<int32_t>(offset[0]);
  p.shadowY = static_cast<int32_t>(offset[1]);
  p.aliasingPower = std::bit_cast<float>(power);
  p.outlineWidth = std::bit_cast<float>(width);
  // Version 2 cells grow by 2 in each dimension: 20 by 24 is laid out as 22 by 26.
  if (version == 2) {
    cell[0] = static_cast<uint16_t>(cell[0] + 2);
    cell[1] = static_cast<uint16_t>(cell[1] + 2);
  }
  // The settings are in place by now, as Init derives the background and an automatic cell from
  // them. Its result is not passed on: the record has been read to its end, so loading succeeds
  // even when the font file cannot be opened.
  if (version >= 2)
    Init(name, size, static_cast<int32_t>(cache[0]), static_cast<int32_t>(cache[1]), cell[0], cell[1]);
  else
    Init(name, size, static_cast<int32_t>(cache[0]), static_cast<int32_t>(cache[1]), 0, 0);
  return true;
}

}  // namespace Vyr
