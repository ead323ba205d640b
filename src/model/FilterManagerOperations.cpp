// FilterManager::Impl: counting, finding, adding and removing specifications, renaming their
// items, and writing and reading the manager's model as files.
#include "vantor/filter/FilterManagerImpl.hpp"

#include <memory>

#include <boost/uuid/nil_generator.hpp>

#include "CreateFilter.hpp"
#include "FilterSearch.hpp"
#include "okf/zero/io/IO.hpp"
#include "vantor/filter/MetadataImpl.hpp"

namespace vantor::filter {

namespace {

/// The span under which every file write of the manager runs.
constexpr char const* WRITE_SPAN = "okf0::cpp";

}  // namespace

// ---- finding ----

unsigned short FilterManager::Impl::getFilterCount() const {
    return static_cast<unsigned short>(getFilters().size());
}

FilterSpecification FilterManager::Impl::getFilterSpecification(FilterType const& type,
                                                                std::u16string const& id) const {
    return detail::firstEntry(getFilters(), [&](FilterSpecification::Impl const& entry) {
        return entry.getType() == type && detail::hasId(entry, id);
    });
}

bool FilterManager::Impl::isFiltered(std::u16string const& data) const {
    return static_cast<bool>(detail::firstEntryReading(
        getFilters(),
        [&](FilterSpecification::Impl const& entry) { return entry.isFiltered(data); }));
}

bool FilterManager::Impl::hasFilterSpecification(FilterType const& type,
                                                 std::u16string const& id) const {
    return static_cast<bool>(detail::firstEntry(
        getFilters(),
        [&](FilterSpecification::Impl const& entry) { return entry.isType(type, id); }));
}

bool FilterManager::Impl::hasAnnotation(std::u16string const& id) const {
    return static_cast<bool>(detail::firstEntry(
        getFilters(),
        [&](FilterSpecification::Impl const& entry) { return detail::hasId(entry, id); }));
}

// ---- adding and removing ----

void FilterManager::Impl::addFilterSpecification(std::u16string const& id, FilterType const& type,
                                                 FilterMode const& mode,
                                                 std::u16string const& reason) {
    if (hasFilterSpecification(type, id))
        return;
    okf::zero::Model const model = getModel();
    boost::uuids::uuid const nil = boost::uuids::nil_uuid();
    IFilter const item = createFilter(model, type);
    item->setID(id);
    FilterSpecification const specification = FilterSpecification::create(model, nil);
    specification->setFilteredItem(item);
    specification->setMode(mode);
    // A plain specification records why it exists, and nothing about who made it or when.
    Metadata const metadata = Metadata::create(model, nil);
    metadata->setSummary(reason);
    specification->setMetadata(metadata);
    getFiltersMutable().add(specification);
}

void FilterManager::Impl::justify(std::u16string const& id, FilterType const& type,
                                  std::u16string const& reason) {
    addFilterSpecification(id, type, FilterMode::Justify, reason);
}

bool FilterManager::Impl::removeFilterSpecification(FilterType const& type,
                                                    std::u16string const& id) {
    FilterSpecification const found = detail::firstEntry(
        getFiltersMutable(),
        [&](FilterSpecification::Impl const& entry) { return entry.isType(type, id); });
    if (!found)
        return false;
    found->destroy();
    return true;
}

bool FilterManager::Impl::removeAnnotation(std::u16string const& id) {
    FilterSpecification const found = detail::firstEntry(
        getFiltersMutable(),
        [&](FilterSpecification::Impl const& entry) { return detail::hasId(entry, id); });
    if (!found)
        return false;
    found->destroy();
    return true;
}

void FilterManager::Impl::clear() {
    getFiltersMutable().destroyAllContents();
}

void FilterManager::Impl::renameBVIDs(std::u16string const& newModelName) {
    okf::zero::ElementSequence<FilterSpecification>& filters = getFiltersMutable();
    for (std::size_t i = 0; i < filters.size(); ++i) {
        FilterSpecification const entry = filters.get(i);
        if (!entry)
            continue;
        IFilter const item = entry->getFilteredItem();
        if (item)
            item->renameBVIDs(newModelName);
    }
}

// ---- files ----

void FilterManager::Impl::save(bool bToJSON) {
    // A copy: saveToFile sets the name it is given.
    std::u16string const fileName = getFileName();
    saveToFile(fileName, bToJSON);
}

void FilterManager::Impl::saveToFile(std::u16string const& filename, bool bToJSON) {
    // The name is the manager's from now on, whether or not the write succeeds: a later save or
    // restore goes to the file the caller chose.
    setFileName(filename);
    if (getFileName().empty())
        return;
    okf::zero::Model const model = getModel();
    std::unique_ptr<okf::zero::io::Output> output = okf::zero::io::Output::forFile(
        filename, std::make_shared<okf::zero::io::LogSpan>(WRITE_SPAN));
    if (bToJSON) {
        okf::zero::io::JSONSerializer().serialize(model, *output);
    } else {
        okf::zero::io::XmlSerializer().serialize(model, *output);
    }
}

void FilterManager::Impl::restore() {
    // A copy: parsing into the model must not pull the name away under the parser.
    std::u16string const fileName = getFileName();
    restoreFromFile(fileName);
}

void FilterManager::Impl::restoreFromFile(std::u16string const& filename) {
    okf::zero::io::XmlParser(getModel())
        .parseFile(filename, okf::zero::io::DO_NOT_UPDATE_MODEL_URI);
}

}  // namespace vantor::filter
