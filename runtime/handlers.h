// The one registry of handler names. The host calls a handler by the text it was given; every
// handler of the logic is registered here under its name.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "host/value.h"

namespace qm {

using Handler = std::function<Value(std::span<const Value>)>;

class HandlerRegistry {
 public:
  HandlerRegistry() = default;
  // Its handlers hold the address of its wake count.
  HandlerRegistry(const HandlerRegistry&) = delete;
  HandlerRegistry& operator=(const HandlerRegistry&) = delete;

  // Registers fn under name; a later registration of the same name replaces the earlier one.
  // fn may take any number of leading arguments as Value or as integers (missing arguments are
  // nil or 0) and may return nothing or anything a Value holds. Calling it wakes the frame: a
  // handler is input, and the next frame runs every step.
  template <class F>
  void add(std::string name, F fn) {
    map_[std::move(name)] = adapt(std::move(fn), &wakes_);
    ++version_;
  }
  // A handler the host calls every frame whether anything happened or not (the frame function
  // itself, a per-frame update): its call alone does not wake the frame; it calls wake() when
  // it changes what a frame step reads.
  template <class F>
  void add_poll(std::string name, F fn) {
    map_[std::move(name)] = adapt(std::move(fn), nullptr);
    ++version_;
  }
  // Whether a handler ran since the frame last cleared it (clear_woken()).
  bool woken() const { return wakes_ != cleared_at_; }
  void wake() { ++wakes_; }
  void clear_woken() { cleared_at_ = wakes_; }
  // Moves on with every handler run and every wake(): what a host compares to tell that
  // nothing of the logic ran since it last looked.
  std::uint64_t wakes() const { return wakes_; }
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // Calls the named handler; an empty name or one naming nothing calls nothing.
  Value call(std::string_view name, std::span<const Value> args) const;
  Value call(std::string_view name, std::initializer_list<Value> args) const {
    return call(name, std::span<const Value>(args.begin(), args.size()));
  }
  void remove(std::string_view name);
  // The handler of that name, or null; valid until version() moves on.
  const Handler* find(std::string_view name) const;
  std::uint64_t version() const { return version_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // Returns by value, so a handler taking `const std::string&` binds to a live temporary.
  template <class T>
  static std::decay_t<T> arg(std::span<const Value> a, std::size_t i) {
    if constexpr (std::is_same_v<std::decay_t<T>, Value>) {
      return i < a.size() ? a[i] : Value();
    } else if constexpr (std::is_same_v<std::decay_t<T>, std::string>) {
      return i < a.size() ? a[i].as_text() : std::string();
    } else if constexpr (std::is_floating_point_v<std::decay_t<T>>) {
      return i < a.size() ? static_cast<std::decay_t<T>>(a[i].as_real()) : 0;
    } else {
      return i < a.size() ? static_cast<std::decay_t<T>>(a[i].as_int()) : 0;
    }
  }

  template <class F, class R, class... A, std::size_t... I>
  static Handler adapt_impl(F fn, std::uint64_t* woken, std::index_sequence<I...>) {
    return [fn = std::move(fn), woken](std::span<const Value> a) -> Value {
      if (woken) ++*woken;
      if constexpr (std::is_void_v<R>) {
        fn(arg<A>(a, I)...);
        return Value();
      } else {
        return Value(fn(arg<A>(a, I)...));
      }
    };
  }
  template <class F, class R, class... A>
  static Handler adapt_sig(F fn, std::uint64_t* woken, R (F::*)(A...) const) {
    return adapt_impl<F, R, A...>(std::move(fn), woken, std::index_sequence_for<A...>{});
  }
  template <class F, class R, class... A>
  static Handler adapt_sig(F fn, std::uint64_t* woken, R (F::*)(A...)) {
    return adapt_impl<F, R, A...>(std::move(fn), woken, std::index_sequence_for<A...>{});
  }
  template <class F>
  static Handler adapt(F fn, std::uint64_t* woken) {
    if constexpr (std::is_convertible_v<F, Handler> &&
                  std::is_invocable_v<F, std::span<const Value>>) {
      if (!woken) return Handler(std::move(fn));
      return [fn = Handler(std::move(fn)), woken](std::span<const Value> a) {
        ++*woken;
        return fn(a);
      };
    } else {
      return adapt_sig(std::move(fn), woken, &F::operator());
    }
  }

  std::unordered_map<std::string, Handler, Hash, std::equal_to<>> map_;
  std::uint64_t version_ = 0;
  // Woken from the start: the first frame runs every step.
  std::uint64_t wakes_ = 1;
  std::uint64_t cleared_at_ = 0;
};

}  // namespace qm
