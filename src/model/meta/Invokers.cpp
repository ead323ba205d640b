// The invoker step of weaving: one function per class with operations, called for each of the
// class's operations once its arguments and result are typed. Each binds the operation to the
// member of the class's `Impl` that implements it, with the member's exact argument types
// (setInvoker hands the invoker to the operation, which owns it from then on).
//
// A pointer to a virtual member dispatches through the target's own implementation, so the
// FilterSpecification operations that VantorFilterSpecification refines, and every
// FilterManager operation on a VantorFilterManager, reach the derived class's forms without
// invokers of their own.
#include <memory>
#include <string>
#include <vector>

#include "okf/zero/meta/Invoker.hpp"
#include "vantor/filter/FilterManagerImpl.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

using okf::zero::meta::ConstInvoker;
using okf::zero::meta::Invoker;
using okf::zero::meta::Operation;
using String = std::u16string const&;
using Strings = std::vector<std::u16string> const&;
using Type = vantor::filter::FilterType const&;
using Mode = vantor::filter::FilterMode const&;

namespace {

using vantor::filter::FilterManager;
using vantor::filter::FilterResult;
using vantor::filter::FilterSpecification;
using vantor::filter::VantorFilterManager;
using vantor::filter::VantorFilterSpecification;

/// True when `operation` is the package's operation `slot` (identity, never the name).
bool is(Operation const& operation, Operation const& slot) noexcept {
    // Handles are compared by the element they point to. A name would be ambiguous across classes:
    // `isFiltered` exists on FilterManager and FilterSpecification, `isCheckFiltered` on
    // VantorFilterManager and FilterSpecification. The slots must be filled before this runs,
    // since two empty handles would also compare equal.
    return operation.get() == slot.get();
}

}  // namespace

