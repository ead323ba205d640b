// Construction and registration of the metamodel package.
#include "vantor/filter/MetaPackageVantor_filter.hpp"

#include <atomic>
#include <mutex>

#include "okf/zero/Collections.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"
#include "vantor/filter/base/MetaPackageVantor_filter_base.hpp"

#include "MetaPackageTables.hpp"
#include "PackageIdentity.hpp"

using namespace vantor::filter::metapackage;

// The slots are the whole state: one handle (one pointer) per metamodel element.
static_assert(sizeof(MetaPackageVantor_filter) == 134 * sizeof(okf::zero::ModelElement),
              "the package holds exactly 134 element handles");

MetaPackageVantor_filter* MetaPackageVantor_filter::getInstance() {
    // Set only once construction has succeeded, so that a failed build is tried again by the
    // next caller; later calls cost one acquire load.
    static std::atomic<MetaPackageVantor_filter*> instance{nullptr};
    static std::mutex guard;

    MetaPackageVantor_filter* built = instance.load(std::memory_order_acquire);
    if (built)
        return built;
    std::lock_guard<std::mutex> lock(guard);
    built = instance.load(std::memory_order_relaxed);
    if (!built) {
        built = new MetaPackageVantor_filter();  // never freed; freed by `new` if it throws
        instance.store(built, std::memory_order_release);
    }
    return built;
}

MetaPackageVantor_filter::MetaPackageVantor_filter() {
    try {
        initialize();
    } catch (...) {
        releaseSlots();
        throw;
    }
}

void MetaPackageVantor_filter::initialize() {
    okf::zero::meta::MetaRegistry* registry = okf::zero::meta::MetaRegistry::getInstance();
    // Everything below is released in the reverse of its acquisition, on success and on failure:
    // the transaction ends (undone when not committed), the found element and the model handle
    // go, the thaw ends, the mutex is unlocked.
    std::unique_lock<std::recursive_mutex> lock(registry->getMutex());
    okf::zero::Model model = registry->getModel();
    okf::zero::Model::Thawer thawer = registry->getFreezer().thaw();

    // Weaving looks up the base package's types by name.
    MetaPackageVantor_filter_base::getInstance();
    okf::zero::meta::PropertySerializerRegistry* serializers =
        okf::zero::meta::PropertySerializerRegistry::getInstance();

    // An earlier registration of this package is replaced. It goes in a transaction of its own,
    // so that a failure further on leaves neither package registered.
    okf::zero::ModelElement found = model->findElement(ROOT_PACKAGE_ID, 1);
    if (found) {
        okf::zero::Transaction removal = model->beginTransaction(true);
        if (okf::zero::meta::Package earlier = okf::zero::meta::Package::cast(found))
            unregisterRootPackage(earlier->getUri());
        found->destroy();
        removal.commit();
        removal.end();
    }

    okf::zero::Transaction registration = model->beginTransaction(true);
    pkg_root = okf::zero::meta::Package::Impl::create(model, ROOT_PACKAGE_ID);
    pkg_root->setName(u"");
    pkg_root->setUri(rootUri());
    // Exactly one imported package: the base filter package.
    okf::zero::PrimitiveSequence<std::u16string>& imported =
        pkg_root->getImportedPackageURIsMutable();
    imported.clear();
    imported.push_back(baseUri());

    instantiate_vantor(registry);
    instantiate_vantor_filter(registry);
    weave_vantor(registry, serializers);
    weave_vantor_filter(registry, serializers);

    // The registry receives the package only once all of its elements are committed.
    registration.commit();
    registerRootPackage(pkg_root);
    registration.end();
}

void MetaPackageVantor_filter::releaseSlots() noexcept {
    prim_UInteger8.reset();
    prim_UInteger16.reset();
    Rows<ClassRow> const classes = Tables::classes();
    for (std::size_t c = classes.count; c-- > 0;) {
        ClassRow const& cls = classes.first[c];
        for (std::size_t o = cls.operations.count; o-- > 0;) {
            OperationRow const& operation = cls.operations.first[o];
            for (std::size_t a = operation.argumentCount(); a-- > 0;)
                (this->*operation.arguments[a].slot).reset();
            (this->*operation.slot).reset();
        }
        for (std::size_t p = cls.properties.count; p-- > 0;)
            (this->*cls.properties.first[p].slot).reset();
        (this->*cls.slot).reset();
    }
    pkg_filter.reset();
    pkg_vantor.reset();
    pkg_root.reset();
}
