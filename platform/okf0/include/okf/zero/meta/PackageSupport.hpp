// What every generated metamodel package does alike around its own contents: build itself once,
// hold the registry while it builds, and replace an earlier registration of itself.
//
// Relies on the registry's recursive mutex and its model's freezer (MetaRegistry.hpp). A package
// object uses these from its constructor, next to the AbstractMetaPackage members it calls on
// itself; nothing here keeps state of its own.
#pragma once

#include <atomic>
#include <mutex>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Model.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace okf::zero::meta {

/// The singleton in `instance`, made by `make` on first use. The registry's recursive mutex is
/// the guard: building a package takes it anyway, and a package built while another one holds it
/// (a package that asks for the package it imports inside its own build) must not wait on a
/// second lock. A construction that throws leaves the singleton unset; the next call retries.
template <class Package, class Make>
Package* buildOnce(std::atomic<Package*>& instance, Make make) {
    if (Package* built = instance.load(std::memory_order_acquire))
        return built;
    MetaRegistry* registry = MetaRegistry::getInstance();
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
    explicit RegistrationScope(MetaRegistry& registry)
        : m_lock(registry.getMutex()),
          m_model(registry.getModel()),
          m_thawer(registry.getFreezer().thaw()) {}
    RegistrationScope(RegistrationScope const&) = delete;
    RegistrationScope& operator=(RegistrationScope const&) = delete;

    Model const& model() const noexcept { return m_model; }

private:
    std::unique_lock<std::recursive_mutex> m_lock;
    Model m_model;
    Model::Thawer m_thawer;
};

/// The identity written as canonical 8-4-4-4-12 text; a malformed text raises std::runtime_error.
boost::uuids::uuid uuidOf(char const* text);

/// A live root package of identity `rootId` left in the registry (an earlier load of the
/// package's library) is unregistered by its URI and destroyed, in a committed transaction of
/// its own. An element of that identity that is no longer alive is left alone.
void removeEarlierRegistration(MetaRegistry& registry, Model const& registryModel,
                               boost::uuids::uuid const& rootId);

}  // namespace okf::zero::meta
