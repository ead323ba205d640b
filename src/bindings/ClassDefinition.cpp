/*
 * Fills a scripting class from its table and answers the StaticMetaClass call that every class
 * defined here receives. The table's metaClass function is stored in the method object when the
 * class is defined and called at each invocation, so the metaclass is fetched then and not kept.
 */
#include "ClassDefinition.hpp"

#include <memory>

#include "Conversions.hpp"
#include "nexo/factory/Strings.hpp"
#include "nexo/factory/impl/Invoker.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"

namespace vantor::filter::ki {
namespace {

using nexo::factory::NexoMethod;
using nexo::factory::impl::MethodImpl;

// The unique_ptr owns the method until its signature is complete; release then passes it to the
// caller, which gives it to the class.
NexoMethod* makeStaticMetaClass(MetaClassFunction metaClass) {
    std::unique_ptr<MethodImpl> method(new MethodImpl("StaticMetaClass", STATIC_OVERRIDING, "",
                                                      &invokeStaticMetaClass, metaClass));
    nexo::factory::impl::Invoker::createSignature(
        "", classNameOf(okf::zero::meta::Class::metaClass()).c_str(), {nullptr},
        method->signature());
    return method.release();
}

}  // namespace

void defineElementClass(nexo::NXOClass* cls, std::string const& shortName,
                        ClassTable const& table) {
    // The conditional yields a temporary string whose life the reference extends, so c_str() below
    // stays valid.
    std::string const& superclass = table.superclass != nullptr
                                        ? classNameOf(table.superclass())
                                        : std::string(okf::zero::ki::MODEL_ELEMENT_CLASS);
    cls->addSuperclass(internName(superclass.c_str()), 1, 0, 1);
    nexo::factory::detail::initStringDataTypes();
    cls->addMethod(table.makeConstructor(shortName.c_str()));
    for (PropertyRow const& row : table.properties)
        cls->addProperty(row.make(row.name));
    for (MethodRow const& row : table.createInto)
        cls->addMethod(row.make(row));
    cls->addMethod(makeStaticMetaClass(table.metaClass));
    for (MethodRow const& row : table.methods)
        cls->addMethod(row.make(row));
}

void invokeStaticMetaClass(MethodImpl const& method, int* nOut, kxArray** result, int, kxArray**) {
    // The first call fetches the stored function and the second runs it. The type named here must
    // match MetaClassFunction.
    okf::zero::meta::Class const& metaClass = method.function<okf::zero::meta::Class const&()>()();
    // The object is of the metaclass element's own class, that of metaclasses.
    if (result != nullptr)
        *result = bindElement(metaClass, okf::zero::meta::Class::metaClass());
    // A requested count of 0 becomes 1, and larger counts stay. Unlike result, nOut must not be
    // null.
    if (*nOut == 0)
        *nOut = 1;
}

}  // namespace vantor::filter::ki
