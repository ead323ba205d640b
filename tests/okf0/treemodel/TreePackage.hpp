// The tree model's metamodel package: built once, on first use, inside one registration
// transaction on the registry's model, the way generated packages are.
#pragma once

#include "okf/zero/meta/ElementFactories.hpp"
#include "okf/zero/meta/PackageSupport.hpp"
#include "treemodel/TreeBuilders.hpp"

namespace treemodel {

inline TreePackage const& TreePackage::getInstance() {
    // The language lets one thread run the initialisation while others wait. Nothing called from
    // initialize may call getInstance, because the static is still being initialised then.
    static TreePackage* instance = new TreePackage();  // lives as long as the process
    return *instance;
}

inline TreePackage::TreePackage() {
    initialize();
}

inline oz::meta::Argument TreePackage::argument(oz::meta::Operation const& op, char16_t const* name,
                                                oz::meta::Type const& type, std::uint32_t upper,
                                                char const* uuid) const {
    oz::meta::Argument a = createArgument(name, oz::meta::uuidOf(uuid));
    a->setType(type);
    a->setOperation(op);
    a->setIsInput(true);
    a->setLower(upper == 1 ? 1 : 0);
    a->setUpper(upper);
    a->setIsOrdered(upper != 1);
    return a;
}

inline void TreePackage::own(oz::meta::Class const& cls, oz::meta::Property const& p,
                             oz::meta::Type const& type, int index) const {
    // The index is the number that notifyModifying and getPropertyByIndex use in the element
    // classes.
    setPropertyIndex(p, index);
    p->setOwningType(cls);
    p->setType(type);
}

inline oz::meta::Operation TreePackage::operation(oz::meta::Class const& cls, char16_t const* name,
                                                  oz::meta::Type const& result, std::uint32_t upper,
                                                  char const* uuid) const {
    oz::meta::Operation op = createOperation(name, oz::meta::uuidOf(uuid));
    op->setOwningType(cls);
    op->setIsPublic(true);
    if (result.get()) {
        op->setType(result);
        op->setLower(upper == 1 ? 1 : 0);
        op->setUpper(upper);
    }
    return op;
}

inline void TreePackage::initialize() {
    using namespace oz::meta;
    MetaRegistry* registry = MetaRegistry::getInstance();
    RegistrationScope scope(*registry);
    oz::Model const& model = scope.model();
    oz::Transaction tx = model->beginTransaction(true);

    root = Package::Impl::create(model, oz::meta::uuidOf("4b142bce-6127-463e-8d85-3f251cfa0aec"));
    root->setName(u"");
    root->setUri(u"urn:okf0-tests:treemodel");
    package = createPackage(u"treemodel", u"urn:okf0-tests:treemodel/treemodel");
    package->setParentPackage(root);

    Type string = registry->getType(u"String");
    Type boolean = registry->getType(u"Boolean");
    Type uint16 = registry->getType(u"UInteger16");

    color = createEnumeration(u"Color", "treemodel.Color", "51358f0f-27c3-44d8-bd4d-cfb7dd711777");
    color->setOwningPackage(package);
    addEnumerationLiteral(color, u"Red", 0);
    addEnumerationLiteral(color, u"Green", 1);
    addEnumerationLiteral(color, u"Blue", 2);

    node = createClass(u"Node", "treemodel.Node", false, "cd4be20c-42fa-4967-92dd-1c9a16dd2791");
    special =
        createClass(u"Special", "treemodel.Special", false, "a5b3656c-c369-4e30-b947-f5ba779d3b76");
    node->setOwningPackage(package);
    node->setSuperclass(oz::ModelElement::metaClass());
    special->setOwningPackage(package);
    special->setSuperclass(node);

    nodeName =
        createProperty(u"name", ValueFlags::SINGLE, false, "b926cb08-302c-437d-8933-40611328302e");
    own(node, nodeName, string, 1);
    nodeChildren =
        createProperty(u"children", ValueFlags::MANY, true, "0e2edf2c-9c62-4eb8-8823-98d97033e553");
    own(node, nodeChildren, node, 2);
    nodeChildren->setIsOrdered(true);
    nodeChildren->setUpper(UNBOUNDED);
    nodeColor =
        createProperty(u"color", ValueFlags::SINGLE, false, "436814dd-e7aa-4320-92b5-9c3aaebe4001");
    own(node, nodeColor, color, 3);
    specialLabel =
        createProperty(u"label", ValueFlags::SINGLE, false, "dbd3a5c2-8553-457a-8cf8-7df5f641e70f");
    own(special, specialLabel, string, 4);

    rename = operation(node, u"rename", Type(), 1, "7310b4d0-c264-4867-9427-c838cb633276");
    argument(rename, u"name", string, 1, "051891a9-c91f-4242-b7cf-0d8e96f10879");
    setInvoker(rename, std::make_unique<Invoker<void, Node, std::u16string const&>>(
                           rename, &Node::Impl::rename));

    greet = operation(node, u"greet", string, 1, "36d270bb-450c-4bf8-a788-1c55faa4e3ee");
    argument(greet, u"who", string, 1, "bb238b59-aecd-4862-9c27-ae5bab02527e");
    setInvoker(greet, std::make_unique<ConstInvoker<std::u16string, Node, std::u16string const&>>(
                          greet, &Node::Impl::greet));

    isColor = operation(node, u"isColor", boolean, 1, "ae2b3fa2-5f7a-4dc0-86cf-fc9b3b50b5d2");
    argument(isColor, u"color", color, 1, "1f3a68ee-955b-4da3-abbe-070d6cfad7c6");
    setInvoker(isColor, std::make_unique<ConstInvoker<bool, Node, Color const&>>(
                            isColor, &Node::Impl::isColor));

    childCount = operation(node, u"childCount", uint16, 1, "4f291c16-e5c3-4ebb-bcfe-35dbeaedbf5c");
    setInvoker(childCount, std::make_unique<ConstInvoker<unsigned short, Node>>(
                               childCount, &Node::Impl::childCount));

    childrenNamed =
        operation(node, u"childrenNamed", node, UNBOUNDED, "189cd6c4-0022-4570-b032-5d59ab0e1fbb");
    argument(childrenNamed, u"names", string, UNBOUNDED, "91b18fac-51c7-4947-86ba-526c16a7a3b4");
    setInvoker(
        childrenNamed,
        std::make_unique<ConstInvoker<std::vector<Node>, Node, std::vector<std::u16string> const&>>(
            childrenNamed, &Node::Impl::childrenNamed));

    adopt = operation(node, u"adopt", Type(), 1, "0278085f-f7cd-4d98-a58e-91bcb7686a7e");
    argument(adopt, u"child", node, 1, "3bdea246-fbdd-403c-a927-b8d26b8f606f");
    setInvoker(adopt, std::make_unique<Invoker<void, Node, Node>>(adopt, &Node::Impl::adopt));

    decorate = operation(special, u"decorate", string, 1, "80de960e-a73c-48cc-9457-fb6785385db6");
    argument(decorate, u"prefix", string, 1, "9a6f3c1e-5d2b-4e8a-b7c4-0f1e2d3c4b5a");
    setInvoker(decorate,
               std::make_unique<ConstInvoker<std::u16string, Special, std::u16string const&>>(
                   decorate, &Special::Impl::decorate));

    registry->registerType(special, &createCollection<Special>, &createBuilder<Special::Builder>);
    registry->registerTypeNames(special, "treemodel::Special", "treemodel.Special", "");
    registry->registerType(node, &createCollection<Node>, &createBuilder<Node::Builder>);
    registry->registerTypeNames(node, "treemodel::Node", "treemodel.Node", "");
    registry->registerTypeNames(color, "treemodel::Color", "treemodel.Color", "");

    tx.commit();
    registerRootPackage(root);
}

}  // namespace treemodel
