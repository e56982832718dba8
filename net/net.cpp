// Placeholder bodies: the network helper replaces this file with the real client and layer.
#include "net/net.h"

#include "runtime/logic.h"

namespace qm {

// Members are destroyed in reverse order, so schemas, declared first, outlives the records and
// defaults that were built from raw pointers to its objects.
struct Net::Impl {
  std::map<int, std::unique_ptr<Schema>> schemas;
  std::map<int, std::unique_ptr<Message>> records;
  std::map<int, std::unique_ptr<Message>> base;
  std::unordered_map<int, MsgHandler> handlers;
};

Net::Net(Logic& logic) : L(logic), impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Net::~Net() = default;
void Net::init() {}

void Net::QMProtInclude(std::string_view, std::vector<SchemaDecl> schemas) {
  for (auto& d : schemas) {
    auto s = std::make_unique<Schema>(d.id, std::move(d.fields));
    // Both messages take the raw pointer before s is moved from; the move passes on ownership and
    // leaves the Schema at its address. When an id is declared again, its old messages are
    // replaced first, and only then does the last assignment free their schema.
    impl_->records[d.id] = std::make_unique<Message>(s.get());
    impl_->base[d.id] = std::make_unique<Message>(s.get());
    impl_->schemas[d.id] = std::move(s);
  }
}
Message* Net::QMProtGet(int id) {
  auto it = impl_->records.find(id);
  return it == impl_->records.end() ? nullptr : it->second.get();
}
const Message* Net::QMProtGetBase(int id) const {
  auto it = impl_->base.find(id);
  return it == impl_->base.end() ? nullptr : it->second.get();
}
void Net::QMProtRegHandler(int id, MsgHandler handler) {
  if (handler) {
    impl_->handlers[id] = std::move(handler);
  } else {
    impl_->handlers.erase(id);
  }
}
const MsgHandler* Net::QMProtGetHandler(int id) const {
  auto it = impl_->handlers.find(id);
  // The pointer survives registrations for other ids, since a rehash does not move the map's
  // elements, but not the erasing of this id.
  return it == impl_->handlers.end() ? nullptr : &it->second;
}
int Net::QMProtWrite(HostAddr, int, int, int, Message&) { return 0; }
int Net::QMProtRead(HostAddr, int, Message&) { return 0; }
PickInfo Net::QMProtPick(HostAddr, int) { return {}; }
std::size_t Net::catalogue_size() const { return impl_->records.size(); }
int Net::QMNetStart(const std::string&, int) { return -1; }
void Net::QMNetLoop() {}
int Net::QMNetSendProt(int, Message&) { return 0; }
int Net::send(int id, std::initializer_list<std::pair<std::string_view, Value>> fields) {
  Message* m = QMProtGet(id);
  if (!m) return 0;
  m->set(fields);
  return QMNetSendProt(L.g.globalFd, *m);
}
std::string Net::QMGetErrstr(std::int64_t) const { return L.NSLocalizedString("系统错误", "Errcode"); }
std::string Net::QMGetErrstr(const Value& code) const {
  // A value that is not an int is looked up as code 0.
  return code.is_int() ? QMGetErrstr(code.as_int()) : QMGetErrstr(std::int64_t{0});
}

}  // namespace qm
