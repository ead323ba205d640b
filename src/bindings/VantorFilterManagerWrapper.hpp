// The scripting class "vantor.filter.VantorFilterManager": the per-model manager of the checking
// tool: filtered and justified checks, filter results, exclusions, justifications and the JSON form
// of its model; a subclass of "vantor.filter.FilterManager".
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class from its table); allocated zero-filled and owned by the object system once added to the
// package. Its methods are the nested classes below, one per scripting method.
#pragma once

#include <string>

#include "Construct.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/VantorFilterManager.hpp"

namespace vantor::filter::ki {

/// The receiver conversion of the class's methods: the VantorFilterManager behind object 0 of
/// `value` (an object of a subclass included), or the empty handle.
VantorFilterManager toVantorFilterManagerHandle(kxArray const* value);

class VantorFilterManagerWrapper : public okf::zero::ki::OKF0WrapperInfo<VantorFilterManager> {
public:
    class Construct;

    VantorFilterManagerWrapper(std::string shortName, std::string fullName);
    ~VantorFilterManagerWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

class VantorFilterManagerWrapper::Construct final : public ConstructMethod<VantorFilterManager> {
public:
    using ConstructMethod::ConstructMethod;
};

}  // namespace vantor::filter::ki
