#pragma once
// Intrusive reference counting for shared objects (display filters and the like).
// The count is a plain int: an object and every reference to it are used by one
// thread at a time.
#include <utility>

// Base of every object held through OoRef. The last holder deletes the object
// through the virtual destructor.
class OoReferencee {
 public:
  OoReferencee() = default;
  // A copy is a new object: nobody holds it yet.
  OoReferencee(const OoReferencee&) : count_(0) {}
  OoReferencee& operator=(const OoReferencee&) { return *this; }
  virtual ~OoReferencee() = default;

  int GetRefCount() const { return count_; }
  void AddRef() { ++count_; }
  // Drops one count; deletes the object when none is left. Answers true when it
  // was deleted.
  bool ReleaseRef() {
    if (--count_ > 0) return false;
    delete this;
    return true;
  }

 private:
  int count_ = 0;
};

// A counted pointer to T (T derived from OoReferencee), or null.
template <class T>
class OoRef {
 public:
  OoRef() = default;
  OoRef(T* object) : object_(object) { Hold(); }
  OoRef(const OoRef& other) : object_(other.object_) { Hold(); }
  OoRef(OoRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  OoRef(const OoRef<U>& other) : object_(other.Get()) {
    Hold();
  }
  ~OoRef() { Release(); }

  OoRef& operator=(const OoRef& other) {
    if (object_ != other.object_) {
      // Take the new count first so that an object reached only through the
      // old one survives the release.
      T* incoming = other.object_;
      if (incoming) incoming->AddRef();
      Release();
      object_ = incoming;
    }
    return *this;
  }
  OoRef& operator=(OoRef&& other) noexcept {
    if (this != &other) {
      Release();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  OoRef& operator=(T* object) { return *this = OoRef(object); }

  // Drops this holder's count (deleting the object at 0) and empties the holder.
  void Release() {
    if (T* object = std::exchange(object_, nullptr)) object->ReleaseRef();
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const OoRef& other) const { return object_ == other.object_; }

 private:
  void Hold() {
    if (object_) object_->AddRef();
  }

  T* object_ = nullptr;
};
