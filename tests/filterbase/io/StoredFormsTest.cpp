// Every filter class survives the framework's stored forms: written as XML and as JSON, read
// back into a fresh model with its class, identity and identifier.
#include <string>
#include <vector>

#include "FilterTestSupport.hpp"
#include "lt/I18n.hpp"
#include "okf/zero/io/IO.hpp"
#include "support/FilterTypes.hpp"
#include "vantor/filter/base/Filters.hpp"

namespace vantor::filter::test {
namespace {

using vantor::testing::ALL_FILTER_TYPES;

/// Identifiers that need escaping in both forms, distinct per type; the event filter's is empty.
std::u16string identifierFor(FilterType type) {
    if (type == FilterType::Event)
        return std::u16string();
    return u"demo:" + lt::i18n::to_ustring(std::to_string(static_cast<int>(type))) +
           u" <&> \"\u00fc\u6a21\"";
}

std::vector<IFilter> oneFilterOfEachType(okf::zero::Model const& model) {
    std::vector<IFilter> filters;
    for (FilterType type : ALL_FILTER_TYPES) {
        IFilter filter = createFilterOfType(model, type);
        filter->setID(identifierFor(type));
        filters.push_back(filter);
    }
    return filters;
}

void expectSameFilters(std::vector<IFilter> const& written, okf::zero::Model const& read) {
    ASSERT_EQ(read->getTopLevelElements().size(), written.size());
    for (IFilter const& original : written) {
        SCOPED_TRACE(original->getMetaClass()->getQualifiedName());
        IFilter copy = okf::zero::element_cast<IFilter>(read->findElement(original->identifier()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getMetaClass().get(), original->getMetaClass().get());
        EXPECT_EQ(copy->getType(), original->getType());
        EXPECT_EQ(copy->getID(), original->getID());
    }
}

TEST(StoredForms, XmlRoundTripRecreatesEveryFilterClass) {
    okf::zero::Model model = newModel();
    std::vector<IFilter> filters = oneFilterOfEachType(model);
    std::u16string text;
    {
        auto output = okf::zero::io::Output::forUTF16String(text);
        okf::zero::io::XmlSerializer().serialize(model, *output);
    }
    okf::zero::Model read = newModel();
    okf::zero::io::XmlParser(read).parseString(lt::i18n::to_string(text));
    expectSameFilters(filters, read);
}

TEST(StoredForms, JsonRoundTripRecreatesEveryFilterClass) {
    okf::zero::Model model = newModel();
    std::vector<IFilter> filters = oneFilterOfEachType(model);
    std::u16string text;
    {
        auto output = okf::zero::io::Output::forUTF16String(text);
        okf::zero::io::JSONSerializer().serialize(model, *output);
    }
    okf::zero::Model read = newModel();
    okf::zero::io::JSONParser(read).parseString(text);
    expectSameFilters(filters, read);
}

}  // namespace
}  // namespace vantor::filter::test
