#include "kit/backend/backend.h"

namespace ui {
namespace {
std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

Backend* Backend::Get() { return Slot().get(); }

void Backend::Install(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

}  // namespace ui
