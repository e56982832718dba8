// One seam between subsystems: a named function slot with a harmless default. The subsystem
// that asks declares the slot and its default; the subsystem that answers fills it in its
// init(). A later fill replaces an earlier one; filling with an empty function gives the
// default back. Calling an empty slot runs the default (or yields the result type's default),
// so the logic goes on whichever subsystems are built.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qm {

// What every slot has whatever its signature: its name and whether it is filled. A slot carries
// a mark and its own address, so a census of a started logic can find every slot held in a
// module's storage (runtime/slot_census_test.cpp) without a registry.
class SlotBase {
 public:
  SlotBase(const SlotBase&) = delete;
  SlotBase& operator=(const SlotBase&) = delete;
  const char* name() const { return name_; }
  bool filled() const { return filled_; }

  // The slot that begins at p, or null when none does.
  static const SlotBase* at(const void* p) {
    std::uint64_t mark;
    std::memcpy(&mark, p, sizeof mark);
    if (mark != kMark) return nullptr;
    const auto* s = static_cast<const SlotBase*>(p);
    return s->self_ == s ? s : nullptr;
  }

 protected:
  explicit SlotBase(const char* name) : name_(name) {}
  ~SlotBase() = default;
  void set_filled(bool f) { filled_ = f; }

 private:
  static constexpr std::uint64_t kMark = 0x51534c4f54534c4full;
  // Read through the object's bytes by from(), never by name.
  [[maybe_unused]] std::uint64_t mark_ = kMark;
  const SlotBase* self_ = this;
  const char* name_;
  bool filled_ = false;
};

template <class Sig>
class Slot;

template <class R, class... A>
class Slot<R(A...)> final : public SlotBase {
 public:
  using Fn = std::function<R(A...)>;

  // fallback must stay harmless: it may use the layers below (host, ui, net) but never call
  // what the slot's filler provides.
  explicit Slot(const char* name, Fn fallback = {})
      : SlotBase(name), fallback_(std::move(fallback)) {}

  Slot& operator=(Fn f) {
    fn_ = f ? std::make_shared<const Fn>(std::move(f)) : nullptr;
    set_filled(fn_ != nullptr);
    return *this;
  }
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
  Fn fallback_;
  std::shared_ptr<const Fn> fn_;
};

}  // namespace qm
