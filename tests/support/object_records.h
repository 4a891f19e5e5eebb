#pragma once
// The round trips through bytes that tests of stored objects share: an object's own record as its
// Serialize writes and reads it, and an object tree through the hierarchy serializer.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/stream_serializator.h"

namespace VyrTest {

// The record an object (or any record with Serialize) writes of itself; a refused write fails the test.
template <class T>
std::vector<uint8_t> WriteObjectRecord(T& object) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator out(file.Get(), false);
  EXPECT_TRUE(object.Serialize(&out));
  return file->Bytes();
}

// Reads the record into the object; false when the object refuses it. With `left`, the bytes the
// object did not read.
template <class T>
bool ReadObjectRecord(T& object, const std::vector<uint8_t>& bytes, int64_t* left = nullptr) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  Vyr::StreamSerializator in(file.Get(), true);
  const bool read = object.Serialize(&in);
  if (left) *left = in.BytesLeft();
  return read;
}

// The bytes of the tree as the hierarchy serializer writes it; a refused write fails the test.
inline std::vector<uint8_t> SaveObjectTree(Vyr::Object* root) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(root));
  return file->Bytes();
}

}  // namespace VyrTest
