// The memory of the builders made during a load (the framework's internal BuilderMemory): a
// dropped builder's block serves the next builder of its size while the scope lives, and every
// block, kept or not, may be dropped inside or outside a scope, in any order.
#include "../../../platform/okf0/src/builder/BuilderMemory.hpp"

#include <gtest/gtest.h>

#include "treemodel/TreeModel.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define TEST_KEEPS_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_KEEPS_MEMORY 0
#endif
#endif
#ifndef TEST_KEEPS_MEMORY
#define TEST_KEEPS_MEMORY 1
#endif

namespace {

using namespace treemodel;
using okf::zero::detail::BuilderMemory;

TEST(BuilderMemory, ADroppedBuildersBlockServesTheNextOfItsSizeWhileTheScopeLives) {
    LeakCheck leakCheck;
    okf::zero::Model model = newModel();
    auto before = std::make_unique<Node::Builder>(model);  // made outside, dropped inside
    std::unique_ptr<Node::Builder> after;                  // made inside, dropped outside
    {
        BuilderMemory memory;
        void const* block = before.get();
        before.reset();
        auto node = std::make_unique<Node::Builder>(model);
        auto special = std::make_unique<Special::Builder>(model);
        EXPECT_EQ(node.get() == block, TEST_KEEPS_MEMORY == 1);
        {
            BuilderMemory inner;  // a load within a load keeps its own blocks
            node.reset();
            after = std::make_unique<Node::Builder>(model);
            EXPECT_EQ(after.get() == block, TEST_KEEPS_MEMORY == 1);
            special.reset();  // kept by the inner scope and freed with it
        }
        // The builders work as ever in reused memory.
        after->setOrAdd(TreePackage::getInstance().nodeName, stringValue(u"n"));
        Node made =
            okf::zero::element_cast<Node>(okf::zero::ModelElement::Builder::create(*after, {}));
        EXPECT_EQ(made->getName(), u"n");
    }
    after.reset();
}

}  // namespace
