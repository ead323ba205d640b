// What the scripting-binding tests share: the library loaded by path through the object
// system's front end, a model of the test's own with its scripting object, and the check that a
// test leaves no scripting object, no binding and no element behind.
//
// Scripts reach the library only through the front end (construct, callMethod, properties);
// tests look at the native elements behind the objects to check what a call did.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kx/HostError.hpp"
#include "lithar/core/Except.hpp"
#include "nexo/frontend/FrontEnd.hpp"
#include "okf/zero/Model.hpp"
#include "okf/zero/ModelElement.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "okf/zero/ki/NativeObjects.hpp"

namespace vantor::filter::testing {

namespace fe = nexo::frontend;
using fe::Value;

/// Loads libvantor_filter.so by its path and calls its entry point (once per process).
void loadFilterModule();

/// A new empty model.
okf::zero::Model newModel();

/// The element behind object 0 of `value`, as handle type T (empty when it is none).
template <class T>
T nativeOf(Value const& value) {
    return okf::zero::element_cast<T>(okf::zero::ki::elementOf(value.get()));
}

/// A 1x1 structure with text fields.
Value structure(std::vector<std::pair<std::string, std::u16string>> const& fields);

/// The uuid of `element` as a script writes it.
Value uuidText(okf::zero::ModelElement const& element);
/// A character row of 8-bit text (uuids, date-times).
Value asciiText(std::string const& text);

/// Enumeration values of "vantor.filter.FilterType" and "vantor.filter.FilterMode".
Value filterType(std::int32_t value);
Value filterMode(std::int32_t value);

/// Calls method `name` with `inputs` (receiver first) and one output.
Value call(std::string const& name, fe::Inputs const& inputs);
/// The same, with no output.
void run(std::string const& name, fe::Inputs const& inputs);

/// A folder of its own under the temporary directory, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(ScratchFolder const&) = delete;
    ScratchFolder& operator=(ScratchFolder const&) = delete;
    /// The path of `name` inside the folder, as UTF-16.
    std::u16string file(std::string const& name) const;

private:
    std::string m_path;
};

/// The message ID that `action` throws (an empty one when it throws none, or something else).
lithar::core::except::MessageID messageOf(std::function<void()> const& action);

/// Expects `action` to throw the message (component, key).
void expectMessage(std::function<void()> const& action, char const* component, char const* key);

/// Loads the module, makes a model of the test's own and its object; at the end checks that no
/// scripting object, no binding and no element of the test is left.
class BindingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Constructs an object of `className` in the test's model with the further inputs.
    Value make(std::string const& className, fe::Inputs const& more = {});

    okf::zero::Model model;
    Value modelObject;

private:
    std::int64_t m_elementsBefore = 0;
};

}  // namespace vantor::filter::testing
