#include "kit/base/shared_library.h"

#include "kit/base/log.h"

namespace nbase {

void* OpenSharedLibrary(const char* name) {
  void* library = dlopen(name, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (!library) ZLOG_ERR("{0} cannot be loaded: {1}") << name << dlerror();
  return library;
}

bool SymbolBinder::Bound() const {
  if (!library_) return false;
  if (missing_) ZLOG_ERR("{0} lacks a function the program calls") << name_;
  return !missing_;
}

}  // namespace nbase
