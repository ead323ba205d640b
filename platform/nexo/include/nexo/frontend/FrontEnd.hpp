// The front end: how a script reaches a library here (there is no language parser).
//
// Tests and the example use it the way a host's interpreter would:
//   nexo::frontend::loadModule("/path/libvantor_filter.so", "vantor_filter");
//   Value manager = construct("vantor.filter.VantorFilterManager", {model.get()});
//   Value answer = callMethod("isCheckFiltered", {manager.get(), check.get(), item.get()});
//   bool filtered = answer.toLogical();
//
// What it checks before `invoke`, as a host does: the class (getClass; "NoSuchClass"), the
// member ("NoSuchMethod" / "NoSuchProperty"), the input count against the signature and its
// optional count, receiver included ("WrongNumberOfInputs"), the output count (at most 1 for a
// result, none for "void": "TooManyOutputs"; with 0 outputs the method still runs and gets a null
// result slot), and "logical scalar" inputs, converted from a logical or real numeric scalar into
// the native bool ("NotALogicalScalar" otherwise). Every other input is passed unconverted. The
// output count is passed in as 0; native results ("logical scalar", "uint8 scalar", "uint16
// scalar") are turned into host values by the declared output type.
//
// Dispatch: `callMethod` finds the method along the class chain of the receiver (input 0, an
// object), nearest class first; `callClassMethod` along the chain of a named class, with the
// inputs as given (static methods, and `ClassName.method(x)` with any value as input 0).
//
// Ownership: inputs are lent (`kxArray*`, the caller keeps them); every result is a `Value` that
// owns its host value (releasing an object is destroying its last Value).
#pragma once

#include "nexo/factory/NexoMethod.hpp"

#include "kx/Kx.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nexo::frontend {

/// An owned host value (null when a call gave no result).
class Value {
public:
    Value() noexcept = default;
    /// Takes ownership of `array`.
    explicit Value(kxArray* array) noexcept : m_array(array) {}

    static Value string(std::u16string const& text);
    static Value logical(bool value);
    static Value number(double value);
    static Value int32(std::int32_t value);
    /// A 1-by-N string array.
    static Value strings(std::vector<std::u16string> const& texts);
    /// A 1-by-N cell array of character arrays.
    static Value cellOfStrings(std::vector<std::u16string> const& texts);
    /// An empty 0-by-0 double array.
    static Value empty();

    kxArray* get() const noexcept { return m_array.get(); }
    kxArray* release() noexcept { return m_array.release(); }
    explicit operator bool() const noexcept { return m_array != nullptr; }

    // Reading (each raises "nexo:object" or "kx:array" errors for a value of another kind).
    std::u16string toString() const;
    bool toLogical() const;
    double toNumber() const;
    /// The class name of an object value (object array or enumeration), "" otherwise.
    std::string className() const;
    /// The number of elements.
    std::size_t size() const noexcept;
    /// Element `index` of an object array as a 1-by-1 object array (the same object).
    Value element(std::size_t index) const;
    /// The value of an enumeration value, and its literal name (none for a value without one).
    std::int32_t enumerationValue() const;
    std::optional<std::string> enumerationLiteral() const;
    /// True when both are object values holding the same object at index 0.
    bool sameObject(Value const& other) const;

private:
    struct Destroy {
        void operator()(kxArray* array) const noexcept { kxDestroyArray(array); }
    };
    std::unique_ptr<kxArray, Destroy> m_array;
};

using Inputs = std::vector<kxArray*>;

// --- modules -------------------------------------------------------------------------------------

/// Loads the shared library at `path` (kept loaded for the rest of the process) and calls its
/// plain symbol `KVInitialize_<module>`, declared `extern "C" void KVInitialize_<module>()`.
/// Failures: "nexo:object" "ModuleLoadFailed" / "NoModuleEntry"; an exception of the entry point
/// passes unchanged.
void loadModule(std::string const& path, std::string const& module);
/// Calls `KVTerminate_<module>` of a module that `loadModule` loaded.
void terminateModule(std::string const& module);

// --- objects -------------------------------------------------------------------------------------

/// Constructs an object of `className` with the constructor (the method named by the class's
/// short name): makes the object under construction, passes it as the result slot and returns
/// it once the constructor bound it ("NotConstructed" if it did not). A throwing constructor
/// leaves no object. An abstract class raises "AbstractClass".
Value construct(std::string const& className, Inputs const& inputs);
/// Calls method `name` of the class of `inputs[0]` (an object) or its superclasses.
Value callMethod(std::string const& name, Inputs const& inputs, int nargout = 1);
/// Calls method `name` found along the chain of class `className`, inputs as given.
Value callClassMethod(std::string const& className, std::string const& name, Inputs const& inputs,
                      int nargout = 1);

/// Property `name` of the object `object` (found along its class chain).
Value getProperty(kxArray* object, std::string const& name);
void setProperty(kxArray* object, std::string const& name, kxArray* value);
/// Property `name` found along the chain of class `className`, with any value as receiver.
Value getClassProperty(std::string const& className, std::string const& name, kxArray* self);
void setClassProperty(std::string const& className, std::string const& name, kxArray* self,
                      kxArray* value);

/// An enumeration value of class `className`: by literal ("NoSuchLiteral"), or by number (any
/// int32, with or without a literal).
Value makeEnumeration(std::string const& className, std::string const& literal);
Value makeEnumeration(std::string const& className, std::int32_t value);

// --- descriptions --------------------------------------------------------------------------------

enum class MemberKind { METHOD, PROPERTY };

struct MemberDescription {
    MemberKind kind = MemberKind::METHOD;
    std::string name;
    std::uint32_t attributes = 0;  ///< methods: the attribute word
    std::string inputNames;        ///< methods
    std::vector<std::string> inputTypes;
    std::string outputType;  ///< methods: the output type; properties: the value type
    int optionalCount = 0;
    bool settable = false;  ///< properties
};

struct SuperclassDescription {
    std::string name;
    int first = 0;
    int second = 0;
    int third = 0;
};

struct ClassDescription {
    std::string shortName;
    std::string fullName;
    std::string package;  ///< "" for a class a loader gave
    int addClassFlag = -1;
    bool isAbstract = false;
    bool isEnumeration = false;
    std::vector<SuperclassDescription> superclasses;
    std::vector<MemberDescription> members;  ///< in definition order
    std::vector<std::pair<std::string, std::int32_t>> literals;
};

struct PackageDescription {
    std::string path;
    bool initialized = false;
    // What the description's slots answer (null texts as "" with the flag false).
    std::string name;
    std::optional<std::string> description;
    std::optional<std::string> detailedDescription;
    bool hasMethodSelector = false;
    bool isDestructible = false;
    bool isLocked = false;
    std::optional<std::string> h1Line;
    std::optional<std::string> helpText;
    std::vector<std::string> classes;      ///< full names, in the order they were added
    std::vector<std::string> subPackages;  ///< paths, in the order they were added
};

/// Describes (and so defines) a class.
ClassDescription describeClass(std::string const& className);
/// Describes a registered package without initialising it ("NoSuchPackage" when there is none).
PackageDescription describePackage(std::string const& path);

}  // namespace nexo::frontend
