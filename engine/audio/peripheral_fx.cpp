/*
 * Keeps the colours of a key grid for Logitech and Razer devices and hands them to the vendors'
 * SDKs, with a hub that passes calls on to its implementations in turn. Colours set per key or per
 * cell gather in a local buffer and reach the device through Apply, except that Logitech's SetKey
 * and Razer's SetAll call the SDK at once. Clear just empties the local state, so a redraw runs
 * Clear, the setters, then Apply. Both vendors look keys up in one table.
 */
#include "engine/audio/peripheral_fx.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/storage/root.h"
#include "platform/lighting/logitech_led.h"
#include "platform/lighting/razer_chroma.h"

namespace Vyr {

namespace {
// Serves both as the lookup's answer for unlisted codes and as the cell Razer's SetKey uses for
// Escape itself, which the tables leave out.
constexpr PeripheralKey kEscape{0x01, 0, 1, false};

struct KeyRow {
  uint8_t virtualKey;
  uint16_t logitechKey;
  uint8_t row;
  uint8_t column;
};

// Codes 0x41 to 0x5A: letters A to Z.
constexpr uint16_t kLetterKeys[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr uint8_t kLetterCells[26][2] = {{3, 2}, {4, 7}, {4, 5}, {3, 4}, {2, 4}, {3, 5}, {3, 6}, {3, 7}, {2, 9},
                                         {3, 8}, {3, 9}, {3, 10}, {4, 9}, {4, 8}, {2, 10}, {2, 11}, {2, 2}, {2, 5},
                                         {3, 3}, {2, 6}, {2, 8}, {4, 6}, {2, 3}, {4, 4}, {2, 7}, {4, 3}};
constexpr uint16_t kKeypadKeys[10] = {0x04F, 0x050, 0x051, 0x04B, 0x04C, 0x04D, 0x047, 0x048, 0x049, 0x052};
constexpr uint8_t kKeypadCells[10][2] = {{5, 19}, {4, 18}, {4, 19}, {4, 20}, {3, 18},
                                         {3, 19}, {3, 20}, {2, 18}, {2, 19}, {2, 20}};

constexpr KeyRow kSingleKeys[] = {
    {0x08, 0x00E, 1, 14}, {0x09, 0x00F, 2, 1},   {0x0D, 0x01C, 3, 14}, {0x13, 0x145, 0, 17}, {0x14, 0x03A, 3, 1},
    {0x20, 0x039, 5, 7},  {0x21, 0x149, 1, 17},  {0x22, 0x151, 2, 17}, {0x23, 0x14F, 2, 16}, {0x24, 0x147, 1, 16},
    {0x25, 0x14B, 5, 15}, {0x26, 0x148, 4, 16},  {0x27, 0x14D, 5, 17}, {0x28, 0x150, 5, 16}, {0x2C, 0x137, 0, 15},
    {0x2D, 0x152, 1, 15}, {0x2E, 0x153, 2, 15},  {0x5B, 0x15B, 5, 2},  {0x6A, 0x037, 1, 20}, {0x6B, 0x04E, 2, 21},
    {0x6D, 0x04A, 1, 21}, {0x6E, 0x053, 5, 20},  {0x6F, 0x135, 1, 19}, {0x7A, 0x057, 0, 13}, {0x7B, 0x058, 0, 14},
    {0x90, 0x045, 1, 18}, {0x91, 0x046, 0, 16},  {0xA0, 0x02A, 4, 1},  {0xA1, 0x036, 4, 14}, {0xA2, 0x01D, 5, 1},
    {0xA3, 0x11D, 5, 14}, {0xA4, 0x038, 5, 3},   {0xA5, 0x138, 5, 11}, {0xBA, 0x029, 1, 1},  {0xBC, 0x033, 4, 11},
    {0xBE, 0x034, 4, 10}, {0xBF, 0x00C, 1, 12},  {0xC0, 0x00D, 1, 13}, {0xDB, 0x01A, 2, 12}, {0xDC, 0x01B, 2, 13},
    {0xDD, 0x02B, 2, 14}, {0xDE, 0x027, 3, 11},  {0xDF, 0x028, 3, 12},
};

// Swaps red and blue and drops alpha: 0xFF112233 becomes 0x00332211. A second pass swaps them
// back, so the same function converts in both directions.
uint32_t ToChroma(uint32_t colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
}  // namespace

// Runs of keys with regular codes are computed, letters and keypad codes come from tables by
// index, and the rest from a linear scan. No code lies in two of these groups, so the order of the
// tests does not matter.
PeripheralKey LookupPeripheralKey(uint32_t vk) {
  if (vk == 0x30) return {0x00B, 1, 11, true};
  // For 0x35 the offset is 4: scan code 0x006, row 1, column 6. Code 0x30 is taken out above
  // because its key follows that of 0x39 instead of preceding 0x31.
  if (vk >= 0x31 && vk <= 0x39) return {static_cast<uint16_t>(0x002 + vk - 0x31), 1, static_cast<uint8_t>(2 + vk - 0x31), true};
  if (vk >= 0x41 && vk <= 0x5A) {
    uint32_t i = vk - 0x41;
    return {kLetterKeys[i], kLetterCells[i][0], kLetterCells[i][1], true};
  }
  if (vk >= 0x60 && vk <= 0x69) {
    uint32_t i = vk - 0x60;
    return {kKeypadKeys[i], kKeypadCells[i][0], kKeypadCells[i][1], true};
  }
  // The run stops at 0x79, scan code 0x044: the next two codes have scan codes 0x057 and 0x058,
  // which do not follow on, so they are listed singly.
  if (vk >= 0x70 && vk <= 0x79)
    return {static_cast<uint16_t>(0x03B + vk - 0x70), 0, static_cast<uint8_t>(3 + vk - 0x70), true};
  for (const KeyRow& key : kSingleKeys)
    if (key.virtualKey == vk) return {key.logitechKey, key.row, key.column, true};
  // Escape's own code, 0x1B, ends up here too with listed false, so a caller that must light
  // Escape has to test for the code first.
  return kEscape;
}

// ---- Logitech ----

PeripheralImplLogitech::~PeripheralImplLogitech() {
  if (initialised_) LogiLedShutdown();
}

bool PeripheralImplLogitech::Init() {
  if (!LogiLedInit()) {
    Log(LOG_INFO, "Couldn't initialize Logitech LED SDK");
    return false;
  }
  initialised_ = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Later lighting calls go to per-key devices alone; the next call blackens them so that drawing
  // starts from a known state.
  LogiLedSetTargetDevice(LogiLed::LOGI_DEVICETYPE_PERKEY_RGB);
  LogiLedSetLighting(0, 0, 0);
  return true;
}

void PeripheralImplLogitech::SetKey(uint32_t virtualKey, uint32_t colour) {
  // The SDK takes percentages, so 255 becomes 100 and 128 becomes 50; the division truncates, so 1
  // and 2 become 0.
  int red = static_cast<int>(((colour >> 16) & 0xFF) * 100 / 255);
  int green = static_cast<int>(((colour >> 8) & 0xFF) * 100 / 255);
  int blue = static_cast<int>((colour & 0xFF) * 100 / 255);
  LogiLedSetLightingForKeyWithScanCode(static_cast<int>(LogiLed::MapVirtualKeyToScanCode(virtualKey)), red, green,
                                       blue);
  // Keys lit directly are remembered so that Apply can hold them out of the bitmap. A repeated key
  // takes another slot, and beyond kMaxKeys a key is still lit but not recorded.
  if (keyCount_ < kMaxKeys) keys_[keyCount_++] = LookupPeripheralKey(virtualKey).logitechKey;
}

void PeripheralImplLogitech::SetGridCell(uint32_t row, uint32_t column, uint8_t red, uint8_t green, uint8_t blue) {
  if (row >= kRows || column >= kColumns) return;
  // Row 2, column 3 starts at byte (2 * 21 + 3) * 4 = 180.
  uint8_t* cell = bitmap_ + (row * kColumns + column) * 4;
  cell[0] = blue;
  cell[1] = green;
  cell[2] = red;
  cell[3] = 0xFF;
}

void PeripheralImplLogitech::SetAll(uint32_t colour) {
  for (uint32_t i = 0; i < kRows * kColumns; ++i) {
    uint8_t* cell = bitmap_ + i * 4;
    cell[0] = static_cast<uint8_t>(colour);
    cell[1] = static_cast<uint8_t>(colour >> 8);
    cell[2] = static_cast<uint8_t>(colour >> 16);
    // The caller's alpha is kept here, whereas SetGridCell forces 0xFF. Nothing is sent until
    // Apply.
    cell[3] = static_cast<uint8_t>(colour >> 24);
  }
}

void PeripheralImplLogitech::Clear() {
  keyCount_ = 0;
  std::memset(bitmap_, 0, sizeof bitmap_);
}

void PeripheralImplLogitech::Apply() {
  // The exclusions must reach the SDK before the bitmap, which would otherwise paint over the keys
  // SetKey lit.
  LogiLedExcludeKeysFromBitmap(keys_, keyCount_);
  LogiLedSetLightingFromBitmap(bitmap_);
}

// ---- Razer ----

struct PeripheralImplRazer::EntryPoints {
  RzChroma::InitFn init = nullptr;
  RzChroma::CreateEffectFn createEffect = nullptr;
  RzChroma::CreateDeviceEffectFn createKeyboardEffect = nullptr;
  RzChroma::CreateDeviceEffectFn createMouseEffect = nullptr;
  RzChroma::CreateDeviceEffectFn createHeadsetEffect = nullptr;
  // The one entry point Init can do without; HasChromaLink tells callers whether it was found.
  RzChroma::CreateDeviceEffectFn createChromaLinkEffect = nullptr;
  RzChroma::CreateDeviceEffectFn createMousepadEffect = nullptr;
  RzChroma::CreateDeviceEffectFn createKeypadEffect = nullptr;
  RzChroma::SetEffectFn setEffect = nullptr;
  RzChroma::DeleteEffectFn deleteEffect = nullptr;
  RzChroma::QueryDeviceFn queryDevice = nullptr;
};

PeripheralImplRazer::~PeripheralImplRazer() {
  if (!module_) return;
  if (initialised_) {
    // UnInit is looked up here because EntryPoints does not hold it, and it must run before the
    // module containing its code is freed.
    if (auto unInit = reinterpret_cast<RzChroma::UnInitFn>(RzChroma::GetEntryPoint(module_, "UnInit"))) unInit();
  }
  RzChroma::FreeModule(module_);
}

bool PeripheralImplRazer::Init() {
  Log(LOG_INFO, "Attempting razer init");
  initialised_ = false;
  if (!module_) module_ = RzChroma::LoadModule("RzChromaSDK.dll");
  if (!module_) {
    Log(LOG_INFO, "Synapse driver not found");
    return false;
  }
  if (entries_ && entries_->init) return false;
  entries_ = std::make_unique<EntryPoints>();
  // The result is cast to the slot's own function type; a name that is not found leaves the slot
  // null, which the checks below rely on.
  auto resolve = [this](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(RzChroma::GetEntryPoint(module_, name));
  };
  EntryPoints& e = *entries_;
  resolve(e.init, "Init");
  resolve(e.createEffect, "CreateEffect");
  resolve(e.createKeyboardEffect, "CreateKeyboardEffect");
  resolve(e.createMouseEffect, "CreateMouseEffect");
  resolve(e.createHeadsetEffect, "CreateHeadsetEffect");
  resolve(e.createChromaLinkEffect, "CreateChromaLinkEffect");
  resolve(e.createMousepadEffect, "CreateMousepadEffect");
  resolve(e.createKeypadEffect, "CreateKeypadEffect");
  resolve(e.setEffect, "SetEffect");
  resolve(e.deleteEffect, "DeleteEffect");
  resolve(e.queryDevice, "QueryDevice");
  if (e.init && e.createEffect && e.createKeyboardEffect && e.createMouseEffect && e.createHeadsetEffect &&
      e.createMousepadEffect && e.createKeypadEffect && e.setEffect && e.deleteEffect && e.queryDevice) {
    if (e.init() != RzChroma::RZRESULT_SUCCESS) return false;
    Log(LOG_INFO, "Razer initialized");
    initialised_ = true;
    return true;
  }
  Log(LOG_INFO, "Razer initialized failed, %ld", -1L);
  const std::pair<bool, const char*> missing[] = {
      {!e.createEffect, "no CreateEffect"},
      {!e.createKeyboardEffect, "no CreateKeyboardEffect"},
      {!e.createMouseEffect, "no CreateMouseEffect"},
      {!e.createHeadsetEffect, "no CreateHeadsetEffect"},
      {!e.createMousepadEffect, "no CreateMousepadEffect"},
      {!e.createKeypadEffect, "no CreateKeypadEffect"},
      {!e.createChromaLinkEffect, "no CreateChromaLinkEffect"},
      {!e.setEffect, "no SetEffect"},
      {!e.deleteEffect, "no DeleteEffect"},
      {!e.queryDevice, "no QueryDevice"},
  };
  for (const auto& [absent, line] : missing)
    if (absent) Log(LOG_INFO, "%s", line);
  return false;
}

void PeripheralImplRazer::SetKey(uint32_t virtualKey, uint32_t colour) {
  // The lookup reports Escape as unlisted, so it gets its cell here.
  if (virtualKey == 0x1B) {
    grid_[kEscape.razerRow][kEscape.razerColumn] = ToChroma(colour);
    return;
  }
  // The lowest and highest codes in the table are 8 and 223 (0xDF).
  if (virtualKey < 8 || virtualKey > 223) return;
  PeripheralKey key = LookupPeripheralKey(virtualKey);
  if (key.listed) grid_[key.razerRow][key.razerColumn] = ToChroma(colour);
}

void PeripheralImplRazer::SetGridCell(uint32_t row, uint32_t column, uint8_t red, uint8_t green, uint8_t blue) {
  if (row >= kRows || column >= kColumns) return;
  grid_[row][column] = static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(green) << 8 | red;
}

uint32_t PeripheralImplRazer::GetChromaCell(uint32_t row, uint32_t column) const {
  return row < kRows && column < kColumns ? grid_[row][column] : 0;
}

uint32_t PeripheralImplRazer::GetGridCell(uint32_t row, uint32_t column) {
  // Outside the grid the inner call gives 0, so the answer is opaque black, 0xFF000000.
  return 0xFF000000u | ToChroma(GetChromaCell(row, column));
}

void PeripheralImplRazer::SetAll(uint32_t colour) {
  uint32_t chroma = ToChroma(colour);
  for (auto& row : grid_)
    for (uint32_t& cell : row) cell = chroma;
  // Unlike the Logitech version, this sends the grid at once, so no Apply need follow.
  Apply();
}

void PeripheralImplRazer::Clear() { std::memset(grid_, 0, sizeof grid_); }

void PeripheralImplRazer::Apply() {
  // With no effect id to fill in, the SDK shows the grid straight away. It gets a raw pointer, so
  // the 6 by 22 shape of the grid must stay what the custom keyboard effect expects.
  if (entries_ && entries_->createKeyboardEffect)
    entries_->createKeyboardEffect(RzChroma::CHROMA_KEYBOARD_CUSTOM, grid_, nullptr);
}

long PeripheralImplRazer::CreateMouseEffect(int effect, const void* param) {
  return entries_ && entries_->createMouseEffect ? entries_->createMouseEffect(effect, param, nullptr) : -1;
}

long PeripheralImplRazer::CreateMousepadEffect(int effect, const void* param) {
  return entries_ && entries_->createMousepadEffect ? entries_->createMousepadEffect(effect, param, nullptr) : -1;
}

bool PeripheralImplRazer::HasChromaLink() const { return entries_ && entries_->createChromaLinkEffect; }

long PeripheralImplRazer::CreateChromaLinkEffect(int effect, const void* param, void* effectId) {
  if (!HasChromaLink()) return -1;
  // The id comes in as void* but must be null or point to an RZEFFECTID; with an id the effect can
  // be started later through SetEffect.
  return entries_->createChromaLinkEffect(effect, param, static_cast<RzChroma::RZEFFECTID*>(effectId));
}

long PeripheralImplRazer::SetEffect(const void* effectId) {
  if (!entries_ || !entries_->setEffect || !effectId) return -1;
  return entries_->setEffect(*static_cast<const RzChroma::RZEFFECTID*>(effectId));
}

// ---- the hub ----

VyrPeripheralFx* VyrPeripheralFx::Instance() {
  if (VyrPeripheralFx* hub = Singleton<VyrPeripheralFx>::Instance()) return hub;
  return new VyrPeripheralFx();
}

bool VyrPeripheralFx::AddRazer() {
  auto impl = std::make_shared<PeripheralImplRazer>();
  // On failure the only reference goes with this return, and the destructor frees the module if
  // Init had loaded it.
  if (!impl->Init()) return false;
  impls_.push_back(std::move(impl));
  return true;
}

bool VyrPeripheralFx::AddLogitech() {
  auto impl = std::make_shared<PeripheralImplLogitech>();
  if (!impl->Init()) return false;
  impls_.push_back(std::move(impl));
  return true;
}

void VyrPeripheralFx::AddImpl(std::shared_ptr<PeripheralImplInterface> impl) {
  // Null is ignored, which lets the loops below call through their entries unchecked.
  if (impl) impls_.push_back(std::move(impl));
}

std::shared_ptr<PeripheralImplInterface> VyrPeripheralFx::FindImpl(int kind) const {
  for (const auto& impl : impls_)
    if (impl->GetKind() == kind) return impl;
  return nullptr;
}

void VyrPeripheralFx::ClearAll() {
  for (const auto& impl : impls_) impl->Clear();
}

void VyrPeripheralFx::ApplyAll() {
  for (const auto& impl : impls_) impl->Apply();
}

void VyrPeripheralFx::SetAll(uint32_t colour) {
  for (const auto& impl : impls_) impl->SetAll(colour);
}

void VyrPeripheralFx::FillAll(uint32_t colour) {
  // Alpha is dropped because SetGridCell takes none. Going cell by cell respects each
  // implementation's own width, and for Logitech and Razer nothing is sent until Apply.
  auto red = static_cast<uint8_t>(colour >> 16), green = static_cast<uint8_t>(colour >> 8);
  auto blue = static_cast<uint8_t>(colour);
  for (const auto& impl : impls_)
    for (uint32_t row = 0; row < impl->GetRows(); ++row)
      for (uint32_t column = 0; column < impl->GetColumns(); ++column) impl->SetGridCell(row, column, red, green, blue);
}

void VyrPeripheralFx::Update(float dt) {
  for (const auto& impl : impls_) impl->Update(dt);
}

}  // namespace Vyr
