// A system library opened when the program first needs it instead of by the
// dynamic loader at exec: its functions are bound by name into a table, once
// per process, from whichever thread asks first.
#pragma once

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace nbase {

// Opens |name| for the rest of the process (its symbols kept to itself);
// nullptr, with the reason logged, when it cannot be opened.
void* OpenSharedLibrary(const char* name);

// Opens |library| (OpenSharedLibrary) and binds its functions by name into
// slots: binder("name", &slot)("other", &other)...; then Bound().
class SymbolBinder {
 public:
  explicit SymbolBinder(const char* library)
      : name_(library), library_(OpenSharedLibrary(library)) {}
  template <class F>
  SymbolBinder& operator()(const char* symbol, F* slot) {
    if (!library_) return *this;
    *slot = reinterpret_cast<F>(dlsym(library_, symbol));
    if (!*slot) missing_ = true;
    return *this;
  }
  // Whether the library opened and had every function asked for; a missing
  // one is logged.
  bool Bound() const;

 private:
  const char* name_;
  void* library_;
  bool missing_ = false;
};

// The table |open| makes (nullptr when the library cannot be had), made on the
// first Get and kept.
template <class Api>
class OnceLoaded {
 public:
  const Api* Get(const Api* (*open)()) {
    if (const Api* api = loaded_.load(std::memory_order_acquire)) return api;
    std::call_once(once_, [this, open] { loaded_.store(open(), std::memory_order_release); });
    return loaded_.load(std::memory_order_acquire);
  }
  // Nothing is loaded by asking.
  const Api* IfLoaded() const { return loaded_.load(std::memory_order_acquire); }

 private:
  std::atomic<const Api*> loaded_{nullptr};
  std::once_flag once_;
};

}  // namespace nbase