// The chain compares the operation with one slot after another and stops at the first match, so a
// call sets at most one invoker. An operation that matches no slot passes through unchanged, which
// means that a new operation row for this class also needs a branch here. The function is const
// because it changes the operation and not the package's slots, and ClassRow::bindInvokers
// requires this signature.
void MetaPackageVantor_filter::bindInvokers_VantorFilterManager(Operation const& operation) const {
    using M = VantorFilterManager;
    using I = VantorFilterManager::Impl;
    // The parameter has the abstract base type, so that every branch can hand over its own
    // instantiation of Invoker or ConstInvoker. Capturing `operation` by reference is enough
    // because the lambda is not kept after this call.
    auto bind = [&](std::unique_ptr<okf::zero::meta::AbstractMethodInvoker> invoker) {
        // A unique_ptr cannot be copied, so ownership has to be moved on; `invoker` is empty
        // afterwards.
        setInvoker(operation, std::move(invoker));
    };
    if (is(operation, op_VantorFilterManager_isCheckFiltered)) {
        // The template arguments are the result, the model class and then the member's parameters
        // in order: bool, M, and two strings for `isCheckFiltered`. The String alias is itself a
        // const reference, so the list names reference types and not values.
        bind(std::make_unique<ConstInvoker<bool, M, String, String>>(operation,
                                                                     &I::isCheckFiltered));
    } else if (is(operation, op_VantorFilterManager_isCheckJustified)) {
        bind(std::make_unique<ConstInvoker<bool, M, String, String>>(operation,
                                                                     &I::isCheckJustified));
    } else if (is(operation, op_VantorFilterManager_getFilterResults)) {
        // Strings is a single list argument, so a caller passes three values: a string, a list of
        // strings and a mode. The result is a vector of handles, which the operation rows describe
        // with UNORDERED_LIST.
        bind(std::make_unique<ConstInvoker<std::vector<FilterResult>, M, String, Strings, Mode>>(
            operation, &I::getFilterResults));
    } else if (is(operation, op_VantorFilterManager_excludeCheck)) {
        // Three of the four parameters have the same type. Swapping two of the strings in the
        // member would still compile here, but callers through the metamodel would then pass them
        // in the wrong positions, so the argument rows must change together with the member.
        bind(std::make_unique<Invoker<void, M, String, Type, String, String>>(operation,
                                                                              &I::excludeCheck));
    } else if (is(operation, op_VantorFilterManager_justifyViolation)) {
        bind(std::make_unique<Invoker<void, M, String, String, String>>(operation,
                                                                        &I::justifyViolation));
    } else if (is(operation, op_VantorFilterManager_justifyCheck)) {
        bind(std::make_unique<Invoker<void, M, String, String>>(operation, &I::justifyCheck));
    } else if (is(operation, op_VantorFilterManager_addVantorFilterSpecificationArray)) {
        // Five arguments fill MAX_ARGUMENTS exactly. A sixth parameter would need that constant
        // raised before its row could be written.
        bind(std::make_unique<Invoker<void, M, String, Type, Mode, String, Strings>>(
            operation, &I::addVantorFilterSpecificationArray));
    } else if (is(operation, op_VantorFilterManager_restoreFromJSONString)) {
        // A void result does not decide the kind of invoker: this operation returns nothing and is
        // still bound through ConstInvoker, like the queries.
        bind(std::make_unique<ConstInvoker<void, M, String>>(operation, &I::restoreFromJSONString));
    } else if (is(operation, op_VantorFilterManager_saveAsJSONString)) {
        bind(std::make_unique<ConstInvoker<std::u16string, M>>(operation, &I::saveAsJSONString));
    } else if (is(operation, op_VantorFilterManager_hasVantorFilterSpecification)) {
        // The result is unsigned char here, while FilterManager's `hasFilterSpecification` gives
        // bool. The first template argument has to follow the member and not the usual form of a
        // "has" operation.
        bind(std::make_unique<ConstInvoker<unsigned char, M, Type, String, String>>(
            operation, &I::hasVantorFilterSpecification));
    } else if (is(operation, op_VantorFilterManager_getVantorFilterSpecification)) {
        bind(std::make_unique<ConstInvoker<VantorFilterSpecification, M, Type, String, String>>(
            operation, &I::getVantorFilterSpecification));
    } else if (is(operation, op_VantorFilterManager_addVantorFilterSpecification)) {
        // This differs from the array form only in the last parameter, which is one string instead
        // of a list.
        bind(std::make_unique<Invoker<void, M, String, Type, Mode, String, String>>(
            operation, &I::addVantorFilterSpecification));
    } else if (is(operation, op_VantorFilterManager_createSpecification)) {
        // One string fewer than `addVantorFilterSpecification`, and the specification handle is
        // returned to the caller instead of void.
        bind(std::make_unique<Invoker<VantorFilterSpecification, M, String, Type, Mode, String>>(
            operation, &I::createSpecification));
    } else if (is(operation, op_VantorFilterManager_getFilterResult)) {
        bind(std::make_unique<ConstInvoker<FilterResult, M, String, String>>(operation,
                                                                             &I::getFilterResult));
    }
}

// Only the operation that this class adds is handled here. Those it inherits have slots of their
// own and are bound by bindInvokers_FilterSpecification.
void MetaPackageVantor_filter::bindInvokers_VantorFilterSpecification(
    Operation const& operation) const {
    using M = VantorFilterSpecification;
    using I = VantorFilterSpecification::Impl;
    // The test stays even with a single branch: without it, any further operation of the class
    // would be bound to `addVantorFilter` too.
    if (is(operation, op_VantorFilterSpecification_addVantorFilter)) {
        // The temporary unique_ptr converts to the abstract base type in the call itself, so no
        // helper lambda is needed for one binding.
        setInvoker(operation, std::make_unique<Invoker<void, M, String, Type, Mode>>(
                                  operation, &I::addVantorFilter));
    }
}

