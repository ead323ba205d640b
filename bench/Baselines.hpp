// What each case of the library is compared to: the same work done with the plain tools the
// library is built on (pugixml, Boost.JSON, Boost.PropertyTree) or with plain structs.
//
// The walks visit every element, attribute and value once and fold what they see into a
// number, so that the compiler cannot drop the walk.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <boost/json/value.hpp>
#include <pugixml.hpp>

#include "DataSet.hpp"

namespace bench {

/// Every element and attribute of the document once (names and values).
std::size_t walkXml(pugi::xml_node const& node);

/// Every value of the document once (keys and strings by length, scalars by kind).
std::size_t walkJson(boost::json::value const& value);

/// The first specification that lists `check` (or ".*") and names `data`; null when none.
PlainSpecification const* firstFiltered(std::vector<PlainSpecification> const& specifications,
                                        std::u16string const& check, std::u16string const& data);

/// A filter result as a plain struct.
struct PlainResult {
    bool status = false;
    std::u16string data;
    PlainSpecification const* specification = nullptr;
};

std::vector<PlainResult> plainResults(std::vector<PlainSpecification> const& specifications,
                                      std::u16string const& check,
                                      std::vector<std::u16string> const& items);

}  // namespace bench
