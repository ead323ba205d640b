// Every instance method of the package refuses a receiver without a live element of its class
// with "Korvane:class" "InvalidHandle", before it looks at any other input.
#include <string>
#include <vector>

#include "BindingsTestSupport.hpp"

namespace vantor::filter::testing {
namespace {

struct ClassRow {
    char const* className;
    /// The classes whose methods the object answers: its own and its package superclass's.
    std::vector<char const*> methodClasses;
};

std::vector<ClassRow> const CLASSES = {
    {"vantor.filter.FilterManager", {"vantor.filter.FilterManager"}},
    {"vantor.filter.VantorFilterManager",
     {"vantor.filter.VantorFilterManager", "vantor.filter.FilterManager"}},
    {"vantor.filter.FilterSpecification", {"vantor.filter.FilterSpecification"}},
    {"vantor.filter.VantorFilterSpecification",
     {"vantor.filter.VantorFilterSpecification", "vantor.filter.FilterSpecification"}},
};

/// Inputs after the receiver that every conversion would refuse: structures for the inputs that
/// the method converts itself, `true` where the caller converts a logical input first.
class Garbage {
public:
    fe::Inputs inputsFor(fe::MemberDescription const& method, kxArray* receiver) {
        fe::Inputs inputs{receiver};
        for (std::size_t i = 1; i < method.inputTypes.size(); ++i) {
            m_values.push_back(method.inputTypes[i] == "logical scalar" ? Value::logical(true)
                                                                        : structure({}));
            inputs.push_back(m_values.back().get());
        }
        return inputs;
    }

private:
    std::vector<Value> m_values;
};

bool isInstanceMethod(fe::MemberDescription const& member, std::string const& className) {
    return member.kind == fe::MemberKind::METHOD && member.name != "StaticMetaClass" &&
           className.substr(className.rfind('.') + 1) != member.name;
}

using InvalidHandleTest = BindingsTest;

TEST_F(InvalidHandleTest, EveryMethodOnADestroyedElementRaisesInvalidHandleFirst) {
    for (ClassRow const& row : CLASSES) {
        Value object = make(row.className);
        nativeOf<okf::zero::ModelElement>(object)->destroy();
        for (char const* methodClass : row.methodClasses) {
            for (fe::MemberDescription const& member : fe::describeClass(methodClass).members) {
                if (!isInstanceMethod(member, methodClass))
                    continue;
                SCOPED_TRACE(std::string(row.className) + " " + member.name);
                Garbage garbage;
                fe::Inputs const inputs = garbage.inputsFor(member, object.get());
                expectMessage([&] { fe::callMethod(member.name, inputs, 0); }, "Korvane:class",
                              "InvalidHandle");
            }
        }
    }
}

TEST_F(InvalidHandleTest, AnEmptyReceiverOrOneOfAnotherClassRaisesInvalidHandle) {
    Value empty = Value::empty();
    Value unrelated = make("vantor.filter.Metadata");
    Value plainSpecification = make("vantor.filter.FilterSpecification");
    for (ClassRow const& row : CLASSES) {
        for (fe::MemberDescription const& member : fe::describeClass(row.className).members) {
            if (!isInstanceMethod(member, row.className))
                continue;
            SCOPED_TRACE(std::string(row.className) + " " + member.name);
            // A plain specification is no object of the subclass.
            for (kxArray* receiver : {empty.get(), unrelated.get(), plainSpecification.get()}) {
                if (receiver == plainSpecification.get() &&
                    std::string(row.className) == "vantor.filter.FilterSpecification")
                    continue;
                Garbage garbage;
                fe::Inputs const inputs = garbage.inputsFor(member, receiver);
                expectMessage([&] { fe::callClassMethod(row.className, member.name, inputs, 0); },
                              "Korvane:class", "InvalidHandle");
            }
        }
    }
}

}  // namespace
}  // namespace vantor::filter::testing
