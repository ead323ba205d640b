// Enumeration classes: the literals of the metamodel enumeration of the same name.
#include "EnumerationClass.hpp"

#include "lt/I18n.hpp"
#include "okf/zero/meta/MetaRegistry.hpp"

namespace okf::zero::ki::detail {

EnumerationClassInfo::~EnumerationClassInfo() = default;

void EnumerationClassInfo::defineClass(nexo::NXOClass* cls) {
    cls->markEnumeration();
    meta::Enumeration const enumeration =
        meta::Enumeration::cast(meta::MetaRegistry::getInstance()->findType(getFullName()));
    if (!enumeration)
        return;
    for (meta::EnumerationLiteral const& literal : enumeration->getLiterals())
        cls->addEnumerationLiteral(lt::i18n::to_string(literal.name), literal.value);
}

}  // namespace okf::zero::ki::detail
