/*
 * Stores a text behind an expiry in whole seconds and gives it back only while the clock has not
 * reached that moment. Both functions go through the save manager's profile files and must agree
 * on the order of the fields: expiry first, then the string.
 */
#include "launcher/core/timed_file.h"

#include "engine/storage/byte_order.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/save_manager2.h"
#include "launcher/core/date_time.h"

namespace OrvUtils {

namespace {
constexpr int64_t kTicksPerSecond = 10000000;
}

bool WriteTimedFile(const std::string& text, const std::string& fileName, int64_t seconds) {
  // The division drops the fraction: at 100.9 s with 10 seconds to live, the expiry is 110,
  // reached after 9.1 s.
  int64_t expiry = OrvClock::NowTicks() / kTicksPerSecond + seconds;
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  manager->BeginSave();
  Vyr::StrongRef<Vyr::VectorFile> buffer(new Vyr::VectorFile());
  uint64_t stored = static_cast<uint64_t>(expiry);
  buffer->WriteU64Array(&stored, 1);
  buffer->WriteString(text);
  const std::vector<uint8_t>& bytes = buffer->Bytes();
  manager->SaveProfileFile(fileName, bytes.data(), static_cast<uint32_t>(bytes.size()));
  manager->EndSave();
  return true;
}

std::optional<std::string> ReadTimedFile(const std::string& fileName) {
  Vyr::VectorFile* file = Vyr::SaveManager2::Get()->LoadProfileFile(fileName);
  if (!file) return std::nullopt;
  // Missing bytes of a short file count as zero, which makes it expired.
  uint8_t raw[8] = {};
  file->Read(raw, 8);
  int64_t expiry = static_cast<int64_t>(Vyr::LoadLE<uint64_t>(raw));
  bool expired;
  // Expiries too large or too small for ticks are settled first, because the multiplication below
  // would overflow.
  if (expiry > INT64_MAX / kTicksPerSecond)
    expired = false;
  else if (expiry < INT64_MIN / kTicksPerSecond)
    expired = true;
  else
    expired = OrvClock::NowTicks() >= expiry * kTicksPerSecond;
  std::optional<std::string> result;
  if (!expired) {
    std::string text;
    file->ReadString(text);
    result = std::move(text);
  }
  // The raw pointer is released by hand, whether the text expired or not.
  file->Release();
  return result;
}

}  // namespace OrvUtils
