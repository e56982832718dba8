// One host operation: a named function slot. A native host fills it; our headless host fills
// every one; a test may replace any single one. Calling an empty slot reports the operation as
// missing and yields the result type's default, so the logic goes on.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace qm {

class HostOpBase {
 public:
  explicit HostOpBase(const char* name) : name_(name) {}
  const char* name() const { return name_; }
  virtual bool bound() const = 0;

 protected:
  ~HostOpBase() = default;
  // Writes "error:运行了未注册的C函数<name>" to standard error; used when an empty slot is called.
  void report_missing() const;

 private:
  const char* name_;
};

template <class Sig>
class HostOp;

template <class R, class... A>
class HostOp<R(A...)> final : public HostOpBase {
 public:
  using Fn = std::function<R(A...)>;
  explicit HostOp(const char* name) : HostOpBase(name) {}
  HostOp(const HostOp&) = delete;
  HostOp& operator=(const HostOp&) = delete;

  HostOp& operator=(Fn f) {
    fn_ = std::move(f);
    return *this;
  }
  bool bound() const override { return static_cast<bool>(fn_); }
  const Fn& fn() const { return fn_; }

  R operator()(A... args) const {
    if (fn_) return fn_(std::forward<A>(args)...);
    report_missing();
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  Fn fn_;
};

}  // namespace qm
