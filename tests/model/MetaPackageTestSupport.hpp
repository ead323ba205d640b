// Helpers of the metamodel package's tests: the package's fixed identity as the tests expect it,
// and readers that turn metamodel elements into comparable text.
#pragma once

#include <string>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "okf/zero/Core.hpp"
#include "vantor/filter/MetaPackageVantor_filter.hpp"

namespace metapackage_test {

namespace oz = okf::zero;
namespace ozm = okf::zero::meta;

inline constexpr char ROOT_PACKAGE_ID[] = "b23da0d4-3e43-3932-aa6d-1f92a69c02a8";
inline constexpr char16_t ROOT_PATH[] = u"/okf0/vantor_filter/E4012c";
inline constexpr char16_t BASE_PATH[] = u"/okf0/vantor_filter_base/E4013a";

inline ozm::MetaRegistry& registry() {
    return *ozm::MetaRegistry::getInstance();
}
inline MetaPackageVantor_filter& package() {
    return *MetaPackageVantor_filter::getInstance();
}

inline boost::uuids::uuid uuidOf(char const* text) {
    return boost::uuids::string_generator()(text);
}
inline std::string textOf(boost::uuids::uuid const& id) {
    return boost::uuids::to_string(id);
}

inline bool endsWith(std::u16string const& text, std::u16string const& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

inline std::string narrow(std::u16string const& text) {
    return std::string(text.begin(), text.end());
}

/// "String", "vantor.filter.FilterResult", or "" for no type.
inline std::string typeName(ozm::Type const& type) {
    return type.get() ? type->getQualifiedName() : std::string();
}

/// "[1..1]", "[0..*]", with ",ordered" when ordered.
inline std::string boundsOf(ozm::TypedElement const& element) {
    std::string upper = element->getUpper() == ozm::UNBOUNDED ? std::string("*")
                                                              : std::to_string(element->getUpper());
    return "[" + std::to_string(element->getLower()) + ".." + upper +
           (element->isOrdered() ? ",ordered]" : "]");
}

/// A root package with the metamodel package's identifier and URI, registered the way a build
/// from an earlier load of the library would have left it.
inline ozm::Package plantEarlierRegistration(std::u16string const& uri) {
    std::unique_lock<std::recursive_mutex> lock(registry().getMutex());
    oz::Model model = registry().getModel();
    oz::Model::Thawer thawer = registry().getFreezer().thaw();
    oz::Transaction tx = model->beginTransaction(true);
    ozm::Package earlier = ozm::Package::Impl::create(model, uuidOf(ROOT_PACKAGE_ID));
    earlier->setName(u"");
    earlier->setUri(uri);
    tx.commit();
    registry().registerRootPackage(earlier);
    return earlier;
}

}  // namespace metapackage_test
