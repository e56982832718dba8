// The message schemas of a process and their declared defaults, shared by every logic the
// embedding builds with the same cache. A schema and its defaults never change once declared,
// so one copy serves all the logics that declare an id alike; each logic keeps its own live
// record. The embedding makes one cache and hands it to each logic it builds; a logic given
// none makes its own.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/message.h"

namespace qm {

class SchemaCache {
 public:
  // One declared form of an id: its schema and a record of its defaults, which reads it.
  struct Entry {
    Entry(int id, std::vector<FieldDecl> fields) : schema(id, std::move(fields)), base(&schema) {}
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    const Schema schema;
    const Message base;
  };

  SchemaCache() = default;
  SchemaCache(const SchemaCache&) = delete;
  SchemaCache& operator=(const SchemaCache&) = delete;

  // The entry of id declared with exactly these fields (names, kinds and defaults, in order),
  // made on the first declaration of that form. Entries live as long as the cache, so a
  // `Field` that remembers a schema never sees its address reused, and a logic holding the
  // cache may keep what it was handed. Safe to call from logics starting on several threads.
  const Entry& intern(int id, std::vector<FieldDecl> fields);
  // Declared forms held, every id counted once per form.
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<int, std::vector<std::unique_ptr<Entry>>> by_id_;
  std::size_t size_ = 0;
};

}  // namespace qm
