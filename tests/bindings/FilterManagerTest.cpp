// "vantor.filter.FilterManager" from a script: every method once with its effect on the native
// manager, "fileName" and "filters", "createIntoFilters", saving and restoring files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <boost/uuid/uuid_io.hpp>

#include "BindingsTestSupport.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "nexo/testing/Testing.hpp"
#include "vantor/filter/FilterManagerImpl.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace vantor::filter::testing {
namespace {

// Drives one manager object through call, run and the property functions, and checks each effect
// on the native manager that native() finds behind it. Specifications are put in through add, then
// looked up, removed, renamed, saved or listed, and the results are compared from both sides. The
// file tests write into a ScratchFolder and read the bytes back with readFile, which opens in
// binary mode so that two saves can be compared exactly. The last tests cover appends that are
// refused, managers of the subclass and receivers that hold several objects.
std::string readFile(std::u16string const& name) {
    std::ifstream in(std::filesystem::path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test one plain manager in the fixture's model. It is the single top-level element at
// the start, which is why tests that create nothing expect a count of 1.
class FilterManagerTest : public BindingsTest {
protected:
    // The base fixture has to run first, since make constructs the manager in the model that it
    // sets up.
    void SetUp() override {
        BindingsTest::SetUp();
        manager = make("vantor.filter.FilterManager");
    }
    // Undoes SetUp in reverse: the script object goes before the base fixture takes down what the
    // object depends on.
    void TearDown() override {
        manager = Value();
        BindingsTest::TearDown();
    }
    FilterManager native() const { return nativeOf<FilterManager>(manager); }
    /// addFilterSpecification from a script.
    void add(std::u16string const& id, int type, int mode, std::u16string const& reason) {
        // These locals own the arrays for the length of the call; run receives bare pointers to
        // them.
        Value idValue = Value::string(id), typeValue = filterType(type),
              modeValue = filterMode(mode), reasonValue = Value::string(reason);
        run("addFilterSpecification",
            {manager.get(), idValue.get(), typeValue.get(), modeValue.get(), reasonValue.get()});
    }

    Value manager;
};

TEST_F(FilterManagerTest, AddsFindsCountsAndRemovesSpecifications) {
    add(u"m:1", 1, 2, u"excluded");
    add(u"m:2", 12, 1, u"justified");
    Value id = Value::string(u"m:3"), type = filterType(7), reason = Value::string(u"why");
    // Takes no mode input: the third specification reads back as Justify below, whereas the first
    // got Exclude from mode 2.
    run("justify", {manager.get(), id.get(), type.get(), reason.get()});
    // Stops the test if an entry is missing, because the lines below index positions 0 and 2.
    ASSERT_EQ(native()->getFilterCount(), 3);
    FilterSpecification first = native()->getFilters().get(0);
    EXPECT_EQ(first->getMode(), FilterMode::Exclude);
    EXPECT_EQ(first->getMetadata()->getSummary(), u"excluded");
    EXPECT_EQ(native()->getFilters().get(2)->getMode(), FilterMode::Justify);

    EXPECT_EQ(call("getFilterCount", {manager.get()}).toNumber(), 3);
    Value item = Value::string(u"m:1"), other = Value::string(u"m:9");
    EXPECT_TRUE(call("isFiltered", {manager.get(), item.get()}).toLogical());
    EXPECT_FALSE(call("isFiltered", {manager.get(), other.get()}).toLogical());
    Value block = filterType(1);
    EXPECT_TRUE(
        call("hasFilterSpecification", {manager.get(), block.get(), item.get()}).toLogical());
    EXPECT_TRUE(call("hasAnnotation", {manager.get(), item.get()}).toLogical());

    Value found = call("getFilterSpecification", {manager.get(), block.get(), item.get()});
    EXPECT_EQ(nativeOf<FilterSpecification>(found), first);
    EXPECT_EQ(found.className(), "vantor.filter.FilterSpecification");
    // A search without a match gives a 0-element array that still carries the specification class,
    // so a script can test for emptiness without meeting another type.
    Value none = call("getFilterSpecification", {manager.get(), block.get(), other.get()});
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.className(), "vantor.filter.FilterSpecification");

    Value event = filterType(12), second = Value::string(u"m:2");
    // Both type and id have to match here, while removeAnnotation below goes by id alone. Of the
    // three entries, m:2 and then m:3 are removed, the second attempt on m:3 finds nothing, and
    // m:1 is left.
    EXPECT_TRUE(
        call("removeFilterSpecification", {manager.get(), event.get(), second.get()}).toLogical());
    EXPECT_TRUE(call("removeAnnotation", {manager.get(), id.get()}).toLogical());
    EXPECT_FALSE(call("removeAnnotation", {manager.get(), id.get()}).toLogical());
    EXPECT_EQ(native()->getFilterCount(), 1);
    run("clear", {manager.get()});
    EXPECT_EQ(native()->getFilterCount(), 0);
}

TEST_F(FilterManagerTest, ATypeGivenAsAPlainNumberIsTypeZero) {
    add(u"m:1", 1, 2, u"r");
    Value number = Value::number(1), id = Value::string(u"m:1");
    // The stored entry has type 1, but the number 1 is not an enumeration object and is read as
    // type 0. The lookup therefore misses, and the removal below leaves the entry in place.
    EXPECT_FALSE(
        call("hasFilterSpecification", {manager.get(), number.get(), id.get()}).toLogical());
    EXPECT_FALSE(
        call("removeFilterSpecification", {manager.get(), number.get(), id.get()}).toLogical());
    EXPECT_EQ(native()->getFilterCount(), 1);
}

TEST_F(FilterManagerTest, RenamesTheIdentifiersOfEveryFilteredItem) {
    add(u"m:1", 1, 2, u"r");
    Value name = Value::string(u"renamed");
    run("renameBVIDs", {manager.get(), name.get()});
    // The part before the colon is replaced and the rest kept: m:1 becomes renamed:1.
    EXPECT_EQ(native()->getFilters().get(0)->getId(), u"renamed:1");
}

TEST_F(FilterManagerTest, FileNameIsReadAndWritten) {
    Value name = Value::string(u"filters.xml");
    fe::setProperty(manager.get(), "fileName", name.get());
    EXPECT_EQ(native()->getFileName(), u"filters.xml");
    EXPECT_EQ(fe::getProperty(manager.get(), "fileName").toString(), u"filters.xml");
}

TEST_F(FilterManagerTest, FiltersIsTheLiveListAsTheSameSequenceObject) {
    add(u"m:1", 1, 2, u"r");
    add(u"m:2", 1, 2, u"r");
    Value first = fe::getProperty(manager.get(), "filters");
    Value second = fe::getProperty(manager.get(), "filters");
    EXPECT_EQ(first.className(), "okf.zero.Sequence");
    EXPECT_TRUE(first.sameObject(second));
    EXPECT_EQ(call("size", {first.get()}).toNumber(), 2);
    // Script positions start at 1 and native ones at 0, so at(2) is the same entry as get(1).
    Value index = Value::number(2);
    EXPECT_EQ(nativeOf<FilterSpecification>(call("at", {first.get(), index.get()})),
              native()->getFilters().get(1));
    // The sequence object was fetched before this third entry was added, yet its size rises from 2
    // to 3: it looks at the manager's list and holds no copy.
    add(u"m:3", 1, 2, u"r");
    EXPECT_EQ(call("size", {first.get()}).toNumber(), 3);
    Value none = Value::empty();
    // Even an empty value is refused, so a script cannot clear the list by assignment; clear is
    // the method for that.
    expectMessage([&] { fe::setProperty(manager.get(), "filters", none.get()); }, "nexo:object",
                  "ReadOnlyProperty");
}

TEST_F(FilterManagerTest, SavesAndRestoresFilesAsXmlOrJson) {
    ScratchFolder folder;
    add(u"m:1", 1, 2, u"r\u00e9ason");
    Value xmlName = Value::string(folder.file("f.xml"));
    // Without a third input the file is written as XML. The name is also kept as the manager's
    // fileName, which the save calls below rely on.
    run("saveToFile", {manager.get(), xmlName.get()});
    EXPECT_EQ(native()->getFileName(), folder.file("f.xml"));
    std::string const xml = readFile(folder.file("f.xml"));
    EXPECT_NE(xml.find("OKF0"), std::string::npos);

    Value yes = Value::logical(true);
    // The logical input picks JSON, and the .xml ending of the name has no say in it: the same
    // file now starts with a brace.
    run("save", {manager.get(), yes.get()});
    EXPECT_EQ(readFile(folder.file("f.xml")).front(), '{');
    // Without the input the format goes back to XML, and the bytes equal those of the first save.
    run("save", {manager.get()});
    EXPECT_EQ(readFile(folder.file("f.xml")), xml);

    // Restoring into another manager's model reads the specifications back.
    okf::zero::Model other = newModel();
    Value otherObject(okf::zero::ki::modelObject(other));
    Value restored = fe::construct("vantor.filter.FilterManager", {otherObject.get()});
    run("restoreFromFile", {restored.get(), xmlName.get()});
    EXPECT_EQ(other->getTopLevelElements().size(), 2u);
    fe::setProperty(restored.get(), "fileName", xmlName.get());
    // Takes the name from fileName, set just above. The count of 2 is the same as after the first
    // restore, so reading the file again does not pile up a second copy.
    run("restore", {restored.get()});
    EXPECT_EQ(other->getTopLevelElements().size(), 2u);
}

TEST_F(FilterManagerTest, AnEmptyFileNameWritesNothingAndRaisesNothing) {
    ScratchFolder folder;
    Value empty = Value::string(u"");
    Value yes = Value::logical(true);
    run("saveToFile", {manager.get(), empty.get(), yes.get()});
    // The manager has no file name at this point, so this covers the missing name as well as the
    // empty one passed above.
    run("save", {manager.get()});
    EXPECT_EQ(native()->getFileName(), u"");
    // An empty name given to file stands for the folder itself, which must have no entries.
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(folder.file(""))));
}

