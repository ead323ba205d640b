// What generic clients (scripting support) rely on: the framework's classes of models and
// metaclasses, the callback at the end of a model's life, and the sequence view of every owned
// element sequence.
#include <vector>

#include "TestNode.hpp"

namespace test {
namespace {

using namespace okf::zero;

using ModelLifeAndGenericAccessTest = CoreTest;

TEST_F(ModelLifeAndGenericAccessTest, TheFrameworkNamesTheClassesOfModelsAndMetaclasses) {
    EXPECT_EQ(Model::metaClass()->getQualifiedName(), "okf.zero.Model");
    EXPECT_EQ(meta::Class::metaClass()->getQualifiedName(), "okf.zero.meta.Class");
    // Every metaclass is an element of the class of metaclasses.
    EXPECT_EQ(&Node::metaClass()->getMetaClass(), &meta::Class::metaClass());
    EXPECT_EQ(&meta::Class::metaClass()->getMetaClass(), &meta::Class::metaClass());
}

struct EndLog {
    static std::vector<Model::Impl const*>& ended() {
        static std::vector<Model::Impl const*> list;
        return list;
    }
    static std::vector<bool>& elementsAliveThen() {
        static std::vector<bool> list;
        return list;
    }
    static ModelElement::Impl*& watched() {
        static ModelElement::Impl* element = nullptr;
        return element;
    }
    static Model::Impl::Callback& previous() {
        static Model::Impl::Callback callback = nullptr;
        return callback;
    }
    static void record(Model::Impl const* model) noexcept {
        ended().push_back(model);
        elementsAliveThen().push_back(watched() && watched()->isAlive() &&
                                      watched()->modelLink() == model);
        if (previous())
            previous()(model);
    }
};

TEST_F(ModelLifeAndGenericAccessTest, TheEndOfAModelsLifeCallsTheCallbackOnceWhileItsElementsLive) {
    EndLog::previous() = Model::Impl::m_callback;
    Model::Impl::m_callback = &EndLog::record;
    EndLog::ended().clear();
    EndLog::elementsAliveThen().clear();
    {
        Model model = newModel();
        Model::Impl const* address = model.get();
        Node node = Node::create(model);
        EndLog::watched() = node.get();
        Model copy = model;
        model = Model();
        EXPECT_TRUE(EndLog::ended().empty()) << "a handle is still there";
        copy = Model();
        ASSERT_EQ(EndLog::ended().size(), 1u);
        EXPECT_EQ(EndLog::ended()[0], address);
        EXPECT_TRUE(EndLog::elementsAliveThen()[0]);
        EXPECT_FALSE(node) << "the element died with its model";
        EndLog::watched() = nullptr;
    }
    Model::Impl::m_callback = EndLog::previous();
}

TEST_F(ModelLifeAndGenericAccessTest, AnOwnedElementSequenceReportsItselfAsASequence) {
    Model model = newModel();
    Node owner = Node::create(model);
    Node a = Node::create(model), b = Node::create(model);
    owner->children().push_back(a);
    owner->children().push_back(b);

    GenericCollectionInterface const* view = owner->children().getGenericInterface();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInterfaceKind(), CollectionInterfaceKind::SEQUENCE);
    EXPECT_EQ(view->size(), 2u);
    EXPECT_EQ(view->elementAt(0), a);
    EXPECT_EQ(view->elementAt(1), b);
    owner->children().remove(a);
    EXPECT_EQ(view->size(), 1u) << "a view, not a copy";
    EXPECT_EQ(view->elementAt(0), b);

    // An interface attached by a collection factory wins over the sequence's own.
    owner->children().setGenericInterface(std::make_unique<WrapperInterface>(owner->children()));
    EXPECT_EQ(owner->children().getGenericInterface()->getInterfaceKind(),
              CollectionInterfaceKind::SET);

    // A detached list of old values is no collection of any element.
    ElementSequence<Node> detached(NodeMeta::get().children);
    EXPECT_EQ(detached.getGenericInterface(), nullptr);
}

}  // namespace
}  // namespace test
