// Closures and weak callbacks: a closure bound to an object that supports weak
// callbacks is dropped, never run, once that object is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace nbase {

using StdClosure = std::function<void()>;

// The flag an object shares with its weak callbacks; it expires with the object.
using WeakFlag = std::weak_ptr<bool>;

// Wraps |callback| so that it runs only while |flag| has not expired. A callback
// with a return value gives a value-initialised result when dropped.
template <typename F>
class WeakCallback {
 public:
  WeakCallback(WeakFlag flag, F callback)
      : flag_(std::move(flag)), callback_(std::move(callback)) {}

  template <typename... Args>
  auto operator()(Args&&... args) const {
    using R = std::invoke_result_t<const F&, Args&&...>;
    if (flag_.expired()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return std::invoke(callback_, std::forward<Args>(args)...);
  }

  bool Expired() const { return flag_.expired(); }

 private:
  WeakFlag flag_;
  F callback_;
};

// Base of objects whose bound closures must not outlive them. Destroy such an
// object on the thread that runs its weak callbacks, or make sure none is running:
// the flag stops callbacks that have not started yet, it cannot stop one midway.
class SupportWeakCallback {
 public:
  SupportWeakCallback() = default;
  SupportWeakCallback(const SupportWeakCallback&) : SupportWeakCallback() {}
  SupportWeakCallback& operator=(const SupportWeakCallback&) { return *this; }
  virtual ~SupportWeakCallback() = default;

  WeakFlag GetWeakFlag() const { return flag_; }

  template <typename F>
  auto ToWeakCallback(F&& callback) const {
    return WeakCallback<std::decay_t<F>>(flag_, std::forward<F>(callback));
  }

  // Drops every weak callback made so far; later ones are bound to a new flag.
  void CancelWeakCallbacks() { flag_ = std::make_shared<bool>(true); }

 private:
  std::shared_ptr<bool> flag_ = std::make_shared<bool>(true);
};

// A member function bound weakly to |object| with leading arguments |bound|;
// the call's own arguments follow them.
template <typename T, typename M, typename... Bound>
auto Bind(M T::*method, T* object, Bound&&... bound) {
  static_assert(std::is_base_of_v<SupportWeakCallback, T>);
  return object->ToWeakCallback(
      [object, method, ... b = std::forward<Bound>(bound)](auto&&... args) {
        return (object->*method)(b..., std::forward<decltype(args)>(args)...);
      });
}

}  // namespace nbase
