// The class of model objects and the retraction of a model's binding at the end of its life.
#include "ModelClass.hpp"

#include "nexo/factory/BindingRegistry.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace okf::zero::ki::detail {

ModelClassInfo::~ModelClassInfo() = default;

namespace {

Model::Impl::Callback g_previousCallback = nullptr;

void modelEnded(Model::Impl const* model) noexcept {
    try {
        nexo::factory::basic::BindingRegistry::instance().retract(model);
    } catch (...) {
        // Nothing can be reported from a model's teardown.
    }
    if (g_previousCallback)
        g_previousCallback(model);
}

}  // namespace

void ensureModelEndRetractsBinding() {
    static bool const installed = [] {
        g_previousCallback = Model::Impl::m_callback;
        Model::Impl::m_callback = &modelEnded;
        return true;
    }();
    (void)installed;
}

}  // namespace okf::zero::ki::detail
