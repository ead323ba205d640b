// VantorFilterDB: a process-wide store that files filter specifications under string keys and
// answers whether an element identifier is justified under a key.
//
// It serves other components of the host; nothing in the library calls it, and what a key
// stands for is the caller's business. Keys and lists only grow: `remove` leaves the store as it
// is. The store holds a counted handle on every specification filed, for as long as the process
// runs (the handles keep the elements' memory, not their life).
//
// A singleton, created with `new` on the first getInstance() and never freed. Nothing is locked:
// the store serves one thread at a time.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "vantor/filter/VantorFilterSpecification.hpp"

namespace vantor::filter {

class VantorFilterDB {
public:
    /// The one store; the first call creates it empty.
    static VantorFilterDB* getInstance();

    VantorFilterDB(VantorFilterDB const&) = delete;
    VantorFilterDB& operator=(VantorFilterDB const&) = delete;

    /// Appends a copy of `specification` to the list filed under `key` (a new list for a new
    /// key); the same specification may be filed more than once.
    void insert(std::u16string const& key, VantorFilterSpecification const& specification);
    /// Leaves the store unchanged: once filed, a specification stays filed.
    void remove(std::u16string const& key, VantorFilterSpecification const& specification);
    /// True when a specification filed under `key`, taken in filing order, has the identifier
    /// `id` (compared exactly); false for a key under which nothing was filed. A null handle, or
    /// one whose element has been destroyed, justifies nothing.
    bool isJustified(std::u16string const& key, std::u16string const& id);

private:
    VantorFilterDB();
    ~VantorFilterDB() = default;

    std::unordered_map<std::u16string, std::vector<VantorFilterSpecification>> m_specifications;

    static VantorFilterDB* m_filterDBInstance;
};

}  // namespace vantor::filter
