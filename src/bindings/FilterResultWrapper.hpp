// The scripting class "vantor.filter.FilterResult": the answer for one item of a filter query,
// with the properties "status", "data" and "specification" and no model method.
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class); allocated zero-filled and owned by the object system once added to the package.
#pragma once

#include <string>

#include "Construct.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/FilterResult.hpp"

namespace vantor::filter::ki {

class FilterResultWrapper : public okf::zero::ki::OKF0WrapperInfo<FilterResult> {
public:
    class Construct;

    FilterResultWrapper(std::string shortName, std::string fullName);
    ~FilterResultWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

class FilterResultWrapper::Construct final : public ConstructMethod<FilterResult> {
public:
    using ConstructMethod::ConstructMethod;
};

}  // namespace vantor::filter::ki
