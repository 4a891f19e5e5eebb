#pragma once
// Hand-made object-tree files: one record with the fields a test writes, for versions and layouts
// the current writers no longer produce.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"

namespace ContentTest {

class FieldWriter {
 public:
  explicit FieldWriter(Vyr::File& file) : file_(file) {}
  FieldWriter& Byte(uint8_t v) {
    file_.Write(&v, 1);
    return *this;
  }
  FieldWriter& U16(uint16_t v) {
    file_.WriteU16Array(&v, 1);
    return *this;
  }
  FieldWriter& U32(uint32_t v) {
    file_.WriteU32Array(&v, 1);
    return *this;
  }
  FieldWriter& Float(float v) {
    uint32_t w;
    std::memcpy(&w, &v, 4);
    return U32(w);
  }
  FieldWriter& Text(const std::string& v) {
    file_.WriteString(v);
    return *this;
  }

 private:
  Vyr::File& file_;
};

// A tree of one record of class `className` named `name`, without children.
inline std::vector<uint8_t> OneRecordTree(const std::string& className, const std::string& name,
                                          const std::function<void(FieldWriter&)>& fields) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  FieldWriter w(*file);
  w.Byte('v').Byte('Y').Byte('r').Byte(1).Text(className).U32(0).Text(name);
  int start = file->Seek(0, Vyr::File::SEEK_FROM_CURRENT);
  w.U32(0);
  fields(w);
  int end = file->Seek(0, Vyr::File::SEEK_FROM_CURRENT);
  file->Seek(start, Vyr::File::SEEK_FROM_START);
  w.U32(static_cast<uint32_t>(end - start));
  file->Seek(end, Vyr::File::SEEK_FROM_START);
  w.U32(0);
  return file->Bytes();
}

}  // namespace ContentTest
