// VantorFilterManager::Impl: whether a check is filtered or justified on an item, filter
// results, new exclusions and justifications with their metadata, and the model as JSON text.
#include "vantor/filter/VantorFilterManagerImpl.hpp"

#include <ctime>
#include <memory>
#include <stdexcept>

#include <boost/date_time/posix_time/conversion.hpp>
#include <boost/uuid/nil_generator.hpp>

#include "CreateFilter.hpp"
#include "FilterSearch.hpp"
#include "host/UserInfo.hpp"
#include "okf/zero/io/IO.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterService.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"
#include "vantor/filter/base/Filters.hpp"

namespace vantor::filter {

namespace {

/// The local wall-clock time, to the whole second.
boost::posix_time::ptime localTimeToTheSecond() {
    std::time_t const now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr)
        throw std::runtime_error("could not convert calendar time to local time");
    return boost::posix_time::ptime_from_tm(local);
}

/// The first non-zero isCheckType over `filters`, and the entry that gave it (null for 0).
unsigned char firstCheckType(okf::zero::ElementSequence<FilterSpecification> const& filters,
                             FilterType const& type, std::u16string const& id,
                             std::u16string const& check, FilterSpecification* found) {
    unsigned char answer = 0;
    FilterSpecification const entry =
        detail::firstEntry(filters, [&](FilterSpecification::Impl const& candidate) {
            answer = candidate.isCheckType(type, id, check);
            return answer != 0;
        });
    if (found)
        *found = entry;
    return entry ? answer : 0;
}

}  // namespace

// ---- queries ----

bool VantorFilterManager::Impl::isCheckFiltered(std::u16string const& check,
                                                std::u16string const& data) const {
    return static_cast<bool>(
        detail::firstEntryReading(getFilters(), [&](FilterSpecification::Impl const& entry) {
            return entry.isCheckFiltered(check, data);
        }));
}

bool VantorFilterManager::Impl::isCheckJustified(std::u16string const& data,
                                                 std::u16string const& check) const {
    return isCheckFiltered(check, data);
}

FilterResult VantorFilterManager::Impl::getFilterResult(std::u16string const& check,
                                                        std::u16string const& data) const {
    // A proxy manager is refused before a result exists, so that a refused call leaves no
    // orphan result behind.
    okf::zero::ElementSequence<FilterSpecification> const& filters = getFilters();
    // Results are answers, not filters: they live in the service's transient model, so that
    // they are never saved with the manager's model.
    okf::zero::Model const transient = VantorFilterService::getInstance()->getTransientModel();
    FilterResult const result = FilterResult::create(transient, boost::uuids::nil_uuid());
    result->setData(data);
    FilterSpecification const match = detail::firstEntryReading(
        filters,
        [&](FilterSpecification::Impl const& entry) { return entry.isCheckFiltered(check, data); });
    if (match) {
        result->setSpecification(match);
        result->setStatus(true);
    }
    return result;
}

std::vector<FilterResult> VantorFilterManager::Impl::getFilterResults(
    std::u16string const& check, std::vector<std::u16string> const& dataArray,
    FilterMode const& /*mode*/) const {
    std::vector<FilterResult> results;
    results.reserve(dataArray.size());
    for (std::u16string const& data : dataArray)
        results.push_back(getFilterResult(check, data));
    return results;
}

unsigned char VantorFilterManager::Impl::hasVantorFilterSpecification(
    FilterType const& type, std::u16string const& id, std::u16string const& check) const {
    return firstCheckType(getFilters(), type, id, check, nullptr);
}

VantorFilterSpecification VantorFilterManager::Impl::getVantorFilterSpecification(
    FilterType const& type, std::u16string const& id, std::u16string const& check) const {
    FilterSpecification found;
    firstCheckType(getFilters(), type, id, check, &found);
    return okf::zero::element_cast<VantorFilterSpecification>(found);
}

// ---- new exclusions and justifications ----

VantorFilterSpecification VantorFilterManager::Impl::createSpecification(
    std::u16string const& id, FilterType const& type, FilterMode const& mode,
    std::u16string const& reason) {
    okf::zero::Model const model = getModel();
    boost::uuids::uuid const nil = boost::uuids::nil_uuid();
    IFilter const item = createFilter(model, type);
    item->setID(id);
    VantorFilterSpecification const specification = VantorFilterSpecification::create(model, nil);
    specification->setFilteredItem(item);
    specification->setMode(mode);
    Metadata const metadata = Metadata::create(model, nil);
    metadata->setSummary(reason);
    metadata->setTimeStamp(localTimeToTheSecond());
    metadata->setUser(colvano::comments::core::util::UserInfo::getUserName());
    specification->setMetadata(metadata);
    return specification;
}

void VantorFilterManager::Impl::addVantorFilterSpecification(std::u16string const& id,
                                                             FilterType const& type,
                                                             FilterMode const& mode,
                                                             std::u16string const& reason,
                                                             std::u16string const& check) {
    switch (hasVantorFilterSpecification(type, id, check)) {
        case 0: {
            VantorFilterSpecification const specification =
                createSpecification(id, type, mode, reason);
            specification->getChecksMutable().push_back(check);
            getFiltersMutable().add(specification);
            break;
        }
        case 2: {
            // The first entry of any kind with this type and identifier takes the check; a
            // plain specification there ignores it, so that the two never disagree about
            // which entry stands for the item.
            FilterSpecification const first = getFilterSpecification(type, id);
            if (first)
                first->addCheck(check);
            break;
        }
        default:
            break;  // listed already
    }
}

void VantorFilterManager::Impl::excludeCheck(std::u16string const& id, FilterType const& type,
                                             std::u16string const& reason,
                                             std::u16string const& check) {
    addVantorFilterSpecification(id, type, FilterMode::Exclude, reason, check);
}

void VantorFilterManager::Impl::addVantorFilterSpecificationArray(
    std::u16string const& id, FilterType const& type, FilterMode const& mode,
    std::u16string const& reason, std::vector<std::u16string> const& checks) {
    for (std::u16string const& check : checks)
        addVantorFilterSpecification(id, type, mode, reason, check);
}

void VantorFilterManager::Impl::justifyViolation(std::u16string const& id,
                                                 std::u16string const& reason,
                                                 std::u16string const& check) {
    if (hasAnnotation(id))
        return;
    VantorFilterSpecification const specification =
        createSpecification(id, FilterType::Block, FilterMode::Justify, reason);
    specification->getChecksMutable().push_back(check);
    getFiltersMutable().add(specification);
}

void VantorFilterManager::Impl::justifyCheck(std::u16string const& checkID,
                                             std::u16string const& reason) {
    justifyViolation(checkID, reason, checkID);
}

// ---- JSON text ----

std::u16string VantorFilterManager::Impl::saveAsJSONString() const {
    std::u16string text;
    {
        // The text is complete once the output is finished and gone.
        std::unique_ptr<okf::zero::io::Output> output = okf::zero::io::Output::forUTF16String(text);
        okf::zero::io::JSONSerializer().serialize(getModel(), *output);
    }
    return text;
}

void VantorFilterManager::Impl::restoreFromJSONString(std::u16string const& jsonString) const {
    // The parser creates elements through the registered classes: make sure those a filter
    // file holds are registered, whatever the process has used so far.
    VantorFilterManager::metaClass();
    VantorFilterSpecification::metaClass();
    IFilter::metaClass();
    BlockFilter::metaClass();
    Metadata::metaClass();
    okf::zero::io::JSONParser(getModel()).parseString(jsonString);
}

}  // namespace vantor::filter