void MetaPackageVantor_filter::bindInvokers_FilterManager(Operation const& operation) const {
    using M = FilterManager;
    using I = FilterManager::Impl;
    auto bind = [&](std::unique_ptr<okf::zero::meta::AbstractMethodInvoker> invoker) {
        setInvoker(operation, std::move(invoker));
    };
    if (is(operation, op_FilterManager_isFiltered)) {
        bind(std::make_unique<ConstInvoker<bool, M, String>>(operation, &I::isFiltered));
    } else if (is(operation, op_FilterManager_addFilterSpecification)) {
        // Four arguments, against five for `addVantorFilterSpecification`: the base form has one
        // string after the mode, the derived form two.
        bind(std::make_unique<Invoker<void, M, String, Type, Mode, String>>(
            operation, &I::addFilterSpecification));
    } else if (is(operation, op_FilterManager_justify)) {
        // The type stands between the two strings, whereas the lookup and removal operations below
        // take it first.
        bind(std::make_unique<Invoker<void, M, String, Type, String>>(operation, &I::justify));
    } else if (is(operation, op_FilterManager_getFilterCount)) {
        // through the virtual slot
        bind(std::make_unique<ConstInvoker<unsigned short, M>>(operation, &I::getFilterCount));
    } else if (is(operation, op_FilterManager_getFilterSpecification)) {
        // through the virtual slot
        bind(std::make_unique<ConstInvoker<FilterSpecification, M, Type, String>>(
            operation, &I::getFilterSpecification));
    } else if (is(operation, op_FilterManager_hasFilterSpecification)) {
        bind(std::make_unique<ConstInvoker<bool, M, Type, String>>(operation,
                                                                   &I::hasFilterSpecification));
    } else if (is(operation, op_FilterManager_hasAnnotation)) {
        bind(std::make_unique<ConstInvoker<bool, M, String>>(operation, &I::hasAnnotation));
    } else if (is(operation, op_FilterManager_save)) {
        // The flag is passed by value, unlike the string, type and mode arguments, whose aliases
        // are const references.
        bind(std::make_unique<Invoker<void, M, bool>>(operation, &I::save));
    } else if (is(operation, op_FilterManager_saveToFile)) {
        // The same flag as for `save`, preceded by a string. The two members have different names,
        // so neither address needs a cast to choose an overload.
        bind(std::make_unique<Invoker<void, M, String, bool>>(operation, &I::saveToFile));
    } else if (is(operation, op_FilterManager_restore)) {
        // through the virtual slot
        bind(std::make_unique<Invoker<void, M>>(operation, &I::restore));
    } else if (is(operation, op_FilterManager_restoreFromFile)) {
        // through the virtual slot
        bind(std::make_unique<Invoker<void, M, String>>(operation, &I::restoreFromFile));
    } else if (is(operation, op_FilterManager_clear)) {
        // through the virtual slot
        bind(std::make_unique<Invoker<void, M>>(operation, &I::clear));
    } else if (is(operation, op_FilterManager_renameBVIDs)) {
        // through the virtual slot
        bind(std::make_unique<Invoker<void, M, String>>(operation, &I::renameBVIDs));
    } else if (is(operation, op_FilterManager_removeFilterSpecification)) {
        // through the virtual slot
        bind(std::make_unique<Invoker<bool, M, Type, String>>(operation,
                                                              &I::removeFilterSpecification));
    } else if (is(operation, op_FilterManager_removeAnnotation)) {
        // through the virtual slot
        bind(std::make_unique<Invoker<bool, M, String>>(operation, &I::removeAnnotation));
    }
}

// These bindings also serve VantorFilterSpecification objects, so a changed parameter list in
// FilterSpecification::Impl must be followed here and in every override.
void MetaPackageVantor_filter::bindInvokers_FilterSpecification(Operation const& operation) const {
    using M = FilterSpecification;
    using I = FilterSpecification::Impl;
    auto bind = [&](std::unique_ptr<okf::zero::meta::AbstractMethodInvoker> invoker) {
        setInvoker(operation, std::move(invoker));
    };
    // `isFiltered` is also an operation of FilterManager, but that one has its own slot and its
    // own function, so the two never meet in one chain.
    if (is(operation, op_FilterSpecification_isFiltered)) {
        bind(std::make_unique<ConstInvoker<bool, M, String>>(operation, &I::isFiltered));
    } else if (is(operation, op_FilterSpecification_isType)) {
        // through the virtual slot
        bind(std::make_unique<ConstInvoker<bool, M, Type, String>>(operation, &I::isType));
    } else if (is(operation, op_FilterSpecification_addCheck)) {
        // through the virtual slot
        bind(std::make_unique<Invoker<void, M, String>>(operation, &I::addCheck));
    } else if (is(operation, op_FilterSpecification_isCheckType)) {
        // through the virtual slot
        bind(std::make_unique<ConstInvoker<unsigned char, M, Type, String, String>>(
            operation, &I::isCheckType));
    } else if (is(operation, op_FilterSpecification_isCheckFiltered)) {
        // through the virtual slot
        bind(std::make_unique<ConstInvoker<bool, M, String, String>>(operation,
                                                                     &I::isCheckFiltered));
    }
}
