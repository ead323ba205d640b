/*
 * Wraps the scripting front end in short helpers and gives binding tests a fixture that counts
 * what a test leaves behind. The value builders make the inputs that `call` and `run` hand to the
 * front end, and `messageOf` turns a thrown error into an ID that `expectMessage` compares. SetUp
 * records the number of live elements before it makes the model, and TearDown compares the count
 * with that number once the model and the service's results are gone.
 */
#include "BindingsTestSupport.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "nexo/testing/Testing.hpp"
#include "okf/zero/ElementImpl.hpp"
#include "okf/zero/ModelImpl.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"
#include "vantor/filter/VantorFilterService.hpp"
#include "vantor/filter/base/Filters.hpp"

namespace vantor::filter::testing {

void loadFilterModule() {
    // The initializer of a function-local static runs on the first call only; should loading
    // throw, the static stays unset and the next call tries again.
    static bool const loaded = [] {
        fe::loadModule(VANTOR_FILTER_LIBRARY, "vantor_filter");
        return true;
    }();
    (void)loaded;
}

okf::zero::Model newModel() {
    return okf::zero::Model::create(boost::uuids::nil_uuid(), okf::zero::ModelConstellation(),
                                    std::make_shared<okf::zero::DefaultWorkQueueFactory>());
}

Value structure(std::vector<std::pair<std::string, std::u16string>> const& fields) {
    // Holds pointers into the strings of `fields`, which outlive the call that creates the
    // structure.
    std::vector<char const*> names;
    for (auto const& field : fields)
        names.push_back(field.first.c_str());
    Value value(kxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data()));
    // Index 0 is the one element of the 1x1 structure. `release()` makes the temporary Value give
    // up the string, which the structure holds from here on.
    for (auto const& field : fields)
        kxSetField(value.get(), 0, field.first.c_str(), Value::string(field.second).release());
    return value;
}

Value asciiText(std::string const& text) {
    // Widens byte by byte, so it is right for ASCII only: the two UTF-8 bytes of an accented
    // letter would become two unrelated UTF-16 units.
    return Value::string(std::u16string(text.begin(), text.end()));
}

Value uuidText(okf::zero::ModelElement const& element) {
    return asciiText(boost::uuids::to_string(element->identifier()));
}

Value filterType(std::int32_t value) {
    return fe::makeEnumeration("vantor.filter.FilterType", value);
}

Value filterMode(std::int32_t value) {
    return fe::makeEnumeration("vantor.filter.FilterMode", value);
}

Value call(std::string const& name, fe::Inputs const& inputs) {
    return fe::callMethod(name, inputs, 1);
}

void run(std::string const& name, fe::Inputs const& inputs) {
    fe::callMethod(name, inputs, 0);
}

ScratchFolder::ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantor-bindings-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` becomes the path to keep
    // only after this call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal instead of throwing, since an
    // exception leaving a destructor would end the process.
    std::filesystem::remove_all(m_path, ignored);
}

std::u16string ScratchFolder::file(std::string const& name) const {
    std::string const path = m_path + "/" + name;
    return std::u16string(path.begin(), path.end());
}

lithar::core::except::MessageID messageOf(std::function<void()> const& action) {
    try {
        action();
    } catch (lithar::core::except::IException const& error) {
        return error.messageID();
    } catch (...) {
        // The made-up key tells a foreign exception from an action that threw nothing, which gives
        // a default MessageID.
        return lithar::core::except::MessageID("", "<another exception>");
    }
    return lithar::core::except::MessageID();
}

void expectMessage(std::function<void()> const& action, char const* component, char const* key) {
    lithar::core::except::MessageID const id = messageOf(action);
    EXPECT_EQ(id.component(), component);
    EXPECT_EQ(id.key(), key);
}

void BindingsTest::SetUp() {
    loadFilterModule();
    // What lives for the process from its first use on is made before counting.
    MetaPackageVantor_filter::getInstance();
    BlockFilter::metaClass();
    EventFilter::metaClass();
    VantorFilterService::getInstance()->getTransientModel();
    m_elementsBefore = okf::zero::ModelElement::Impl::liveElementCount();
    model = newModel();
    modelObject = Value(okf::zero::ki::modelObject(model));
}

void BindingsTest::TearDown() {
    // The fixture's own references go first, or the counts below would include them; the test
    // body's local values are gone by now.
    modelObject = Value();
    model = okf::zero::Model();
    // The service keeps results until its transient model has grown; a test's results go with
    // the test (no script holds them any more).
    for (okf::zero::ModelElement const& result :
         VantorFilterService::getInstance()->getTransientModel()->getElements())
        result->destroy();
    EXPECT_EQ(nexo::testing::liveObjectCount(), 0u);
    EXPECT_EQ(nexo::testing::bindingCount(), 0u);
    // Compared with the starting count and not with zero, because the elements made in SetUp
    // before counting stay alive.
    EXPECT_EQ(okf::zero::ModelElement::Impl::liveElementCount(), m_elementsBefore);
}

Value BindingsTest::make(std::string const& className, fe::Inputs const& more) {
    fe::Inputs inputs{modelObject.get()};
    // The model object comes first, as the constructors take the model as their first input.
    inputs.insert(inputs.end(), more.begin(), more.end());
    return fe::construct(className, inputs);
}

}  // namespace vantor::filter::testing
