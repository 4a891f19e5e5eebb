#pragma once
// The chooser of a social network to share on: it reports the network picked to the windows that
// asked, which share what they show.
#include <cstdint>
#include <set>
#include <string>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}  // namespace Vyr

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
