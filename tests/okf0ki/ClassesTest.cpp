// The classes the loader makes for metaclasses and enumerations, the element interface query,
// and the default class definition with "destroy".
#include "KiTestClasses.hpp"
#include "nexo/NXOClass.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "okf/zero/ki/FrameworkClasses.hpp"
#include "okf/zero/ki/NativeObjects.hpp"

namespace kitest {
namespace {

using kimodel::Note;
using kimodel::Record;
using namespace okf::zero::ki;
namespace fe = nexo::frontend;

using ClassesTest = KiTest;

std::vector<std::string> lineage(std::string const& className) {
    std::vector<std::string> names;
    std::string name = className;
    while (!name.empty()) {
        names.push_back(name);
        fe::ClassDescription const d = fe::describeClass(name);
        name = d.superclasses.empty() ? std::string() : d.superclasses[0].name;
    }
    return names;
}

TEST_F(ClassesTest, AMetaclassWithoutWrapperGetsAClassDownToModelElement) {
    EXPECT_EQ(lineage("kimodel.Note"),
              (std::vector<std::string>{"kimodel.Note", "kimodel.Record", MODEL_ELEMENT_CLASS}));
    fe::ClassDescription const note = fe::describeClass("kimodel.Note");
    EXPECT_EQ(note.package, "") << "a loader's class joins no package";
    EXPECT_TRUE(note.members.empty());
    EXPECT_EQ(note.superclasses[0].first, 1);
    EXPECT_EQ(note.superclasses[0].second, 0);
    EXPECT_EQ(note.superclasses[0].third, 1);
    EXPECT_EQ(nexo::NXOClass::getClass(nexo::internal::makeInterned("kimodel.Nothing")), nullptr);

    // The metaclass objects' class comes the same way.
    EXPECT_EQ(lineage(oz::meta::Class::metaClass()->getQualifiedName()),
              (std::vector<std::string>{"okf.zero.meta.Class", "okf.zero.meta.StructuredType",
                                        "okf.zero.meta.Type", MODEL_ELEMENT_CLASS}));
}

TEST_F(ClassesTest, AnElementObjectAnswersForItsMetaclassAndEverySuperclass) {
    oz::Model model = newModel();
    kimodel::Record::Builder builder(model, true);
    Note note = oz::element_cast<Note>(oz::ModelElement::Builder::create(builder, {}));
    Host object(elementObject(note));
    EXPECT_EQ(object.className(), "kimodel.Note");
    nexo::NXOObject* o = nxGetArrayElement(object.get(), 0);
    for (char const* answered : {"kimodel.Note", "kimodel.Record", MODEL_ELEMENT_CLASS})
        EXPECT_EQ(o->queryInterface(nexo::internal::makeInterned(answered)), note.get())
            << answered;
    for (char const* refused : {"okf.zero.Model", "okf.zero.meta.Class", "kimodel.Shade",
                                SEQUENCE_CLASS, "no.such.Class"})
        EXPECT_EQ(o->queryInterface(nexo::internal::makeInterned(refused)), nullptr) << refused;
    o->release();

    Host metaclass(elementObject(Record::metaClass()));
    EXPECT_EQ(metaclass.className(), "okf.zero.meta.Class");
    EXPECT_EQ(elementOf(metaclass.get()), Record::metaClass());
    EXPECT_FALSE(modelOf(object.get())) << "an element is no model";
    EXPECT_EQ(collectionOf(object.get()), nullptr) << "an element is no collection";

    note->destroy();
    EXPECT_EQ(elementOf(object.get()).get(), note.get()) << "still bound, no longer alive";
    EXPECT_FALSE(elementOf(object.get()));
}

TEST_F(ClassesTest, AMetamodelEnumerationIsAnEnumerationClassWithItsLiterals) {
    fe::ClassDescription const shade = fe::describeClass("kimodel.Shade");
    EXPECT_TRUE(shade.isEnumeration);
    EXPECT_EQ(shade.literals,
              (std::vector<std::pair<std::string, std::int32_t>>{{"Light", 1}, {"Dark", 2}}));
    EXPECT_EQ(shade.package, "");
}

TEST_F(ClassesTest, TheDefaultDefinitionOffersDestroy) {
    ensureTestPackage();
    fe::ClassDescription const plain = fe::describeClass("kitest.Plain");
    ASSERT_EQ(plain.members.size(), 1u);
    EXPECT_EQ(plain.members[0].name, "destroy");
    EXPECT_EQ(plain.members[0].attributes, 0u);
    EXPECT_EQ(plain.members[0].outputType, "void");
    EXPECT_EQ(plain.members[0].inputTypes, std::vector<std::string>{"kitest.Plain"});
    ASSERT_EQ(plain.superclasses.size(), 1u);
    EXPECT_EQ(plain.superclasses[0].name, MODEL_ELEMENT_CLASS);

    oz::Model model = newModel();
    Record r = Record::create(model, u"doomed");
    Host object = bindAs(r, "kitest.Plain");
    fe::callMethod("destroy", {object.get()}, 0);
    EXPECT_FALSE(r) << "destroyed";
    EXPECT_EQ(model->size(), 0u);
    EXPECT_EQ(raised([&] { fe::callMethod("destroy", {object.get()}, 0); }),
              "Korvane:class:InvalidHandle");

    // The framework's own classes have no "destroy", so none is inherited either.
    for (char const* name : {MODEL_ELEMENT_CLASS, "kimodel.Record", SEQUENCE_CLASS}) {
        for (fe::MemberDescription const& member : fe::describeClass(name).members)
            EXPECT_NE(member.name, "destroy") << name;
    }
}

}  // namespace
}  // namespace kitest
