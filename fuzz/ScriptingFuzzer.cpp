// Drives the scripting classes of "vantor.filter" through the object system's front end, the
// way scripts would, with host values, classes, members and receivers made from the input:
// constructors, methods (also on receivers of the wrong class, and by class name with any
// value as receiver), property reads and writes, structures, cell arrays, string arrays,
// enumeration values and uuid texts.
//
// Files: every file name it passes (the name given to "saveToFile" and "restoreFromFile", every
// "fileName" it sets, by property or in a structure) is replaced by a name inside a private
// scratch folder that the process makes on its first input and removes when it ends, so
// nothing outside that folder is read or written ("save" and "restore" use the "fileName",
// which can only name a file there).
//
// Besides crashes and sanitizer reports, it fails when an input leaves a scripting object or a
// binding behind once every value it made is released.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "FuzzSupport.hpp"
#include "kx/Objects.hpp"
#include "lithar/core/Except.hpp"
#include "nexo/frontend/FrontEnd.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/ki/NativeObjects.hpp"
#include "vantor/filter/VantorFilterService.hpp"

namespace {

namespace fe = nexo::frontend;
using fe::Value;

// Order matters: step() constructs and reads class properties with pick(6), which reaches the
// first six names alone, while calls by class name draw from the whole table. A class inserted
// near the front pushes another one out of the first six.
char const* const CLASSES[] = {
    "vantor.filter.VantorFilterManager",
    "vantor.filter.VantorFilterSpecification",
    "vantor.filter.FilterManager",
    "vantor.filter.FilterResult",
    "vantor.filter.FilterSpecification",
    "vantor.filter.Metadata",
    "okf.zero.Sequence",
    "okf.zero.PrimitiveSequence",
};

// A method that takes a file name needs more than an entry here: step() recognises "saveToFile"
// and "restoreFromFile" by name to swap in a scratch name. Reordering or inserting entries changes
// which method a stored input byte selects. The last name matches no method on purpose.
char const* const METHODS[] = {"isCheckFiltered",
                               "isCheckJustified",
                               "getFilterResults",
                               "excludeCheck",
                               "justifyViolation",
                               "justifyCheck",
                               "addVantorFilterSpecificationArray",
                               "restoreFromJSONString",
                               "saveAsJSONString",
                               "hasVantorFilterSpecification",
                               "getVantorFilterSpecification",
                               "createIntoFilters",
                               "isFiltered",
                               "addFilterSpecification",
                               "justify",
                               "getFilterCount",
                               "getFilterSpecification",
                               "hasFilterSpecification",
                               "hasAnnotation",
                               "save",
                               "saveToFile",
                               "restore",
                               "restoreFromFile",
                               "clear",
                               "renameBVIDs",
                               "removeFilterSpecification",
                               "removeAnnotation",
                               "addVantorFilter",
                               "addCheck",
                               "isCheckType",
                               "isType",
                               "createIntoFilteredItem",
                               "createIntoMetadata",
                               "StaticMetaClass",
                               "size",
                               "at",
                               "toArray",
                               "destroy",
                               "noSuchMethod"};

// "fileName" is matched by its text in structureValue() and step(), so another property that holds
// a path would need the same treatment there.
char const* const PROPERTIES[] = {
    "fileName", "filters", "modelName",   "checks",    "filteredItem",  "metadata",
    "mode",     "type",    "id",          "status",    "data",          "specification",
    "summary",  "user",    "description", "timeStamp", "noSuchProperty"};

char16_t const* const TEXTS[] = {u"m:1", u"m:2",        u"C1",        u"C2",
                                 u".*",  u"",           u"demo/Gain", u"2024-05-17T08:30:00",
                                 u"{}",  u"r\u00e9ason"};

// Takes the array by reference, so a plain pointer does not compile instead of giving a wrong
// count.
template <class T, std::size_t N>
constexpr std::size_t countOf(T const (&)[N]) {
    return N;
}

/// The private scratch folder, made on first use and removed when the process ends. The path
/// is never destroyed, so that the removal at exit can still read it.
std::string const& scratchFolder() {
    // Initialised once per process and left on the heap, because the exit handler below still
    // dereferences it.
    static std::string const* const folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-fuzz-scripting-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so after the call `pattern` holds the
        // real folder name.
        if (::mkdtemp(pattern.data()) == nullptr)
            vantor::fuzz::fail("cannot make the scratch folder");
        return new std::string(pattern);
    }();
    // A static initialiser registers the handler once, however often the function is called. The
    // handler has to be captureless to convert to a plain function pointer, which works because
    // `folder` is static.
    static bool const removedAtExit = [] {
        std::atexit([] {
            // Removal errors go into this code and are dropped, since an exception leaving an exit
            // handler would terminate the process.
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return *folder;
}

// Turns the fuzzer's bytes into choices, front to back. It borrows the buffer, which must outlive
// it.
class Input {
public:
    Input(std::uint8_t const* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const noexcept { return m_position >= m_size; }
    // Past the end it yields 0 for ever, so a step begun on the last byte still completes. Zeros
    // pick the first alternative, and in value() that is the empty value, which ends any nesting.
    std::uint8_t byte() noexcept { return empty() ? 0 : m_data[m_position++]; }
    // The result is below `count`, or 0 without using a byte when `count` is 0. One byte is drawn,
    // so entries past index 255 of a longer table would be out of reach: byte 40 with count 12
    // gives 4.
    std::size_t pick(std::size_t count) noexcept { return count == 0 ? 0 : byte() % count; }
    // First byte highest: 00 00 01 02 gives 258, FF FF FF FF gives -1. The shifts run on an
    // unsigned value to avoid signed overflow.
    std::int32_t int32() noexcept {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | byte();
        return static_cast<std::int32_t>(value);
    }
    // An even first byte takes a known text, so that names and identifiers meet often enough to
    // match. An odd one builds 0 to 11 code units, which may include NUL and unpaired surrogates.
    std::u16string text() {
        if (byte() % 2 == 0)
            return TEXTS[pick(countOf(TEXTS))];
        std::u16string made;
        for (std::size_t n = pick(12); n > 0; --n)
            made.push_back(static_cast<char16_t>(byte() | (byte() % 4 == 0 ? byte() << 8 : 0)));
        return made;
    }

private:
    std::uint8_t const* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

/// What one input made: every value stays alive until the input ends.
class Session {
public:
    // Keeps a reference to the input, which must outlive the session.
    explicit Session(Input& input) : m_input(input) {}

    // The model object is kept first because step() passes m_values.front() to constructors. At
    // most 48 steps run, which bounds the work per input. The values are released before the model
    // handle.
    void run() {
        m_model = vantor::fuzz::newModel();
        keep(Value(okf::zero::ki::modelObject(m_model)));
        for (int step = 0; step < 48 && !m_input.empty(); ++step)
            guarded([this] { this->step(); });
        m_values.clear();
        m_model = okf::zero::Model();
    }

private:
    // An error raised by a step is an accepted outcome: it ends that step alone, and the values
    // kept before it stay available to later steps.
    template <class F>
    void guarded(F const& action) {
        try {
            action();
        } catch (lithar::core::except::IException const&) {
        } catch (std::bad_alloc const&) {
        } catch (std::exception const&) {}
    }

    // Takes ownership and answers a borrowed pointer, good until run() clears the list. Callers
    // hold such pointers while further calls grow the vector, so moving a Value must not change
    // the array it holds.
    kxArray* keep(Value value) {
        m_values.push_back(std::move(value));
        return m_values.back().get();
    }

    /// An object made earlier (any class), or a new value.
    kxArray* anyObject() {
        // About one draw in four makes a new value; the others reuse a kept one, which lets
        // results of earlier steps become receivers and arguments.
        if (m_values.empty() || m_input.byte() % 4 == 0)
            return value();
        return m_values[m_input.pick(m_values.size())].get();
    }

    /// A scratch file name: never anything outside the scratch folder.
    Value scratchName() {
        // Just eight names exist (f0 to f3, with or without ".json"), so a restore often finds
        // what a save wrote, even one from an earlier input, as the folder lasts for the whole
        // process.
        std::string name = scratchFolder() + "/f" + std::to_string(m_input.pick(4));
        if (m_input.byte() % 2 == 0)
            name += ".json";
        return Value::string(std::u16string(name.begin(), name.end()));
    }

    // Builds a structure of 0 to 2 fields with names from PROPERTIES, where the same name may come
    // twice.
    kxArray* structureValue() {
        std::size_t const fields = m_input.pick(3);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < fields; ++i)
            names.push_back(PROPERTIES[m_input.pick(countOf(PROPERTIES))]);
        std::size_t const columns = m_input.byte() % 5 == 0 ? 2 : 1;
        Value structure(m_input.byte() % 6 == 0 ? nexo::testing::makeHostValue(18, 1, columns)
                                                : kxCreateStructMatrix(1, columns, 0, nullptr));
        for (std::string const& name : names) {
            kxAddField(structure.get(), name.c_str());
            // The result of value() is still owned by m_values, so the structure gets a duplicate;
            // release() then hands that copy over. A scratch name is owned by no one else and
            // needs no copy.
            Value field = name == "fileName" ? scratchName() : Value(kxDuplicateArray(value()));
            // Only element 0 is filled, so in a structure of two columns the second element's
            // fields are left unset.
            kxSetField(structure.get(), 0, name.c_str(), field.release());
        }
        return keep(std::move(structure));
    }

    // Makes one value of a drawn kind and answers it borrowed from m_values. It can recurse
    // through structures and anyObject(), but every level uses a byte, so the nesting ends with
    // the input.
    kxArray* value() {
        switch (m_input.pick(12)) {
            case 0:
                return keep(Value::empty());
            case 1:
                // Dividing by 4 gives fractions as well as whole numbers: 8 becomes 2.0, 5 becomes
                // 1.25 and -1 becomes -0.25.
                return keep(Value::number(static_cast<double>(m_input.int32()) / 4));
            case 2:
                return keep(Value::logical(m_input.byte() % 2 == 0));
            case 3:
                return keep(Value::strings({m_input.text(), m_input.text()}));
            case 4: {
                Value cells(kxCreateCellMatrix(1, m_input.pick(3)));
                // The bound is read from the array because another pick() would draw a new byte.
                for (std::size_t i = 0; i < kxGetNumberOfElements(cells.get()); ++i)
                    kxSetCell(cells.get(), i,
                              m_input.byte() % 4 == 0 ? Value::number(1).release()
                                                      : Value::string(m_input.text()).release());
                return keep(std::move(cells));
            }
            case 5:
                return structureValue();
            case 6:
                // The number is either 0 to 20 or a free 32-bit one, negative values included, to
                // try values no enumeration member has.
                return keep(fe::makeEnumeration(
                    m_input.byte() % 2 == 0 ? "vantor.filter.FilterType"
                                            : "vantor.filter.FilterMode",
                    m_input.byte() % 3 == 0 ? m_input.int32() : m_input.pick(21)));
            case 7: {
                // With two fixed texts, one input can easily ask for the same identity twice.
                std::string const id = m_input.byte() % 2 == 0
                                           ? "5a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"
                                           : boost::uuids::to_string(boost::uuids::nil_uuid());
                return keep(Value::string(std::u16string(id.begin(), id.end())));
            }
            case 8:
                return anyObject();
            // Draws 9, 10 and 11 land here too, which makes text the most frequent kind.
            default:
                return keep(Value::string(m_input.text()));
        }
    }

    // The pointers are borrowed; m_values owns the arrays beyond the call they are made for.
    fe::Inputs inputs(std::size_t count) {
        fe::Inputs made;
        for (std::size_t i = 0; i < count; ++i)
            made.push_back(value());
        return made;
    }

    // One random operation. Results are kept, so a manager constructed in one step can be the
    // receiver of a later one.
    void step() {
        switch (m_input.pick(6)) {
            case 0: {
                // The model object leads the constructor's arguments; up to two random ones
                // follow.
                fe::Inputs given{m_values.front().get()};
                fe::Inputs more = inputs(m_input.pick(3));
                given.insert(given.end(), more.begin(), more.end());
                keep(fe::construct(CLASSES[m_input.pick(6)], given));
                break;
            }
            case 1:
            // Two of the six draws lead here, so method calls come up twice as often as any other
            // operation.
            case 2: {
                std::string const method = METHODS[m_input.pick(countOf(METHODS))];
                fe::Inputs given{anyObject()};
                fe::Inputs more = inputs(m_input.pick(5));
                given.insert(given.end(), more.begin(), more.end());
                // Has to stay after the arguments are made and before either form of call, so that
                // no random text reaches these methods as a file name.
                if (method == "saveToFile" || method == "restoreFromFile") {
                    // Slot 0 is the receiver and slot 1 the file name. With no further arguments,
                    // {receiver} grows to {receiver, nullptr}, and the next line replaces the null
                    // pointer before the call.
                    if (given.size() < 2)
                        given.push_back(nullptr);
                    given[1] = keep(scratchName());
                }
                // About a quarter of the calls name a class, drawn independently of the receiver,
                // so the two often do not fit.
                if (m_input.byte() % 4 == 0) {
                    keep(fe::callClassMethod(CLASSES[m_input.pick(countOf(CLASSES))], method, given,
                                             m_input.pick(2)));
                } else {
                    keep(fe::callMethod(method, given, m_input.pick(2)));
                }
                break;
            }
            case 3:
                keep(fe::getProperty(anyObject(), PROPERTIES[m_input.pick(countOf(PROPERTIES))]));
                break;
            case 4: {
                std::string const property = PROPERTIES[m_input.pick(countOf(PROPERTIES))];
                // Receiver and value are drawn in separate statements, which fixes the order in
                // which they consume input bytes.
                kxArray* receiver = anyObject();
                // This keeps "save" and "restore" inside the scratch folder, since they use the
                // stored name.
                kxArray* newValue = property == "fileName" ? keep(scratchName()) : value();
                fe::setProperty(receiver, property, newValue);
                break;
            }
            default:
                keep(fe::getClassProperty(CLASSES[m_input.pick(6)],
                                          PROPERTIES[m_input.pick(countOf(PROPERTIES))], value()));
                break;
        }
    }

    Input& m_input;
    // Declared before m_values, so the values are destroyed first even when run() is left by an
    // exception.
    okf::zero::Model m_model;
    std::vector<Value> m_values;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    // Runs on the first input only. The metamodel and block diagram are set up before the module
    // is loaded.
    static bool const ready = [] {
        vantor::fuzz::setUp();
        scratchFolder();
        fe::loadModule(VANTOR_FILTER_LIBRARY, "vantor_filter");
        return true;
    }();
    (void)ready;
    Input input(data, size);
    // The session is a temporary that is gone at the end of this statement, so the counts below
    // see just what outlived it.
    Session(input).run();
    // Results of this input go with it, so that the transient model stays small.
    for (okf::zero::ModelElement const& result :
         vantor::filter::VantorFilterService::getInstance()->getTransientModel()->getElements())
        result->destroy();
    // Compared with zero, not with a starting count, so the one-time setup must leave no live
    // object either.
    if (nexo::testing::liveObjectCount() != 0)
        vantor::fuzz::fail("a scripting object outlived every value of its input");
    if (nexo::testing::bindingCount() != 0)
        vantor::fuzz::fail("a binding outlived every value of its input");
    return 0;
}
