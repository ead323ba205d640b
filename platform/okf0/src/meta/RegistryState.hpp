// The registry's state: its model and freezer, the build mutex, and the lookup tables.
//
// Names map to every type registered under them, newest last; a lookup takes the newest one
// that is still alive, so that a registration whose package died (a failed or replaced build)
// is skipped without being unregistered. Dead entries are pruned on every registration change.
// The lookup tables have a reader/writer lock of their own: lookups never wait for a package
// build (which holds the recursive mutex for its whole duration), only for a table update.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MetaDetail.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace okf::zero::meta {

struct MetaRegistry::State {
    std::recursive_mutex mutex;
    Model model;
    std::unique_ptr<Model::Freezer> freezer;

    mutable std::shared_mutex tables;
    std::unordered_map<std::string, std::vector<Type>> names;
    std::vector<std::pair<std::u16string, Package>> roots;  ///< registration order
    std::atomic<std::uint64_t> generation{0};

    FrameworkTypes framework;
};

/// Builds and registers the framework's own package into `registry` (called once, by the
/// registry's constructor, before anything else can see the registry).
void buildFrameworkPackage(MetaRegistry& registry, MetaRegistry::State& state);

}  // namespace okf::zero::meta
