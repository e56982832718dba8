// One seam between subsystems: a named function slot with a harmless default. The subsystem
// that asks declares the slot and its default; the subsystem that answers fills it in its
// init(). A later fill replaces an earlier one; filling with an empty function gives the
// default back. Calling an empty slot runs the default (or yields the result type's default),
// so the logic goes on whichever subsystems are built.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qm {

template <class Sig>
class Slot;

template <class R, class... A>
class Slot<R(A...)> final {
 public:
  using Fn = std::function<R(A...)>;

  // fallback must stay harmless: it may use the layers below (host, ui, net) but never call
  // what the slot's filler provides.
  explicit Slot(const char* name, Fn fallback = {}) : name_(name), fallback_(std::move(fallback)) {}
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  Slot& operator=(Fn f) {
    fn_ = f ? std::make_shared<const Fn>(std::move(f)) : nullptr;
    return *this;
  }
  const char* name() const { return name_; }
  bool filled() const { return fn_ != nullptr; }
  explicit operator bool() const { return filled(); }

  R operator()(A... args) const {
    if (fn_) {
      // Held for the call, so that a filler replacing its own slot while it runs stays alive.
      std::shared_ptr<const Fn> keep = fn_;
      return (*keep)(std::forward<A>(args)...);
    }
    if (fallback_) return fallback_(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  const char* name_;
  Fn fallback_;
  std::shared_ptr<const Fn> fn_;
};

}  // namespace qm
