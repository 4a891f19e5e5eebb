#pragma once
// RGB lighting of keyboards and other peripherals: one hub, one implementation per vendor. Colours
// are 0xAARRGGBB; keys are Windows virtual-key codes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/singleton.h"

namespace Vyr {

class PeripheralImplInterface {
 public:
  enum Kind : int { KIND_RAZER = 0, KIND_LOGITECH = 1, KIND_STEELSERIES = 2 };
  static constexpr uint32_t kRows = 6;

  virtual ~PeripheralImplInterface() = default;
  virtual bool Init() = 0;
  // Periodic work (SteelSeries only).
  virtual void Update(float dt) {}
  virtual void SetKey(uint32_t virtualKey, uint32_t colour) = 0;
  // Cells outside the grid are ignored.
  virtual void SetGridCell(uint32_t row, uint32_t column, uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual uint32_t GetGridCell(uint32_t row, uint32_t column) = 0;
  // The whole device in one colour.
  virtual void SetAll(uint32_t colour) = 0;
  virtual uint32_t GetRows() { return kRows; }
  virtual uint32_t GetColumns() = 0;
  virtual void Clear() = 0;
  virtual void Apply() = 0;
  virtual int GetKind() = 0;
};

// The key table: virtual-key code -> Logitech key name (scan code, 0x100 for extended keys) and
// Razer grid cell. Codes not listed map to Escape (0x01, cell (0, 1)); `listed` tells them apart.
struct PeripheralKey {
  uint16_t logitechKey;
  uint8_t razerRow;
  uint8_t razerColumn;
  bool listed;
};
PeripheralKey LookupPeripheralKey(uint32_t virtualKey);

class PeripheralImplLogitech : public PeripheralImplInterface {
 public:
  static constexpr uint32_t kColumns = 21;
  static constexpr int kMaxKeys = 100;
  ~PeripheralImplLogitech() override;
  bool Init() override;
  void SetKey(uint32_t virtualKey, uint32_t colour) override;
  void SetGridCell(uint32_t row, uint32_t column, uint8_t red, uint8_t green, uint8_t blue) override;
  // No read-back: always 0.
  uint32_t GetGridCell(uint32_t row, uint32_t column) override { return 0; }
  void SetAll(uint32_t colour) override;
  uint32_t GetColumns() override { return kColumns; }
  void Clear() override;
  void Apply() override;
  int GetKind() override { return KIND_LOGITECH; }

  int GetRecordedKeyCount() const { return keyCount_; }
  const int32_t* GetRecordedKeys() const { return keys_; }
  // The bitmap in the SDK's layout: row-major cells of blue, green, red, alpha bytes.
  const uint8_t* GetBitmap() const { return bitmap_; }

 private:
  int32_t keys_[kMaxKeys] = {};
  int keyCount_ = 0;
  uint8_t bitmap_[kColumns * kRows * 4] = {};
  bool initialised_ = false;
};

class PeripheralImplRazer : public PeripheralImplInterface {
 public:
  static constexpr uint32_t kColumns = 22;
  ~PeripheralImplRazer() override;
  bool Init() override;
  void SetKey(uint32_t virtualKey, uint32_t colour) override;
  void SetGridCell(uint32_t row, uint32_t column, uint8_t red, uint8_t green, uint8_t blue) override;
  // The cell as 0xFFRRGGBB.
  uint32_t GetGridCell(uint32_t row, uint32_t column) override;
  void SetAll(uint32_t colour) override;
  uint32_t GetColumns() override { return kColumns; }
  void Clear() override;
  void Apply() override;
  int GetKind() override { return KIND_RAZER; }

  // A cell in the SDK's order, 0x00BBGGRR.
  uint32_t GetChromaCell(uint32_t row, uint32_t column) const;
  bool IsInitialised() const { return initialised_; }
  // The SDK's effect entry points for the game's effects; null when absent. Each returns the SDK's
  // result code, or -1 when the entry point is missing.
  long CreateMouseEffect(int effect, const void* param);
  long CreateMousepadEffect(int effect, const void* param);
  bool HasChromaLink() const;
  long CreateChromaLinkEffect(int effect, const void* param, void* effectId);
  long SetEffect(const void* effectId);

 private:
  struct EntryPoints;
  void* module_ = nullptr;
  bool initialised_ = false;
  std::unique_ptr<EntryPoints> entries_;
  uint32_t grid_[kRows][kColumns] = {};
};

// The hub: implementations in the order they were added.
class VyrPeripheralFx : public Singleton<VyrPeripheralFx> {
 public:
  // The hub, created on first use.
  static VyrPeripheralFx* Instance();

  // Make the vendor's implementation and keep it only when its Init succeeds.
  bool AddRazer();
  bool AddLogitech();
  // Appends an implementation that the caller has made and initialised (SteelSeries).
  void AddImpl(std::shared_ptr<PeripheralImplInterface> impl);
  // The first implementation of that kind, or empty.
  std::shared_ptr<PeripheralImplInterface> FindImpl(int kind) const;
  const std::vector<std::shared_ptr<PeripheralImplInterface>>& GetImpls() const { return impls_; }
  bool HasImpls() const { return !impls_.empty(); }

  void ClearAll();
  void ApplyAll();
  // SetAll (colour) on every implementation.
  void SetAll(uint32_t colour);
  // Every implementation's grid cells in one colour.
  void FillAll(uint32_t colour);
  // The per-frame work of every implementation, once per frame from the application.
  void Update(float dt);
  // Drops every implementation.
  void RemoveAll() { impls_.clear(); }

 private:
  std::vector<std::shared_ptr<PeripheralImplInterface>> impls_;
};

}  // namespace Vyr
