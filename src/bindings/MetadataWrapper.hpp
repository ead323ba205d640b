// The scripting class "vantor.filter.Metadata": who filtered an item, when and why, with the
// properties "summary", "user", "description" and "timeStamp" and no model method.
//
// A class description of the object system (see ClassDefinition.hpp for how it defines its
// class); allocated zero-filled and owned by the object system once added to the package.
#pragma once

#include <string>

#include "Construct.hpp"
#include "okf/zero/ki/OKF0WrapperInfo.hpp"
#include "vantor/filter/Metadata.hpp"

namespace vantor::filter::ki {

class MetadataWrapper : public okf::zero::ki::OKF0WrapperInfo<Metadata> {
public:
    class Construct;

    MetadataWrapper(std::string shortName, std::string fullName);
    ~MetadataWrapper() override;
    void defineClass(nexo::NXOClass* cls) override;
    bool isAbstract() const override;
};

class MetadataWrapper::Construct final : public ConstructMethod<Metadata> {
public:
    using ConstructMethod::ConstructMethod;
};

}  // namespace vantor::filter::ki
