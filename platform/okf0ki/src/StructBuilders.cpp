// Structures to builders: each field a property, each value through its type's marshaler,
// nested structures as child builders.
#include "okf/zero/ki/StructBuilders.hpp"

#include <memory>
#include <string>

#include "Support.hpp"
#include "kx/Kx.hpp"
#include "kx/Matrix.hpp"
#include "kx/Objects.hpp"
#include "lt/I18n.hpp"
#include "nexo/NXOObject.hpp"
#include "nexo/Nx.hpp"
#include "okf/zero/Messages.hpp"
#include "okf/zero/ki/Messages.hpp"
#include "okf/zero/ki/ValueMarshaler.hpp"

namespace okf::zero::ki::detail {

namespace {

using BuilderPtr = std::unique_ptr<ModelElement::Builder>;

// Declared ahead because the calls form a cycle: build calls stageField, which calls
// stageContainment, which calls build for each nested structure.
BuilderPtr build(kxArray const* structure, std::size_t index, Model const& model,
                 meta::Class const& cls, std::size_t depth);

/// A 1-by-N (or empty) host value, as many-valued fields take.
bool isRow(kxArray const* value) {
    return kxGetNumberOfElements(value) == 0 ||
           (kxGetNumberOfDimensions(value) == 2 && kxGetM(value) == 1);
}

void stageContainment(ModelElement::Builder& builder, meta::Property const& property,
                      meta::Class const& cls, kxArray const* value, Model const& model,
                      std::size_t depth) {
    std::size_t const count = kxGetNumberOfElements(value);
    // A single-valued property takes exactly one structure, a many-valued one a row of them or
    // none. A 1-by-3 structure array gives three children for a many-valued property and is
    // refused for a single-valued one; a 3-by-1 array is refused for both.
    bool const fits = isStructure(value) && (property->isMany() ? isRow(value) : count == 1);
    if (!fits)
        raiseIncompatible(value);
    for (std::size_t k = 0; k < count; ++k) {
        // Children are built as the property's declared class, one level deeper. The depth passed
        // on is what lets build stop overlong nesting.
        BuilderPtr child = build(value, k, model, cls, depth + 1);
        builder.setOrAdd(property, child);
    }
}

// A missing object is not queried; it is refused in the same way as an object that gives no
// pointer for the class name. The ModelElement is made while the object is still held, since the
// reference is released on leaving the function.
ModelElement referencedElement(kxArray const* value, std::size_t k, meta::Class const& cls) {
    HeldObject const object(value, k);
    void* const native = object ? object->queryInterface(intern(cls->getQualifiedName())) : nullptr;
    if (!native)
        raiseIncompatible(value);
    return ModelElement(static_cast<ModelElement::Impl*>(native));
}

void stageReferences(ModelElement::Builder& builder, meta::Property const& property,
                     meta::Class const& cls, kxArray const* value) {
    // An empty value of whatever type means no references, so an empty numeric array is accepted
    // here. Otherwise the value must be an object array in a row.
    if (kxGetNumberOfElements(value) != 0 && !(kxIsObjectArray(value) && isRow(value)))
        raiseIncompatible(value);
    for (std::size_t k = 0; k < kxGetNumberOfElements(value); ++k) {
        ModelElement element = referencedElement(value, k, cls);
        // Read in a statement of its own because the next one moves element away, and the order in
        // which arguments are evaluated is not fixed. The value carries the element's actual
        // class, which may differ from the declared cls.
        meta::Type const type = element->getMetaClass();
        builder.setOrAdd(property, Value(type, Value::Payload(std::move(element))));
    }
}

void stageAttributes(ModelElement::Builder& builder, meta::Property const& property,
                     ValueMarshaler const& marshaler, kxArray const* value) {
    if (kxIsStringArray(value) && isRow(value)) {
        for (std::size_t k = 0; k < kxGetNumberOfElements(value); ++k) {
            std::size_t length = 0;
            char16_t const* chars = kxGetStringElement(value, k, &length);
            // Marshalers read character rows, so each string entry is copied into one: "a" and
            // "bc" become a 1-by-1 and a 1-by-2 row. The owner frees the row on each pass, also
            // when the marshaler refuses it.
            OwnedArray row(matrix::create(chars, length));
            builder.setOrAdd(property, marshaler.toModel(row.get()));
        }
        return;
    }
    // Anything but a string array must come as a cell row, with one value per cell. For a
    // many-valued uint8 property {1, 2} works and [1 2] is refused; an empty cell stages nothing,
    // whereas an empty numeric array is refused, unlike with references.
    if (!kxIsCell(value) || !isRow(value))
        raiseIncompatible(value);
    for (std::size_t k = 0; k < kxGetNumberOfElements(value); ++k) {
        kxArray const* cell = kxGetCell(value, k);
        builder.setOrAdd(property, marshaler.toModel(cell));
    }
}

// The order of tests picks the form: containment needs structures, a many-valued reference an
// object row, and a single reference goes through the marshaler of its class. Types that are no
// class go through their marshaler once, or once per entry when many-valued.
void stageField(ModelElement::Builder& builder, meta::Property const& property,
                kxArray const* value, Model const& model, std::size_t depth) {
    meta::Type const& type = property->getType();
    MetaMarshalerRegistry& marshalers = *MetaMarshalerRegistry::getInstance();
    if (meta::Class const cls = meta::Class::cast(type)) {
        if (property->isContainment())
            return stageContainment(builder, property, cls, value, model, depth);
        if (property->isMany())
            return stageReferences(builder, property, cls, value);
        return builder.setOrAdd(property, marshalers.getPropertyMarshaler(cls).toModel(value));
    }
    ValueMarshaler const& marshaler = marshalers.getPropertyMarshaler(type);
    if (property->isMany())
        return stageAttributes(builder, property, marshaler, value);
    builder.setOrAdd(property, marshaler.toModel(value));
}

BuilderPtr build(kxArray const* structure, std::size_t index, Model const& model,
                 meta::Class const& cls, std::size_t depth) {
    // The outermost structure has depth 0, so MAX_DEPTH nested levels below it are still built and
    // the next one is refused. The test comes before a builder is made for that level.
    if (depth > MAX_DEPTH)
        reportException(messages::StructureTooDeep(static_cast<std::int64_t>(MAX_DEPTH)));
    // Needed for the outside callers, which pass value and index unchecked; stageContainment has
    // already tested both. With 3 elements, index 3 is refused.
    if (!isStructure(structure) || index >= kxGetNumberOfElements(structure))
        reportException(okf::zero::messages::InvalidValue());
    BuilderPtr builder = cls->instantiateBuilder(model);
    int const fields = kxGetNumberOfFields(structure);
    for (int f = 0; f < fields; ++f) {
        char const* name = kxGetFieldNameByNumber(structure, f);
        kxArray const* value = kxGetField(structure, index, name);
        // A field without a value is skipped before its name is looked up, so it leaves the
        // property unstaged and raises nothing even if the class has no such property.
        if (!value)
            continue;
        std::u16string const propertyName = lt::i18n::to_ustring(name);
        meta::Property const property = cls->findProperty(propertyName);
        if (!property) {
            reportException(okf::zero::messages::NoSuchProperty(cls->getQualifiedNameU16() + u"." +
                                                                propertyName));
        }
        // Derived and read-only properties are refused even when the given value would equal the
        // current one.
        if (property->isDerived() || property->isReadOnly())
            reportException(
                okf::zero::messages::CannotSetReadOnlyProperty(property->getQualifiedName()));
        stageField(*builder, property, value, model, depth);
    }
    return builder;
}

}  // namespace

bool isStructure(kxArray const* value) {
    return kxIsStruct(value);  // class codes 2 and 18 alike
}

std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(kxArray const* structure,
                                                               std::size_t index,
                                                               Model const& model,
                                                               meta::Class const& metaClass) {
    return build(structure, index, model, metaClass, 0);
}

// Differs from createBuilderFromStruct for an empty structure array: that function refuses it,
// since index 0 is already past the end, while this one returns a builder with nothing staged.
// Index and field names are not looked at in that case.
std::unique_ptr<ModelElement::Builder> createBuilderFromStructFirst(kxArray const* structure,
                                                                    std::size_t index,
                                                                    Model const& model,
                                                                    meta::Class const& metaClass) {
    if (isStructure(structure) && kxGetNumberOfElements(structure) == 0)
        return metaClass->instantiateBuilder(model);
    return build(structure, index, model, metaClass, 0);
}

}  // namespace okf::zero::ki::detail
