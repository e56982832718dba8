// One host operation: a named function slot. A native host fills it; our headless host fills
// every one; a test may replace any single one. Calling an empty slot reports the operation as
// missing and yields the result type's default, so the logic goes on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

class OpFamily;

class HostOpBase {
 public:
  // family: the op family the op is declared in, through which a missing call is reported.
  HostOpBase(const char* name, const OpFamily* family) : name_(name), family_(family) {}
  const char* name() const { return name_; }
  virtual bool bound() const = 0;

 protected:
  ~HostOpBase() = default;
  // Logs "error:运行了未注册的C函数<name>" through the host's log operation (standard error
  // when the host has none); used when an empty slot is called.
  void report_missing() const;

 private:
  const char* name_;
  const OpFamily* family_;
};

template <class Sig>
class HostOp;

template <class R, class... A>
class HostOp<R(A...)> final : public HostOpBase {
 public:
  using Fn = std::function<R(A...)>;
  // An op declared without its family reports a missing call on standard error only.
  explicit HostOp(const char* name, const OpFamily* family = nullptr) : HostOpBase(name, family) {}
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

// The shared (virtual) base of every op family: one per Host, it knows the host's log
// operation, so that every op of the host reports a missing call in the host's own log.
class OpFamily {
 public:
  using LogOp = HostOp<void(const std::string& line)>;
  void report_missing(const char* name) const;

 protected:
  OpFamily() = default;
  ~OpFamily() = default;
  void report_through(const LogOp* log) { log_ = log; }

 private:
  const LogOp* log_ = nullptr;
};

}  // namespace qm
