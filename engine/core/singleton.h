#pragma once
// Instance lists, singletons and the weak observer list.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/core/class_registry.h"

namespace Vyr {

// The T part of an instance whose base part is `self`, computed without a downcast so it is valid
// while T is still being constructed or destroyed.
template <class T, class Base>
T* OwnerOf(Base* self) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(self) - BaseOffset<T, Base>());
}

// Keeps every live instance of T in one ordered set.
template <class T>
class AutoInstanceList {
 public:
  // Never destroyed, so instances that die during exit can still leave the set.
  static std::set<T*>& Instances() {
    static std::set<T*>* instances = new std::set<T*>();
    return *instances;
  }

 protected:
  AutoInstanceList() { Instances().insert(OwnerOf<T, AutoInstanceList<T>>(this)); }
  ~AutoInstanceList() { Instances().erase(OwnerOf<T, AutoInstanceList<T>>(this)); }
};

class SingletonBase : public AutoInstanceList<SingletonBase> {
 public:
  virtual ~SingletonBase() = default;
  virtual void DestroyInstance() = 0;
};

// A singleton that owns its instance; instances are destroyed at exit in reverse order of creation.
template <class T>
class Singleton : public SingletonBase {
 public:
  static T* Instance() { return InstancePointer(); }
  void DestroyInstance() override { DestroyCurrent(); }
  static void DestroyCurrent() {
    if (T* instance = InstancePointer()) {
      InstancePointer() = nullptr;
      delete instance;
    }
  }

 protected:
  Singleton() {
    if (!InstancePointer()) InstancePointer() = OwnerOf<T, Singleton<T>>(this);
    std::atexit(&Singleton<T>::DestroyCurrent);
  }
  ~Singleton() override {
    if (InstancePointer() == OwnerOf<T, Singleton<T>>(this)) InstancePointer() = nullptr;
  }

 private:
  static T*& InstancePointer() {
    static T* instance = nullptr;
    return instance;
  }
};

// Tracks the current instance of T; its owner decides its lifetime.
template <class T>
class SingletonEx {
 public:
  static T* Instance() { return Current(); }
  virtual ~SingletonEx() {
    if (Current() == OwnerOf<T, SingletonEx<T>>(this)) Current() = nullptr;
  }

 protected:
  SingletonEx() { Current() = OwnerOf<T, SingletonEx<T>>(this); }

 private:
  static T*& Current() {
    static T* current = nullptr;
    return current;
  }
};

// Weak list of observers that receive events through ProcessEvent.
class Observable {
 public:
  virtual ~Observable() = default;
  virtual void AddObserver(Object* observer);
  virtual void RemoveObserver(Object* observer);
  // Prunes dead observers, then notifies a copy of the list; a 0 answer stops with result 0.
  virtual int NotifyObservers(VyrEvent* event);
  size_t ObserverCount() const { return observers_.size(); }

 private:
  WeakRefVector observers_;
};

}  // namespace Vyr
