// Class descriptions of element classes that no library defines: the framework's root class
// "okf.zero.ModelElement" and the classes the loader makes for metaclasses.
#pragma once

#include <string>

#include "okf/zero/ki/OKF0WrapperInfo.hpp"

namespace okf::zero::ki::detail {

/// A class over elements of the metaclass of its full name (and its subclasses): its superclass
/// the scripting class of the metaclass's superclass, no members. It keeps no metamodel element:
/// the metaclass is looked up by name when the class is defined.
class ElementClassInfo : public OKF0WrapperInfo<ModelElement> {
public:
    ElementClassInfo(std::string shortName, std::string fullName);
    ~ElementClassInfo() override;
    void defineClass(nexo::NXOClass* cls) override;
};

}  // namespace okf::zero::ki::detail
