/*
 * Keeps the whole lobby in public fields: the overridden setters write them, the getters read them
 * back, and Send appends to a list with no network behind it. A test may change the same fields
 * directly, while SetMembers builds the member objects from ids and the lobby's current id and
 * local.
 */
#pragma once
// A lobby that is only data: tests set its state, owner, members and metadata and read what it was asked to send.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/online/multiplayer.h"

namespace VyrTest {

// A member of a recording lobby.
class RecordedMember : public Vyr::MultiplayerLobbyMember {
 public:
  RecordedMember(const Vyr::VariantId& lobby, const Vyr::VariantId& member, bool local)
      : MultiplayerLobbyMember(lobby, member), local_(local) {}
  bool IsLocal() const override { return local_; }

 private:
  bool local_;
};

class RecordingLobby : public Vyr::MultiplayerLobby {
 public:
  Vyr::VariantId GetId() const override { return id; }
  void SetOwner(const Vyr::VariantId& member) override { owner = member; }
  Vyr::VariantId GetOwner() const override { return owner; }
  // Both fields start as NoPeerId, so a test that depends on ownership sets local and owner first.
  bool IsOwner() const override { return owner == local; }
  bool SetMetadata(const std::string& key, const std::string& value) override {
    metadata[key] = value;
    return true;
  }
  std::string GetMetadata(const std::string& key) const override {
    // A missing key reads as an empty string, just like a key stored empty, and the lookup adds no
    // entry.
    auto it = metadata.find(key);
    return it == metadata.end() ? std::string() : it->second;
  }
  void SetJoinable(bool flag) override { joinable = flag; }
  void SetAccess(int32_t value) override { access = value; }
  // Only recorded: with the default limit of 3, SetMembers still takes five ids.
  void SetMemberLimit(int32_t limit) override { memberLimit = limit; }
  int32_t GetMemberLimit() const override { return memberLimit; }
  bool Send(const void* bytes, size_t count) override {
    const auto* begin = static_cast<const uint8_t*>(bytes);
    // Copies the bytes, so the caller may reuse its buffer; each call adds one entry, even for a
    // count of 0.
    sent.emplace_back(begin, begin + count);
    return true;
  }
  std::vector<std::shared_ptr<Vyr::MultiplayerLobbyMember>> GetMembers() const override { return members; }
  State GetState() const override { return state; }
  bool IsRefusedForNow() const override { return refusedForNow; }

  State state = JOINED;
  bool refusedForNow = false;
  Vyr::VariantId id{uint64_t{1}};
  Vyr::VariantId owner = Vyr::NoPeerId();
  Vyr::VariantId local = Vyr::NoPeerId();
  std::map<std::string, std::string> metadata;
  bool joinable = true;
  int32_t access = Vyr::LOBBY_ACCESS_PUBLIC;
  int32_t memberLimit = 3;
  std::vector<std::shared_ptr<Vyr::MultiplayerLobbyMember>> members;
  std::vector<std::vector<uint8_t>> sent;

  // The members are these players, the local one among them marked.
  void SetMembers(const std::vector<Vyr::VariantId>& ids) {
    members.clear();
    // The local mark is fixed here, so set local and id before the call; changing them later
    // leaves these members as they were.
    for (const Vyr::VariantId& member : ids) members.push_back(std::make_shared<RecordedMember>(id, member, member == local));
  }
};

}  // namespace VyrTest
