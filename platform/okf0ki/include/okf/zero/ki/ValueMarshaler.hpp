// Marshalers: how a value of one metamodel type crosses between the model and scripts.
//
// One marshaler per metamodel type, made on first request and kept for the process
// (`MetaMarshalerRegistry::getPropertyMarshaler`). A marshaler converts one single value; lists
// are converted entry by entry by its callers. Its type name is the type string that signatures
// and declared property types carry. The host forms:
//
//   type          type name                     host form
//   String        "NexoFactoryString scalar"    a character row (UTF-16)
//   Boolean       "logical scalar"              a logical scalar; to the model also a real
//                                               numeric scalar (non-zero is true)
//   UInteger8     "uint8 scalar"                a uint8 scalar; to the model any real numeric
//   UInteger16    "uint16 scalar"               scalar holding a whole number in range
//   DateTime      "char"                        a character row: ISO 8601 extended form,
//                                               "2024-05-17T08:30:00", with ".ffffff" when there
//                                               are microseconds (1 to 6 digits are read); the
//                                               special values as the words "not-a-date-time",
//                                               "+infinity", "-infinity" (the framework's file
//                                               forms, okf/zero/io/TextForms.hpp)
//   an enumeration its qualified name            an object of the scripting enumeration class of
//                                               that name (its underlying int32 value)
//   a class       its qualified name            an object bound to the element (the empty
//                                               handle: an empty array); to the model an object
//                                               that answers the interface query for the class
//
// A host value that the type does not accept raises the framework's
// "CannotCastIncompatibleTypes" with the name of the host value's class, and nothing is stored
// anywhere. A model value without a payload gives the type's empty host form ("" / false / 0 /
// "not-a-date-time" / an empty array).
//
// The registry is process-wide, guarded by a mutex, and hands out references that stay valid for
// the process. A type for which no marshaler exists raises "NoSuchType" with its qualified name.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "okf/zero/Value.hpp"
#include "okf/zero/meta/Meta.hpp"

struct kxArray;

namespace okf::zero::ki {

class ValueMarshaler {
public:
    ValueMarshaler(meta::Type const& type, std::string typeName);
    virtual ~ValueMarshaler();
    ValueMarshaler(ValueMarshaler const&) = delete;
    ValueMarshaler& operator=(ValueMarshaler const&) = delete;

    meta::Type const& getType() const noexcept { return m_type; }
    /// The type string of the marshaled type in signatures and declared property types.
    std::string const& getTypeName() const noexcept { return m_typeName; }

    /// The host form of `value`, a new host value owned by the caller.
    virtual kxArray* toHost(Value const& value) const = 0;
    /// The model value of `host` (not owned, never kept); raises "CannotCastIncompatibleTypes".
    virtual Value toModel(kxArray const* host) const = 0;
    /// Makes ready what the conversions need from elsewhere (an enumeration marshaler makes its
    /// scripting class known). Empty by default; calling it when it is empty costs nothing.
    virtual void initializeDependencies() const;

private:
    meta::Type m_type;
    std::string m_typeName;
};

class MetaMarshalerRegistry {
public:
    static MetaMarshalerRegistry* getInstance();

    /// The marshaler of values of `type`; raises "NoSuchType" when the type has none.
    ValueMarshaler const& getPropertyMarshaler(meta::Type const& type);

    MetaMarshalerRegistry(MetaMarshalerRegistry const&) = delete;
    MetaMarshalerRegistry& operator=(MetaMarshalerRegistry const&) = delete;

private:
    MetaMarshalerRegistry() = default;
    ~MetaMarshalerRegistry() = default;

    std::mutex m_mutex;
    std::unordered_map<meta::Type::Impl const*, std::unique_ptr<ValueMarshaler>> m_marshalers;
};

/// The name of a host value's class for messages ("double", "char", "struct", an object's class
/// name, ...).
std::u16string hostClassName(kxArray const* value);

/// Raises the framework's "CannotCastIncompatibleTypes" for `host`.
[[noreturn]] void raiseIncompatible(kxArray const* host);

}  // namespace okf::zero::ki
