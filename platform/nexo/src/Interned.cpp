#include "nexo/internal/Interned.hpp"

#include <mutex>
#include <string>
#include <unordered_set>

namespace nexo::internal {

namespace {

// One canonical copy per name for the rest of the process. The set is deliberately never
// destroyed: identifiers are kept in static objects of other libraries and in host values that
// may outlive any static destructor order.
struct InternTable {
    std::mutex mutex;
    std::unordered_set<std::string> names;
};

InternTable& table() {
    static InternTable* const m_table = new InternTable();
    return *m_table;
}

}  // namespace

Interned makeInterned(char const* name) {
    return name == nullptr ? Interned() : makeInterned(std::string_view(name));
}

Interned makeInterned(std::string_view name) {
    if (name.empty()) {
        return Interned();
    }
    InternTable& interned = table();
    std::lock_guard<std::mutex> lock(interned.mutex);
    // Elements of an unordered_set never move, so c_str() stays valid for the process.
    auto const entry = interned.names.emplace(name).first;
    return Interned::fromCanonical(entry->c_str());
}

}  // namespace nexo::internal
