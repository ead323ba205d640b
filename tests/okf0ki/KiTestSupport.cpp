/*
 * Gives the tests their fixture, the text of what a call raises, and short ways to make host
 * values. SetUp records the number of live elements and TearDown compares against it, so a test
 * has to release its models, elements and Hosts before its body ends.
 */
#include "KiTestSupport.hpp"

#include "lithar/core/Except.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ModelImpl.hpp"

namespace kitest {

void KiTest::SetUp() {
    // Comes before the count, so that elements made while building the metamodel, which outlive
    // the test, are not taken for leaks.
    kimodel::Package::get();
    m_elementsBefore = oz::ModelElement::Impl::liveElementCount();
}

void KiTest::TearDown() {
    EXPECT_EQ(oz::ModelElement::Impl::liveElementCount(), m_elementsBefore) << "elements leaked";
    EXPECT_EQ(nexo::testing::liveObjectCount(), 0u) << "scripting objects left";
    EXPECT_EQ(nexo::testing::bindingCount(), 0u) << "bindings left";
}

oz::Model KiTest::newModel() {
    return oz::Model::create(boost::uuids::uuid{}, oz::ModelConstellation(),
                             std::make_shared<oz::DefaultWorkQueueFactory>());
}

// The framework's own exceptions are caught first and yield their message key; other standard
// exceptions come back as "<other: ...>", and anything else passes through to the caller.
std::string raised(std::function<void()> const& f) {
    try {
        f();
    } catch (lithar::core::except::IException const& e) {
        return e.messageID().identifier();
    } catch (std::exception const& e) {
        return std::string("<other: ") + e.what() + ">";
    }
    return "";
}

Host structureRow(std::vector<std::vector<std::pair<char const*, kxArray*>>> elements) {
    Host s(kxCreateStructMatrix(1, elements.size(), 0, nullptr));
    for (std::size_t k = 0; k < elements.size(); ++k) {
        // A field that only some elements list is added to the whole structure but set only in
        // those elements.
        for (auto const& [name, value] : elements[k]) {
            kxAddField(s.get(), name);
            kxSetField(s.get(), k, name, value);
        }
    }
    return s;
}

Host structure(std::vector<std::pair<char const*, kxArray*>> fields, std::size_t n) {
    Host s(kxCreateStructMatrix(1, n, 0, nullptr));
    for (auto const& [name, value] : fields) {
        kxAddField(s.get(), name);
        kxSetField(s.get(), 0, name, value);
    }
    return s;
}

// Returned raw, as text and number are: the caller has to pass it to an owner such as a Host or a
// structure field.
kxArray* cellOfStrings(std::vector<std::u16string> const& texts) {
    kxArray* cell = kxCreateCellMatrix(1, texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        kxSetCell(cell, i, text(texts[i]));
    return cell;
}

kxArray* text(std::u16string const& s) {
    // Only the pointer is passed, so a text with an embedded null character ends there.
    return kxCreateString_UTF16(s.c_str());
}

kxArray* number(double value) {
    return kxCreateDoubleScalar(value);
}

std::size_t elementCount(oz::Model const& model) {
    return model->size();
}

}  // namespace kitest
