#pragma once
// A new engine root with a capturing output for as long as it lives, the same set-up FreshRootTest makes,
// for fixtures that derive from another test class.
#include "tests/support/fresh_root.h"

namespace VyrTest {

class FreshRootScope {
 public:
  FreshRootScope() : savedHooks_(Vyr::GetPlatformHooks()) {
    Vyr::GetPlatformHooks() = Vyr::PlatformHooks{};
    Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    root = Vyr::Root::Get();
    root->SetEchoToStdErr(false);
    log = new CapturingLogOutput;
    root->InsertObject(log);
  }
  ~FreshRootScope() {
    Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    Vyr::Root::SetLocalTimeSource(nullptr);
    Vyr::GetPlatformHooks() = savedHooks_;
    Vyr::Root::Get()->SetEchoToStdErr(false);
  }
  FreshRootScope(const FreshRootScope&) = delete;
  FreshRootScope& operator=(const FreshRootScope&) = delete;

  Vyr::Root* root = nullptr;
  CapturingLogOutput* log = nullptr;

 private:
  Vyr::PlatformHooks savedHooks_;
};

}  // namespace VyrTest
