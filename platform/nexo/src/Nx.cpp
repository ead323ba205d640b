#include "nexo/Nx.hpp"

#include "Registry.hpp"
#include "nexo/Errors.hpp"
#include "nexo/NXOObject.hpp"

#include <vector>

namespace {

nexo::NXOObject* asObject(kx::IObject* element) noexcept {
    // Every element of an object array is stored by nexo, the only implementer of kx::IObject.
    return static_cast<nexo::NXOObject*>(element);
}

char const* classPointer(nexo::internal::Interned className) {
    return nexo::internal::requireClass(className).getIdentifier().get();
}

}  // namespace

bool nxGetNexoUsingUSM() {
    return nexo::internal::registry().usingUSM;
}

bool nxIsNEXO(kxArray const* value) {
    return kxIsObject(value);
}

nexo::NXOObject* nxGetArrayElement(kxArray const* array, std::size_t index) {
    if (!kxIsObjectArray(array)) {
        return nullptr;
    }
    nexo::NXOObject* const object = asObject(kxGetObject(array, index));
    if (object != nullptr) {
        object->addRef();
    }
    return object;
}

void nxSetArrayElement(kxArray* array, std::size_t index, nexo::NXOObject* object) {
    kxSetObject(array, index, object);
    nexo::internal::logCall("nxSetArrayElement", object ? object->getClassName().c_str() : "",
                            static_cast<std::int64_t>(index));
}

kxArray* nxCreateNEXOEmpty(nexo::internal::Interned className) {
    return kxCreateObjectMatrix(0, 0, classPointer(className));
}

kxArray* nxCreateNEXOMatrix(std::size_t m, std::size_t n, nexo::internal::Interned className) {
    return kxCreateObjectMatrix(m, n, classPointer(className));
}

void nxSetClassOfHeterogeneousArray(kxArray* array) {
    std::vector<nexo::NXOClass*> classes;
    std::size_t const count = kxIsObjectArray(array) ? kxGetNumberOfElements(array) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        nexo::NXOObject* const object = asObject(kxGetObject(array, i));
        if (object != nullptr && object->getClass() != nullptr) {
            classes.push_back(object->getClass());
        }
    }
    if (!classes.empty()) {
        // The first class of the first element's lineage (nearest first) that every element
        // conforms to is the most specific common superclass.
        for (nexo::NXOClass* candidate : classes.front()->getLineage()) {
            bool common = true;
            for (nexo::NXOClass* cls : classes) {
                common = common && cls->conformsTo(candidate);
            }
            if (common) {
                kxSetObjectClass(array, candidate->getIdentifier().get());
                break;
            }
        }
    }
    char const* const name = kxGetObjectClass(array);
    nexo::internal::logCall("nxSetClassOfHeterogeneousArray", name ? name : "",
                            static_cast<std::int64_t>(classes.size()));
}

kxArray* nxCreateBuiltinBasedArrayFromUnderlyingArray(nexo::internal::Interned classId,
                                                      kxArray const* array) {
    nexo::NXOClass& cls = nexo::internal::requireClass(classId);
    if (!cls.isEnumeration()) {
        nexo::errors::raise(nexo::errors::NOT_AN_ENUMERATION, classId.c_str());
    }
    return kxCreateEnumeration(cls.getIdentifier().get(), array);
}

kxArray* nxGetUnderlyingArray(kxArray* value) {
    return kxGetUnderlyingArray(value);
}

kxArray const* nxGetUnderlyingArray(kxArray const* value) {
    return kxGetUnderlyingArray(value);
}

bool kxIsClass(kxArray const* value, char const* className) {
    char const* const canonical = kxGetObjectClass(value);
    if (canonical == nullptr || className == nullptr) {
        return false;
    }
    nexo::internal::Interned const wanted = nexo::internal::makeInterned(className);
    nexo::internal::Interned const own = nexo::internal::Interned::fromCanonical(canonical);
    if (own == wanted) {
        return true;
    }
    nexo::NXOClass* const cls = nexo::internal::lookupClass(own);
    return cls != nullptr && cls->conformsTo(wanted);
}
