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

template <class F>
bool BindSymbol(void* library, const char* name, F* slot) {
  *slot = reinterpret_cast<F>(dlsym(library, name));
  return *slot != nullptr;
}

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
