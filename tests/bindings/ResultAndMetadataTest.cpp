// The two data classes: FilterResult's "status", "data" and "specification", Metadata's texts
// and "timeStamp", and what the property adapters refuse.
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "BindingsTestSupport.hpp"
#include "kx/Matrix.hpp"
#include "okf/zero/ElementImpl.hpp"
#include "vantor/filter/FilterResultImpl.hpp"
#include "vantor/filter/FilterSpecificationImpl.hpp"
#include "vantor/filter/MetadataImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"

namespace vantor::filter::testing {
namespace {

// Sets properties on script objects with fe::setProperty, then reads them back both with
// fe::getProperty and through the native element. ResultTest and MetadataTest each hold one object
// of their class, made after the base fixture's SetUp and let go before its TearDown. Tests of
// refused values store a good value first, so that an assignment that changed something before
// raising would be noticed. Object properties are also checked for identity: reading one must give
// the script object already bound to the element.
class ResultTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        result = make("vantor.filter.FilterResult");
    }
    void TearDown() override {
        result = Value();
        BindingsTest::TearDown();
    }
    FilterResult native() const { return nativeOf<FilterResult>(result); }

    Value result;
};

TEST_F(ResultTest, AConstructedResultIsNotFilteredAndHasNoSpecification) {
    EXPECT_FALSE(fe::getProperty(result.get(), "status").toLogical());
    EXPECT_EQ(fe::getProperty(result.get(), "data").toString(), u"");
    Value specification = fe::getProperty(result.get(), "specification");
    // An unset specification is a 0-element array of the declared class and not a plain empty
    // value, so className still works on it.
    EXPECT_EQ(specification.size(), 0u);
    EXPECT_EQ(specification.className(), "vantor.filter.FilterSpecification");
}

TEST_F(ResultTest, StatusTakesAnyNonZeroValueAsTrue) {
    struct Row {
        char const* what;
        Value value;
        bool expected;
    };
    Row rows[] = {{"true", Value::logical(true), true},
                  {"a non-zero number", Value::number(2.5), true},
                  {"zero", Value::number(0), false},
                  {"false", Value::logical(false), false}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        fe::setProperty(result.get(), "status", row.value.get());
        EXPECT_EQ(native()->getStatus(), row.expected);
        EXPECT_EQ(fe::getProperty(result.get(), "status").toLogical(), row.expected);
    }
}

TEST_F(ResultTest, DataKeepsEveryCharacterOfItsText) {
    // The length is given because the text has a null character inside: 3 letters, 2 characters
    // outside ASCII, the null and 4 letters make 10. Built from the pointer alone, the string
    // would end after 5.
    std::u16string const text(u"blk\u00e9\u4e2d\0tail", 10);
    // Passes the length on for the same reason, so the null character reaches the property.
    Value value(matrix::create(text.data(), text.size()));
    fe::setProperty(result.get(), "data", value.get());
    EXPECT_EQ(native()->getData(), text);
    EXPECT_EQ(fe::getProperty(result.get(), "data").toString(), text);
}

TEST_F(ResultTest, ASpecificationIsReadAsAnObjectOfItsOwnClassBoundOnce) {
    // A subclass object is used so that the class name read back can differ from
    // FilterSpecification, the class the property has when it is unset.
    Value specification = make("vantor.filter.VantorFilterSpecification");
    fe::setProperty(result.get(), "specification", specification.get());
    EXPECT_EQ(native()->getSpecification(), nativeOf<FilterSpecification>(specification));

    // Taken after the assignment, so it already includes the result's own hold. The two reads
    // below must leave it unchanged: each gives the existing object and takes no further reference
    // on the element.
    std::int32_t const held = native()->getSpecification()->refCount();
    Value first = fe::getProperty(result.get(), "specification");
    Value second = fe::getProperty(result.get(), "specification");
    EXPECT_EQ(first.className(), "vantor.filter.VantorFilterSpecification");
    EXPECT_TRUE(first.sameObject(specification));
    EXPECT_TRUE(second.sameObject(specification));
    EXPECT_EQ(native()->getSpecification()->refCount(), held);
}

TEST_F(ResultTest, AnEmptyValueClearsTheSpecification) {
    Value specification = make("vantor.filter.FilterSpecification");
    fe::setProperty(result.get(), "specification", specification.get());
    // Clearing needs an empty value; a non-empty one without a specification is refused, as the
    // next test shows.
    Value empty = Value::empty();
    fe::setProperty(result.get(), "specification", empty.get());
    EXPECT_TRUE(native()->getSpecification().isNull());
}

