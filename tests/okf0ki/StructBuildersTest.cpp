// Structures become builders: every kind of field, nesting, the errors that create nothing, and
// the depth bound.
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "KiTestSupport.hpp"
#include "kx/Objects.hpp"
#include "nexo/frontend/FrontEnd.hpp"
#include "nexo/testing/Testing.hpp"
#include "okf/zero/ki/NativeObjects.hpp"
#include "okf/zero/ki/StructBuilders.hpp"

namespace kitest {
namespace {

using kimodel::Note;
using kimodel::Record;
using okf::zero::ki::detail::createBuilderFromStruct;
using okf::zero::ki::detail::createBuilderFromStructFirst;
namespace pt = boost::posix_time;

using StructBuildersTest = KiTest;

// Exercises createBuilderFromStruct, which reads one element of a host structure array and stages
// its fields in a builder for a given class. Most tests go through createFrom, which also runs the
// builder, so a raised error may come from either step and the model's element count shows whether
// anything was left behind. The last test calls the builder functions directly, because it looks
// at a builder before any element exists.
Record createFrom(Host const& s, oz::Model const& model,
                  oz::meta::Class const& cls = Record::metaClass()) {
    // Index 0 is the first element of the structure array. The cast to Record also holds when cls
    // is Note, since a Note is a Record.
    auto builder = createBuilderFromStruct(s.get(), 0, model, cls);
    return oz::element_cast<Record>(oz::ModelElement::Builder::create(*builder, {}));
}

TEST_F(StructBuildersTest, EveryKindOfFieldBecomesAStagedValue) {
    oz::Model model = newModel();
    Record buddy = Record::create(model, u"buddy");
    // The buddy exists in the model before the structure is read, so the field can only refer to
    // it. The structure gets duplicates of the arrays that tags, shade and buddyObject go on
    // owning, while temporaries hand theirs over through release().
    Host buddyObject(okf::zero::ki::elementObject(buddy));
    Host shade = nexo::frontend::makeEnumeration("kimodel.Shade", "Dark");
    Host tags = Host::strings({u"a", u"b", u"a"});
    Host s = structure({
        {"title", text(u"top")},
        {"stamp", text(u"2024-05-17T08:30:00.000250")},
        {"tags", kxDuplicateArray(tags.get())},
        {"shade", kxDuplicateArray(shade.get())},
        {"flag", kxCreateLogicalScalar(true)},
        {"level", number(200)},
        {"count", number(65535)},
        {"buddy", kxDuplicateArray(buddyObject.get())},
        {"detail", structure({{"title", text(u"inner")},
                              {"items", structureRow({{{"title", text(u"deep")}}}).release()}})
                       .release()},
        {"items", structureRow({{{"title", text(u"one")}},
                                {{"title", text(u"two")}, {"tags", cellOfStrings({u"x"})}}})
                      .release()},
    });
    Record r = createFrom(s, model);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title(), u"top");
    // The six fraction digits .000250 are 250 microseconds, so this fails if they are taken as
    // milliseconds or dropped.
    EXPECT_EQ(r->stamp(), pt::ptime(boost::gregorian::date(2024, 5, 17),
                                    pt::hours(8) + pt::minutes(30) + pt::microseconds(250)));
    // The list keeps its order and the repeated "a"; it is not treated as a set.
    EXPECT_EQ(r->tags().values(), (std::vector<std::u16string>{u"a", u"b", u"a"}));
    EXPECT_EQ(r->shade(), kimodel::Shade::Dark);
    EXPECT_TRUE(r->flag());
    // Squeezed into signed types of 8 and 16 bits, 200 would turn into -56 and 65535 into -1, so
    // both values show that the unsigned range is kept.
    EXPECT_EQ(r->level(), 200);
    EXPECT_EQ(r->count(), 65535);
    // A reference yields the same element, not a copy of it.
    EXPECT_EQ(r->buddy(), buddy);
    ASSERT_TRUE(r->detail());
    EXPECT_EQ(r->detail()->title(), u"inner");
    ASSERT_EQ(r->detail()->items().size(), 1u);
    EXPECT_EQ(r->detail()->items()[0]->title(), u"deep");
    ASSERT_EQ(r->items().size(), 2u);
    EXPECT_EQ(r->items()[0]->title(), u"one");
    EXPECT_EQ(r->items()[1]->title(), u"two");
    EXPECT_EQ(r->items()[1]->tags().values(), std::vector<std::u16string>{u"x"});
    // Elements made from a nested structure are contained in the element of the structure around
    // them.
    EXPECT_EQ(r->items()[1]->getContainer(), r.get());
    // Six are buddy, the top record, "inner", "deep", "one" and "two". A copied buddy would make
    // it seven.
    EXPECT_EQ(elementCount(model), 6u);
}

TEST_F(StructBuildersTest, InheritedFieldsAndTheObjectStructureCodeAreAccepted) {
    oz::Model model = newModel();
    // An object-based structure (code 18) is a structure too.
    Host s(nexo::testing::makeHostValue(kxStructClass | kxObjectClassBit));
    kxAddField(s.get(), "title");
    kxSetField(s.get(), 0, "title", text(u"inherited"));
    kxAddField(s.get(), "text");
    kxSetField(s.get(), 0, "text", text(u"own"));
    Record r = createFrom(s, model, Note::metaClass());
    ASSERT_TRUE(r);
    // Metaclasses are compared by address. The handle is typed Record, so only this check shows
    // that a Note was created.
    EXPECT_EQ(&r->getMetaClass(), &Note::metaClass());
    EXPECT_EQ(r->title(), u"inherited");
    // text() belongs to Note and is not reachable through a Record handle, hence the cast down.
    EXPECT_EQ(static_cast<Note::Impl*>(r.get())->text(), u"own");
}

TEST_F(StructBuildersTest, AFieldThatCannotBeStagedCreatesNothing) {
    oz::Model model = newModel();
    Record other = Record::create(model, u"other");
    Host otherObject(okf::zero::ki::elementObject(other));
    // The value is a factory because each structure takes over the array it is given, so an array
    // can be used once only.
    struct Case {
        char const* what;
        char const* field;
        std::function<kxArray*()> value;
        char const* error;
    };
    std::vector<Case> const cases = {
        {"unknown field", "colour", [] { return text(u"red"); }, "okf0:messages:NoSuchProperty"},
        {"read-only", "serial", [] { return text(u"7"); },
         "okf0:messages:CannotSetReadOnlyProperty"},
        {"derived", "summary", [] { return text(u"s"); },
         "okf0:messages:CannotSetReadOnlyProperty"},
        {"number for a string", "title", [] { return number(3); },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"char row for a list", "tags", [] { return text(u"a"); },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"cell holding a number", "tags",
         [] {
             // A cell is accepted for tags when it holds strings, so the number inside it is what
             // must be refused here.
             kxArray* c = kxCreateCellMatrix(1, 1);
             kxSetCell(c, 0, number(1));
             return c;
         },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"plain number for an enumeration", "shade", [] { return number(2); },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"out of range", "level", [] { return number(256); },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"fraction", "count", [] { return number(1.5); },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"no date-time", "stamp", [] { return text(u"yesterday"); },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"text for a reference", "buddy", [] { return text(u"other"); },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"element for a containment", "detail", [&] { return kxDuplicateArray(otherObject.get()); },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"1x2 structure for a single containment", "detail",
         [] {
             // The detail field holds a single element, so two structures cannot fit, whereas
             // items takes a row of any length.
             return structureRow({{{"title", text(u"a")}}, {{"title", text(u"b")}}}).release();
         },
         "okf0:messages:CannotCastIncompatibleTypes"},
        {"a bad field one level down", "items",
         [] {
             // The first structure of the row is good and the second is not, so the error comes
             // after part of the row has been converted, and that part must not show up in the
             // model.
             return structureRow({{{"title", text(u"ok")}}, {{"nope", number(1)}}}).release();
         },
         "okf0:messages:NoSuchProperty"},
        {"text for a Boolean", "flag", [] { return text(u"yes"); },
         "okf0:messages:CannotCastIncompatibleTypes"},
    };
    // The count is 1 here, for the element named "other".
    std::size_t const before = elementCount(model);
    for (Case const& c : cases) {
        // A valid title stands before the bad field, so staging has begun when the error comes.
        // The "number for a string" case names title twice, and its expected error needs the
        // number to be the value that is read.
        Host s = structure({{"title", text(u"t")}, {c.field, c.value()}});
        EXPECT_EQ(raised([&] { createFrom(s, model); }), c.error) << c.what;
        EXPECT_EQ(elementCount(model), before) << c.what;
    }
}

/// A structure nesting `levels` detail structures below the top one.
Host nested(std::size_t levels) {
    // Built from the inside out: the structure with the title comes first and each pass wraps it
    // in another. With levels = 2 the result is three structures, and only the innermost has a
    // title.
    Host s = structure({{"title", text(u"bottom")}});
    for (std::size_t i = 0; i < levels; ++i)
        s = structure({{"detail", s.release()}});
    return s;
}

TEST_F(StructBuildersTest, NestingIsBoundedAsInTheParsers) {
    oz::Model model = newModel();
    std::size_t const limit = okf::zero::ki::detail::MAX_DEPTH;
    // The bound counts levels below the top structure: limit of them are accepted and one more is
    // refused, before any element is created.
    EXPECT_EQ(raised([&] { createFrom(nested(limit + 1), model); }),
              "okf0ki:messages:StructureTooDeep");
    EXPECT_EQ(elementCount(model), 0u);
    Record top = createFrom(nested(limit), model);
    // One element for the top structure plus one for each of the limit levels below it.
    EXPECT_EQ(elementCount(model), limit + 1);
}

TEST_F(StructBuildersTest, TheFirstFormTakesElementZeroOfAnySizeAndStagesNothingForNone) {
    oz::Model model = newModel();
    Host row = structureRow({{{"title", text(u"first")}}, {{"title", text(u"second")}}});
    // The row has two elements. The first form ignores the second, so no 1x1 check applies here.
    auto builder = createBuilderFromStructFirst(row.get(), 0, model, Record::metaClass());
    Record first = oz::element_cast<Record>(oz::ModelElement::Builder::create(*builder, {}));
    EXPECT_EQ(first->title(), u"first");
    // Valid indexes for this row are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(raised([&] { createBuilderFromStruct(row.get(), 2, model, Record::metaClass()); }),
              "okf0:messages:InvalidValue");

    // A 0x0 structure has no element zero. The first form then answers a builder of the right
    // class with no property set, while the indexed form raises an error.
    Host none(kxCreateStructMatrix(0, 0, 0, nullptr));
    auto plain = createBuilderFromStructFirst(none.get(), 0, model, Record::metaClass());
    EXPECT_TRUE(plain->getSetMask().none());
    EXPECT_EQ(&plain->getMetaClass(), &Record::metaClass());
    EXPECT_EQ(raised([&] { createBuilderFromStruct(none.get(), 0, model, Record::metaClass()); }),
              "okf0:messages:InvalidValue");
    Host notAStructure(number(1));
    // The leniency covers the size only: a value that is not a structure is refused by the first
    // form too.
    EXPECT_EQ(raised([&] {
                  createBuilderFromStructFirst(notAStructure.get(), 0, model, Record::metaClass());
              }),
              "okf0:messages:InvalidValue");
}

}  // namespace
}  // namespace kitest
