// A new, empty model of the framework, for tests and fuzz targets. Needs okf0.
#pragma once

#include <memory>

#include <boost/uuid/uuid.hpp>

#include "okf/zero/Model.hpp"

namespace vantor::testing {

/// A new empty model with a fresh identity, in `constellation` (a constellation of its own by
/// default).
inline okf::zero::Model newModel(
    okf::zero::ModelConstellation const& constellation = okf::zero::ModelConstellation()) {
    return okf::zero::Model::create(boost::uuids::uuid{}, constellation,
                                    std::make_shared<okf::zero::DefaultWorkQueueFactory>());
}

}  // namespace vantor::testing
