#pragma once
// Sharing on social networks: a chooser that reports the network picked to the windows that asked
// (they share what they show), and a window that opens the store's share page of a network.
#include <cstdint>
#include <set>
#include <string>

#include "engine/gui/frame.h"

namespace Vyr {
class GUIButton;
}

// The choice of a share dialog as its listeners receive it: a Vyr::Event of this kind whose param
// is the choice (1 Facebook, 2 Twitter) and whose sender is the dialog.
extern const char OrvShareDialogEvent;

// The store's share page of each network; none is built in and an empty one hides its button.
struct OrvStoreShareSettings {
  std::string facebookPage;
  std::string twitterPage;
  std::string redditPage;
};
OrvStoreShareSettings& GetOrvStoreShareSettings();

class OrvShareDialog : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvShareDialog)
 public:
  static constexpr const char* kName = "share_dialog";
  static constexpr const char* kFrameFile = "frames\\share_dialog.proto_frm";
  enum Choice : int32_t { CHOICE_NONE = 0, CHOICE_FACEBOOK = 1, CHOICE_TWITTER = 2, ID_CLOSE = 100 };

  explicit OrvShareDialog(std::string ignoredName = kName);
  ~OrvShareDialog() override;

  // A dialog showing the text id, with the listener; the caller inserts it into its windows.
  static OrvShareDialog* Create(const std::string& textId, Vyr::Object* listener);
  void AddListener(Vyr::Object* listener);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetShareButton(int32_t choice) const;
  Vyr::GUIButton* GetCloseButton() const;
  size_t GetListenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    uint64_t order;
    Vyr::WeakRef object;
    bool operator<(const Listener& other) const { return order < other.order; }
  };
  void Choose(int32_t choice);

  std::set<Listener> listeners_;
  uint64_t nextOrder_ = 0;
  Vyr::WeakRef shareButtons_[3];
  Vyr::WeakRef closeButton_;
};

class OrvWindowShare : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowShare)
 public:
  static constexpr const char* kFrameFile = "frames\\window_share.proto_frm";
  enum EventId : int32_t { ID_EXIT = 101, ID_FACEBOOK = 102, ID_TWITTER = 103, ID_REDDIT = 104 };

  explicit OrvWindowShare(std::string name = "unnamed");

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  bool Import(int type, const std::string& path) override;

  // The store's share page of a share event id, empty when none is configured.
  static const std::string& PageOf(int32_t id);

 private:
  void SetupButtons();
};
