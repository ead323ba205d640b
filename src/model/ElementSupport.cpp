#include "ElementSupport.hpp"

#include <variant>

#include "okf/zero/meta/MetaRegistry.hpp"

namespace vantor::filter::detail {

using okf::zero::meta::MetaRegistry;
using okf::zero::meta::Type;

ValueTypes const& valueTypes() {
    // Looked up once: the types live in the registry for the life of the process. A lookup that
    // fails (the base filter package not registered yet) leaves the cache empty for the next try.
    static ValueTypes const types = [] {
        MetaRegistry* registry = MetaRegistry::getInstance();
        return ValueTypes{registry->getType(u"String"), registry->getType(u"Boolean"),
                          registry->getType(u"DateTime"),
                          registry->getType(u"vantor.filter.FilterMode")};
    }();
    return types;
}

std::u16string typeName(Value const& value) {
    Type const& type = value.getType();
    return type.get() ? type->getQualifiedNameU16() : std::u16string();
}

void requireSingle(Value const& value, Type const& target) {
    if (value.isCollection()) {
        okf::zero::reportException(
            okf::zero::messages::CannotCastIncompatibleTypes(typeName(value)));
    }
    value.checkCompatible(target);
}

std::u16string const& toString(Value const& value) {
    requireSingle(value, valueTypes().string);
    if (auto const* text = std::get_if<std::u16string>(&value.payload()))
        return *text;
    static std::u16string const EMPTY;
    if (!value.hasPayload())
        return EMPTY;
    value.getValue<std::u16string>();  // a payload of another kind: raises
    return EMPTY;
}

bool toBoolean(Value const& value) {
    requireSingle(value, valueTypes().boolean);
    return value.getValue<bool>();
}

boost::posix_time::ptime toDateTime(Value const& value) {
    requireSingle(value, valueTypes().dateTime);
    return value.getValue<boost::posix_time::ptime>();
}

// An enumeration value is carried as a 64-bit integer, so it is read at that width and then
// narrowed to 32 bits.
FilterMode toFilterMode(Value const& value) {
    requireSingle(value, valueTypes().filterMode);
    return static_cast<FilterMode>(static_cast<std::int32_t>(value.getValue<std::int64_t>()));
}

Value linkValue(Property const& property, ModelElement const& element) {
    Type const& declared = property->getType();
    Value value(element ? static_cast<Type const&>(element->getMetaClass()) : declared,
                std::in_place_type<ModelElement>, element);
    value.checkCompatible(declared);
    return value;
}

bool conforms(std::unique_ptr<ModelElement::Builder> const& child, Property const& property) {
    return child && child->getMetaClass()->conformsTo(property->getType().get());
}

ModelElement createChild(ModelElement::Builder const& parent, ModelElement::Builder& child) {
    // Joining comes before creation: createFromBuilder looks for an orchestrator and, finding
    // none, would start and commit a creation of its own for the child.
    if (ModelElement::Builder::Orchestrator* orchestrator = parent.getOrchestrator()) {
        orchestrator->addBuilder(child);
    }
    return ModelElement::Builder::create(child, boost::uuids::uuid{});
}

ModelElement createInto(ModelElement::Impl const& owner, ModelElement::Builder& builder,
                        boost::uuids::uuid const& id, okf::zero::Transaction& transaction) {
    okf::zero::Model model = owner.getModel();
    if (!model)
        okf::zero::reportException(okf::zero::messages::CannotCreateWithoutModel());
    builder.setModel(model);
    // Opened before the element is created and handed back still open, so the caller can link the
    // element and commit both together. If the caller leaves without committing, the creation is
    // undone as well.
    transaction = model->beginTransaction(false);
    return ModelElement::Builder::create(builder, id);
}

}  // namespace vantor::filter::detail
