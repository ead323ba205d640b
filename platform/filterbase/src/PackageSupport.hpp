// What the filter library's three metamodel packages share: the one-time construction guard,
// the registration scope, the removal of an earlier registration, and the factories that each
// class registers.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Collections.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace vantor::filter::detail {

/// The scheme and host of every schema namespace URI of the filter packages (the library's own
/// package uses the same).
inline constexpr char16_t SCHEMA_HOST[] = u"http://schema.vantor.example";

/// The singleton in `instance`, made by `make` on first use. The registry's recursive mutex is
/// the guard: building a package takes it anyway, and a package built while another one holds it
/// (the library's package asks for the base package inside its own build) must not wait on a
/// second lock. A construction that throws leaves the singleton unset; the next call retries.
template <class Package, class Make>
Package* buildOnce(std::atomic<Package*>& instance, Make make) {
    if (Package* built = instance.load(std::memory_order_acquire))
        return built;
    okf::zero::meta::MetaRegistry* registry = okf::zero::meta::MetaRegistry::getInstance();
    std::unique_lock<std::recursive_mutex> lock(registry->getMutex());
    if (Package* built = instance.load(std::memory_order_relaxed))
        return built;
    Package* built = make();
    instance.store(built, std::memory_order_release);
    return built;
}

/// Held while a package is built: the registry's mutex, a handle on its model, and the thaw of
/// that model; released in the reverse order.
class RegistrationScope {
public:
    explicit RegistrationScope(okf::zero::meta::MetaRegistry& registry)
        : m_lock(registry.getMutex()),
          m_model(registry.getModel()),
          m_thawer(registry.getFreezer().thaw()) {}
    RegistrationScope(RegistrationScope const&) = delete;
    RegistrationScope& operator=(RegistrationScope const&) = delete;

    okf::zero::Model const& model() const noexcept { return m_model; }

private:
    std::unique_lock<std::recursive_mutex> m_lock;
    okf::zero::Model m_model;
    okf::zero::Model::Thawer m_thawer;
};

boost::uuids::uuid uuidOf(char const* text);

/// A live root package of identity `rootId` left in the registry (an earlier load of the
/// library) is unregistered by its URI and destroyed, in a committed transaction of its own.
void removeEarlierRegistration(okf::zero::meta::MetaRegistry& registry,
                               okf::zero::Model const& registryModel,
                               boost::uuids::uuid const& rootId);

/// The registered collection factory of class T: a sequence for an ordered property (unique
/// when the property is), an unordered set otherwise.
template <class T>
okf::zero::AbstractOwnedCollection* createCollection(okf::zero::ModelElement const& owner,
                                                     okf::zero::meta::Property const& property) {
    if (property->isOrdered()) {
        auto sequence =
            std::make_unique<okf::zero::ElementSequence<T>>(owner, property, property->isUnique());
        sequence->setGenericInterface(
            std::make_unique<typename okf::zero::ElementSequence<T>::GenericSequence>(*sequence));
        return sequence.release();
    }
    auto set = std::make_unique<okf::zero::UnorderedElementSet<T>>(owner, property);
    set->setGenericInterface(std::make_unique<okf::zero::WrapperInterface>(*set));
    return set.release();
}

/// The registered builder factory that makes builders of type B.
template <class B>
std::unique_ptr<okf::zero::ModelElement::Builder> createBuilder(okf::zero::Model const& model) {
    return std::make_unique<B>(model);
}

}  // namespace vantor::filter::detail
