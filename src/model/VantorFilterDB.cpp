// VantorFilterDB: the store of specifications filed under keys.
#include "vantor/filter/VantorFilterDB.hpp"

#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace vantor::filter {

// Null until getInstance() first runs. A null pointer is set before any constructor of a global
// runs, so getInstance() can be called from those too.
VantorFilterDB* VantorFilterDB::m_filterDBInstance = nullptr;

VantorFilterDB::VantorFilterDB() {
    m_specifications.max_load_factor(1.0f);
}

VantorFilterDB* VantorFilterDB::getInstance() {
    if (!m_filterDBInstance)
        m_filterDBInstance = new VantorFilterDB();
    return m_filterDBInstance;
}

void VantorFilterDB::insert(std::u16string const& key,
                            VantorFilterSpecification const& specification) {
    // A new key gets an empty list first. Nothing is checked for duplicates: filing the same
    // specification twice lists it twice.
    m_specifications[key].push_back(specification);
}

void VantorFilterDB::remove(std::u16string const& /*key*/,
                            VantorFilterSpecification const& /*specification*/) {
}

bool VantorFilterDB::isJustified(std::u16string const& key, std::u16string const& id) {
    // Uses find() and not operator[], so that asking about an unknown key does not add it.
    auto const filed = m_specifications.find(key);
    if (filed == m_specifications.end())
        return false;
    for (VantorFilterSpecification const& specification : filed->second) {
        // Null handles can be in the list, so each is tested before it is followed.
        if (specification && specification->getId() == id)
            return true;
    }
    return false;
}

}  // namespace vantor::filter
