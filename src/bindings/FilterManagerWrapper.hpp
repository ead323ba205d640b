// The scripting class "vantor.filter.FilterManager": a filter manager: its file name, its ordered
// list of specifications and the manager operations, saving and restoring included.
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class from its table); allocated zero-filled and owned by the object system once added to the
// package. Its methods are the nested classes below, one per scripting method.
#pragma once

#include <string>

#include "Construct.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/FilterManager.hpp"

namespace vantor::filter::ki {

/// The receiver conversion of the class's methods: the FilterManager behind object 0 of `value`
/// (an object of a subclass included), or the empty handle.
FilterManager toFilterManagerHandle(kxArray const* value);

class FilterManagerWrapper : public okf::zero::ki::OKF0WrapperInfo<FilterManager> {
public:
    class Construct;

    FilterManagerWrapper(std::string shortName, std::string fullName);
    ~FilterManagerWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

class FilterManagerWrapper::Construct final : public ConstructMethod<FilterManager> {
public:
    using ConstructMethod::ConstructMethod;
};

}  // namespace vantor::filter::ki
