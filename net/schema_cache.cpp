#include "net/schema_cache.h"

namespace qm {

namespace {

// A number default of 0 and one of 0.0 give fields of other kinds: compared by kind first.
bool same_fields(const std::vector<FieldDecl>& a, const std::vector<FieldDecl>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].def.kind() != b[i].def.kind() || !(a[i].def == b[i].def)) {
      return false;
    }
  }
  return true;
}

}  // namespace

const SchemaCache::Entry& SchemaCache::intern(int id, std::vector<FieldDecl> fields) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::unique_ptr<Entry>>& forms = by_id_[id];
  for (const auto& e : forms) {
    if (same_fields(e->schema.fields(), fields)) return *e;
  }
  forms.push_back(std::make_unique<Entry>(id, std::move(fields)));
  ++size_;
  return *forms.back();
}

std::size_t SchemaCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return size_;
}

}  // namespace qm
