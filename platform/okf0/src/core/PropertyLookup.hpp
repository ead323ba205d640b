// How the element base and the builder base name and find a property of an element's class when
// they refuse it: by identity among the class's properties, with the qualified name for the
// message.
#pragma once

#include <algorithm>
#include <string>

#include "okf/zero/meta/Meta.hpp"

namespace okf::zero::detail {

/// The property's qualified name, "" for an empty handle.
inline std::u16string qualifiedNameOf(meta::Property const& property) {
    return property.get() ? property->getQualifiedName() : std::u16string();
}

/// True when `property` is one of the class's own or inherited properties. Identity, never name:
/// two packages may well declare properties of the same name.
inline bool isPropertyOf(meta::Class const& cls, meta::Property const& property) {
    if (!cls.get() || !property.get())
        return false;
    auto const& all = cls->getAllProperties();
    return std::any_of(all.begin(), all.end(),
                       [&](meta::Property const& p) { return p.get() == property.get(); });
}

}  // namespace okf::zero::detail
