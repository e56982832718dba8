// The message layer: the catalogue with one live record per id, the declared defaults,
// normalisation before encoding, the host's encoder, decoder and picker, and the handlers.
#include "net/net_state.h"
#include "runtime/core.h"

namespace qm {

namespace {

// Brings one record into schema form before it is encoded; the values stay so afterwards.
void normalise(Message& record) {
  record.drop_extras();  // fields the schema does not declare are not sent
  const std::vector<FieldDecl>& fields = record.schema().fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Value& v = record.at(static_cast<int>(i));
    const Value& def = fields[i].def;
    if (v.is_nil()) {
      v = def;
    } else if (def.is_text()) {
      if (v.is_number()) v = Value(v.as_text());
    } else if (v.is_text()) {
      Value number;
      if (parse_number(v.text_ref(), number)) v = number;
      // A text with no numeric reading stays as it is; the encoder sends it as a text.
    }
  }
}

}  // namespace

void Net::QMProtInclude(std::string_view /*module*/, std::vector<SchemaDecl> schemas) {
  for (SchemaDecl& d : schemas) {
    ProtEntry& entry = impl_->protDict.get_or_add(d.id);
    if (entry.declared) {
      // The later declaration wins for the whole run, its record included.
      if (entry.record) impl_->retired.push_back(std::move(entry.record));
    } else {
      ++impl_->declared;
    }
    entry.declared = &impl_->schemas->intern(d.id, std::move(d.fields));
  }
  // The defaults snapshot is each id's declared record, never touched by sends or receives.
}

void Net::declare_own_messages() {
  QMProtInclude("protDisconnect", {{net_ids::protDisconnectId, {{"fd", -1}}}});
  QMProtInclude("protError", {{net_ids::protErrorId, {{"errno", 0}}}});
  QMProtInclude("protheart",
                {{net_ids::Prot_CS_heart, {}}, {net_ids::Prot_SC_heart, {{"systemtime", -1}}}});
}

Message* Net::QMProtGet(int id) {
  ProtEntry* e = impl_->protDict.find(id);
  return e ? e->live() : nullptr;
}

const Message* Net::QMProtGetBase(int id) const {
  ProtEntry* e = impl_->protDict.find(id);
  return e && e->declared ? &e->declared->base : nullptr;
}

std::size_t Net::catalogue_size() const {
  return impl_->declared;
}

void Net::QMProtRegHandler(int id, MsgHandler handler) {
  ProtEntry* e = handler ? &impl_->protDict.get_or_add(id) : impl_->protDict.find(id);
  if (!e) return;
  if (impl_->dispatching > 0 && e->handler) {
    impl_->retired_handlers.push_back(std::move(e->handler));
  }
  e->handler = handler ? std::make_unique<MsgHandler>(std::move(handler)) : nullptr;
}

const MsgHandler* Net::QMProtGetHandler(int id) const {
  ProtEntry* e = impl_->protDict.find(id);
  return e ? e->handler.get() : nullptr;
}

int Net::QMProtWrite(HostAddr addr, int room, int fd, int id, Message& record) {
  ProtEntry* e = impl_->protDict.find(id);
  if (!e || !e->declared) return 0;  // no schema: not sent
  // The record's own schema gives the field list and the defaults: for the live record it is
  // the declared one, and a record kept from before a redeclaration stays consistent.
  normalise(record);
  return L.host.CQMSerializeProt(addr, room, fd, id, record);
}

int Net::QMProtRead(HostAddr addr, int length, Message& record) {
  return L.host.CQMUnserializeProt(addr, length, record);
}

PickInfo Net::QMProtPick(HostAddr addr, int length) {
  return L.host.CQMPickBufferInfo(addr, length);
}

}  // namespace qm