TEST_F(FilterManagerTest, CreateIntoFiltersAppendsANewSpecification) {
    Value created = call("createIntoFilters", {manager.get()});
    ASSERT_EQ(native()->getFilterCount(), 1);
    FilterSpecification specification = native()->getFilters().get(0);
    EXPECT_EQ(nativeOf<FilterSpecification>(created), specification);
    EXPECT_EQ(created.className(), "vantor.filter.FilterSpecification");
    EXPECT_EQ(specification->getMode(), FilterMode::Justify);

    Value fields(kxCreateStructMatrix(1, 1, 0, nullptr));
    kxAddField(fields.get(), "mode");
    // The field needs an enumeration object, as a plain number would be read as mode 0. release
    // hands the array over to the structure.
    kxSetField(fields.get(), 0, "mode", filterMode(2).release());
    Value id = asciiText("5a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    Value second = call("createIntoFilters", {manager.get(), fields.get(), id.get()});
    ASSERT_EQ(native()->getFilterCount(), 2);
    EXPECT_EQ(native()->getFilters().get(1)->getMode(), FilterMode::Exclude);
    EXPECT_EQ(boost::uuids::to_string(native()->getFilters().get(1)->identifier()),
              "5a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
}

TEST_F(FilterManagerTest, CreateIntoFiltersRefusesARejectedRowAndAppendsNothing) {
    Value id = asciiText("5a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    Value fields = structure({});
    Value number = Value::number(4);
    // The first row has the right inputs in the wrong order: here the structure comes before the
    // uuid, although the constructor takes the two either way round. The second row has an input
    // of neither kind.
    for (auto const& inputs : {fe::Inputs{manager.get(), id.get(), fields.get()},
                               fe::Inputs{manager.get(), number.get()}}) {
        expectMessage([&] { call("createIntoFilters", inputs); }, "okf0:messages", "InvalidValue");
        EXPECT_EQ(native()->getFilterCount(), 0);
        // The one element is the manager; a specification made before the refusal would raise the
        // count.
        EXPECT_EQ(model->getTopLevelElements().size(), 1u);
    }
}

TEST_F(FilterManagerTest, AFailedAppendLeavesNoUncontainedSpecificationBehind) {
    // Turning the manager into a proxy makes the append fail while the inputs stay valid, so the
    // refusal comes from the manager and not from the row.
    native()->makeProxy(native()->identifier());
    std::size_t const topLevel = model->getTopLevelElements().size();
    expectMessage([&] { call("createIntoFilters", {manager.get()}); }, "okf0:messages",
                  "CannotModifyProxy");
    // A specification that was created but never appended would have no container and would show
    // up here as one more top-level element.
    EXPECT_EQ(model->getTopLevelElements().size(), topLevel);
}

TEST_F(FilterManagerTest, MethodsOnAVantorFilterManagerActOnThatManager) {
    Value vantor = make("vantor.filter.VantorFilterManager");
    Value id = Value::string(u"m:1"), type = filterType(1), reason = Value::string(u"r"),
          check = Value::string(u"C1");
    run("excludeCheck", {vantor.get(), id.get(), type.get(), reason.get(), check.get()});
    EXPECT_EQ(call("getFilterCount", {vantor.get()}).toNumber(), 1);
    Value found = call("getFilterSpecification", {vantor.get(), type.get(), id.get()});
    // getFilterSpecification belongs to the base class, yet the result has the class of the
    // element found, which excludeCheck made with a check.
    EXPECT_EQ(found.className(), "vantor.filter.VantorFilterSpecification");
    run("clear", {vantor.get()});
    EXPECT_EQ(nativeOf<VantorFilterManager>(vantor)->getFilterCount(), 0);
}

TEST_F(FilterManagerTest, AReceiverArrayOfSeveralObjectsActsOnItsFirst) {
    Value second = make("vantor.filter.FilterManager");
    Value both(
        nxCreateNEXOMatrix(1, 2, nexo::internal::makeInterned("vantor.filter.FilterManager")));
    for (std::size_t i = 0; i < 2; ++i) {
        nexo::NXOObject* object = nxGetArrayElement((i == 0 ? manager : second).get(), 0);
        nxSetArrayElement(both.get(), i, object);
        // The array holds its own reference after the set, so the one obtained from
        // nxGetArrayElement has to be given back or the object would outlive the test.
        object->release();
    }
    Value id = Value::string(u"m:1"), type = filterType(1), reason = Value::string(u"r");
    run("justify", {both.get(), id.get(), type.get(), reason.get()});
    // The entry goes to element 0 of the array, and the manager at element 1 stays empty.
    EXPECT_EQ(native()->getFilterCount(), 1);
    EXPECT_EQ(nativeOf<FilterManager>(second)->getFilterCount(), 0);
}

}  // namespace
}  // namespace vantor::filter::testing
