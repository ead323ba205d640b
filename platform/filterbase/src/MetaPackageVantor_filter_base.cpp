/*
 * Creates the base package of the filter metamodel: two enumerations, the abstract filter class
 * and its id property. getInstance hands out one shared instance and has the block-diagram and
 * state-chart packages built along with it; these call back into getInstance for the filter class
 * they derive from. Two static pointers and a flag, used under the registry's mutex apart from the
 * first quick check, keep that loop from recursing. The constructor works through initialize,
 * which fills the model inside one transaction and registers the root package afterwards.
 */
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

#include <atomic>
#include <mutex>
#include <utility>

#include "FilterPartPackage.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/meta/ElementFactories.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"
#include "okf/zero/meta/PackageSupport.hpp"
#include "vantor/filter/base/BlockDiagramFilters.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace {

using okf::zero::meta::ValueFlags;

// removeEarlierRegistration finds a previous load of the package by this identity, so a changed
// value would leave the earlier one registered.
constexpr char ROOT_PACKAGE_ID[] = "63ba8a3f-e7a8-5e95-a56d-d0eae48c903f";
constexpr char FILTER_TYPE_ID[] = "6762c8bb-afc1-5621-a611-893687742b09";
constexpr char FILTER_MODE_ID[] = "e07a3f13-3e2c-5506-bf41-11271620f0d5";
constexpr char IFILTER_ID[] = "7d016ebe-4ff4-5e92-bf79-0d1be03e58a7";
constexpr char IFILTER_ID_PROPERTY_ID[] = "7fe89a36-feda-56fa-b181-7346b49bc4fa";

using vantor::filter::FilterMode;
using vantor::filter::FilterType;

// The registered number of a literal is its enumerator's value, not its row, so rows may be
// reordered without renumbering.
constexpr std::pair<char16_t const*, FilterType> FILTER_TYPE_LITERALS[] = {
    {u"Block", FilterType::Block},
    {u"BlockType", FilterType::BlockType},
    {u"Subsystem", FilterType::Subsystem},
    {u"MaskType", FilterType::MaskType},
    {u"Library", FilterType::Library},
    {u"String", FilterType::String},
    {u"LOC", FilterType::LOC},
    {u"State", FilterType::State},
    {u"Transition", FilterType::Transition},
    {u"Event", FilterType::Event},
    {u"Junction", FilterType::Junction},
    {u"GraphicalFunction", FilterType::GraphicalFunction},
    {u"TruthTable", FilterType::TruthTable},
    {u"BrevantFunction", FilterType::BrevantFunction},
    {u"KorvaneFunction", FilterType::KorvaneFunction},
    {u"BrevantBasedState", FilterType::BrevantBasedState},
    {u"Chart", FilterType::Chart},
};

constexpr std::pair<char16_t const*, FilterMode> FILTER_MODE_LITERALS[] = {
    {u"Justify", FilterMode::Justify},
    {u"Exclude", FilterMode::Exclude},
};

// The abstract class has no element of its own to build: a filter known only by its
// identifier is the filter of an item with that text.
std::unique_ptr<okf::zero::ModelElement::Builder> createIFilterBuilder(
    okf::zero::Model const& model) {
    return std::make_unique<vantor::filter::StringFilter::Builder>(model);
}

}  // namespace

MetaPackageVantor_filter_base* MetaPackageVantor_filter_base::getInstance() {
    // The library's parts are built with the base package: a reader that meets a filter of a
    // part must find its class by name, whichever class the process happened to use first.
    static std::atomic<MetaPackageVantor_filter_base*> withParts{nullptr};
    // The acquire pairs with the release store at the end: a thread that sees the pointer here,
    // without the lock, also sees the base package and both parts complete.
    if (MetaPackageVantor_filter_base* built = withParts.load(std::memory_order_acquire))
        return built;
    okf::zero::meta::MetaRegistry* registry = okf::zero::meta::MetaRegistry::getInstance();
    std::unique_lock<std::recursive_mutex> lock(registry->getMutex());
    // Another thread may have finished the build while this one waited. Relaxed order is enough
    // because the mutex already orders the two threads.
    if (MetaPackageVantor_filter_base* built = withParts.load(std::memory_order_relaxed))
        return built;

    // This pointer is set once the base package exists, withParts only when both parts do too. A
    // failure in a part therefore keeps the base, and the retry goes on from it.
    static std::atomic<MetaPackageVantor_filter_base*> own{nullptr};
    MetaPackageVantor_filter_base* base =
        okf::zero::meta::buildOnce(own, [] { return new MetaPackageVantor_filter_base(); });
    // Each part asks for the base package while it is built (on this thread, under the lock):
    // it gets the base as it stands. Other threads wait on the lock until the parts are built.
    static bool buildingParts = false;
    // On the first call the flag is false and the parts get built. A part's nested call passes the
    // recursive mutex, finds withParts still null and the flag true, and leaves here; without this
    // exit it would start the parts again.
    if (buildingParts)
        return base;
    buildingParts = true;
    try {
        MetaPackageVantor_filter_blockdiagram::getInstance();
        MetaPackageVantor_filter_statechart::getInstance();
    } catch (...) {
        buildingParts = false;  // the next call builds the parts that are missing
        throw;
    }
    buildingParts = false;
    withParts.store(base, std::memory_order_release);
    return base;
}