TEST_F(ResultTest, AValueThatHoldsNoSpecificationIsRefusedAndChangesNothing) {
    Value specification = make("vantor.filter.FilterSpecification");
    // Set beforehand so that the last check in the loop can tell a refused assignment from one
    // that cleared the property.
    fe::setProperty(result.get(), "specification", specification.get());
    Value number = Value::number(7);
    Value metadata = make("vantor.filter.Metadata");
    struct Row {
        char const* what;
        kxArray* value;
        // The class name expected as the message's argument. It is the class of the refused value,
        // so a number is reported as double.
        std::u16string className;
    };
    for (Row const& row :
         {Row{"a number", number.get(), u"double"},
          Row{"an element of another class", metadata.get(), u"vantor.filter.Metadata"}}) {
        SCOPED_TRACE(row.what);
        lithar::core::except::MessageID const id =
            messageOf([&] { fe::setProperty(result.get(), "specification", row.value); });
        EXPECT_EQ(id.component(), "okf0:messages");
        EXPECT_EQ(id.key(), "CannotCastIncompatibleTypes");
        // Guards the index on the next line, which needs exactly one argument to be there.
        ASSERT_EQ(id.arguments().size(), 1u);
        EXPECT_EQ(std::get<std::u16string>(id.arguments()[0]), row.className);
        EXPECT_EQ(native()->getSpecification(), nativeOf<FilterSpecification>(specification));
    }
}

TEST_F(ResultTest, PropertiesOfADestroyedElementAreRefusedLikeAnEmptyReceiver) {
    // Destroys the native element while the script object stays, so the receiver is of the right
    // class but has nothing behind it. Property access reports this under nexo:object, unlike
    // methods, which raise Korvane:class InvalidHandle.
    native()->destroy();
    Value text = Value::string(u"x");
    expectMessage([&] { fe::getProperty(result.get(), "data"); }, "nexo:object",
                  "NoObjectBehindReceiver");
    expectMessage([&] { fe::setProperty(result.get(), "data", text.get()); }, "nexo:object",
                  "NoObjectBehindReceiver");
    Value empty = Value::empty();
    // Names the class outright, because an empty value has no class of its own through which the
    // property could be found.
    expectMessage([&] { fe::getClassProperty("vantor.filter.FilterResult", "data", empty.get()); },
                  "nexo:object", "NoObjectBehindReceiver");
}

// Fixture with one Metadata in the fixture's model. No input follows the model, so its three texts
// start empty.
class MetadataTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        metadata = make("vantor.filter.Metadata");
    }
    void TearDown() override {
        metadata = Value();
        BindingsTest::TearDown();
    }
    Metadata native() const { return nativeOf<Metadata>(metadata); }

    Value metadata;
};

TEST_F(MetadataTest, TextsStartEmptyAndKeepTextOutsideAscii) {
    // The last character lies beyond the 16-bit range and takes two char16_t units, so a
    // conversion that handles units one by one or narrows them would alter the text.
    std::u16string const text = u"r\u00e9sum\u00e9 \u2713 \U0001F600";
    for (char const* name : {"summary", "user", "description"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fe::getProperty(metadata.get(), name).toString(), u"");
        Value value = Value::string(text);
        fe::setProperty(metadata.get(), name, value.get());
        EXPECT_EQ(fe::getProperty(metadata.get(), name).toString(), text);
    }
    // Read after the loop to make sure that each name reached its own native field and that no
    // assignment went to a neighbour.
    EXPECT_EQ(native()->getSummary(), text);
    EXPECT_EQ(native()->getUser(), text);
    EXPECT_EQ(native()->getDescription(), text);
}

TEST_F(MetadataTest, TimeStampRoundTripsThroughItsTextForm) {
    // One text has no fraction and the other has six digits. Both must come back exactly as
    // written, so no zeros are added to the first and no digits are dropped from the second.
    for (char const* text : {"2024-05-17T08:30:00", "1999-12-31T23:59:59.123456"}) {
        SCOPED_TRACE(text);
        Value value = asciiText(text);
        fe::setProperty(metadata.get(), "timeStamp", value.get());
        // Widens the characters one by one from pointer to end, which is enough because the texts
        // are ASCII.
        EXPECT_EQ(fe::getProperty(metadata.get(), "timeStamp").toString(),
                  std::u16string(text, text + std::char_traits<char>::length(text)));
    }
    // The loop leaves its second text in place, so the native value is midnight of 1999-12-31 plus
    // 23 hours, 59 minutes, 59 seconds and 123456 microseconds.
    EXPECT_EQ(native()->getTimeStamp(),
              boost::posix_time::ptime(
                  boost::gregorian::date(1999, 12, 31),
                  boost::posix_time::hours(23) + boost::posix_time::minutes(59) +
                      boost::posix_time::seconds(59) + boost::posix_time::microseconds(123456)));
}

TEST_F(MetadataTest, ATimeStampThatIsNoDateTimeIsRefusedAndChangesNothing) {
    Value good = asciiText("2024-05-17T08:30:00");
    fe::setProperty(metadata.get(), "timeStamp", good.get());
    Value bad = Value::string(u"yesterday");
    Value number = Value::number(3);
    // A text that does not parse and a value that is no text get the same message, and after each
    // the earlier time stamp is still there.
    for (kxArray* value : {bad.get(), number.get()}) {
        expectMessage([&] { fe::setProperty(metadata.get(), "timeStamp", value); }, "okf0:messages",
                      "CannotCastIncompatibleTypes");
        EXPECT_EQ(fe::getProperty(metadata.get(), "timeStamp").toString(), u"2024-05-17T08:30:00");
    }
}

}  // namespace
}  // namespace vantor::filter::testing
