// What the fuzz targets share: a started logic in the headless host whose gateway socket is fed
// from the fuzz input instead of the network, whose account web requests go nowhere, and a
// player who touches what is on the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm::fuzz {

// Reads a fuzz input from both ends: the stream of bytes from the front, the choices (chunk
// sizes, ids, actions) from the back, so that a recorded stream is itself a usable input.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return front_ >= size_ - back_; }
  std::size_t left() const { return size_ - back_ - front_; }
  // Up to n bytes from the front.
  std::vector<std::uint8_t> bytes(std::size_t n);
  std::string text(std::size_t max);
  // One choice from the back; 0 once the input is used up.
  std::uint8_t byte();
  std::uint32_t u16() { return byte() | (static_cast<std::uint32_t>(byte()) << 8); }
  std::int64_t i64();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t front_ = 0;
  std::size_t back_ = 0;
};

// The message ids the logic declared at start-up, in ascending order. Found by asking the
// catalogue of a started logic about every id it could hold, so new subsystems need no edit.
const std::vector<int>& catalogue_ids();

class FuzzHost {
 public:
  FuzzHost();
  ~FuzzHost();
  FuzzHost(const FuzzHost&) = delete;
  FuzzHost& operator=(const FuzzHost&) = delete;

  // Opens the gateway connection (again, after the logic dropped it), at most a few times a run.
  bool connect();
  bool connected() const;
  // Hands these bytes to the socket and runs one frame; the logic reads them as they come.
  void deliver(std::vector<std::uint8_t> bytes);
  // The bytes of a message of a declared id whose fields take values chosen by the input.
  std::vector<std::uint8_t> message_from(Input& in);
  // One player action chosen by the input: touch a control, answer a box, type into a box,
  // let time pass, run what the host delayed.
  void act(Input& in);
  void frame(std::int64_t ms = 16);

  headless::HeadlessHost hh;
  std::unique_ptr<Logic> logic;
  // Account web requests the logic started (kind names), newest last.
  std::vector<std::string> web_requests;

 private:
  std::deque<std::uint8_t> incoming_;
  int fd_ = -1;
  int connects_ = 0;
  bool closed_ = false;
};

}  // namespace qm::fuzz
