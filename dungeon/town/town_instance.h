#pragma once
// The one billboard of a class that the town reaches (a house, the cathedral): the most recently
// linked one. It is claimed when the town file is linked rather than when the object is made, so
// that reading a file builds nothing that reaches outside the object; destroying that billboard
// clears it.
template <class T>
class EmwTownInstance {
 public:
  static T* Instance() { return Current(); }

 protected:
  EmwTownInstance() = default;
  ~EmwTownInstance() {
    if (self_ && Current() == self_) Current() = nullptr;
  }
  void ClaimInstance(T* self) {
    self_ = self;
    Current() = self;
  }

 private:
  static T*& Current() {
    static T* current = nullptr;
    return current;
  }
  T* self_ = nullptr;
};