std::u16string const& MetaPackageVantor_filter_base::getSchemaHost() {
    static std::u16string const host(u"http://schema.vantor.example");
    return host;
}

std::u16string const& MetaPackageVantor_filter_base::getURI() {
    static std::u16string const uri = getSchemaHost() + u"/okf0/vantor_filter_base/E4013a";
    return uri;
}

boost::uuids::uuid const& MetaPackageVantor_filter_base::getRootPackageId() {
    static boost::uuids::uuid const id = okf::zero::meta::uuidOf(ROOT_PACKAGE_ID);
    return id;
}

MetaPackageVantor_filter_base::MetaPackageVantor_filter_base() {
    initialize();
}

void MetaPackageVantor_filter_base::initialize() {
    using namespace okf::zero::meta;

    MetaRegistry* registry = MetaRegistry::getInstance();
    RegistrationScope scope(*registry);
    // Has to come before the new root is created, which takes the same identity.
    removeEarlierRegistration(*registry, scope.model(), getRootPackageId());

    okf::zero::Transaction tx = scope.model()->beginTransaction(true);
    m_root = Package::Impl::create(scope.model(), getRootPackageId());
    m_root->setName(u"");
    m_root->setUri(getURI());
    m_vantor = createPackage(u"vantor", getURI() + u"/vantor");
    m_vantor->setParentPackage(m_root);
    m_filter = createPackage(u"filter", getURI() + u"/vantor.filter");
    m_filter->setParentPackage(m_vantor);

    m_filterType = createEnumeration(u"FilterType", "vantor.filter.FilterType", FILTER_TYPE_ID);
    m_filterType->setOwningPackage(m_filter);
    for (auto const& [name, value] : FILTER_TYPE_LITERALS) {
        addEnumerationLiteral(m_filterType, name, static_cast<std::int32_t>(value));
    }
    m_filterMode = createEnumeration(u"FilterMode", "vantor.filter.FilterMode", FILTER_MODE_ID);
    m_filterMode->setOwningPackage(m_filter);
    for (auto const& [name, value] : FILTER_MODE_LITERALS) {
        addEnumerationLiteral(m_filterMode, name, static_cast<std::int32_t>(value));
    }

    // Abstract, unlike the classes of the parts. Those take it as their superclass through
    // getIFilter, so it must be set before a part is built.
    m_iFilter = createClass(u"IFilter", "vantor.filter.IFilter", true, IFILTER_ID);
    m_iFilter->setOwningPackage(m_filter);
    m_iFilter->setSuperclass(okf::zero::ModelElement::metaClass());
    m_iFilterId = createProperty(u"id", ValueFlags::SINGLE, false, IFILTER_ID_PROPERTY_ID);
    m_iFilterId->setIsOrdered(true);
    m_iFilterId->setIsUnique(true);
    m_iFilterId->setDefaultValue(std::u16string());
    // IFilter's getPropertyByIndex and its change storage use the same ID_INDEX; with another
    // number here the metamodel and the element would disagree on which index means the
    // identifier.
    setPropertyIndex(m_iFilterId, static_cast<int>(vantor::filter::IFilter::Impl::ID_INDEX));
    m_iFilterId->setOwningType(m_iFilter);
    m_iFilterId->setType(registry->getType(u"String"));
    m_iFilterId->setIsQualificationUnique(true);

    registry->registerTypeNames(m_filterType, "vantor::filter::FilterType",
                                "vantor.filter.FilterType", "");
    registry->registerTypeNames(m_filterMode, "vantor::filter::FilterMode",
                                "vantor.filter.FilterMode", "");
    registry->registerType(m_iFilter, &createCollection<vantor::filter::IFilter>,
                           &createIFilterBuilder);
    registry->registerTypeNames(m_iFilter, "vantor::filter::IFilter", "vantor.filter.IFilter", "");

    tx.commit();
    // Comes after the commit, so that the root is registered with its contents complete.
    registerRootPackage(m_root);
}
