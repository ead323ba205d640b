/*
 * Does with plain tools what the library is timed for: recursive walks over parsed XML and JSON,
 * and a linear search through plain structs. Each walk returns a sum that grows with what it
 * visited, which gives the caller a value to consume. plainResults runs firstFiltered once per
 * item, so its results point into the caller's specifications and hold only while that vector is
 * neither changed nor destroyed.
 */
#include "Baselines.hpp"

#include <cstring>
#include <string_view>

namespace bench {

namespace {
/// A view, as the library holds it: a comparison looks at the lengths first. The item is
/// compared with the identifier the same way, as the library's filters compare them.
constexpr std::u16string_view WILDCARD = u".*";
}  // namespace

std::size_t walkXml(pugi::xml_node const& node) {
    // strlen needs a real string: pugixml gives an empty one, not null, for a node without a name
    // or value, such as the document node.
    std::size_t seen = std::strlen(node.name()) + std::strlen(node.value());
    for (pugi::xml_attribute attribute : node.attributes()) {
        seen += std::strlen(attribute.name()) + std::strlen(attribute.value());
    }
    for (pugi::xml_node child : node.children())
        seen += walkXml(child);
    return seen;
}

std::size_t walkJson(boost::json::value const& value) {
    switch (value.kind()) {
        case boost::json::kind::object: {
            // The 1 stands for the container itself, so an empty object still counts. {"a": "xyz",
            // "b": 7} gives 1 + (1 + 3) + (1 + 1) = 7.
            std::size_t seen = 1;
            for (auto const& member : value.get_object()) {
                seen += member.key().size() + walkJson(member.value());
            }
            return seen;
        }
        case boost::json::kind::array: {
            std::size_t seen = 1;
            for (auto const& element : value.get_array())
                seen += walkJson(element);
            return seen;
        }
        case boost::json::kind::string:
            return value.get_string().size();
        default:
            return 1;
    }
}

PlainSpecification const* firstFiltered(std::vector<PlainSpecification> const& specifications,
                                        std::u16string const& check, std::u16string const& data) {
    for (PlainSpecification const& specification : specifications) {
        for (std::u16string const& entry : specification.checks) {
            // Both parts must hold for the same specification; a matching check with another id
            // just moves the search on.
            if ((entry == check || entry == WILDCARD) &&
                std::u16string_view(specification.id) == std::u16string_view(data)) {
                return &specification;
            }
        }
    }
    return nullptr;
}

std::vector<PlainResult> plainResults(std::vector<PlainSpecification> const& specifications,
                                      std::u16string const& check,
                                      std::vector<std::u16string> const& items) {
    std::vector<PlainResult> results;
    results.reserve(items.size());
    for (std::u16string const& item : items) {
        PlainResult result;
        result.data = item;
        result.specification = firstFiltered(specifications, check, item);
        result.status = result.specification != nullptr;
        results.push_back(std::move(result));
    }
    return results;
}

}  // namespace bench
