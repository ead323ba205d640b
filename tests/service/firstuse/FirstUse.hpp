// What the first-use roads share: the stored files that hold one filter of each of the 17 filter
// classes (tests/data/firstuse), and the check that a manager read from one holds them all, each
// of its own class.
//
// Each road runs in a test program of its own, so that nothing in the process has used a filter
// class before the road reads its file: nothing here names a filter class, and the checks run
// only after the road.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lt/I18n.hpp"
#include "okf/zero/Core.hpp"
#include "vantor/filter/VantorFilterManagerImpl.hpp"
#include "vantor/filter/VantorFilterSpecificationImpl.hpp"
#include "vantor/filter/base/IFilter.hpp"

namespace vantor::filter::firstuse {

inline std::u16string firstUseFile(std::string const& name) {
    char const* root = std::getenv("VANTOR_TEST_DATA");
    return lt::i18n::to_ustring(std::string(root ? root : "tests/data") + "/firstuse/" + name);
}

inline std::string contentsOf(std::u16string const& file) {
    std::ifstream in(lt::i18n::to_string(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A filtered item as a manager read from a file must hold it.
struct Expected {
    FilterType type;
    char const* className;
    char const* id;
};

/// The filters of all_filters.xml and all_filters.json, in file order.
inline std::vector<Expected> const& allFilters() {
    static std::vector<Expected> const filters = {
        {FilterType(1), "vantor.filter.BlockFilter", "demo:1"},
        {FilterType(2), "vantor.filter.BlockTypeFilter", "demo:2"},
        {FilterType(4), "vantor.filter.SubsystemFilter", "demo:4"},
        {FilterType(5), "vantor.filter.MaskTypeFilter", "demo:5"},
        {FilterType(6), "vantor.filter.LibraryFilter", "demo:6"},
        {FilterType(7), "vantor.filter.StringFilter", "demo:7"},
        {FilterType(9), "vantor.filter.LOCFilter", "demo:9"},
        {FilterType(10), "vantor.filter.StateFilter", "demo:10"},
        {FilterType(11), "vantor.filter.TransitionFilter", "demo:11"},
        {FilterType(12), "vantor.filter.EventFilter", "demo:12"},
        {FilterType(13), "vantor.filter.JunctionFilter", "demo:13"},
        {FilterType(14), "vantor.filter.GraphicalFunctionFilter", "demo:14"},
        {FilterType(15), "vantor.filter.TruthTableFilter", "demo:15"},
        {FilterType(16), "vantor.filter.BrevantFunctionFilter", "demo:16"},
        {FilterType(17), "vantor.filter.KorvaneFunctionFilter", "demo:17"},
        {FilterType(18), "vantor.filter.BrevantBasedStateFilter", "demo:18"},
        {FilterType(19), "vantor.filter.ChartFilter", "demo:19"},
    };
    return filters;
}

/// The manager among the model's top-level elements that holds filters (a file read into a
/// model that has a manager of its own puts the file's manager beside it).
inline VantorFilterManager managerWithFilters(okf::zero::Model const& model) {
    for (okf::zero::ModelElement const& element : model->getTopLevelElements()) {
        VantorFilterManager manager = okf::zero::element_cast<VantorFilterManager>(element);
        if (manager && manager->getFilterCount() != 0)
            return manager;
    }
    return VantorFilterManager();
}

inline void expectFilters(VantorFilterManager const& manager,
                          std::vector<Expected> const& expected) {
    ASSERT_TRUE(manager);
    auto const& filters = manager->getFilters();
    ASSERT_EQ(filters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].className);
        FilterSpecification const specification = filters.get(i);
        IFilter const item = specification->getFilteredItem();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getMetaClass()->getQualifiedName(), expected[i].className);
        EXPECT_EQ(specification->getType(), expected[i].type);
        EXPECT_EQ(lt::i18n::to_string(item->getID()), expected[i].id);
    }
}

}  // namespace vantor::filter::firstuse
