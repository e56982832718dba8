// Requests that spend, claim or buy, sent once while their answer is pending.
#include <algorithm>
#include <string>

#include "net/net_state.h"
#include "runtime/core.h"

namespace qm {

int Net::send_once(int id, std::initializer_list<int> replies,
                   std::initializer_list<std::pair<std::string_view, Value>> fields) {
  return send_once(id, 0, replies, fields);
}

int Net::send_once(int id, std::int64_t key, std::initializer_list<int> replies,
                   std::initializer_list<std::pair<std::string_view, Value>> fields) {
  if (!hold_request(id, key, replies)) return 0;
  // Held before the send: a socket failure inside it releases it with the rest.
  const int written = send(id, fields);
  if (written <= 0) {
    std::erase_if(impl_->pending,
                  [&](const Impl::Pending& p) { return p.id == id && p.key == key; });
  }
  return written;
}

bool Net::hold_request(int id, std::int64_t key, std::initializer_list<int> replies) {
  auto& pending = impl_->pending;
  const std::int64_t now = L.host.CQMUtilGetDeviceTime();
  // An answer that never came lets the request go again after a while: the player can retry.
  std::erase_if(pending, [&](const Impl::Pending& p) {
    return now < p.since || now - p.since > kPendingExpiry;
  });
  if (std::any_of(pending.begin(), pending.end(),
                  [&](const Impl::Pending& p) { return p.id == id && p.key == key; })) {
    L.debug("请求尚未回复, 不再发送 protId:" + std::to_string(id));
    return false;
  }
  Impl::Pending p;
  p.id = id;
  p.key = key;
  if (replies.size() > p.replies.size()) {
    // More answers than a wait holds: the first few release it, the time-out does the rest.
    warn("请求的回复过多 protId:" + std::to_string(id));
  }
  std::copy_n(replies.begin(), std::min(replies.size(), p.replies.size()), p.replies.begin());
  p.since = now;
  pending.push_back(p);
  return true;
}

bool Net::request_pending(int id) const {
  return std::any_of(impl_->pending.begin(), impl_->pending.end(),
                     [&](const Impl::Pending& p) { return p.id == id; });
}

void Net::release_requests() {
  impl_->pending.clear();
}

void Net::reply_names_key(int replyId, std::string_view field) {
  auto& keys = impl_->reply_keys;
  auto it = std::find_if(keys.begin(), keys.end(),
                         [&](const Impl::ReplyKey& k) { return k.reply == replyId; });
  if (it == keys.end()) it = keys.insert(keys.end(), Impl::ReplyKey{replyId, {}});
  it->field = std::string(field);
}

bool Net::release_replied(const Message& reply) {
  const int replyId = reply.id();
  if (replyId == 0) return false;
  auto& pending = impl_->pending;
  auto answers = [&](const Impl::Pending& p) {
    return std::find(p.replies.begin(), p.replies.end(), replyId) != p.replies.end();
  };
  // A reply that names what it answers (a mail, a plot) releases that thing's wait alone;
  // one that names nothing, or names it by the field's default, answers the oldest waiting.
  for (const Impl::ReplyKey& k : impl_->reply_keys) {
    if (k.reply != replyId) continue;
    const int at = reply.schema().index_of(k.field);
    const Value* named = at >= 0 ? &reply.at(at) : nullptr;
    const Message* base = at >= 0 ? QMProtGetBase(replyId) : nullptr;
    if (!named || !named->is_number() || (base && base->at(at) == *named)) break;
    const std::int64_t key = named->as_int();
    auto it = std::find_if(pending.begin(), pending.end(),
                           [&](const Impl::Pending& p) { return p.key == key && answers(p); });
    if (it == pending.end()) {
      L.debug("回复所指的请求不在等待中 protId:" + std::to_string(replyId) +
              " key:" + std::to_string(key));
      return false;
    }
    pending.erase(it);
    return true;
  }
  auto it = std::find_if(pending.begin(), pending.end(), answers);
  if (it == pending.end()) return false;
  pending.erase(it);
  return true;
}

}  // namespace qm
